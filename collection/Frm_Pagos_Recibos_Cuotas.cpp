/*
 * Turns a range of instalments into recorded payments through a screen with two states. In the
 * entry state, Cmd_Buscar_Click checks the boxes, reads the unpaid debt through C_Pagar_Recibos
 * and writes one row per instalment into TempPagos_; the result state then shows those rows and
 * their total. Cmd_Aceptar_Click reads the same rows back and hands them to Registrar_Pagos, so
 * TempPagos_ is the link between search and payment. Form_Activate must have called Crear on it
 * before a search, and Cmd_Salir_Click calls Borrar on it before the form unloads.
 */
#include "collection/Frm_Pagos_Recibos_Cuotas.h"

#include "collection/Cajas_de_Ingreso.h"
#include "collection/Cuotas_a_Pagar.h"
#include "collection/Registro_de_Pagos.h"
#include "collection/Reglas_de_Cobro.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "core/Validaciones.h"
#include "engine/Comandos.h"
#include "platform/basic/Conversion.h"
#include "platform/basic/Text.h"
#include "registry/Reglas_de_Ingreso.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace collection {

namespace {

// The whole number a box holds (the number it starts with; 0 when none). A number beyond the
// integer range (only a text put by code, such as "1e30": the keys let digits only through) is
// held at the range's end, so that it orders after or before every year and matches none.
int Numero(const forms::TextBox& caja) {
    // The clamp has to come before the cast, because converting a double outside the range of int
    // is undefined behaviour in C++.
    const double numero = basic::Val(caja.Text());
    return static_cast<int>(std::clamp(numero, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

// Used for the blank tests, so a box holding only spaces counts as empty.
std::string Recortado(const forms::TextBox& caja) {
    return basic::Trim(caja.Text());
}

// The instalment boxes take the digits 0 to 6, backspace and Escape.
void Filtro_Cuota(forms::TextBox& caja) {
    // Setting the key to 0 through the reference drops the keystroke. The filter acts on typing
    // only, so text set by code, as in Form_Load, does not pass through it.
    caja.KeyPress = [](int& tecla) {
        if (!((tecla >= '0' && tecla <= '6') || registry::Tecla_de_Control_Admitida(tecla))) {
            tecla = 0;
        }
    };
}

} // namespace

Frm_Pagos_Recibos_Cuotas::Frm_Pagos_Recibos_Cuotas(core::Program& program)
    : Form(program.Host(), "Frm_Pagos_Recibos_Cuotas", "Pagos de Recibos de Cuotas"),
      program_(program), TempPagos_(program) {
    SetControlBox(false);
    Disponer();

    Regla_Dominio(txtDominio, "El Dominio no tiene la forma correcta", "ERROR");
    for (forms::TextBox* anio : {&TxtAnio1, &TxtAnio2}) {
        registry::Filtro_Solo_Digitos(*anio);
        registry::Regla_Anio(program_, *anio);
    }
    Filtro_Cuota(TxtCuota1);
    Filtro_Cuota(TxtCuota2);

    // Enter runs the search, while Escape leaves the form through Cmd_Salir, which is why the key
    // filters must let Escape through.
    Cmd_Buscar.SetRunsOnEnter(true);
    Cmd_Buscar.Click = [this] { Cmd_Buscar_Click(); };
    Cmd_Aceptar.Click = [this] { Cmd_Aceptar_Click(); };
    Cmd_Cancelar.Click = [this] { Cmd_Cancelar_Click(); };
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] { Cmd_Salir_Click(); };
}

void Frm_Pagos_Recibos_Cuotas::Disponer() {
    Fra_elegir.SetBorder(false);
    Fra_elegir.Place(0, 0, 1, 3);
    lblFieldLabel.Add(Fra_elegir, 0).SetCaption("Dominio:");
    lblFieldLabel(0).Place(0, 0);
    txtDominio.SetMaxLength(8);
    txtDominio.Place(0, 1, 1, 2).SetWidthChars(10);
    lblFieldLabel.Add(Fra_elegir, 1).SetCaption("Fecha del Pago:");
    lblFieldLabel(1).Place(1, 0);
    DTP_FechaSello.Place(1, 1, 1, 2);
    lblFieldLabel.Add(Fra_elegir, 2).SetCaption("(del Sello de Pagado)");
    lblFieldLabel(2).Place(1, 3, 1, 2);
    lblFieldLabel.Add(Fra_elegir, 8).SetCaption("Paga desde Cuota:");
    lblFieldLabel(8).Place(2, 0);
    TxtCuota1.SetMaxLength(1);
    TxtCuota1.Place(2, 1).SetWidthChars(3);
    Label4.SetCaption("Año:");
    Label4.Place(2, 2);
    TxtAnio1.SetMaxLength(4);
    TxtAnio1.Place(2, 3).SetWidthChars(6);
    lblFieldLabel.Add(Fra_elegir, 9).SetCaption("Hasta Cuota:");
    lblFieldLabel(9).Place(3, 0);
    TxtCuota2.SetMaxLength(1);
    TxtCuota2.Place(3, 1).SetWidthChars(3);
    Label5.SetCaption("Año:");
    Label5.Place(3, 2);
    TxtAnio2.SetMaxLength(4);
    TxtAnio2.Place(3, 3).SetWidthChars(6);
    Label1.SetCaption("(puede dejar en blanco)");
    Label1.Place(3, 4);
    // The label indexes have gaps (0, 1, 2, 8, 9), so they are listed one by one. Label 2 is left
    // out because it follows the date picker instead of preceding a box.
    for (int i : {0, 1, 8, 9}) {
        lblFieldLabel(i).SetAlignment(forms::Alignment::Right);
    }
    Cmd_Buscar.SetCaption("Buscar");
    Cmd_Buscar.Place(1, 1);

    Label3.SetCaption("Cuotas encontradas en el rango de cuotas ingresado");
    Label3.SetFontBold(true);
    Label3.SetFontSize(12);
    Label3.SetAlignment(forms::Alignment::Center);
    Label3.Place(2, 0, 1, 3);
    Lbl_error.SetCaption("Llene los datos y Pulse Buscar Para continuar");
    Lbl_error.SetFontBold(true);
    Lbl_error.SetFontSize(12);
    Lbl_error.Place(3, 0, 1, 3);

    Fra_encontrados.SetBorder(false);
    Fra_encontrados.Place(4, 0, 1, 3);
    Dbg_Pagar.Place(0, 0, 1, 4).SetWidthChars(86);
    // FechaVto is kept in each row but not shown in the grid; Cmd_Aceptar_Click needs it for the
    // payment.
    Dbg_Pagar.SetColumns(Tabla_TempPagos::Columnas_de_Grilla(
        {"Anio", "Cuota", "FechaPago", "Impuesto", "Interes", "Importe"}));
    Chk_Negativa_pago.SetCaption("Negativa al pago");
    Chk_Negativa_pago.Place(1, 0);
    Label2.SetCaption("Total: $");
    Label2.SetAlignment(forms::Alignment::Right);
    Label2.Place(1, 2);
    lbl_Total.SetCaption("0,00");
    lbl_Total.SetAlignment(forms::Alignment::Right);
    lbl_Total.SetFontBold(true);
    lbl_Total.Place(1, 3).SetWidthChars(14);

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

    Estado_Ingreso();
}

// The screen opens proposing every instalment from the first of last year to the current one.
void Frm_Pagos_Recibos_Cuotas::Form_Load() {
    // The date is read once, so year and month belong to the same day. With today in 2024, the
    // range proposed starts at instalment 1 of 2023 and ends at the current instalment of 2024.
    const basic::Date hoy = core::Fecha_Hoy(program_);
    const int anio = basic::Year(hoy);
    TxtAnio1.SetText(std::to_string(anio - 1));
    TxtAnio2.SetText(std::to_string(anio));
    TxtCuota1.SetText("1");
    TxtCuota2.SetText(std::to_string(Cuota_del_Mes(basic::Month(hoy))));
}

void Frm_Pagos_Recibos_Cuotas::Form_Activate() {
    TempPagos_.Crear();
    DTP_FechaSello.SetValue(core::Fecha_Hoy(program_));
    txtDominio.SetFocus();
}

// Changes visibility only. The boxes keep their text for another search, and the rows in
// TempPagos_ stay until the next search empties them.
void Frm_Pagos_Recibos_Cuotas::Estado_Ingreso() {
    Fra_abm.SetVisible(false);
    Fra_encontrados.SetVisible(false);
    Fra_elegir.SetVisible(true);
    Cmd_Buscar.SetVisible(true);
    Label3.SetVisible(false);
    Lbl_error.SetVisible(true);
}

// Hiding Fra_elegir also hides the plate and the stamp date, so the clerk cannot edit them while
// the rows found with them wait to be accepted.
void Frm_Pagos_Recibos_Cuotas::Estado_Resultado() {
    Fra_encontrados.SetVisible(true);
    Fra_abm.SetVisible(true);
    Cmd_Buscar.SetVisible(false);
    Fra_elegir.SetVisible(false);
    Label3.SetVisible(true);
    Lbl_error.SetVisible(false);
}

void Frm_Pagos_Recibos_Cuotas::Error(const char* texto) {
    MsgBox(texto, forms::MsgBoxStyle::Critical, "Error");
}

// The checks run before TempPagos_ is touched, and each failure returns with the entry state still
// on screen.
void Frm_Pagos_Recibos_Cuotas::Cmd_Buscar_Click() {
    const basic::Date pago = Fecha_de(DTP_FechaSello);
    if (pago > core::Fecha_Hoy(program_)) {
        Error("La fecha de pago no puede ser mayor a la Fecha Actual");
        return;
    }
    // Each blank end box takes the value of its start box, separately from the other. From 3/2023
    // with both ends blank, the range is 3/2023 alone; with only the end instalment blank and end
    // year 2024, it runs to 3/2024.
    if (Recortado(TxtCuota2).empty()) {
        TxtCuota2.SetText(TxtCuota1.Text());
    }
    if (Recortado(TxtAnio2).empty()) {
        TxtAnio2.SetText(TxtAnio1.Text());
    }
    if (core::Tipo_Dominio(txtDominio.Text()) == 0) {
        Error("El dominio no tiene la forma correcto");
        return;
    }
    // Checked after the end boxes are filled in: if a start box is blank, this stops the search
    // before Numero could turn the blank into 0.
    if (Recortado(TxtCuota1).empty() || Recortado(TxtAnio1).empty()) {
        Error("los campos <Desde Año .... y cuota .... > no pueden quedar vacíos");
        return;
    }
    const Anio_Cuota desde{Numero(TxtAnio1), Numero(TxtCuota1)};
    std::optional<Anio_Cuota> hasta;
    // Zeros in both end boxes join to "00" and leave hasta without a value, so the filter gets no
    // upper end. An end equal to the start is accepted; only an earlier one is refused.
    const std::string fin = Recortado(TxtCuota2) + Recortado(TxtAnio2);
    if (!fin.empty() && fin != "00") {
        hasta = Anio_Cuota{Numero(TxtAnio2), Numero(TxtCuota2)};
        if (*hasta < desde) {
            Error("El conjunto de campos <Desde Año .... y cuota .... >  debe ser mayor al de "
                  "<Hasta Año .... y cuota .... > ");
            return;
        }
    }

    // Emptied before the debt is read, so rows of an earlier search cannot be mixed with the new
    // ones or paid with them.
    TempPagos_.Vaciar();
    const std::string dominio = basic::Trim(txtDominio.Text());
    data::Recordset& deuda = engine::Reabrir(program_, "C_Pagar_Recibos");
    const Filtro_Cuotas filtro = Filtro_de_Rango(dominio, desde, hasta);
    deuda.SetFilter(filtro.filtro, filtro.valores);
    if (deuda.Eof()) {
        Error("No se ha encontrado deuda para los datos ingresados");
        return;
    }

    basic::Currency total;
    std::string tardias;
    for (; !deuda.Eof(); deuda.MoveNext()) {
        Fila_TempPagos fila;
        fila.Anio = deuda.Fields("Anio").AsInteger();
        fila.Cuota = deuda.Fields("Cuota").AsInteger();
        fila.FechaPago = pago;
        fila.Impuesto = deuda.Fields("Importe").AsCurrency();
        const basic::Date vto1 = deuda.Fields("FechaVto1").AsDate();
        // The interest is worked out at the stamp date, not at today's date, and the same call
        // tells whether the instalment was collected late.
        const Interes_al_Pago interes =
            Interes_de_Cuota(program_, pago, vto1, Fecha_Guardada(deuda.Fields("FechaVto2").Get()),
                             Fecha_Guardada(deuda.Fields("FechaPago").Get()), fila.Impuesto,
                             deuda.Fields("Dominio").AsText());
        fila.Interes = interes.interes;
        // What is collected for the instalment: its tax and interest at the cent, as declared.
        fila.Importe = basic::SumOfCents({fila.Impuesto, fila.Interes});
        fila.FechaVto = vto1;
        TempPagos_.Agregar(fila);
        // Adds the row's amount already taken to the cent, so the total matches the sum of the
        // amounts listed.
        total = total + fila.Importe;
        if (interes.fuera_de_termino) {
            // Builds a list such as <3-2023><4-2023>, instalment first and then year.
            tardias += "<" + std::to_string(fila.Cuota) + "-" + std::to_string(fila.Anio) + ">";
        }
    }
    lbl_Total.SetCaption(registry::Formato_Importe(total));
    Estado_Resultado();
    Dbg_Pagar.SetRowSource(TempPagos_.Para_Grilla());
    // Shown after the results and only as a notice: late instalments stay in the list and can
    // still be accepted.
    if (!tardias.empty()) {
        MsgBox("Debido a que las cuotas: \r\n" + tardias +
                   "\r\n se cobraron fuera de la fecha de pago, la diferencia de intereses será "
                   "a cargo del Agente",
               forms::MsgBoxStyle::Exclamation);
    }
}

void Frm_Pagos_Recibos_Cuotas::Cmd_Aceptar_Click() {
    const basic::Date pago = Fecha_de(DTP_FechaSello);
    if (pago > core::Fecha_Hoy(program_)) {
        Error("La fecha de pago no puede ser mayor a la Fecha Actual");
        return;
    }
    // The amounts come from the stored rows, so what is recorded is what the search worked out; no
    // interest is calculated again here.
    const std::vector<Fila_TempPagos> filas = TempPagos_.Filas();
    if (filas.empty()) {
        return;
    }
    std::vector<Pago_a_Registrar> pagos;
    for (const Fila_TempPagos& fila : filas) {
        Pago_a_Registrar p;
        p.TipoPago = "D";
        p.Dominio = txtDominio.Text();
        p.anio = fila.Anio;
        p.Cuota = fila.Cuota;
        p.Impuesto = fila.Impuesto;
        p.Interes_fuera_termino = fila.Interes;
        p.FechaPago = pago;
        p.FechaVto = fila.FechaVto;
        p.origen = "D";
        // A single check box covers the whole receipt, so every payment in the list carries the
        // same value.
        p.Negativa_Pago = Chk_Negativa_pago.Checked();
        pagos.push_back(p);
    }
    // The payments are handed over in one call, after the whole list is built. The screen returns
    // to entry whatever the result, and the notice about a debt not found comes last.
    const std::optional<Deuda_No_Encontrada> falta = Registrar_Pagos(program_, pagos);
    Estado_Ingreso();
    txtDominio.SetFocus();
    if (falta) {
        Avisar_Deuda_No_Encontrada(program_, *falta, true);
    }
}

void Frm_Pagos_Recibos_Cuotas::Cmd_Cancelar_Click() {
    Estado_Ingreso();
    txtDominio.SetFocus();
}

void Frm_Pagos_Recibos_Cuotas::Cmd_Salir_Click() {
    // Matches the Crear call in Form_Activate and must come before Unload, while the form is still
    // in use.
    TempPagos_.Borrar();
    Unload();
}

} // namespace collection
