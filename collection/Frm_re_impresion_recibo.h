#pragma once
// The instalment receipt of a registered vehicle: its unpaid instalments with the interest up to
// the date the clerk chooses. Shown from the menu (it stays open for another plate or date) and
// right after a debt generation (`Recibo_de_Generacion` set by the caller: it closes after the
// first "Imprimir", whatever came of it, and `Ventana_Recibo` keeps the receipt's window).
// Leaving through the exit button sets `Ventana_Recibo` to 0.

#include "platform/forms/Forms.h"

namespace core {
class Program;
}

namespace collection {

class Frm_re_impresion_recibo : public forms::Form {
public:
    explicit Frm_re_impresion_recibo(core::Program& program);

    forms::Label Label1{*this, "Label1"};
    forms::ControlArray<forms::Label> lblFieldLabel{"lblFieldLabel"};
    forms::TextBox txtDominio{*this, "txtDominio"};
    forms::DatePicker DTP_fechaPago{*this, "DTP_fechaPago"};
    forms::Label Label2{*this, "Label2"};
    forms::CommandButton Cmd_re_impresion{*this, "Cmd_re_impresion"};
    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};

protected:
    void Form_Load() override;

private:
    void Disponer();
    void Cmd_re_impresion_Click();
    void Imprimir();

    core::Program& program_;
};

} // namespace collection
