#pragma once
// A sample modal dialog that asks for a date, as the payment-date dialog of the program does: a
// message, a date picker and two buttons; the caller reads the chosen date after the dialog hides
// itself, then unloads it.

#include "platform/forms/Forms.h"

#include <string>

namespace testsupport {

class Frm_Fecha_Pago : public forms::Form {
public:
    explicit Frm_Fecha_Pago(forms::Host& host) : Form(host, "Frm_Fecha_Pago", "Fecha de Pago") {
        SetControlBox(false);
        Lbl_Cartel.Place(0, 0, 1, 2);
        Lbl_Cartel.SetWordWrap(true);
        Lbl_Cartel.SetFontBold(true);
        DTP_FechaPago.Place(1, 0, 1, 2);
        Cmd_Aceptar.Place(2, 0);
        Cmd_Aceptar.SetPicture("aceptar");
        Cmd_Aceptar.SetToolTipText("Aceptar");
        Cmd_Cancelar.Place(2, 1);
        Cmd_Cancelar.SetPicture("cancelar");
        Cmd_Cancelar.SetToolTipText("Cancelar");
        Cmd_Aceptar.Click = [this] {
            fecha_pago_elegida = *DTP_FechaPago.Value();
            Hide();
        };
        Cmd_Cancelar.Click = [this] {
            fecha_pago_elegida = basic::Date();
            Hide();
        };
    }
    forms::Label Lbl_Cartel{*this, "Lbl_Cartel"};
    forms::DatePicker DTP_FechaPago{*this, "DTP_FechaPago"};
    forms::CommandButton Cmd_Aceptar{*this, "Cmd_Aceptar"};
    forms::CommandButton Cmd_Cancelar{*this, "Cmd_Cancelar"};
    basic::Date fecha_pago_elegida;
};

// Asks for a date; the zero date when cancelled.
inline basic::Date Pedir_Fecha_Pago(forms::Host& host, const std::string& message,
                                    const std::string& title, basic::Date initial) {
    Frm_Fecha_Pago dialog(host);
    dialog.Load();
    dialog.SetCaption(title);
    dialog.Lbl_Cartel.SetCaption(message);
    dialog.DTP_FechaPago.SetValue(initial);
    dialog.ShowModal();
    const basic::Date chosen = dialog.fecha_pago_elegida;
    dialog.Unload();
    return chosen;
}

} // namespace testsupport
