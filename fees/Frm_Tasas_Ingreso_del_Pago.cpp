/*
 * Marks a fee slip as paid, or takes a payment back, in two steps. Cmd_Buscar_Click finds the
 * slip, changes no record, and leaves its decision in nroBoleta_ and deshacerPago_;
 * Cmd_Aceptar_Click reads the slip again by that number and writes according to the flag.
 * Estado_Busqueda ends both a cancelled and a completed entry by returning to the number box.
 */
#include "fees/Frm_Tasas_Ingreso_del_Pago.h"

#include "core/Program.h"
#include "fees/Semana_Tasa.h"
#include "platform/basic/Format.h"
#include "registry/Reglas_de_Ingreso.h"
#include "stamps/Sellos.h"

#include <string>

namespace fees {

namespace {

using forms::MsgBoxResult;
using forms::MsgBoxStyle;

} // namespace

Frm_Tasas_Ingreso_del_Pago::Frm_Tasas_Ingreso_del_Pago(core::Program& program)
    : Form(program.Host(), "Frm_Tasas_Ingreso_del_Pago",
           "Ingresar/Deshacer el pago de la Tasa por 0 KM"),
      program_(program) {
    SetResizable(false);
    Disponer();
    registry::Filtro_Solo_Digitos(Txt_Nro_Boleta);
    Cmd_Buscar.SetRunsOnEnter(true);
    Cmd_Buscar.Click = [this] { Cmd_Buscar_Click(); };
    Cmd_Aceptar.Click = [this] { Cmd_Aceptar_Click(); };
    Cmd_Cancelar.Click = [this] { Estado_Busqueda(); };
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] { Unload(); };
}

void Frm_Tasas_Ingreso_del_Pago::Disponer() {
    Lbl_Nro_Boleta.SetCaption("Nº de Comprobante de Tasas:");
    Lbl_Nro_Boleta.SetFontBold(true);
    Lbl_Nro_Boleta.Place(0, 0);
    Txt_Nro_Boleta.SetMaxLength(8);
    Txt_Nro_Boleta.SetAlignment(forms::Alignment::Right);
    Txt_Nro_Boleta.Place(0, 1).SetWidthChars(10);
    Cmd_Buscar.SetCaption("....");
    Cmd_Buscar.Place(0, 2);

    Frame1.Place(1, 0, 1, 3);
    Frame1.SetVisible(false);
    Lbl_FechaTasa.SetCaption("Fecha del Pago:");
    Lbl_FechaTasa.Place(0, 0);
    DTP_FechaTasa.Place(0, 1);
    Lbl_Efectivizo.SetCaption("(cuando se efectivizó)");
    Lbl_Efectivizo.Place(0, 2);
    Lbl_FechaFormulario.SetCaption("Fecha del Formulario:");
    Lbl_FechaFormulario.Place(1, 0);
    dpFechaFormulario.Place(1, 1);
    Lbl_Importe.SetCaption("Importe Pago:");
    Lbl_Importe.Place(2, 0);
    txtImp_Total_a_Pagar.Place(2, 1).SetWidthChars(12);
    txtImp_Total_a_Pagar.SetAlignment(forms::Alignment::Right);
    txtImp_Total_a_Pagar.SetFontSize(12);
    // The amount is for the clerk to compare; it cannot be changed here and Aceptar does not write
    // it.
    txtImp_Total_a_Pagar.SetEnabled(false);

    Fra_abm.SetBorder(false);
    Fra_abm.Place(2, 0, 1, 2);
    Fra_abm.SetVisible(false);
    Cmd_Aceptar.SetPicture("aceptar");
    Cmd_Aceptar.SetCaption("Aceptar");
    Cmd_Aceptar.Place(0, 0);
    Cmd_Cancelar.SetPicture("cancelar");
    Cmd_Cancelar.SetCaption("Cancelar");
    Cmd_Cancelar.Place(0, 1);
    Cmd_Salir.SetPicture("salir");
    Cmd_Salir.SetCaption("Salir");
    Cmd_Salir.Place(2, 2);
}

void Frm_Tasas_Ingreso_del_Pago::Estado_Busqueda() {
    Cmd_Buscar.SetVisible(true);
    Frame1.SetVisible(false);
    Fra_abm.SetVisible(false);
    Txt_Nro_Boleta.SetText("");
    Txt_Nro_Boleta.SetFocus();
}

void Frm_Tasas_Ingreso_del_Pago::Cmd_Buscar_Click() {
    // A box without a whole number, an empty one included, stops here before the table is queried.
    const std::optional<std::int32_t> numero = stamps::Leer_Entero(Txt_Nro_Boleta.Text());
    if (!numero) {
        MsgBox("El Nº de Comprobante es incorrecto", MsgBoxStyle::Critical, "Error");
        return;
    }
    data::Recordset& rs = core::Reejecutar(program_, "C_Tasas_pagos");
    rs.SetFilter("Nro_Boleta = ?", {data::Value(*numero)});
    if (rs.Eof()) {
        MsgBox("Atención !!!! El Nº de Comprobante ingresado no se encuentra");
        return;
    }
    // Cleared on each search that finds a slip, so a yes to undoing an earlier slip cannot carry
    // over to this one.
    deshacerPago_ = false;
    if (rs.Fields("Pagado").AsBool()) {
        // Cancel leaves the form in its search state: the frames are not shown and nroBoleta_ is
        // not replaced.
        if (MsgBox("Atención !!! La Tasa ya fué PAGADA\rDesea Deshacer dicho pago ? ",
                   MsgBoxStyle::OKCancel, "Deshacer Pagos") == MsgBoxResult::Cancel) {
            return;
        }
        deshacerPago_ = true;
    }
    nroBoleta_ = *numero;
    // The payment date proposed is the computer's own date, not the program's guarded one.
    DTP_FechaTasa.SetValue(program_.SystemClock().Now().DatePart());
    // When undoing, the date is locked because Aceptar does not use it.
    DTP_FechaTasa.SetEnabled(!deshacerPago_);
    // For a slip still awaiting its first payment this is the day it was recorded, since the slip
    // form fills Fecha_Pago with that day.
    dpFechaFormulario.SetValue(rs.Fields("Fecha_Pago").AsDate());
    // Two decimals are always shown: 1234.5 appears as "1234.50".
    txtImp_Total_a_Pagar.SetText(basic::Format(rs.Fields("Imp_a_Pagar").AsCurrency(), "#####.00"));
    Frame1.SetVisible(true);
    Fra_abm.SetVisible(true);
    Cmd_Buscar.SetVisible(false);
}

void Frm_Tasas_Ingreso_del_Pago::Cmd_Aceptar_Click() {
    // The slip is read anew instead of being kept from the search, because it may have gone while
    // the clerk was deciding.
    data::Recordset& rs = core::Reejecutar(program_, "C_Tasas_pagos");
    rs.SetFilter("Nro_Boleta = ?", {data::Value(nroBoleta_)});
    if (rs.Eof()) {
        // Declared or removed meanwhile: there is nothing left to write.
        MsgBox("Atención !!!! El Nº de Comprobante ingresado no se encuentra");
        Estado_Busqueda();
        return;
    }
    if (deshacerPago_) {
        rs.Fields("Pagado") = data::Value(false);
        // The week key becomes a single blank, not Null or an empty text. Fecha_Pago is left as it
        // is.
        rs.Fields("Nro_sem_anio") = data::Value(" ");
    } else {
        const basic::Date fecha = DTP_FechaTasa.ShownDate().DatePart();
        // A payment outside a single week would never be declared: it is not stored.
        const std::string semana = obtener_nro_sem_anio(program_, fecha);
        // The frames stay visible and nroBoleta_ is kept, so the clerk can pick another date and
        // accept again.
        if (semana.empty()) {
            return;
        }
        rs.Fields("Pagado") = data::Value(true);
        rs.Fields("Fecha_Pago") = data::Value(fecha);
        // The week key is derived from the payment date, so both must be written together; a date
        // changed alone would leave the slip under another week.
        rs.Fields("Nro_sem_anio") = data::Value(semana);
    }
    rs.Update();
    // The recordset is held by reference and outlives this method, so its filter is removed rather
    // than left on one slip.
    rs.SetFilter("");
    Estado_Busqueda();
}

} // namespace fees
