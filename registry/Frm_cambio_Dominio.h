#pragma once
// The plate correction of a vehicle registered under a wrong plate: its rows of the roll, the
// addresses, the co-owners and the debt move to the correct plate (a rename) or, when the correct
// plate stands on another vehicle, the two plates are exchanged (a swap). The plate's instalment
// and fine payments not yet declared are undone first, so that the clerk enters them again under
// the right plate. The whole correction, with its undo and its row of the plate-correction log,
// is written in one transaction: it stands or falls as a whole.

#include "platform/forms/Forms.h"

#include <string>
#include <vector>

namespace core {
class Program;
}

namespace registry {

inline constexpr const char* kPagosDeshechos =
    "Se han encontrado pagos, y se han 'desecho', por lo que deberá volver a cargarlos.";

class Frm_cambio_Dominio : public forms::Form {
public:
    explicit Frm_cambio_Dominio(core::Program& program);

    forms::ControlArray<forms::Label> lblFieldLabel{"lblFieldLabel"};
    forms::TextBox txtDominio{*this, "txtDominio"};
    forms::TextBox txtDominio_Correcto{*this, "txtDominio_Correcto"};
    forms::CommandButton Cmd_Help{*this, "Cmd_Help"};
    forms::Frame Fra_aceptar_cancelar{*this, "Fra_aceptar_cancelar"};
    forms::CommandButton Cmd_Aceptar{Fra_aceptar_cancelar, "Cmd_Aceptar"};
    forms::CommandButton Cmd_Cancelar{Fra_aceptar_cancelar, "Cmd_Cancelar"};

    // Moves every row of plate `vDomErroneo` listed for a correction to `vDomCorrecto`, its
    // undeclared instalment and fine payments undone first. False when the undo refused a payment
    // (its message shown): the caller rolls the correction back.
    bool Cambiar_dominio(const std::string& vDomErroneo, const std::string& vDomCorrecto);
    // Exchanges two plates through a temporary plate no vehicle can carry.
    bool Intercambiar_dominio(const std::string& vDomErroneo1, const std::string& vDomErroneo2);
    // Whether the plate figures in any row of the weekly declarations' detail.
    bool En_DDJJ(const std::string& vDom);

private:
    void Cmd_Aceptar_Click();
    void Cmd_Help_Click();
    bool Error(const char* mensaje, const char* titulo);
    // Checks that every instalment and fine payment of the plates can be undone; shows the
    // refusal of the first that cannot.
    bool Origenes_Conocidos(const std::vector<std::string>& dominios);
    void Corregir(const std::string& erroneo, const std::string& correcto, bool intercambio);
    void Renombrar_Filas(const char* comando, const std::string& desde, const std::string& hasta,
                         bool solo_la_primera);
    bool Deshacer_Pagos(const std::string& dominio);
    void Guardar_Operacion(const std::string& erroneo, const std::string& correcto,
                           bool intercambio, bool figuraba);

    core::Program& program_;
    // The plates whose payments were undone in the correction under way, in order.
    std::vector<std::string> conPagos_;
};

} // namespace registry
