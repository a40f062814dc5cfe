#pragma once
// The search of vehicles by owner: every vehicle of the roll with its owner's document and name,
// narrowed by document type, document number and a name pattern with "*" at its start or end.
// It only reads.

#include "platform/forms/Forms.h"

#include <memory>

namespace core {
class Program;
}

namespace registry {

inline constexpr const char* kComodinesMalUbicados =
    "Los comodines * sólo pueden colocarse al principio y/o final de la cadena a buscar";
inline constexpr const char* kElegirTipoDocumento = "Debe elegir el Tipo de Documento";
inline constexpr const char* kIngresarNroDocumento = "Debe ingresar el Nro. de Documento";

class Frm_buscar_vehiculos : public forms::Form {
public:
    explicit Frm_buscar_vehiculos(core::Program& program);

    forms::Grid DbG_Vehiculos{*this, "DbG_Vehiculos"};
    forms::CheckBox Chk_CodDoc{*this, "Chk_CodDoc"};
    forms::DataCombo Dbc_Documentos{*this, "Dbc_Documentos"};
    forms::CheckBox Chk_NroDoc{*this, "Chk_NroDoc"};
    forms::TextBox Txt_Nrodoc{*this, "Txt_Nrodoc"};
    forms::CheckBox Chk_Nombre{*this, "Chk_Nombre"};
    forms::TextBox Txt_NyApellido{*this, "Txt_NyApellido"};
    forms::CommandButton Cmd_ayuda{*this, "Cmd_ayuda"};
    forms::CommandButton Cmd_Aplicar{*this, "Cmd_Aplicar"};
    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};

protected:
    void Form_Load() override;
    void Form_Unload(bool& Cancel) override;

private:
    void Disponer();
    // Binds the grid to the recordset of `Cvehiculos_deuda`.
    void Mostrar_Filas();
    void Cmd_Aplicar_Click();
    void Txt_NyApellido_LostFocus();
    void Cmd_ayuda_Click();

    core::Program& program_;
};

} // namespace registry
