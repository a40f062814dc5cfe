#pragma once
// "Generación del Diskette Semanal de Vehículos": the clerk chooses a week and writes its sworn
// declaration of vehicle tax (the first declaration and every rectification, with their detail)
// to the weekly file, then the receipt with the file's control number and the week's news are
// printed. A week without declaration, or with payments still undeclared, is refused.

#include "core/Procedimientos_globales.h"
#include "diskettes/Pantalla_Semanal.h"
#include "platform/forms/Forms.h"

#include <vector>

namespace core {
class Program;
}

namespace diskettes {

class Frm_Diskette_Semanal : public forms::Form {
public:
    explicit Frm_Diskette_Semanal(core::Program& program);

    forms::Grid Dbg_Periodos{*this, "Dbg_Periodos"};
    forms::CommandButton Cmd_Generar{*this, "Cmd_Generar"};
    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};
    forms::Label Label1{*this, "Label1"};
    forms::Label Lbl_nro{*this, "Lbl_nro"};
    forms::Label Lbl_Seleccionada{*this, "Lbl_Seleccionada"};

    // How the free space of the chosen folder is measured (tests simulate a nearly full diskette).
    core::Medidor_de_Espacio* Medidor = &core::Espacio_del_Sistema();

    // A full generation (false), or the report alone, without file (true).
    void generar_diskette(bool En_Prueba);
    void Reimprimir_Informe_Diskette() { generar_diskette(true); }

    // The weeks listed; the selected one is the grid's current row.
    const std::vector<Semana>& Semanas() const { return semanal_.Semanas(); }

private:
    void Form_Activate() override;
    void Generar(bool En_Prueba, core::Accion& accion);

    core::Program& program_;
    Pantalla_Semanal semanal_{program_, *this, Dbg_Periodos, Lbl_nro, Lbl_Seleccionada};
};

} // namespace diskettes
