#pragma once
// Reprint of an unpaid stamp-duty slip for a later payment date: the interest and the total are
// recomputed up to the new date, stored with it, and the slip is printed again. The form stays
// open for the next slip.

#include "platform/basic/Currency.h"
#include "platform/basic/Date.h"
#include "platform/forms/Forms.h"

namespace core {
class Program;
}

namespace stamps {

// The amounts of a slip reprinted for a new payment date.
struct Reimpresion {
    basic::Currency interes;
    basic::Currency total;
};

// The interest of the base (duty plus pages) runs from the day after the due date to the new
// date, without the moratorium, taken to the cent; the stamp on account is set first against the
// base, then against the interest, and nothing goes below 0.
Reimpresion Recalcular_Boleta(core::Program& program, basic::Date fechaOtorgamiento,
                              basic::Currency sello, basic::Currency fojas, basic::Currency aCuenta,
                              basic::Date nuevaFecha);

class Frm_Reimpresion_boleta_sellos : public forms::Form {
public:
    explicit Frm_Reimpresion_boleta_sellos(core::Program& program);

    forms::Label Lbl_Encabezado{*this, "Lbl_Encabezado"};
    forms::Label Lbl_Nro_Boleta{*this, "Lbl_Nro_Boleta"};
    forms::TextBox txt_Nro_Boleta{*this, "txt_Nro_Boleta"};
    forms::Label Lbl_Fecha{*this, "Lbl_Fecha"};
    forms::DatePicker DTP_fechaPago{*this, "DTP_fechaPago"};
    forms::Label Lbl_Fecha_Valida{*this, "Lbl_Fecha_Valida"};
    forms::CommandButton Cmd_re_impresion{*this, "Cmd_re_impresion"};
    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};

protected:
    void Form_Load() override;

private:
    void Cmd_re_impresion_Click();

    core::Program& program_;
};

} // namespace stamps
