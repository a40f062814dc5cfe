/*
 * Records the payment of a stamp slip in two steps, switching one window between a search state
 * and an entry state. Cmd_Buscar_Click finds an unpaid slip, checks its date and shows it;
 * Cmd_Aceptar_Click then stores the receipt, the payment date and the week. The slip's number,
 * held in nroBoleta_, is what links the two steps, and both accepting and cancelling return to the
 * search state, ready for the next slip.
 */
#include "stamps/Frm_Ingreso_del_Pago_Sellos.h"

#include "core/Program.h"
#include "core/Reloj.h"
#include "platform/basic/Text.h"
#include "registry/Reglas_de_Ingreso.h"
#include "stamps/Boleta_Sello.h"
#include "stamps/Sellos.h"

#include <string>

namespace stamps {

namespace {

using forms::MsgBoxStyle;

} // namespace

Frm_Ingreso_del_Pago_Sellos::Frm_Ingreso_del_Pago_Sellos(core::Program& program)
    : Form(program.Host(), "Frm_Ingreso_del_Pago_Sellos", "Ingreso del pago del Sello"),
      program_(program) {
    SetResizable(false);
    Disponer();
    // Both boxes take digits only, yet their contents are still checked on use, since an empty box
    // passes this filter.
    registry::Filtro_Solo_Digitos(Txt_Nro_Boleta);
    registry::Filtro_Solo_Digitos(txtNro_Recibo);
    Cmd_Buscar.SetRunsOnEnter(true);
    Cmd_Buscar.Click = [this] { Cmd_Buscar_Click(); };
    Cmd_Aceptar.Click = [this] { Cmd_Aceptar_Click(); };
    // Cancel only drops the slip found and goes back to searching; nothing has been stored by
    // then.
    Cmd_Cancelar.Click = [this] { Estado_Busqueda(); };
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] { Unload(); };
}

void Frm_Ingreso_del_Pago_Sellos::Disponer() {
    Fra_Buscar.SetBorder(false);
    Fra_Buscar.Place(0, 0, 1, 2);
    Lbl_Nro_Boleta.SetCaption("Nº de Comprobante de Sellos:");
    Lbl_Nro_Boleta.SetFontBold(true);
    Lbl_Nro_Boleta.Place(0, 0);
    Txt_Nro_Boleta.SetMaxLength(8);
    Txt_Nro_Boleta.Place(0, 1).SetWidthChars(10);
    Cmd_Buscar.SetCaption("Buscar");
    Cmd_Buscar.Place(0, 2);
    Lbl_Fecha.SetCaption("Fecha del Pago:");
    Lbl_Fecha.Place(1, 0);
    DTP_FechaSello.Place(1, 1);
    Lbl_Sello_Pagado.SetCaption("(del Sello de Pagado)");
    Lbl_Sello_Pagado.Place(1, 2);

    Fra_Datos.SetBorder(false);
    Fra_Datos.Place(1, 0, 1, 2);
    Lbl_Dominio.SetCaption("Dominio:");
    Lbl_Dominio.Place(0, 0);
    txtDominio.Place(0, 1).SetWidthChars(10);
    Lbl_Modanio.SetCaption("Modanio:");
    Lbl_Modanio.Place(0, 2);
    txtModanio.Place(0, 3).SetWidthChars(6);
    Lbl_Total.SetCaption("Total a Pagar:");
    Lbl_Total.Place(1, 0);
    txtImp_Total_a_Pagar.Place(1, 1).SetWidthChars(12);
    // Shown only: the slip's data cannot be changed here.
    Fra_Datos.SetEnabled(false);

    Fra_ingreso_Datos.SetBorder(false);
    Fra_ingreso_Datos.Place(2, 0, 1, 2);
    Lbl_Nro_Recibo.SetCaption("Nro Recibo:");
    Lbl_Nro_Recibo.Place(0, 0);
    txtNro_Recibo.SetMaxLength(kLargoRecibo);
    txtNro_Recibo.Place(0, 1).SetWidthChars(22);

    Fra_abm.SetBorder(false);
    Fra_abm.Place(3, 0);
    Cmd_Aceptar.SetPicture("aceptar");
    Cmd_Aceptar.SetCaption("Aceptar");
    Cmd_Aceptar.Place(0, 0);
    Cmd_Cancelar.SetPicture("cancelar");
    Cmd_Cancelar.SetCaption("Cancelar");
    Cmd_Cancelar.Place(0, 1);
    Cmd_Salir.SetPicture("salir");
    Cmd_Salir.SetCaption("Salir");
    Cmd_Salir.Place(3, 1);
}

void Frm_Ingreso_del_Pago_Sellos::Form_Load() {
    // The date is set on load and not in Estado_Busqueda, so a date the clerk picks stays for the
    // following slips.
    DTP_FechaSello.SetValue(core::Fecha_Hoy(program_));
    Estado_Busqueda();
}

// Hides the slip's data and the entry fields, empties both boxes and forgets the slip. The form
// starts here and returns here after each payment.
void Frm_Ingreso_del_Pago_Sellos::Estado_Busqueda() {
    Fra_Buscar.SetEnabled(true);
    Cmd_Buscar.SetVisible(true);
    Fra_Datos.SetVisible(false);
    Fra_ingreso_Datos.SetVisible(false);
    Fra_abm.SetVisible(false);
    Txt_Nro_Boleta.SetText("");
    txtNro_Recibo.SetText("");
    nroBoleta_ = 0;
    Txt_Nro_Boleta.SetFocus();
}

// Locks the search while a slip is open, so the number on show stays that of the slip being paid.
void Frm_Ingreso_del_Pago_Sellos::Estado_Ingreso() {
    Fra_Buscar.SetEnabled(false);
    Cmd_Buscar.SetVisible(false);
    Fra_Datos.SetVisible(true);
    Fra_ingreso_Datos.SetVisible(true);
    Fra_abm.SetVisible(true);
}

void Frm_Ingreso_del_Pago_Sellos::Cmd_Buscar_Click() {
    const std::optional<std::int32_t> numero = Leer_Entero(Txt_Nro_Boleta.Text());
    if (!numero) {
        MsgBox("El Nº de Comprobante es incorrecto", MsgBoxStyle::Critical, "Error");
        return;
    }
    data::Recordset* boleta = Boleta_Impaga(program_, *numero);
    // No unpaid slip was obtained for this number; the form stays in the search state and adds no
    // message of its own.
    if (boleta == nullptr) {
        return;
    }
    data::Recordset& rs = *boleta;
    // On an unpaid slip Fecha_Pago is the last day on which its total holds. Only days are
    // compared: with 10 March stored, a payment on 10 March passes and one on 11 March is refused.
    if (DTP_FechaSello.ShownDate().DatePart() > rs.Fields("Fecha_Pago").AsDate().DatePart()) {
        MsgBox("El sello está vencido, Reimprima para recalcular intereses", MsgBoxStyle::Critical,
               "Error");
        return;
    }
    // Kept only after every check has passed, so a refused slip is never the one Aceptar would
    // store.
    nroBoleta_ = *numero;
    Estado_Ingreso();
    txtDominio.SetText(rs.Fields("Dominio").AsText());
    txtModanio.SetText(rs.Fields("modanio").AsText());
    // The total the clerk collects, in the stamp screens' money text ("$ 75000,00").
    const data::Field total = rs.Fields("Imp_Total_a_Pagar");
    // A slip without a total shows an empty box instead of a zero amount.
    txtImp_Total_a_Pagar.SetText(
        total.IsNull() ? std::string() : Texto_Monto(basic::RoundToCent(total.AsCurrency())));
    const std::string recibo = basic::Trim(rs.Fields("Nro_Recibo").AsText());
    // A stored 0 means no receipt yet and is shown as an empty box, in line with the check in
    // Cmd_Aceptar_Click, which refuses 0.
    txtNro_Recibo.SetText(recibo == "0" ? std::string() : recibo);
}

void Frm_Ingreso_del_Pago_Sellos::Cmd_Aceptar_Click() {
    // Trimmed first, so blanks alone count as no receipt and the stored text has no spaces around
    // it.
    const std::string recibo = basic::Trim(txtNro_Recibo.Text());
    if (recibo.empty() || recibo == "0") {
        MsgBox("Debe ingresar Nº de Recibo", MsgBoxStyle::Critical, "Error");
        return;
    }
    const basic::Date fecha = DTP_FechaSello.ShownDate().DatePart();
    // A payment without its week would be taken by no declaration: it is not stored.
    const std::string semana = obtener_nro_sem_anio(program_, fecha);
    if (semana.empty()) {
        return;
    }
    // The slip is looked up again by its number instead of reusing the recordset from the search.
    data::Recordset& rs = Buscar_Boleta(program_, nroBoleta_);
    if (!rs.Eof()) {
        rs.Fields("Pagado") = data::Value(true);
        rs.Fields("Nro_Recibo") = data::Value(recibo);
        // Replaces the slip's due day with the day it was paid; from here on the field no longer
        // tells when the slip would have expired.
        rs.Fields("Fecha_Pago") = data::Value(fecha);
        rs.Fields("Nro_Sem_Anio") = data::Value(semana);
        rs.Update();
    }
    Estado_Busqueda();
}

} // namespace stamps
