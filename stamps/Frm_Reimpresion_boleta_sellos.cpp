/*
 * Re-dates an unpaid stamp slip and prints it again. A click reads the slip number, fetches its
 * record and checks the chosen date against today and the slip's initial payment date.
 * Recalcular_Boleta then works out interest and total for that date from the stored amounts, and
 * the click writes them to the record before printing. A failed check ends the click with the
 * record unchanged.
 */
#include "stamps/Frm_Reimpresion_boleta_sellos.h"

#include "core/Con_Cristal.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "engine/Intereses.h"
#include "platform/basic/Format.h"
#include "registry/Reglas_de_Ingreso.h"
#include "stamps/Boleta_Sello.h"
#include "stamps/Calculo_Sello.h"
#include "stamps/Sellos.h"

namespace stamps {

namespace {

using basic::Currency;
using forms::MsgBoxStyle;

} // namespace

Reimpresion Recalcular_Boleta(core::Program& program, basic::Date fechaOtorgamiento, Currency sello,
                              Currency fojas, Currency aCuenta, basic::Date nuevaFecha) {
    // Interest runs from the day after the due date: a due serial of 45000 gives a start of 45001.
    const basic::Date vencimiento = Vencimiento_Sello(program, fechaOtorgamiento);
    const Currency base = sello + fojas;
    // The interest is taken to the cent: the total printed and declared adds cent values.
    const Currency interes = basic::RoundToCent(engine::Calcular_Intereses(
        program, basic::Date(vencimiento.Serial() + 1), nuevaFecha, base));
    // With stamp 100, pages 20, 50 on account and interest 6, this returns interest 6 and total
    // 120 - 50 + 6 = 76.
    if (aCuenta <= base) {
        return {interes, base - aCuenta + interes};
    }
    // The payment on account exceeds the base, so its excess eats into the interest and what is
    // left is all interest. With base 120 and interest 6, 123 on account leaves 3 as both interest
    // and total; 130 would give -4, which becomes zero.
    Currency resto = base + interes - aCuenta;
    if (resto < Currency(0)) {
        resto = Currency(0);
    }
    return {resto, resto};
}

Frm_Reimpresion_boleta_sellos::Frm_Reimpresion_boleta_sellos(core::Program& program)
    : Form(program.Host(), "Frm_Reimpresion_boleta_sellos",
           "Reimpresion del Comprobante de Sellos"),
      program_(program) {
    Lbl_Encabezado.SetCaption("Ingrese Nº de Comprobante de Sellos");
    Lbl_Encabezado.SetFontBold(true);
    Lbl_Encabezado.Place(0, 0, 1, 3);
    Lbl_Nro_Boleta.SetCaption("Comprobante Nº :");
    Lbl_Nro_Boleta.Place(1, 0);
    txt_Nro_Boleta.Place(1, 1).SetWidthChars(10);
    // Eight digits, at most 99999999, fit the 32-bit integer the click reads.
    txt_Nro_Boleta.SetMaxLength(8);
    Lbl_Fecha.SetCaption("Fecha :");
    Lbl_Fecha.Place(2, 0);
    DTP_fechaPago.Place(2, 1);
    Lbl_Fecha_Valida.SetCaption("(Fecha valida para el cálculo de intereses)");
    Lbl_Fecha_Valida.Place(3, 1, 1, 2);
    Cmd_re_impresion.SetCaption("Imprimir");
    Cmd_re_impresion.SetToolTipText("Imprimir  boleta de pago");
    Cmd_re_impresion.Place(4, 1);
    Cmd_Salir.SetPicture("salir");
    Cmd_Salir.SetCaption("Salir");
    Cmd_Salir.Place(4, 2);

    // Enter in the number goes on to the date: the slip is re-dated and printed only by a click
    // on "Imprimir".
    txt_Nro_Boleta.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == forms::vbKeyReturn) {
            KeyAscii = 0;
            DTP_fechaPago.SetFocus();
            return;
        }
        KeyAscii = registry::Tecla_Solo_Digitos(KeyAscii);
    };
    Cmd_re_impresion.Click = [this] { Cmd_re_impresion_Click(); };
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] { Unload(); };
}

void Frm_Reimpresion_boleta_sellos::Form_Load() {
    DTP_fechaPago.SetValue(core::Fecha_Hoy(program_));
}

void Frm_Reimpresion_boleta_sellos::Cmd_re_impresion_Click() {
    const std::optional<std::int32_t> numero = Leer_Entero(txt_Nro_Boleta.Text());
    if (!numero) {
        MsgBox(" el Nº es incorrecto", MsgBoxStyle::Critical);
        return;
    }
    data::Recordset* boleta = Boleta_Impaga(program_, *numero);
    if (boleta == nullptr) {
        return;
    }
    data::Recordset& rs = *boleta;
    const basic::Date hoy = core::Fecha_Hoy(program_);
    const basic::Date nuevaFecha = DTP_fechaPago.ShownDate().DatePart();
    if (nuevaFecha < hoy) {
        MsgBox("La fecha de Pago es incorrecta, debe ser mayor o igual a hoy",
               MsgBoxStyle::Critical);
        DTP_fechaPago.SetValue(hoy);
        return;
    }
    const basic::Date inicial = rs.Fields("Fecha_Pago_inicial").AsDate().DatePart();
    // Today's date can still fail here when the initial date is later. The picker moves to the
    // earliest date this check accepts, and the clerk must click again.
    if (nuevaFecha < inicial) {
        MsgBox("La fecha de Pago es incorrecta, debe ser mayor o igual a " +
                   basic::Format(inicial, "Short Date"),
               MsgBoxStyle::Critical);
        DTP_fechaPago.SetValue(inicial);
        return;
    }
    // The stored interest and total are overwritten but never read here, so repeated re-dating
    // doesn't pile interest on interest.
    const Reimpresion r = Recalcular_Boleta(
        program_, rs.Fields("Fecha_otorgamiento").AsDate(),
        rs.Fields("Imp_sello_Calculado").AsCurrency(), rs.Fields("Importe_Fojas").AsCurrency(),
        rs.Fields("Importe_sello_a_cuenta").AsCurrency(), nuevaFecha);
    rs.Fields("Imp_Total_a_Pagar") = data::Value(r.total);
    rs.Fields("interes") = data::Value(r.interes);
    rs.Fields("Fecha_Pago") = data::Value(nuevaFecha);
    // Printing receives just the slip number, so the new amounts must be saved first.
    rs.Update();
    Imprimir_Boleta_Sello(program_, *numero);
    core::Traer_Ventana_al_Frente(program_, program_.Globales().Ventana_Reporte);
}

} // namespace stamps
