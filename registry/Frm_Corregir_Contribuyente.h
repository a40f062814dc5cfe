#pragma once
// The correction of a taxpayer's recorded name: the owner is found by document type and number
// and the corrected name saved on the owner's one row, which every vehicle and co-owner row of
// that owner points to.

#include "platform/forms/Forms.h"
#include "registry/Titular_por_Documento.h"

namespace core {
class Program;
}

namespace registry {

inline constexpr const char* kNombreSinCambios =
    "No ha modificado nada. Si no desea hacrlo pulse cancelar";

class Frm_Corregir_Contribuyente : public forms::Form {
public:
    explicit Frm_Corregir_Contribuyente(core::Program& program);

    forms::ControlArray<forms::Label> lblFieldLabel{"lblFieldLabel"};
    forms::Frame Fra_CodyNro{*this, "Fra_CodyNro"};
    forms::DataCombo Dcbo_Documentos{Fra_CodyNro, "Dcbo_Documentos"};
    forms::Label Label7{Fra_CodyNro, "Label7"};
    forms::TextBox TxtCoddoc{Fra_CodyNro, "TxtCoddoc"};
    forms::TextBox txtNroDoc{Fra_CodyNro, "txtNroDoc"};
    forms::Label Label4{Fra_CodyNro, "Label4"};
    forms::Frame Fra_Nombre{*this, "Fra_Nombre"};
    forms::TextBox txtNombre{Fra_Nombre, "txtNombre"};
    forms::Frame Fra_abm{*this, "Fra_abm"};
    forms::CommandButton Cmd_Aceptar{Fra_abm, "Cmd_Aceptar"};
    forms::CommandButton Cmd_Cancelar{Fra_abm, "Cmd_Cancelar"};
    forms::CommandButton Cmd_Buscar{*this, "Cmd_Buscar"};
    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};

private:
    void Disponer();
    void Cmd_Buscar_Click();
    void Cmd_Aceptar_Click();
    // Search: the document may be typed; Name: the owner found, the name may be corrected.
    void Estado_Busqueda();
    void Estado_Nombre();

    core::Program& program_;
    Titular_por_Documento titular_;
};

} // namespace registry
