#pragma once
// Undo of the payment of a stamp-duty slip not yet declared: the paid slips are listed (narrowed
// to one number when the clerk searches it), and the chosen one becomes unpaid again, with a
// blank receipt number. One undo per opening: the form then closes.

#include "platform/forms/Forms.h"

#include <memory>

namespace core {
class Program;
}

namespace stamps {

class Frm_Deshacer_Pagos_sellos : public forms::Form {
public:
    explicit Frm_Deshacer_Pagos_sellos(core::Program& program);

    forms::Label Lbl_Nro_Boleta{*this, "Lbl_Nro_Boleta"};
    forms::TextBox Txt_Nro_Boleta{*this, "Txt_Nro_Boleta"};
    forms::CommandButton Cmd_Buscar{*this, "Cmd_Buscar"};
    forms::Grid Dbg_Sellos{*this, "Dbg_Sellos"};
    forms::CommandButton Cmd_deshacer_pago_seleccionado{*this, "Cmd_deshacer_pago_seleccionado"};
    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};

protected:
    void Form_Activate() override;

private:
    // Fills the list anew: every paid slip, or the one of `numero`.
    void Llenar_Lista(bool porNumero);
    void Cmd_deshacer_pago_seleccionado_Click();

    core::Program& program_;
};

} // namespace stamps
