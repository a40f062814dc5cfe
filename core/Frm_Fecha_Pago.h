#pragma once
// The payment-date dialog the weekly deposit slips ask before printing: a message, a date
// picker and two buttons. Aceptar answers the picked date, Cancelar the zero date. It has no
// close box: only its two buttons close it.

#include "platform/basic/Date.h"
#include "platform/forms/Forms.h"

namespace core {

class Frm_Fecha_Pago : public forms::Form {
public:
    explicit Frm_Fecha_Pago(forms::Host& host);

    forms::Label Lbl_Cartel{*this, "Lbl_Cartel"};
    forms::DatePicker DTP_FechaPago{*this, "DTP_FechaPago"};
    forms::CommandButton Cmd_Aceptar{*this, "Cmd_Aceptar"};
    forms::CommandButton Cmd_Cancelar{*this, "Cmd_Cancelar"};

    // The answer: the date chosen, or the zero date when cancelled.
    basic::Date fecha_pago_elegida;

private:
    void Cmd_Aceptar_Click();
    void Cmd_Cancelar_Click();
};

} // namespace core
