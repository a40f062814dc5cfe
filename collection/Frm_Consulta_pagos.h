#pragma once
// The payments query: where the instalments, fines, certificates and plan cancellations of a
// week, of a plate or of one voucher stand (owed, held, paid and not yet declared, declared, or
// answered in a remittance). The clerk chooses a way of asking on the first tab and applies it;
// the answer shows on four tabs, one per kind of item, and any "Imprimir" prints all of it.

#include "collection/Consulta_de_Pagos.h"
#include "platform/forms/Forms.h"

#include <optional>
#include <vector>

namespace core {
class Program;
}

namespace collection {

class Frm_Consulta_pagos : public forms::Form {
public:
    explicit Frm_Consulta_pagos(core::Program& program);

    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};
    forms::TabContainer Tabs_Consulta{
        *this, "Tabs_Consulta", {"Selección", "Cuotas", "Multas", "Certificados", "Can.de Planes"}};

    // Tab 0: the way of asking.
    forms::OptionButton Opt_x_Semana{Tabs_Consulta.Page(0), "Opt_x_Semana"};
    forms::OptionButton Opt_x_Dominio{Tabs_Consulta.Page(0), "Opt_x_Dominio"};
    forms::OptionButton Opt_x_Tipo_Comprobante{Tabs_Consulta.Page(0), "Opt_x_Tipo_Comprobante"};

    forms::Frame Fra_x_Semana{Tabs_Consulta.Page(0), "Fra_x_Semana"};
    forms::Grid Dbg_Periodos{Fra_x_Semana, "Dbg_Periodos"};
    forms::CommandButton Cmd_Semana_Actual{Fra_x_Semana, "Cmd_Semana_Actual"};
    forms::Label Label4{Fra_x_Semana, "Label4"};

    forms::Frame Fra_x_Dominio{Tabs_Consulta.Page(0), "Fra_x_Dominio"};
    forms::Label Label1{Fra_x_Dominio, "Label1"};
    forms::Label Label2{Fra_x_Dominio, "Label2"};
    forms::TextBox txtDominio{Fra_x_Dominio, "txtDominio"};

    forms::Frame Fra_x_tipo{Tabs_Consulta.Page(0), "Fra_x_tipo"};
    forms::Label Label3{Fra_x_tipo, "Label3"};
    forms::ComboBox Cbo_Tipo_comprob{Fra_x_tipo, "Cbo_Tipo_comprob"};
    forms::Label lbl_Comprobante{Fra_x_tipo, "lbl_Comprobante"};
    forms::TextBox Txt_nro{Fra_x_tipo, "Txt_nro"};
    forms::Label Lbl_anio{Fra_x_tipo, "Lbl_año"};
    forms::TextBox Txt_Anio{Fra_x_tipo, "Txt_Anio"};

    forms::CommandButton Cmd_Aplicar{Tabs_Consulta.Page(0), "Cmd_Aplicar"};

    // Tabs 1 to 4: the answer, one kind of item each.
    forms::Grid Dbg_cuotas{Tabs_Consulta.Page(1), "Dbg_cuotas"};
    forms::Grid Dbg_multas{Tabs_Consulta.Page(2), "Dbg_multas"};
    forms::Grid Dbg_cert{Tabs_Consulta.Page(3), "Dbg_cert"};
    forms::Grid Dbg_canplanes{Tabs_Consulta.Page(4), "Dbg_canplanes"};
    forms::ControlArray<forms::CommandButton> Command1{"Command1"};
    forms::ControlArray<forms::CommandButton> Cmd_Help{"Cmd_Help"};

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void Disponer();
    void Disponer_Resultados();
    void Mostrar_Marco(forms::Frame& marco);
    void Cbo_Tipo_comprob_Click();
    void Cmd_Semana_Actual_Click();
    void Cmd_Aplicar_Click();
    void Command1_Click();
    void Cmd_Help_Click();
    bool Es_Plan() const;
    // The selection checked; nothing (after its message) when it is refused.
    std::optional<Consulta_Pagos> Seleccion();
    std::optional<Semana_Consulta> Semana_Elegida() const;
    void Mostrar_Resultados();

    core::Program& program_;
    bool primeraActivacion_ = false;
    // The weeks the week grid lists, in its order.
    std::vector<Semana_Consulta> semanas_;
};

} // namespace collection
