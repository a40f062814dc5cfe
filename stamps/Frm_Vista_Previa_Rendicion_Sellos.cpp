/*
 * Shows the rows of a provisional declaration in a modal grid and reports whether the clerk
 * accepted them. Mostrar_Vista_Previa_Rendicion drives it: it re-executes the query, builds and
 * loads the form, fills in the totals, binds the grid, waits for the form to close and then clears
 * the work table. The answer travels through the global `Rendicion_Aceptada`, which the two
 * buttons set and the driver reads last.
 */
#include "stamps/Frm_Vista_Previa_Rendicion_Sellos.h"

#include "core/Adaptador_Recordset.h"
#include "core/Procedimientos_globales.h"
#include "core/Program.h"
#include "platform/basic/Format.h"
#include "stamps/Listas.h"

#include <string>
#include <string_view>
#include <vector>

namespace stamps {

namespace {

using forms::MsgBoxResult;
using forms::MsgBoxStyle;

} // namespace

Frm_Vista_Previa_Rendicion_Sellos::Frm_Vista_Previa_Rendicion_Sellos(core::Program& program)
    : Form(program.Host(), "Frm_Vista_Previa_Rendicion_Sellos"), program_(program) {
    // Without the control box, the form is left through its two buttons, and both of them set the
    // answer.
    SetControlBox(false);
    Label3.SetCaption("Verifique los datos antes de Aceptar." + std::string(49, ' ') +
                      "Si tiene dudas, o faltan ingresar pagos,  cancele");
    Label3.SetWordWrap(true);
    Label3.SetFontBold(true);
    Label3.Place(0, 0, 1, 4);
    Label3.SetWidthChars(60);
    DataGrid1.Place(1, 0, 1, 4);
    DataGrid1.SetWidthChars(forms::kWidestGridChars);
    Label5.SetCaption("Cantidad:");
    Label5.Place(2, 0);
    Lbl_cant_pagadas.Place(2, 1);
    Label2.SetCaption("Total:");
    Label2.Place(2, 2);
    Lbl_total.Place(2, 3);
    Lbl_total.SetFontBold(true);
    Fra_abm.Place(3, 2, 1, 2);
    Fra_abm.SetBorder(false);
    Cmd_Aceptar.SetPicture("aceptar");
    Cmd_Aceptar.SetCaption("Aceptar");
    Cmd_Aceptar.Place(0, 0);
    Cmd_Cancelar.SetPicture("cancelar");
    Cmd_Cancelar.SetCaption("Cancelar");
    Cmd_Cancelar.Place(0, 1);
    Cmd_Aceptar.Click = [this] { Cmd_Aceptar_Click(); };
    Cmd_Cancelar.SetCancel(true);
    Cmd_Cancelar.Click = [this] { Cmd_Cancelar_Click(); };
}

// Each name in the table serves as both caption and field, so it must match the query's column
// exactly. Amounts are aligned right; columns whose name starts with FECHA, here
// FECHA_DE_OTORG_SELLO and FECHA_PAGO, get the date format. A new date column with another prefix
// would show its stored text.
void Frm_Vista_Previa_Rendicion_Sellos::Mostrar_Filas() {
    struct Columna {
        const char* nombre;
        int ancho;
        bool importe;
    };
    const Columna columnas[] = {
        {"Nº_ORDEN", 10, false},       {"FECHA_DE_OTORG_SELLO", 22, false},
        {"TIPO_DE_ACTO", 18, false},   {"NRO_DE_RECIBO", 15, false},
        {"DOMINIO", 10, false},        {"MOD_ANIO", 10, false},
        {"MARCA_Y_MODELO", 24, false}, {"PRECIO_PACTADO_08", 19, true},
        {"TASACION_DGR", 14, true},    {"FECHA_PAGO", 12, false},
        {"IMPORTE", 11, true},         {"INTERES", 11, true},
        {"TOTAL", 11, true},
    };
    std::vector<forms::GridColumn> grilla;
    for (const Columna& c : columnas) {
        forms::GridColumn g{.caption = c.nombre, .field = c.nombre, .widthChars = c.ancho};
        if (c.importe) {
            g.alignment = forms::Alignment::Right;
        } else if (std::string_view(c.nombre).starts_with("FECHA")) {
            g.format = Mostrar_Fecha;
        }
        grilla.push_back(std::move(g));
    }
    core::Ligar_Grilla(DataGrid1, program_.DataEnvironment1().rs("C_Vista_Previa_Sellos_Consulta"));
    DataGrid1.SetColumns(std::move(grilla));
}

// The second button, No, is the default, so pressing Enter by reflex does not accept. On No the
// form stays open and the answer is unchanged.
void Frm_Vista_Previa_Rendicion_Sellos::Cmd_Aceptar_Click() {
    if (MsgBox("¿Está seguro de que los datos son correctos?\n¿Que no faltan pagos?\n"
               "¿Que la cantidad de comprobantes concuerda?",
               MsgBoxStyle::YesNo | MsgBoxStyle::Question | MsgBoxStyle::DefaultButton2,
               "¿Cerrar DDJJ?") == MsgBoxResult::Yes) {
        program_.Globales().Rendicion_Aceptada = true;
        Unload();
    }
}

void Frm_Vista_Previa_Rendicion_Sellos::Cmd_Cancelar_Click() {
    program_.Globales().Rendicion_Aceptada = false;
    Unload();
}

bool Mostrar_Vista_Previa_Rendicion(core::Program& program, const std::string& titulo,
                                    basic::Currency total, long cantidad) {
    // Executed again so that the grid sees the rows the caller has just put in the work table, not
    // an earlier result.
    core::Reejecutar(program, "C_Vista_Previa_Sellos_Consulta");
    Frm_Vista_Previa_Rendicion_Sellos vista(program);
    vista.Load();
    vista.SetCaption(titulo);
    vista.Lbl_total.SetCaption(basic::Format(total, "#####0.00"));
    vista.Lbl_cant_pagadas.SetCaption(std::to_string(cantidad));
    // Reset before showing, so a `true` left by an earlier preview cannot count as this one's
    // answer.
    program.Globales().Rendicion_Aceptada = false;
    vista.Mostrar_Filas();
    core::Cursor_Normal(program);
    vista.ShowModal();
    // Closed only after the modal form has returned, because the grid is bound to this recordset
    // while it is on screen.
    data::Recordset& filas = program.DataEnvironment1().rs("C_Vista_Previa_Sellos_Consulta");
    if (filas.IsOpen()) {
        filas.Close(); // its rows are gone with the work table's
    }
    program.DataEnvironment1().OpenConnection().Execute("delete from Vista_previa_DDJJ_sellos");
    return program.Globales().Rendicion_Aceptada;
}

} // namespace stamps
