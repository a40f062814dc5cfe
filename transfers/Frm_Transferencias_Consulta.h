#pragma once
// "Consulta de Transferencias en trámite": every transfer in progress with its dates, make and
// model and new owner, narrowed on request to one plate or to a range of operation dates. It
// only reads.

#include "platform/data/Value.h"
#include "platform/forms/Forms.h"

#include <string>
#include <vector>

namespace core {
class Program;
}

namespace transfers {

// The columns of the grids of transfers in progress, each headed by its name; the presentation
// date follows the certification date when asked for.
std::vector<forms::GridColumn> Columnas_Transferencias(bool conPresentacion);

class Frm_Transferencias_Consulta : public forms::Form {
public:
    explicit Frm_Transferencias_Consulta(core::Program& program);

    forms::Grid DBG_Transferencias{*this, "DBG_Transferencias"};
    forms::ComboBox Cbo_Filtrar{*this, "Cbo_Filtrar"};
    forms::Frame Fra_Filtrar0{*this, "Fra_Filtrar", 0};
    forms::Frame Fra_Filtrar1{*this, "Fra_Filtrar", 1};
    forms::Frame Fra_Filtrar2{*this, "Fra_Filtrar", 2};
    forms::Frame& Fra_Filtrar(int i);
    forms::Label Lbl_Todos{Fra_Filtrar0, "Lbl_Todos"};
    forms::Label Lbl_Dominio{Fra_Filtrar1, "Lbl_Dominio"};
    forms::TextBox Txt_Dominio{Fra_Filtrar1, "Txt_Dominio"};
    forms::Label Lbl_Desde{Fra_Filtrar2, "Lbl_Desde"};
    forms::DatePicker DTP_Fecha_Operacion_Desde{Fra_Filtrar2, "DTP_Fecha_Operacion_Desde"};
    forms::Label Lbl_Hasta{Fra_Filtrar2, "Lbl_Hasta"};
    forms::DatePicker DTP_Fecha_Operacion_Hasta{Fra_Filtrar2, "DTP_Fecha_Operacion_Hasta"};
    forms::CommandButton Cmd_Aplicar{*this, "Cmd_Aplicar"};
    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};

protected:
    void Form_Activate() override;

private:
    void Disponer();
    // Reads the transfers afresh, narrowed by the filter (none when empty), into the grid.
    void Mostrar(const char* filtro = "", std::vector<data::Value> valores = {});
    void Cbo_Filtrar_Click();
    void Cmd_Aplicar_Click();
    void Txt_Dominio_LostFocus();

    core::Program& program_;
};

} // namespace transfers
