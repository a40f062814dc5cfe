/*
 * Shows the rows of one stored query in a read-only grid under an explanatory label. The
 * constructor lays out the controls, and loading the form runs the query and binds its result;
 * there is no filter, so the query alone decides which transfers appear.
 */
#include "transfers/Frm_Transferencias_Finalizables.h"

#include "core/Adaptador_Recordset.h"
#include "core/Program.h"
#include "transfers/Frm_Transferencias_Consulta.h"

namespace transfers {

Frm_Transferencias_Finalizables::Frm_Transferencias_Finalizables(core::Program& program)
    : Form(program.Host(), "Frm_Transferencias_Finalizables",
           "Consulta de Transferencias con pagos"),
      program_(program) {
    SetControlBox(false);
    SetResizable(false);
    Label1.SetCaption("Esta consulta muestra aquellas transferencias en trámite que poseen pagos "
                      "aún no vencidos. Osea, que posiblemente cumplan con los requisitos para "
                      "finalizar el trámite de la transferencia.");
    Label1.SetWordWrap(true);
    Label1.Place(0, 0, 1, 2).SetWidthChars(100);
    // Passing true adds the presentation date, which the general consultation leaves out.
    DataGrid1.SetColumns(Columnas_Transferencias(true));
    DataGrid1.SetWidthChars(forms::kWidestGridChars);
    DataGrid1.Place(1, 0, 1, 2);
    Cmd_Salir.SetPicture("salir");
    Cmd_Salir.SetToolTipText("Salir");
    Cmd_Salir.Place(2, 1);
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] { Unload(); };
}

// The rows are read afresh at every opening.
void Frm_Transferencias_Finalizables::Form_Load() {
    // Salir unloads the form, so the next opening loads it and passes through here again.
    core::Ligar_Grilla(DataGrid1, core::Reejecutar(program_, "C_Transferencias_Finalizables"));
}

} // namespace transfers
