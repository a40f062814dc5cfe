#pragma once
// The plate entry of a transfer: the clerk types the plate (the current one, or the old one of a
// vehicle that has no other); a plate with a transfer in progress opens it for consultation in
// the transfer screen `Frm_Transferencia2`, any other one may start a new transfer there.
// Deregistered plates are refused. When the transfer screen closes, this form closes too.

#include "platform/forms/Forms.h"

namespace core {
class Program;
}

namespace transfers {

inline constexpr const char* kDominioObligatorio = "El Dominio Nuevo es obligatorio";
inline constexpr const char* kDominioIncorrecto = "El Dominio ingresado es incorrecto";
inline constexpr const char* kDominioFormaVieja =
    "El dominio que ingresó es de la forma vieja.\r\n"
    "  Si el vehículo posee Dominio Nuevo, pulse <Cancelar>\r\n"
    "  Si sólo posee dominio viejo pulse <Aceptar>";
inline constexpr const char* kDadoDeBaja = "El Vehículo ha sido Dado de Baja";
inline constexpr const char* kNuevaTransferencia =
    "No hay ninguna Tranferencia en trámite para el vehiculo ingresado\r\n"
    " ¿ Deséa iniciar una transferencia nueva ? ";

class Frm_Transferencia1 : public forms::Form {
public:
    explicit Frm_Transferencia1(core::Program& program);

    forms::Label lblDominioNvo{*this, "lblDominioNvo"};
    forms::TextBox txtDominioNvo{*this, "txtDominioNvo"};
    forms::CommandButton Cmd_continuar{*this, "Cmd_continuar"};
    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};

private:
    void Cmd_continuar_Click();

    core::Program& program_;
};

} // namespace transfers
