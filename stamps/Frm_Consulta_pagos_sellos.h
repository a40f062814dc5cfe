#pragma once
// "Consulta de Sellos": the clerk chooses a week, a plate or an act type on the tab "Selección"
// and presses Aplicar; the three other tabs then list the unpaid slips (every one, whatever the
// week, in the week mode), the paid slips not yet declared and the declared rows. "Imprimir"
// prints them all.

#include "diskettes/Semanas.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Forms.h"

#include <vector>

namespace core {
class Program;
}

namespace stamps {

class Frm_Consulta_pagos_sellos : public forms::Form {
public:
    explicit Frm_Consulta_pagos_sellos(core::Program& program);

    forms::TabContainer Tabs_Consulta{*this,
                                      "Tabs_Consulta",
                                      {"Selección", "Sellos aún no Pagados",
                                       "Sellos Pagados aún no en D.D.J.J.", "Sellos en D.D.J.J."}};
    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};

    // ---- "Selección" ----
    forms::OptionButton Opt_x_Semana{Tabs_Consulta.Page(0), "Opt_x_Semana"};
    forms::OptionButton Opt_x_Dominio{Tabs_Consulta.Page(0), "Opt_x_Dominio"};
    forms::OptionButton Opt_Tipo_acto{Tabs_Consulta.Page(0), "Opt_Tipo_acto"};
    forms::Frame Fra_x_Semana{Tabs_Consulta.Page(0), "Fra_x_Semana"};
    forms::Grid Dbg_Periodos{Fra_x_Semana, "Dbg_Periodos"};
    forms::CommandButton Cmd_Semana_Actual{Fra_x_Semana, "Cmd_Semana_Actual"};
    forms::Label Lbl_Nota{Fra_x_Semana, "Lbl_Nota"};
    forms::Frame Fra_x_Dominio{Tabs_Consulta.Page(0), "Fra_x_Dominio"};
    forms::Label Lbl_Ingrese_Dominio{Fra_x_Dominio, "Lbl_Ingrese_Dominio"};
    forms::Label Lbl_Dominio{Fra_x_Dominio, "Lbl_Dominio"};
    forms::TextBox txtDominio{Fra_x_Dominio, "txtDominio"};
    forms::Frame Fra_x_tipo{Tabs_Consulta.Page(0), "Fra_x_tipo"};
    forms::DataCombo DbC_Tipos_Actos{Fra_x_tipo, "DbC_Tipos_Actos"};
    forms::CommandButton Cmd_Aplicar{Tabs_Consulta.Page(0), "Cmd_Aplicar"};

    // ---- The three result tabs ----
    forms::Grid Dbg_No_Pagos_sellos{Tabs_Consulta.Page(1), "Dbg_No_Pagos_sellos"};
    forms::Grid Dbg_En_Pagos_sellos{Tabs_Consulta.Page(2), "Dbg_En_Pagos_sellos"};
    forms::Grid Dbg_En_ddjj_sellos{Tabs_Consulta.Page(3), "Dbg_En_ddjj_sellos"};
    forms::ControlArray<forms::CommandButton> Command1{"Command1"};
    forms::ControlArray<forms::CommandButton> Cmd_Help{"Cmd_Help"};

    // The weeks listed (begun by today); the selected one is the grid's current row.
    const std::vector<diskettes::Semana>& Semanas() const { return semanas_; }

protected:
    void Form_Activate() override;

private:
    void Elegir_Modo();
    void Cmd_Aplicar_Click();
    void Mostrar_Resultados();
    void Vaciar_Resultados();
    void Imprimir();

    core::Program& program_;
    std::vector<diskettes::Semana> semanas_;
};

} // namespace stamps
