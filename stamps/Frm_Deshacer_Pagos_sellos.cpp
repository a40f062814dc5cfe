/*
 * Lists the slips given by C_Deshacer_Sellos and takes back the payment of the one selected.
 * Llenar_Lista fills the grid on first activation and again on each search; the undo reads the
 * slip number out of the selected row, looks the slip up by it and clears its payment fields. Once
 * the clerk has confirmed, or when the list is empty, the form closes whether or not a payment was
 * undone.
 */
#include "stamps/Frm_Deshacer_Pagos_sellos.h"

#include "core/Adaptador_Recordset.h"
#include "core/Program.h"
#include "platform/basic/Text.h"
#include "stamps/Boleta_Sello.h"
#include "stamps/Listas.h"
#include "stamps/Sellos.h"

#include <optional>

namespace stamps {

namespace {

using forms::MsgBoxResult;
using forms::MsgBoxStyle;

} // namespace

Frm_Deshacer_Pagos_sellos::Frm_Deshacer_Pagos_sellos(core::Program& program)
    : Form(program.Host(), "Frm_Deshacer_Pagos_sellos", "Deshacer pagos de Sellos"),
      program_(program) {
    SetControlBox(false);
    Lbl_Nro_Boleta.SetCaption("Nº de Boleta:");
    Lbl_Nro_Boleta.Place(0, 0);
    Txt_Nro_Boleta.Place(0, 1).SetWidthChars(10);
    Txt_Nro_Boleta.SetMaxLength(8);
    Cmd_Buscar.SetCaption("Buscar");
    Cmd_Buscar.Place(0, 2);
    Dbg_Sellos.Place(1, 0, 1, 4);
    Dbg_Sellos.SetWidthChars(90);
    Cmd_deshacer_pago_seleccionado.SetCaption("Deshacer Pago seleccionado");
    Cmd_deshacer_pago_seleccionado.Place(2, 0, 1, 2);
    Cmd_Salir.SetPicture("salir");
    Cmd_Salir.SetCaption("Salir");
    Cmd_Salir.Place(2, 3);

    Cmd_Buscar.SetRunsOnEnter(true);
    // The search passes true so the typed number counts; the first load and the reload after an
    // undo pass false and ignore it.
    Cmd_Buscar.Click = [this] { Llenar_Lista(true); };
    Cmd_deshacer_pago_seleccionado.Click = [this] { Cmd_deshacer_pago_seleccionado_Click(); };
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] { Unload(); };
}

void Frm_Deshacer_Pagos_sellos::Form_Activate() {
    if (IsFirstActivation()) {
        Llenar_Lista(false);
    }
}

void Frm_Deshacer_Pagos_sellos::Llenar_Lista(bool porNumero) {
    data::Recordset& rs = core::Reejecutar(program_, "C_Deshacer_Sellos");
    // A blank box leaves the list unfiltered, so searching with nothing typed brings back the full
    // list.
    if (porNumero && !basic::Trim(Txt_Nro_Boleta.Text()).empty()) {
        // A text that is not a whole number narrows the list to no slip.
        const std::optional<std::int32_t> numero = Leer_Entero(Txt_Nro_Boleta.Text());
        if (numero) {
            rs.SetFilter("Nro_Boleta = ?", {data::Value(*numero)});
        } else {
            rs.SetFilter("Nro_Boleta is null"); // a slip always has its number
        }
    }
    core::Ligar_Grilla(Dbg_Sellos, rs);
    Dbg_Sellos.SetColumns({
        {.caption = "Nro_Boleta",
         .field = "Nro_Boleta",
         .widthChars = 10,
         .alignment = forms::Alignment::Right},
        {.caption = "Dominio", .field = "Dominio", .widthChars = 10},
        {.caption = "Tipo_de_Sello", .field = "Tipo_de_Sello", .widthChars = 22},
        {.caption = "Fecha_Otrorg.",
         .field = "Fecha_otorgamiento",
         .widthChars = 12,
         .format = Mostrar_Fecha},
        {.caption = "Fecha_Pago", .field = "Fecha_Pago", .widthChars = 12, .format = Mostrar_Fecha},
        {.caption = "Total",
         .field = "Imp_Total_a_Pagar",
         .widthChars = 12,
         .format = Mostrar_Importe,
         .alignment = forms::Alignment::Right},
    });
}

// Collects the slip number, undoes the payment if there is one to undo, and reports failure in a
// single place. Answering No leaves the form open with its list untouched.
void Frm_Deshacer_Pagos_sellos::Cmd_deshacer_pago_seleccionado_Click() {
    std::optional<std::int32_t> numero;
    if (Dbg_Sellos.RowCount() > 0) {
        if (MsgBox("¿Realmente desea deshacer el pago seleccionado?",
                   MsgBoxStyle::YesNo | MsgBoxStyle::Question | MsgBoxStyle::DefaultButton2,
                   "Confirmar") == MsgBoxResult::No) {
            return;
        }
        // Without a current row, Row() being negative, the first row is taken.
        const int fila = Dbg_Sellos.Row() >= 0 ? Dbg_Sellos.Row() : 0;
        numero =
            Leer_Entero(Dbg_Sellos.Rows().Text(fila, Dbg_Sellos.Rows().ColumnIndex("Nro_Boleta")));
    }
    bool deshecho = false;
    if (numero) {
        data::Recordset& rs = Buscar_Boleta(program_, *numero);
        if (!rs.Eof()) {
            rs.Fields("Pagado") = data::Value(false);
            // The receipt becomes a single space rather than Null; the payment entry form trims it
            // and so shows an empty box.
            rs.Fields("Nro_Recibo") = data::Value(" ");
            rs.Update();
            deshecho = true;
        }
    }
    // Reached with an empty list, with a number that cannot be read, or with a slip that the
    // lookup no longer finds.
    if (!deshecho) {
        MsgBox("Pago a deshacer no encontrado", MsgBoxStyle::Critical, "Error");
    }
    Llenar_Lista(false);
    Unload();
}

} // namespace stamps
