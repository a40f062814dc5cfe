#pragma once
// Payment of an instalment receipt paid at the bank: the clerk keys in the plate, the date of
// the bank's stamp and the range of instalments the receipt covers; the search lists the unpaid
// instalments of that range with the interest due at the stamp date and their total; accepting
// records one payment per listed instalment and removes the instalments from the unpaid debt.

#include "collection/TempPagos.h"
#include "platform/forms/Forms.h"

namespace core {
class Program;
}

namespace collection {

class Frm_Pagos_Recibos_Cuotas : public forms::Form {
public:
    explicit Frm_Pagos_Recibos_Cuotas(core::Program& program);

    forms::ControlArray<forms::Label> lblFieldLabel{"lblFieldLabel"};

    forms::Frame Fra_elegir{*this, "Fra_elegir"};
    forms::TextBox txtDominio{Fra_elegir, "txtDominio"};
    forms::DatePicker DTP_FechaSello{Fra_elegir, "DTP_FechaSello"};
    forms::TextBox TxtCuota1{Fra_elegir, "TxtCuota1"};
    forms::Label Label4{Fra_elegir, "Label4"};
    forms::TextBox TxtAnio1{Fra_elegir, "TxtAnio1"};
    forms::TextBox TxtCuota2{Fra_elegir, "TxtCuota2"};
    forms::Label Label5{Fra_elegir, "Label5"};
    forms::TextBox TxtAnio2{Fra_elegir, "TxtAnio2"};
    forms::Label Label1{Fra_elegir, "Label1"};
    forms::CommandButton Cmd_Buscar{*this, "Cmd_Buscar"};

    forms::Label Label3{*this, "Label3"};
    forms::Label Lbl_error{*this, "Lbl_error"};

    forms::Frame Fra_encontrados{*this, "Fra_encontrados"};
    forms::Grid Dbg_Pagar{Fra_encontrados, "Dbg_Pagar"};
    forms::Label Label2{Fra_encontrados, "Label2"};
    forms::Label lbl_Total{Fra_encontrados, "lbl_Total"};
    forms::CheckBox Chk_Negativa_pago{Fra_encontrados, "Chk_Negativa_pago"};

    forms::Frame Fra_abm{*this, "Fra_abm"};
    forms::CommandButton Cmd_Aceptar{Fra_abm, "Cmd_Aceptar"};
    forms::CommandButton Cmd_Cancelar{Fra_abm, "Cmd_Cancelar"};
    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void Disponer();
    void Cmd_Buscar_Click();
    void Cmd_Aceptar_Click();
    void Cmd_Cancelar_Click();
    void Cmd_Salir_Click();
    void Estado_Ingreso();
    void Estado_Resultado();
    void Error(const char* texto);

    core::Program& program_;
    Tabla_TempPagos TempPagos_;
};

} // namespace collection
