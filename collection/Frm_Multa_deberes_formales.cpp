/*
 * Looks up an unpaid fine by plate, year and number and prints its payment slip again.
 * Cmd_Ir_Click finds the fine and stores its key and generation mark in the members, then locks
 * the search boxes and opens the print panel. Cmd_Imprimir_Click picks by that mark the table that
 * supplies owner and vehicle, and each of the three sources ends in Imprimir, which records the
 * fine through the engine and prints after that. The members are meaningful only while the print
 * panel is visible; Cmd_Cancelar_Click closes it and returns to the search.
 */
#include "collection/Frm_Multa_deberes_formales.h"

#include "collection/Cajas_de_Ingreso.h"
#include "core/Accion.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "core/Validaciones.h"
#include "engine/Comandos.h"
#include "engine/Multa.h"
#include "platform/basic/Conversion.h"
#include "platform/basic/Text.h"
#include "registry/Reglas_de_Ingreso.h"

namespace collection {

namespace {

// A whole-number field of a row; 0 when empty.
template <class T> T Entero(const data::Field& campo) {
    // Owner and vehicle codes may be missing in a row; they then travel as 0 instead of being read
    // from a null field.
    if (campo.IsNull()) {
        return 0;
    }
    return static_cast<T>(campo.AsInt64());
}

// The plate's unpaid fine of a year and number (`C_Multas` read again, the fine current).
data::Recordset& Buscar_Multa(core::Program& program, const std::string& dominio, std::int16_t anio,
                              std::int16_t cuota) {
    // The query is reopened on each call, so a fine paid since the last look is no longer found.
    // Multa_Pendiente depends on this.
    data::Recordset& multas = engine::Reabrir(program, "C_Multas");
    multas.SetFilter("Dominio = ? and Anio = ? and Cuota = ?",
                     {data::Value(dominio), data::Value(anio), data::Value(cuota)});
    return multas;
}

} // namespace

Frm_Multa_deberes_formales::Frm_Multa_deberes_formales(core::Program& program)
    : Form(program.Host(), "Frm_Multa_deberes_formales",
           "Re-impresión de Multa por Deberes Formales"),
      program_(program) {
    SetControlBox(false);
    // Has to come first: it adds txtDominio(0) to its control array, and the filter below already
    // uses that box.
    Disponer();

    registry::Filtro_Mayusculas(txtDominio(0));
    registry::Filtro_Solo_Digitos(txtAnio);
    registry::Regla_Anio(program_, txtAnio, {.vacioEsAnioActual = true});
    Regla_Nro_Multa(txtCuota);

    Cmd_Ir.SetRunsOnEnter(true);
    Cmd_Ir.Click = [this] { Cmd_Ir_Click(); };
    Cmd_Imprimir.Click = [this] { Cmd_Imprimir_Click(); };
    Cmd_Cancelar.Click = [this] { Cmd_Cancelar_Click(); };
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] { Unload(); };
}

void Frm_Multa_deberes_formales::Disponer() {
    Fra_elegir.Place(0, 0, 1, 2);
    Fra_ir_a_dominio.SetBorder(false);
    Fra_ir_a_dominio.Place(0, 0, 1, 4);
    Label1.SetCaption("Ingrese Dominio (Nuevo o viejo):");
    Label1.SetFontBold(true);
    Label1.SetAlignment(forms::Alignment::Center);
    Label1.Place(0, 0);
    txtDominio.Add(Fra_ir_a_dominio, 0).SetMaxLength(8);
    txtDominio(0).Place(1, 0).SetWidthChars(10);
    lblFieldLabel.Add(Fra_elegir, 1).SetCaption("Anio:");
    lblFieldLabel(1).Place(1, 0);
    txtAnio.SetMaxLength(4);
    txtAnio.Place(1, 1).SetWidthChars(6);
    lblFieldLabel.Add(Fra_elegir, 2).SetCaption("Cuota:");
    lblFieldLabel(2).Place(1, 2);
    txtCuota.SetMaxLength(2);
    txtCuota.Place(1, 3).SetWidthChars(4);
    Cmd_Ir.SetCaption("Buscar");
    Cmd_Ir.Place(2, 3);

    Fra_botonera.Place(1, 0, 1, 2);
    lblFieldLabel.Add(Fra_botonera, 3).SetCaption("Importe:");
    lblFieldLabel(3).Place(0, 0);
    txtImporte.SetEnabled(false);
    txtImporte.Place(0, 1).SetWidthChars(12);
    Label2.SetCaption("Fecha de Pago:");
    Label2.SetVisible(false);
    // The date is never shown to the clerk. Cmd_Ir_Click sets it to today and Imprimir passes it
    // on as the fine's new due date.
    Label2.Place(1, 0);
    DTP_FechaPago.SetVisible(false);
    DTP_FechaPago.Place(1, 1);
    Cmd_Imprimir.SetCaption("Imprimir");
    Cmd_Imprimir.SetPicture("imprimir");
    Cmd_Imprimir.SetToolTipText("Imprimir  boleta de pago");
    Cmd_Imprimir.Place(2, 0);
    Cmd_Cancelar.SetPicture("cancelar");
    Cmd_Cancelar.SetToolTipText("Cancelar");
    Cmd_Cancelar.Place(2, 1);
    // The print panel stays hidden until a search succeeds, because printing reads the members
    // that the search fills.
    Fra_botonera.SetVisible(false);
    Cmd_Salir.SetPicture("salir");
    Cmd_Salir.SetToolTipText("Salir");
    Cmd_Salir.Place(2, 1);

    // The clerk starts in the plate box, then year, number and the buttons.
    int orden = 0;
    for (forms::Control* control :
         std::initializer_list<forms::Control*>{&txtDominio(0), &txtAnio, &txtCuota, &Cmd_Ir,
                                                &Cmd_Imprimir, &Cmd_Cancelar, &Cmd_Salir}) {
        control->SetTabIndex(orden++);
    }
}

// Validates plate, number and year in that order, stopping at the first error, and then searches.
// The members change only when a fine is found.
void Frm_Multa_deberes_formales::Cmd_Ir_Click() {
    Fra_botonera.SetVisible(false);
    auto error = [this](const char* texto) {
        MsgBox(texto, forms::MsgBoxStyle::Critical, "Error");
    };
    if (core::Tipo_Dominio(txtDominio(0).Text()) == 0) {
        error("El dominio ingresado no tiene la forma adecuada");
        return;
    }
    if (!Es_Numero(txtCuota.Text())) {
        error("Debe ingresar el nro de cuota");
        return;
    }
    if (!Es_Numero(txtAnio.Text())) {
        error("Debe ingresar el Año");
        return;
    }
    const std::string dominio = basic::Trim(txtDominio(0).Text());
    // The boxes take four and two digits, so at most 9999 and 99 reach the 16-bit values.
    const auto anio = static_cast<std::int16_t>(basic::Val(txtAnio.Text()));
    const auto cuota = static_cast<std::int16_t>(basic::Val(txtCuota.Text()));
    data::Recordset& multas = Buscar_Multa(program_, dominio, anio, cuota);
    if (multas.Eof()) {
        MsgBox("El No se encontró multa para el Dominio ingresado", forms::MsgBoxStyle::Critical,
               "Dominio no encontrado");
        return;
    }
    // The plate is taken from the row and not from the box, so the later lookups use it as it is
    // stored.
    dominio_ = multas.Fields("Dominio").AsText();
    anio_ = anio;
    cuota_ = cuota;
    marca_ = multas.Fields("Marca_generacion").AsText();
    // The amount as it is collected: at the cent, with two decimals.
    txtImporte.SetText(
        registry::Formato_Importe(basic::RoundToCent(multas.Fields("Importe").AsCurrency())));
    DTP_FechaPago.SetValue(core::Fecha_Hoy(program_));
    Fra_botonera.SetVisible(true);
    // With the search locked, the boxes cannot drift away from the fine held in the members. Salir
    // is outside this frame and remains usable.
    Fra_elegir.SetEnabled(false);
    Cmd_Ir.SetVisible(false);
}

// The mark stored with the fine decides where the data come from; with any mark other than these
// three nothing is printed.
void Frm_Multa_deberes_formales::Cmd_Imprimir_Click() {
    if (marca_ == "A") {
        Imprimir_Origen_Vehiculo();
    } else if (marca_ == "T") {
        Imprimir_Origen_Transferencia();
    } else if (marca_ == "B") {
        Imprimir_Origen_Baja();
    }
}

// Takes the vehicle by plate and then its owner by document type and number. Without the vehicle
// the print is refused.
void Frm_Multa_deberes_formales::Imprimir_Origen_Vehiculo() {
    data::Recordset& vehiculo = engine::Reabrir(program_, "C_Vehiculos");
    vehiculo.SetFilter("Dominio = ?", {data::Value(dominio_)});
    if (vehiculo.Eof()) {
        MsgBox("No se encontró el vehículo del Dominio ingresado, no se imprimirá la multa",
               forms::MsgBoxStyle::Critical, "Error");
        return;
    }
    const auto codDoc = Entero<std::int16_t>(vehiculo.Fields("CodDoc"));
    const auto nroDoc = Entero<std::int32_t>(vehiculo.Fields("NroDoc"));
    data::Recordset& titular = engine::Reabrir(program_, "C_Contrib");
    titular.SetFilter("CodDoc = ? and NroDoc = ?", {data::Value(codDoc), data::Value(nroDoc)});
    // A missing owner does not stop the print: the slip carries asterisks in place of the name.
    const std::string nombre = titular.Eof() ? "****" : titular.Fields("nombre").AsText();
    Imprimir(codDoc, nroDoc, nombre, vehiculo.Fields("NroMotor").AsText(),
             Entero<std::int16_t>(vehiculo.Fields("modanio")),
             Entero<std::int16_t>(vehiculo.Fields("codmar")),
             Entero<std::int16_t>(vehiculo.Fields("codmod")));
}

// One row holds both the new owner and the vehicle, so no second lookup is needed. Without a
// pending transfer nothing is printed.
void Frm_Multa_deberes_formales::Imprimir_Origen_Transferencia() {
    data::Recordset& transferencia = engine::Reabrir(program_, "C_Transferencias");
    transferencia.SetFilter("Dominio = ?", {data::Value(dominio_)});
    if (transferencia.Eof()) {
        MsgBox("No se encontró la transferencia en trámite del Dominio ingresado, no se "
               "imprimirá la multa",
               forms::MsgBoxStyle::Critical, "Error");
        return;
    }
    Imprimir(Entero<std::int16_t>(transferencia.Fields("CodDoc")),
             Entero<std::int32_t>(transferencia.Fields("NroDoc")),
             transferencia.Fields("Nombre_Nuevo_Duenio").AsText(),
             transferencia.Fields("NroMotor").AsText(),
             Entero<std::int16_t>(transferencia.Fields("modanio")),
             Entero<std::int16_t>(transferencia.Fields("codmar")),
             Entero<std::int16_t>(transferencia.Fields("codmod")));
}

// A deregistration prints with no owner or vehicle data but the engine number, when the
// deregistration is still pending.
void Frm_Multa_deberes_formales::Imprimir_Origen_Baja() {
    data::Recordset& baja = engine::Reabrir(program_, "C_Bajas_en_tramite");
    baja.SetFilter("Dominio = ?", {data::Value(dominio_)});
    // Unlike the other two sources, a missing row is accepted here, and "0" stands in for the
    // engine number.
    const std::string motor = baja.Eof() ? "0" : baja.Fields("NroMotor").AsText();
    Imprimir(0, 0, "0", motor, 0, 0, 0);
}

// Common end of the three sources: records the fine inside the action, prints if that worked, and
// decides whether the fine may stay on screen.
void Frm_Multa_deberes_formales::Imprimir(std::int16_t codDoc, std::int32_t nroDoc,
                                          const std::string& nombre, const std::string& nroMotor,
                                          std::int16_t modAnio, std::int16_t codMar,
                                          std::int16_t codMod) {
    // The new due date and the printout's rows with the clock's stamp, then the printout.
    core::Accion accion(program_);
    engine::Resultado_Multa resultado;
    accion.Grabar([&] {
        // In this call cuota_ goes before anio_, the reverse of Buscar_Multa. Both are 16-bit
        // integers, so the compiler would not notice them swapped.
        resultado = engine::Grabar_Multa(program_, accion.Momento_(), dominio_, false,
                                         Fecha_de(DTP_FechaPago), codDoc, nroDoc, nombre, nroMotor,
                                         modAnio, marca_, codMar, codMod, cuota_, anio_);
    });
    // Printing waits until Grabar has returned, so the slip is not produced from inside the
    // recording and is skipped when the fine was not recorded.
    if (resultado.grabada) {
        resultado.impresa = engine::Imprimir_Multa(program_);
    }
    // If the recording failed but the fine is still owed, the screen stays as it is and the clerk
    // can press Imprimir again.
    if (!resultado.grabada && !Multa_Pendiente()) {
        // The fine is no longer owed (paid meanwhile): the printer said so; back to the search.
        Cmd_Cancelar_Click();
    }
}

// Searches with the stored key, not the boxes, and reads the table afresh.
bool Frm_Multa_deberes_formales::Multa_Pendiente() {
    return !Buscar_Multa(program_, dominio_, anio_, cuota_).Eof();
}

// Undoes the locking done by a successful search. The members keep the old fine, but the hidden
// panel keeps Imprimir out of reach until the next search overwrites them.
void Frm_Multa_deberes_formales::Cmd_Cancelar_Click() {
    Fra_elegir.SetEnabled(true);
    txtDominio(0).SetText("");
    txtCuota.SetText("");
    txtAnio.SetText("");
    Fra_botonera.SetVisible(false);
    Cmd_Ir.SetVisible(true);
}

} // namespace collection
