#pragma once
// "Exportar información": the clerk chooses a week and writes its fee declaration (the first
// declaration and every rectification, with the latest one's detail) to the weekly fee file for
// the tax office, then the receipt with the file's control number is printed. A week without
// declaration, or with fee slips paid in it and still undeclared, is refused.

#include "diskettes/Pantalla_Semanal.h"
#include "platform/forms/Forms.h"

#include <vector>

namespace core {
class Program;
}

namespace fees {

class Frm_Tasas_Diskette : public forms::Form {
public:
    explicit Frm_Tasas_Diskette(core::Program& program);

    forms::Grid Dbg_Periodos{*this, "Dbg_Periodos"};
    forms::Label Label1{*this, "Label1"};
    forms::Label Lbl_nro{*this, "Lbl_nro"};
    forms::Label Lbl_Seleccionada{*this, "Lbl_Seleccionada"};
    forms::CommandButton Cmd_Generar{*this, "Cmd_Generar"};
    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};

    // Writes the file of the selected week and prints its receipt; with `En_Prueba` only the
    // receipt is printed, with control number 0.
    void generar_diskette(bool En_Prueba);

    // The weeks listed; the selected one is the grid's current row.
    const std::vector<diskettes::Semana>& Semanas() const { return semanal_.Semanas(); }

private:
    void Form_Activate() override;
    void Generar(bool En_Prueba, core::Accion& accion);

    core::Program& program_;
    diskettes::Pantalla_Semanal semanal_{program_, *this, Dbg_Periodos, Lbl_nro, Lbl_Seleccionada};
};

} // namespace fees
