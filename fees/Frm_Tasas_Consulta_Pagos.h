#pragma once
// The fee query: the clerk picks a week of `Periodos` (the week that began most recently is
// chosen on opening) and "Aplicar" shows on three tabs the slips not yet paid (of any week), the
// slips paid within the week that wait for its declaration, and the rows the week's declarations
// took. The rows are gathered in the work table `Tmp_Tasas_Consulta`; no slip or declaration is
// changed.

#include "platform/data/Value.h"
#include "platform/forms/Forms.h"

#include <memory>
#include <string>
#include <vector>

namespace core {
class Program;
}

namespace fees {

class Frm_Tasas_Consulta_Pagos : public forms::Form {
public:
    explicit Frm_Tasas_Consulta_Pagos(core::Program& program);

    forms::TabContainer Tabs_Consulta{*this,
                                      "Tabs_Consulta",
                                      {"Selección", "Tasas aún no Pagados",
                                       "Tasas Pagados aún no en D.D.J.J.", "Tasas en D.D.J.J."}};
    forms::Frame Fra_x_Semana{Tabs_Consulta.Page(0), "Fra_x_Semana"};
    forms::Grid Dbg_Periodos{Fra_x_Semana, "Dbg_Periodos"};
    forms::CommandButton Cmd_Semana_Actual{Fra_x_Semana, "Cmd_Semana_Actual"};
    forms::Label Label4{Tabs_Consulta.Page(0), "Label4"};
    forms::CommandButton Cmd_Aplicar{Tabs_Consulta.Page(0), "Cmd_Aplicar"};
    forms::Grid dgNoPagadas{Tabs_Consulta.Page(1), "dgNoPagadas"};
    forms::Grid dgPagadas{Tabs_Consulta.Page(2), "dgPagadas"};
    forms::Grid dgEnDDJJ{Tabs_Consulta.Page(3), "dgEnDDJJ"};
    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};

    // Tab indexes.
    static constexpr int kSeleccion = 0;
    static constexpr int kNoPagadas = 1;
    static constexpr int kPagadas = 2;
    static constexpr int kEnDDJJ = 3;

protected:
    void Form_Activate() override;

private:
    void Disponer();
    void Cmd_Semana_Actual_Click();
    void Cmd_Aplicar_Click();
    void Llenar_Consulta(const std::string& desde, const std::string& hasta);
    void Mostrar(forms::Grid& grilla, const char* comando, const std::vector<data::Value>& params,
                 const std::vector<std::string>& titulos);

    core::Program& program_;
    std::shared_ptr<forms::MemoryRows> semanas_;
};

} // namespace fees
