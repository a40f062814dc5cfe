/*
 * Finds the fine owed by a plate for a typed year and number, lists it with its total, and then
 * either records its payment or, under a moratorium, removes the debt without one. The search
 * fills the work table TempPagos_ and accepting reads its rows back, so the table is created on
 * activation and emptied before each search. When no debt matches and no earlier payment stands
 * for the fine, the clerk may enter one made by hand; Es_Multa_Manual_ carries that choice to the
 * payment, which then leaves the debts alone.
 */
#include "collection/Frm_Pagos_Multas_Cuotas.h"

#include "collection/Cajas_de_Ingreso.h"
#include "collection/Registro_de_Pagos.h"
#include "collection/Reglas_de_Cobro.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "core/Validaciones.h"
#include "engine/Comandos.h"
#include "engine/Multa.h"
#include "platform/basic/Conversion.h"
#include "platform/basic/Format.h"
#include "platform/basic/Text.h"
#include "platform/data/Connection.h"
#include "registry/Reglas_de_Ingreso.h"

#include <optional>
#include <string>
#include <vector>

namespace collection {

namespace {

// The boxes take four characters for the year and two for the fine, so typed digits stay within 16
// bits: the largest year is 9999.
std::int16_t Numero_Corto(const forms::TextBox& caja) {
    return static_cast<std::int16_t>(basic::Val(caja.Text()));
}

void Error(forms::Form& form, const char* texto) {
    form.MsgBox(texto, forms::MsgBoxStyle::Critical, "Error");
}

// A fine's payment already recorded: pending, or taken by a closed weekly declaration.
struct Pago_de_Multa {
    std::int16_t anio = 0;
    std::int16_t cuota = 0;
    std::optional<basic::Date> fechaPago;
    bool declarado = false;
};

// The plate's collected payment of the fine number in either year (a refusal to pay is no
// collection), the pending ones first, then the earliest payment date. Both tables are read
// through their plate index; a declaration still being prepared (week -1) only copies pending
// payments, so it is left out.
std::optional<Pago_de_Multa> Pago_Registrado(core::Program& program, const std::string& dominio,
                                             std::int16_t cuota, std::int16_t anio1,
                                             std::int16_t anio2) {
    // The constant Declarado does two jobs: it sorts pending payments ahead of declared ones and
    // tells the caller which table the row came from. A pending payment of 5 May is thus returned
    // before a declared one of 3 March. A null Negativa_Pago counts as no refusal, and the two
    // years may be equal.
    const data::QueryResult r = program.DataEnvironment1().OpenConnection().Query(
        "SELECT anio, Cuota, FechaPago, 0 AS Declarado FROM RNAPagos "
        "WHERE Dominio = ?1 AND Cuota = ?2 AND anio IN (?3, ?4) AND TipoPago IN ('D', 'M') "
        "AND coalesce(Negativa_Pago, 0) = 0 "
        "UNION ALL SELECT anio, Cuota, FechaPago, 1 FROM RNA_DDJJ_Detalle "
        "WHERE Dominio = ?1 AND Cuota = ?2 AND anio IN (?3, ?4) AND Tipo_Deuda IN ('D', 'M') "
        "AND Nro_Semana <> -1 AND coalesce(Negativa_Pago, 0) = 0 "
        "ORDER BY Declarado, FechaPago, anio LIMIT 1",
        {data::Value(dominio), data::Value(cuota), data::Value(anio1), data::Value(anio2)});
    if (r.Empty()) {
        return std::nullopt;
    }
    Pago_de_Multa pago;
    pago.anio = r.Get(0, "anio").AsInteger();
    pago.cuota = r.Get(0, "Cuota").AsInteger();
    pago.fechaPago = Fecha_Guardada(r.Get(0, "FechaPago"));
    pago.declarado = r.Get(0, "Declarado").AsInteger() != 0;
    return pago;
}

// Date and declaration are added only when they apply: a pending payment of 5 March 2024 ends the
// text with the date 05/03/2024 and no mention of a declaration.
std::string Aviso_Pago_Registrado(const Pago_de_Multa& pago) {
    std::string texto = "Ya existe un pago de la multa Nº " + std::to_string(pago.cuota) +
                        " del año " + std::to_string(pago.anio) + " de ese vehículo";
    if (pago.fechaPago) {
        texto += ", con fecha de pago " + basic::Format(*pago.fechaPago, "dd/mm/yyyy");
    }
    if (pago.declarado) {
        texto += ", rendido en una Declaración Jurada";
    }
    return texto;
}

} // namespace

Frm_Pagos_Multas_Cuotas::Frm_Pagos_Multas_Cuotas(core::Program& program)
    : Form(program.Host(), "Frm_Pagos_Multas_Cuotas", "Pagos de Multas por Deberes Formales"),
      program_(program), TempPagos_(program) {
    SetControlBox(false);
    Disponer();

    Regla_Dominio(txtDominio, "El Dominio no tiene la forma correcta", "ERROR");
    registry::Filtro_Solo_Digitos(txtAnio);
    registry::Regla_Anio(program_, txtAnio, {.vacioEsAnioActual = true});
    Regla_Nro_Multa(txtCuota);

    Cmd_buscar.SetRunsOnEnter(true);
    Cmd_buscar.Click = [this] { Cmd_buscar_Click(); };
    Cmd_Aceptar.Click = [this] { Cmd_Aceptar_Click(); };
    // Cancelling keeps the rows in the work table; the next search that passes its checks empties
    // it before adding its own.
    Cmd_Cancelar.Click = [this] {
        Estado_Busqueda();
        txtDominio.SetFocus();
    };
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] {
        TempPagos_.Borrar();
        Unload();
    };
}

void Frm_Pagos_Multas_Cuotas::Disponer() {
    Fra_elegir.SetBorder(false);
    Fra_elegir.Place(0, 0, 1, 3);
    const char* etiquetas[] = {"Dominio:", "Anio:", "Cuota:"};
    // Indices 1 and 2 go to the payment date labels further down, so the search labels use 0, 3
    // and 4. Each label is placed in column 2i and its box in 2i+1: the year, with i = 1, has them
    // in columns 2 and 3.
    const int indices[] = {0, 3, 4};
    forms::TextBox* cajas[] = {&txtDominio, &txtAnio, &txtCuota};
    const int largos[] = {8, 4, 2};
    for (int i = 0; i < 3; ++i) {
        lblFieldLabel.Add(Fra_elegir, indices[i]).SetCaption(etiquetas[i]);
        lblFieldLabel(indices[i]).SetFontBold(true);
        lblFieldLabel(indices[i]).SetAlignment(forms::Alignment::Right);
        lblFieldLabel(indices[i]).Place(0, 2 * i);
        cajas[i]->SetMaxLength(largos[i]);
        cajas[i]->Place(0, 2 * i + 1).SetWidthChars(largos[i] + 2);
    }
    Cmd_buscar.SetCaption("Buscar");
    Cmd_buscar.Place(1, 1);

    Lbl_error.SetCaption("Llene los datos y Pulse Buscar Para continuar");
    Lbl_error.SetFontBold(true);
    Lbl_error.SetFontSize(12);
    Lbl_error.Place(2, 0, 1, 3);
    Label3.SetCaption("Multa encontrada ");
    Label3.SetFontBold(true);
    Label3.SetFontSize(12);
    Label3.SetAlignment(forms::Alignment::Center);
    Label3.Place(3, 0, 1, 3);

    Fra_encontrados.SetBorder(false);
    Fra_encontrados.Place(4, 0, 1, 3);
    Dbg_Pagar.Place(0, 0, 1, 4).SetWidthChars(72);
    Dbg_Pagar.SetColumns(
        Tabla_TempPagos::Columnas_de_Grilla({"Anio", "Cuota", "Impuesto", "Interes", "Importe"}));
    Label2.SetCaption("Total: $");
    Label2.SetAlignment(forms::Alignment::Right);
    Label2.Place(1, 2);
    lbl_Total.SetCaption("0,00");
    lbl_Total.SetAlignment(forms::Alignment::Right);
    lbl_Total.SetFontBold(true);
    lbl_Total.Place(1, 3).SetWidthChars(14);
    lblFieldLabel.Add(Fra_encontrados, 1).SetCaption("Fecha del Pago:");
    lblFieldLabel(1).SetAlignment(forms::Alignment::Right);
    lblFieldLabel(1).Place(2, 0);
    DTP_FechaSello.Place(2, 1);
    lblFieldLabel.Add(Fra_encontrados, 2).SetCaption("(del Sello de Pagado)");
    lblFieldLabel(2).Place(2, 2, 1, 2);
    Chk_Negativa_pago.SetCaption("Negativa al pago");
    Chk_Negativa_pago.Place(3, 0, 1, 2);
    Chk_Moratoria.SetCaption("Con Moratoria Vigente");
    Chk_Moratoria.Place(3, 2, 1, 2);

    Fra_abm.SetBorder(false);
    Fra_abm.Place(5, 0, 1, 2);
    Cmd_Aceptar.SetPicture("aceptar");
    Cmd_Aceptar.SetToolTipText("Aceptar el pago");
    Cmd_Aceptar.Place(0, 0);
    Cmd_Cancelar.SetPicture("cancelar");
    Cmd_Cancelar.SetToolTipText("Cancelar");
    Cmd_Cancelar.Place(0, 1);
    Cmd_Salir.SetPicture("salir");
    Cmd_Salir.SetToolTipText("Salir");
    Cmd_Salir.Place(5, 2);

    Estado_Busqueda();
}

// The work table has to exist before a search empties and fills it. Each activation also sets the
// payment date back to today.
void Frm_Pagos_Multas_Cuotas::Form_Activate() {
    TempPagos_.Crear();
    DTP_FechaSello.SetValue(core::Fecha_Hoy(program_));
    txtDominio.SetFocus();
}

// Switches visibility only: the boxes, the check marks and the work rows keep their values.
void Frm_Pagos_Multas_Cuotas::Estado_Busqueda() {
    Fra_abm.SetVisible(false);
    Fra_elegir.SetVisible(true);
    Fra_encontrados.SetVisible(false);
    Cmd_buscar.SetVisible(true);
    Lbl_error.SetVisible(true);
    Label3.SetVisible(false);
}

// The rows have to be in the work table already, because the grid takes its source from it here.
// The total is the caller's and is not added up from the rows.
void Frm_Pagos_Multas_Cuotas::Estado_Resultado(basic::Currency total) {
    lbl_Total.SetCaption(registry::Formato_Importe(total));
    Fra_encontrados.SetVisible(true);
    Fra_abm.SetVisible(true);
    Cmd_buscar.SetVisible(false);
    Fra_elegir.SetVisible(false);
    Lbl_error.SetVisible(false);
    Label3.SetVisible(true);
    Dbg_Pagar.SetRowSource(TempPagos_.Para_Grilla());
}

void Frm_Pagos_Multas_Cuotas::Cmd_buscar_Click() {
    // Cleared first, so that a hand-made entry from an earlier search does not mark this one; it
    // is set again only at the end of the manual path.
    Es_Multa_Manual_ = false;
    if (core::Tipo_Dominio(txtDominio.Text()) == 0) {
        Error(*this, "El dominio no tiene la forma correcto");
        return;
    }
    if (!Es_Numero(txtAnio.Text())) {
        Error(*this, "El año no es correcto");
        return;
    }
    if (!Es_Numero(txtCuota.Text()) || Numero_Corto(txtCuota) < engine::kPrimeraMulta) {
        Error(*this, "La cuota no es correcta");
        return;
    }

    // Rows left by an earlier search would otherwise be paid together with the new ones.
    TempPagos_.Vaciar();
    const std::string dominio = basic::Trim(txtDominio.Text());
    data::Recordset& multas =
        Deuda_de(program_, dominio, Numero_Corto(txtAnio), Numero_Corto(txtCuota));
    if (!multas.Eof()) {
        basic::Currency total;
        for (; !multas.Eof(); multas.MoveNext()) {
            Fila_TempPagos fila;
            fila.Anio = multas.Fields("Anio").AsInteger();
            fila.Cuota = multas.Fields("Cuota").AsInteger();
            fila.FechaVto = basic::Date();
            fila.Impuesto = multas.Fields("Importe").AsCurrency();
            // The row keeps the fine as the debt holds it (its payment stores it so, and an undo
            // gives it back); what is collected is its value at the cent.
            fila.Importe = fila.Impuesto + fila.Interes;
            TempPagos_.Agregar(fila);
            // A fine stored as 100,126 is listed in full but adds 100,13 to the total.
            total += basic::SumOfCents({fila.Impuesto, fila.Interes});
        }
        Estado_Resultado(total);
        return;
    }

    // Asked only when no debt matches: paying a fine found here also removes its debt, so a
    // missing fine may be one already paid.
    if (Ya_Pagada(dominio)) {
        return;
    }
    const forms::MsgBoxResult respuesta = MsgBox(
        "No se ha encontrado Multa con los datos ingresados\r\n"
        "Si la multa fue hecha a mano (Sólo en el caso de que el alta del vehículo se remita a "
        "Rentas) puede elegir el botón <Si> para ingresar el pago\r\n"
        "Elija <No> para buscar otra multa",
        forms::MsgBoxStyle::YesNo | forms::MsgBoxStyle::Question |
            forms::MsgBoxStyle::DefaultButton2,
        "Multa no encontrada");
    if (respuesta != forms::MsgBoxResult::Yes) {
        return;
    }
    TempPagos_.Vaciar();
    Fila_TempPagos fila;
    // The current year replaces the one typed: with 2022 typed during 2024, the fine is listed and
    // paid as one of 2024.
    fila.Anio = Anio_Multa_Manual();
    fila.Cuota = Numero_Corto(txtCuota);
    fila.FechaVto = basic::Date();
    fila.Importe = basic::Currency(kImporteMultaManual);
    TempPagos_.Agregar(fila);
    Estado_Resultado(fila.Importe);
    Es_Multa_Manual_ = true;
}

// Shared by the manual entry and Ya_Pagada, so that the year looked up is the one under which a
// hand-made fine is recorded.
std::int16_t Frm_Pagos_Multas_Cuotas::Anio_Multa_Manual() const {
    return static_cast<std::int16_t>(basic::Year(core::Fecha_Hoy(program_)));
}

// A fine not found is not offered by hand when a payment stands for it: the registration fine of
// the plate paid and not yet declared, or a collection of the fine number typed, for the year
// typed (a fine found and paid) or the year a hand-made fine takes (one paid by hand), pending
// or declared. Paying it again would collect it twice.
bool Frm_Pagos_Multas_Cuotas::Ya_Pagada(const std::string& dominio) {
    // This filter has no year and ignores the number typed, so a pending registration payment
    // blocks the manual entry of any fine for the plate.
    data::Recordset& pagos = engine::Reabrir(program_, "C_Pagos");
    pagos.SetFilter("Dominio = ? and Cuota = 21", {data::Value(dominio)});
    if (!pagos.Eof()) {
        MsgBox("Ya existe un pago por alta de ese vehículo", forms::MsgBoxStyle::Critical);
        return true;
    }
    const std::optional<Pago_de_Multa> pago = Pago_Registrado(
        program_, dominio, Numero_Corto(txtCuota), Numero_Corto(txtAnio), Anio_Multa_Manual());
    if (pago) {
        MsgBox(Aviso_Pago_Registrado(*pago), forms::MsgBoxStyle::Critical);
        return true;
    }
    return false;
}

void Frm_Pagos_Multas_Cuotas::Cmd_Aceptar_Click() {
    // Today is accepted. The date is tested before the moratorium choice, so a future date stops a
    // condonation too.
    if (Fecha_de(DTP_FechaSello) > core::Fecha_Hoy(program_)) {
        Error(*this, "La fecha de pago no puede ser mayor a la Fecha Actual");
        return;
    }
    // When no moratorium is in force the form stays on the result, where the clerk can untick the
    // box or cancel. Registrar_Pago returns nothing: it reports a missing debt itself, and the
    // form goes back to the search as after a payment.
    if (Chk_Moratoria.Checked()) {
        if (!Condonar_en_Moratoria()) {
            return;
        }
    } else {
        Registrar_Pago();
    }
    Estado_Busqueda();
    txtDominio.SetFocus();
    Chk_Negativa_pago.SetChecked(false);
}

// The fines listed are condoned: removed without a payment. False, with nothing done, when today
// lies outside the moratorium.
bool Frm_Pagos_Multas_Cuotas::Condonar_en_Moratoria() {
    const std::vector<Fila_TempPagos> filas = TempPagos_.Filas();
    if (filas.empty()) {
        return true;
    }
    const core::Variables_globales& g = program_.Globales();
    const basic::Date hoy = core::Fecha_Hoy(program_);
    // Both ends belong to the moratorium: if it runs from 1 to 31 March, both days pass. Today's
    // date decides, not the payment date in the picker.
    if (hoy < g.Fecha_Inicio_Moratoria || hoy > g.Fecha_Fin_Moratoria) {
        MsgBox("No está vigente ninguna moratoria", forms::MsgBoxStyle::Critical);
        return false;
    }
    std::vector<Deuda_No_Encontrada> multas;
    for (const Fila_TempPagos& fila : filas) {
        multas.push_back({fila.Anio, fila.Cuota});
    }
    // Quitar_Deudas gives back the fines whose debt it did not find. Each is reported, and the
    // result is still true, so the form returns to the search.
    for (const Deuda_No_Encontrada& falta : Quitar_Deudas(program_, txtDominio.Text(), multas)) {
        Avisar_Deuda_No_Encontrada(program_, falta, false);
    }
    return true;
}

void Frm_Pagos_Multas_Cuotas::Registrar_Pago() {
    const std::vector<Fila_TempPagos> filas = TempPagos_.Filas();
    std::vector<Pago_a_Registrar> pagos;
    for (const Fila_TempPagos& fila : filas) {
        Pago_a_Registrar p;
        p.TipoPago = "M";
        p.Dominio = txtDominio.Text();
        p.anio = fila.Anio;
        p.Cuota = fila.Cuota;
        // Importe is the amount that both search paths fill; a hand-made fine leaves the row's
        // Impuesto unset.
        p.Impuesto = fila.Importe;
        p.Interes_fuera_termino = fila.Interes;
        p.FechaPago = Fecha_de(DTP_FechaSello);
        p.FechaVto = fila.FechaPago; // never filled: a fine's payment carries no due date
        // Origin A marks a fine entered by hand and D one taken from the debts. quitar_deuda
        // follows the same flag, since a hand-made fine was entered because no debt matched.
        p.origen = Es_Multa_Manual_ ? "A" : "D";
        p.Negativa_Pago = Chk_Negativa_pago.Checked();
        p.quitar_deuda = !Es_Multa_Manual_;
        pagos.push_back(p);
    }
    // All the payments go in one call. A missing debt ends the method with a notice, before any
    // reminder about the paper slip.
    if (const auto falta = Registrar_Pagos(program_, pagos)) {
        Avisar_Deuda_No_Encontrada(program_, *falta, true);
        return;
    }
    // The year shown is the recorded one, which may differ from the year typed, and the
    // handwritten slip has to agree with the payment.
    if (Es_Multa_Manual_) {
        for (const Pago_a_Registrar& p : pagos) {
            MsgBox("Recuerde indicar Año = " + std::to_string(p.anio) +
                       " y cuota = " + std::to_string(p.Cuota) + " en la boleta que hizo a mano",
                   forms::MsgBoxStyle::Information);
        }
    }
}

} // namespace collection
