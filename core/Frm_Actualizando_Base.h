#pragma once
// The notice shown while the program brings the database up to date at start-up (the indexes a
// release adds): one line of text, no buttons and no close box. Whoever shows it closes it when
// the work is done.

#include "platform/forms/Forms.h"

namespace core {

inline constexpr const char* kMensajeActualizandoBase =
    "Actualizando la Base de Datos. Aguarde, por favor...";

class Frm_Actualizando_Base : public forms::Form {
public:
    explicit Frm_Actualizando_Base(forms::Host& host);

    forms::Label Lbl_Mensaje{*this, "Lbl_Mensaje"};
};

} // namespace core
