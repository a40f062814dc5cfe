#pragma once
// The payment entry of a stamp-duty slip: the clerk finds the slip by its number with the date of
// the bank's paid stamp, sees its plate, model year and total, types the receipt number and
// accepts: the slip is marked paid with the receipt, the payment date and that date's week key.

#include "platform/forms/Forms.h"

#include <cstdint>

namespace core {
class Program;
}

namespace stamps {

class Frm_Ingreso_del_Pago_Sellos : public forms::Form {
public:
    explicit Frm_Ingreso_del_Pago_Sellos(core::Program& program);

    forms::Frame Fra_Buscar{*this, "Fra_Buscar"};
    forms::Label Lbl_Nro_Boleta{Fra_Buscar, "Lbl_Nro_Boleta"};
    forms::TextBox Txt_Nro_Boleta{Fra_Buscar, "Txt_Nro_Boleta"};
    forms::CommandButton Cmd_Buscar{Fra_Buscar, "Cmd_Buscar"};
    forms::Label Lbl_Fecha{Fra_Buscar, "Lbl_Fecha"};
    forms::DatePicker DTP_FechaSello{Fra_Buscar, "DTP_FechaSello"};
    forms::Label Lbl_Sello_Pagado{Fra_Buscar, "Lbl_Sello_Pagado"};

    forms::Frame Fra_Datos{*this, "Fra_Datos"};
    forms::Label Lbl_Dominio{Fra_Datos, "Lbl_Dominio"};
    forms::TextBox txtDominio{Fra_Datos, "txtDominio"};
    forms::Label Lbl_Modanio{Fra_Datos, "Lbl_Modanio"};
    forms::TextBox txtModanio{Fra_Datos, "txtModanio"};
    forms::Label Lbl_Total{Fra_Datos, "Lbl_Total"};
    forms::TextBox txtImp_Total_a_Pagar{Fra_Datos, "txtImp_Total_a_Pagar"};

    forms::Frame Fra_ingreso_Datos{*this, "Fra_ingreso_Datos"};
    forms::Label Lbl_Nro_Recibo{Fra_ingreso_Datos, "Lbl_Nro_Recibo"};
    forms::TextBox txtNro_Recibo{Fra_ingreso_Datos, "txtNro_Recibo"};

    forms::Frame Fra_abm{*this, "Fra_abm"};
    forms::CommandButton Cmd_Aceptar{Fra_abm, "Cmd_Aceptar"};
    forms::CommandButton Cmd_Cancelar{Fra_abm, "Cmd_Cancelar"};
    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};

protected:
    void Form_Load() override;

private:
    void Disponer();
    void Cmd_Buscar_Click();
    void Cmd_Aceptar_Click();
    // The search state: only the search group and Salir, both number boxes empty.
    void Estado_Busqueda();
    void Estado_Ingreso();

    core::Program& program_;
    // The slip found by the last search, until Aceptar or Cancelar.
    std::int32_t nroBoleta_ = 0;
};

} // namespace stamps
