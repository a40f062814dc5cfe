#pragma once
// The preview of a vehicle declaration before it is stored: its lines, its total and counts,
// and the clerk's answer in `Rendicion_Aceptada` (Aceptar after a confirmation, or Cancelar).
// The caller fills it and shows it modally; it can be closed only through its two buttons.

#include "core/Program.h"
#include "platform/forms/Forms.h"

namespace declarations {

class Frm_Vista_Previa_Rendicion : public forms::Form {
public:
    explicit Frm_Vista_Previa_Rendicion(core::Program& program);

    forms::Label Label3{*this, "Label3"};
    forms::Grid DataGrid1{*this, "DataGrid1"};
    forms::Label Label2{*this, "Label2"};
    forms::Label Lbl_total{*this, "Lbl_total"};
    forms::Label Label5{*this, "Label5"};
    forms::Label Lbl_cant_pagadas{*this, "Lbl_cant_pagadas"};
    forms::Label Label4{*this, "Label4"};
    forms::Label Lbl_vencidas{*this, "Lbl_vencidas"};
    forms::Label Label7{*this, "Label7"};
    forms::Label lbl_adjuntar{*this, "lbl_adjuntar"};
    forms::Frame Fra_abm{*this, "Fra_abm"};
    forms::CommandButton Cmd_Aceptar{Fra_abm, "Cmd_Aceptar"};
    forms::CommandButton Cmd_Cancelar{Fra_abm, "Cmd_Cancelar"};

    // Shows the rows of the preview table (`C_Vista_Previa_DDJJ`) in the grid.
    void Mostrar_Vista_Previa();

private:
    void Cmd_Aceptar_Click();
    void Cmd_Cancelar_Click();

    core::Program& program_;
};

} // namespace declarations
