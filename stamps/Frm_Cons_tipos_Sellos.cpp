/*
 * Shows the rows of the command C_Tipos_Sellos in a grid, with an exit button as the only other
 * control. The constructor lays out both controls, and the rows are read in Form_Load, so each
 * load of the form queries afresh.
 */
#include "stamps/Frm_Cons_tipos_Sellos.h"

#include "core/Adaptador_Recordset.h"
#include "core/Program.h"

namespace stamps {

Frm_Cons_tipos_Sellos::Frm_Cons_tipos_Sellos(core::Program& program)
    : Form(program.Host(), "Frm_Cons_tipos_Sellos", "Consulta de tipos de Sellos"),
      program_(program) {
    SetControlBox(false);
    DataGrid1.Place(0, 0, 1, 2);
    DataGrid1.SetWidthChars(110);
    Cmd_Salir.SetPicture("salir");
    Cmd_Salir.SetCaption("Salir");
    Cmd_Salir.Place(1, 1);
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] { Unload(); };
}

void Frm_Cons_tipos_Sellos::Form_Load() {
    // The grid is bound first and its columns are set on it afterwards; each .field below has to
    // name a field of the command's rows.
    core::Ligar_Grilla(DataGrid1, core::Reejecutar(program_, "C_Tipos_Sellos"));
    DataGrid1.SetColumns({
        {.caption = "Nro_Sello",
         .field = "Nro_Sello",
         .widthChars = 9,
         .alignment = forms::Alignment::Right},
        {.caption = "Acto", .field = "Acto", .widthChars = 40},
        {.caption = "Desc_Corta", .field = "Desc_Corta", .widthChars = 16},
        {.caption = "Clase", .field = "Clase", .widthChars = 6},
        {.caption = "Valor",
         .field = "Valor",
         .widthChars = 8,
         .alignment = forms::Alignment::Right},
        {.caption = "Con_Fojas", .field = "Con_Fojas", .widthChars = 9},
        {.caption = "Modo_calculo", .field = "Modo_calculo", .widthChars = 14},
    });
}

} // namespace stamps
