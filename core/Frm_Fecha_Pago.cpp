/*
 * Builds the dialog and wires its two buttons, whose handlers store the answer in a public field
 * before hiding the form, for the caller to read.
 */
#include "core/Frm_Fecha_Pago.h"

namespace core {

Frm_Fecha_Pago::Frm_Fecha_Pago(forms::Host& host) : Form(host, "Frm_Fecha_Pago", "Fecha de Pago") {
    SetControlBox(false);
    SetResizable(false);

    Lbl_Cartel.SetWordWrap(true);
    Lbl_Cartel.SetFontBold(true);
    Lbl_Cartel.SetFontSize(9.75);
    Cmd_Aceptar.SetPicture("aceptar");
    Cmd_Cancelar.SetPicture("cancelar");

    Lbl_Cartel.Place(0, 0, 1, 2).SetWidthChars(40);
    DTP_FechaPago.Place(1, 0, 1, 2);
    Cmd_Aceptar.Place(2, 0);
    Cmd_Cancelar.Place(2, 1);

    Cmd_Aceptar.SetRunsOnEnter(true);
    Cmd_Aceptar.Click = [this] { Cmd_Aceptar_Click(); };
    Cmd_Cancelar.SetCancel(true);
    Cmd_Cancelar.Click = [this] { Cmd_Cancelar_Click(); };
}

void Frm_Fecha_Pago::Cmd_Aceptar_Click() {
    // A picker without a value also answers the zero date, which the caller cannot tell from a
    // cancellation.
    fecha_pago_elegida = DTP_FechaPago.Value().value_or(basic::Date());
    Hide();
}

void Frm_Fecha_Pago::Cmd_Cancelar_Click() {
    // Overwrites a date accepted in an earlier showing of this same object.
    fecha_pago_elegida = basic::Date();
    Hide();
}

} // namespace core
