#pragma once
// The preview of a provisional weekly declaration (stamp duty or registry fees), on which the
// clerk confirms or abandons it. Its only answer is `Rendicion_Aceptada`.
//
// A declaration uses it through Mostrar_Vista_Previa_Rendicion: it fills the work table
// `Vista_previa_DDJJ_Sellos` first; the preview shows those rows, the total and the count, and
// the work table is emptied again when the preview closes, whatever the answer.
//
//     const bool aceptada = Mostrar_Vista_Previa_Rendicion(
//         program, "Vista Previa de la Rendicion de Sellos", total, cantidad);

#include "platform/basic/Currency.h"
#include "platform/forms/Forms.h"

#include <string>

namespace core {
class Program;
}

namespace stamps {

inline constexpr const char* kVistaPreviaSellos = "Vista Previa de la Rendicion de Sellos";
inline constexpr const char* kVistaPreviaTasas = "Vista Previa de la Rendicion de Tasas";

class Frm_Vista_Previa_Rendicion_Sellos : public forms::Form {
public:
    explicit Frm_Vista_Previa_Rendicion_Sellos(core::Program& program);

    forms::Label Label3{*this, "Label3"};
    forms::Grid DataGrid1{*this, "DataGrid1"};
    forms::Label Label5{*this, "Label5"};
    forms::Label Lbl_cant_pagadas{*this, "Lbl_cant_pagadas"};
    forms::Label Label2{*this, "Label2"};
    forms::Label Lbl_total{*this, "Lbl_total"};
    forms::Frame Fra_abm{*this, "Fra_abm"};
    forms::CommandButton Cmd_Aceptar{Fra_abm, "Cmd_Aceptar"};
    forms::CommandButton Cmd_Cancelar{Fra_abm, "Cmd_Cancelar"};

    // Binds the grid to the rows of `C_Vista_Previa_Sellos_Consulta` as they are now.
    void Mostrar_Filas();

private:
    void Cmd_Aceptar_Click();
    void Cmd_Cancelar_Click();

    core::Program& program_;
};

// The caller's side: executes the preview's command, shows the preview modally with the caption,
// the total ("#####0.00") and the count, empties the work table afterwards and gives the answer.
bool Mostrar_Vista_Previa_Rendicion(core::Program& program, const std::string& titulo,
                                    basic::Currency total, long cantidad);

} // namespace stamps
