#pragma once
// The payment entry of a fee slip: the clerk types the slip number, sees the slip's date and
// amount, and accepts the payment date proposed (today's system date) or another: the slip is
// marked paid with that date and its week key. A slip already paid is offered for undoing
// instead: accepting marks it unpaid again.

#include "platform/forms/Forms.h"

#include <cstdint>

namespace core {
class Program;
}

namespace fees {

class Frm_Tasas_Ingreso_del_Pago : public forms::Form {
public:
    explicit Frm_Tasas_Ingreso_del_Pago(core::Program& program);

    forms::Label Lbl_Nro_Boleta{*this, "Lbl_Nro_Boleta"};
    forms::TextBox Txt_Nro_Boleta{*this, "Txt_Nro_Boleta"};
    forms::CommandButton Cmd_Buscar{*this, "Cmd_Buscar"};

    forms::Frame Frame1{*this, "Frame1"};
    forms::Label Lbl_FechaTasa{Frame1, "Lbl_FechaTasa"};
    forms::DatePicker DTP_FechaTasa{Frame1, "DTP_FechaTasa"};
    forms::Label Lbl_Efectivizo{Frame1, "Lbl_Efectivizo"};
    forms::Label Lbl_FechaFormulario{Frame1, "Lbl_FechaFormulario"};
    forms::DatePicker dpFechaFormulario{Frame1, "dpFechaFormulario"};
    forms::Label Lbl_Importe{Frame1, "Lbl_Importe"};
    forms::TextBox txtImp_Total_a_Pagar{Frame1, "txtImp_Total_a_Pagar"};

    forms::Frame Fra_abm{*this, "Fra_abm"};
    forms::CommandButton Cmd_Aceptar{Fra_abm, "Cmd_Aceptar"};
    forms::CommandButton Cmd_Cancelar{Fra_abm, "Cmd_Cancelar"};
    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};

    // True when the clerk agreed to undo the payment of the slip found.
    bool Deshacer_Pago() const { return deshacerPago_; }

private:
    void Disponer();
    void Cmd_Buscar_Click();
    void Cmd_Aceptar_Click();
    // Back to typing a number: the slip's data and Aceptar/Cancelar hidden.
    void Estado_Busqueda();

    core::Program& program_;
    bool deshacerPago_ = false;
    // The slip found by the last search; Aceptar writes this one whatever the box shows by then.
    std::int32_t nroBoleta_ = 0;
};

} // namespace fees
