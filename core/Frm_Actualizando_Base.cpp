/*
 * Sets up the notice as one bold label in a window with its control box and resizing switched off.
 */
#include "core/Frm_Actualizando_Base.h"

namespace core {

Frm_Actualizando_Base::Frm_Actualizando_Base(forms::Host& host)
    : Form(host, "Frm_Actualizando_Base", host.ProgramTitle()) {
    SetControlBox(false);
    SetResizable(false);
    Lbl_Mensaje.SetCaption(kMensajeActualizandoBase);
    Lbl_Mensaje.SetFontBold(true);
    Lbl_Mensaje.Place(0, 0);
}

} // namespace core
