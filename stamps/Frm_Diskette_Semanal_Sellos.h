#pragma once
// "Generación del Diskette Semanal de Sellos": the clerk chooses a week and writes its stamp-duty
// declarations (the first and every rectification, with the latest one's detail) to the weekly
// file for the tax office, then the receipt with the file's control number is printed. A week
// without declaration, or with paid slips still undeclared, is refused.

#include "core/Procedimientos_globales.h"
#include "diskettes/Pantalla_Semanal.h"
#include "platform/forms/Forms.h"

#include <vector>

namespace core {
class Program;
}

namespace stamps {

class Frm_Diskette_Semanal_Sellos : public forms::Form {
public:
    explicit Frm_Diskette_Semanal_Sellos(core::Program& program);

    forms::Grid Dbg_Periodos{*this, "Dbg_Periodos"};
    forms::CommandButton Cmd_Generar{*this, "Cmd_Generar"};
    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};
    forms::Label Label1{*this, "Label1"};
    forms::Label Lbl_nro{*this, "Lbl_nro"};
    forms::Label Lbl_Seleccionada{*this, "Lbl_Seleccionada"};

    // How the free space of the chosen folder is measured (tests simulate a nearly full diskette).
    core::Medidor_de_Espacio* Medidor = &core::Espacio_del_Sistema();

    // The generation run of Generar for the selected week.
    void generar_diskette();

    // The weeks listed; the selected one is the grid's current row.
    const std::vector<diskettes::Semana>& Semanas() const { return semanal_.Semanas(); }

private:
    void Form_Activate() override;
    void Generar(core::Accion& accion);

    core::Program& program_;
    diskettes::Pantalla_Semanal semanal_{program_, *this, Dbg_Periodos, Lbl_nro, Lbl_Seleccionada};
};

} // namespace stamps
