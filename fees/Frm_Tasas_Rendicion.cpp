/*
 * Drives the weekly sworn declaration of collected fees on top of the shared Marco_Rendicion
 * screen: it generates a first declaration or a rectification, then prints its deposit slip and
 * its detail form. Both generate buttons end in Generar, which gathers the week's fees, shows a
 * preview and either closes the declaration or discards the provisional work. The print buttons
 * work on the declaration now displayed, so they do nothing while there is none. Printing the
 * deposit slip also stores the payment date and interest, whereas the detail form only refills its
 * report table.
 */
#include "fees/Frm_Tasas_Rendicion.h"

#include "core/Con_Cristal.h"
#include "core/Parametros.h"
#include "core/Procedimientos_globales.h"
#include "declarations/Codigo_Barras_Boleta.h"
#include "engine/Intereses.h"
#include "engine/Transaccion.h"
#include "fees/Montos_en_Letras.h"
#include "fees/Rendicion_Tasas.h"
#include "platform/basic/Conversion.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "stamps/Frm_Vista_Previa_Rendicion_Sellos.h"

namespace fees {

namespace {

using data::Value;
using declarations::Cabecera_DDJJ;
using declarations::Semana;

// A slip whose barcode could not be drawn: its message has been shown, nothing is stored.

declarations::Config_Rendicion Configuracion() {
    // These values are matched by position, so their order must follow the fields of
    // Config_Rendicion.
    return {"Frm_Tasas_Rendicion",
            "Rendicion Pagos de Tasas",
            "C_Tasas_DDJJ_Cabecera",
            "C_Monto_hasta_Rect_Tasas",
            {"Cant_Pagos"},
            "Formulario de Pago DGR A1601",
            "For. de Detalle DGR A1609"};
}

declarations::Montos_Rendicion Montos() {
    declarations::Montos_Rendicion m;
    m.otrosAcumulados = true;
    m.textoCantidad = "Cant. de Tasas a adjuntar:";
    return m;
}

// A Null database value becomes 0, so an agent without a number still yields an integer for the
// barcode.
std::int32_t Numero(const Value& v) {
    return v.IsNull() ? 0 : static_cast<std::int32_t>(v.AsLong());
}

} // namespace

Frm_Tasas_Rendicion::Frm_Tasas_Rendicion(core::Program& program)
    : Marco_Rendicion(program, Configuracion(), Montos()) {}

// ---------------------------------------------------------------------------------------------
// First declaration and rectification

void Frm_Tasas_Rendicion::Cmd_Generar_Click() {
    // No base means a first declaration, which is different from a base of 0, the rectification of
    // the original.
    Generar(std::nullopt);
}

void Frm_Tasas_Rendicion::Cmd_Generar_Rectificativa_Click() {
    const Cabecera_DDJJ* mostrada = Cabecera_Mostrada();
    // With the rectification frame hidden or no declaration displayed, the base falls back to 0,
    // the original declaration.
    const std::int16_t base = Fra_Rectificativa.Visible() && mostrada ? mostrada->rectificativa : 0;
    // The new rectification is numbered base + 1, so the limit is tested on that number: a base
    // equal to kMaximoRectificativa is refused, one below it is accepted.
    if (base + 1 > declarations::kMaximoRectificativa) {
        MsgBox(declarations::kMensajeDemasiadasRectificativas, forms::MsgBoxStyle::Critical,
               "Error");
        return;
    }
    Generar(base);
}

bool Frm_Tasas_Rendicion::Contador_Utilizable() {
    // More than one counter row makes the next slip number ambiguous. Zero or one row passes here.
    if (Filas_Contador_Tasas(program_) <= 1) {
        return true;
    }
    // The counter's own message; nothing is stored.
    (void)core::Prox_Nro_Boleta(program_, core::codigo_parametro::kBoletaDepositoTasas, false);
    return false;
}

// Runs the whole generation for both buttons. The counter is checked first, so a refusal comes
// before any gathering, and the user's answer to the preview decides between closing and
// discarding.
void Frm_Tasas_Rendicion::Generar(std::optional<std::int16_t> base) {
    if (!Contador_Utilizable()) {
        return;
    }
    const Semana semana = Semana_Seleccionada();
    Recopilacion_Tasas datos;
    {
        // The inner block ends the wait cursor before the preview opens, since the preview waits
        // for the user.
        core::Cursor_de_Espera espera(program_);
        datos = Recopilar_Tasas(program_, semana, base);
    }
    const bool aceptada = stamps::Mostrar_Vista_Previa_Rendicion(
        program_, stamps::kVistaPreviaTasas, datos.total, datos.cantidad);
    if (aceptada) {
        core::Cursor_de_Espera espera(program_);
        // Only a rectification takes earlier payments into account, summed with the base's number;
        // a first declaration starts from 0.
        const basic::Currency otros =
            base ? Sumatoria_de_Otros_Pagos(semana.numero, semana.desde, *base)
                 : basic::Currency(0);
        const Importes_Tasas importes =
            Calcular_Importes(program_, datos, otros, Fecha_Hoy_Rendicion());
        Cerrar_Rendicion_Tasas(program_, semana, datos, base, importes, Fecha_Hoy_Rendicion());
    } else {
        // A rejected preview must still undo the provisional work left by the gathering step.
        Descartar_Provisorias(program_);
    }
    // Runs after either answer, once the data has been closed or discarded, so the screen is
    // updated from the final state.
    Tras_Vista_Previa(aceptada);
}

// ---------------------------------------------------------------------------------------------
// Deposit slip A1601

void Frm_Tasas_Rendicion::Cmd_Imprimir_Click() {
    const Cabecera_DDJJ* mostrada = Cabecera_Mostrada();
    if (!mostrada) {
        return;
    }
    // Taken by value, so the dialogs and updates below do not depend on what the pointer refers to
    // by then.
    const Cabecera_DDJJ cabecera = *mostrada;
    const Semana semana = Semana_Seleccionada();
    // A stored date before 1 January 2000 counts as no payment date, so today is proposed. A
    // stored 10 March 2005 would be proposed again as it is.
    const basic::Date propuesta = cabecera.fechaPago < basic::DateSerial(2000, 1, 1)
                                      ? Fecha_Hoy_Rendicion()
                                      : cabecera.fechaPago;
    const basic::Date fechaPago =
        core::Pedir_Fecha_Pago(program_, "Ingrese la fecha de pago (para el cálculo de intereses)",
                               "Impresion del Formulario DGR A1125", propuesta);
    // A zero date is how the dialog reports that the user cancelled.
    if (fechaPago.IsZero()) {
        MsgBox("Operación cancelada");
        return;
    }
    // Paying on the due date itself is accepted; only an earlier day is refused.
    if (fechaPago < cabecera.vencimiento) {
        MsgBox("No se puede elegir Fecha de Pago anterior a la fecha de vencimiento.\r\n"
               "Operacion Cancelada",
               forms::MsgBoxStyle::Critical, "Error");
        return;
    }
    // Interest is worked out afresh on each printing, from the due date to the chosen date, and
    // replaces the stored figure below.
    const basic::Currency intereses =
        engine::Calcular_Intereses(program_, cabecera.vencimiento, fechaPago, cabecera.importe);
    // The total as "Total a depositar:" shows it.
    const basic::Currency total = declarations::Total_Boleta(cabecera.importe, intereses);
    const Agente_Tasas agente = Datos_Agente_Tasas(program_);
    const std::string codigo = declarations::Codigo_Barras_Boleta(
        semana.numero, semana.desde, Numero(agente.nroAgTasas), cabecera.nroBoleta,
        cabecera.rectificativa, cabecera.importe, intereses);
    // The barcode is checked and drawn before the transaction opens, so a failure in either step
    // leaves the stored payment date and interest untouched.
    if (!declarations::Codigo_Barras_Valido(codigo)) {
        MsgBox(declarations::kCodigoBarrasInvalido, forms::MsgBoxStyle::Critical, "Error");
        return;
    }
    const std::optional<std::filesystem::path> dibujo =
        declarations::Dibujar_Codigo_Boleta(program_, codigo);
    if (!dibujo) {
        return;
    }
    {
        core::Cursor_de_Espera espera(program_);
        // The payment data and the deposit slip record are written in one transaction, so the
        // printed slip cannot disagree with a half-stored payment.
        engine::En_Transaccion(program_, [&] {
            data::Connection& cn = program_.DataEnvironment1().OpenConnection();
            // Week number, start date and rectification together pick the declaration, so its
            // other rectifications keep their own payment data.
            cn.Execute("UPDATE Tasas_DDJJ_Cabecera SET Fecha_Pago = ?, Intereses = ? WHERE "
                       "Nro_Semana = ? AND Fecha_Desde = ? AND Rectificativa = ?",
                       {Value(fechaPago), Value(intereses), Value(semana.numero),
                        Value(semana.desde), Value(cabecera.rectificativa)});
            // The slip number as the screen shows it after " Nº de Boleta Depósito = ".
            declarations::Grabar_Boleta_Deposito(
                program_,
                {Total_en_Letras_Deposito(total), Lbl_Semana.Caption(), Lbl_desde.Caption(),
                 Lbl_hasta.Caption(), agente.codDoc, agente.nroDoc,
                 std::to_string(cabecera.nroBoleta) + " ", Lbl_Rectificativa.Caption(),
                 cabecera.importe, intereses},
                *dibujo);
        });
    }
    // The screen and the report follow the transaction, so they show figures that are already
    // stored.
    Mostrar_Pago(fechaPago, intereses);
    core::Imprimir_Reporte(program_,
                           {.reporte = "FA1601.rpt",
                            .titulo = "Impresión de la Declaración Jurada - Boleta de Depósito"});
}

// ---------------------------------------------------------------------------------------------
// Detail form A1609

void Frm_Tasas_Rendicion::Cmd_Imprimir_f1126_Click() {
    const Cabecera_DDJJ* mostrada = Cabecera_Mostrada();
    if (!mostrada) {
        return;
    }
    const Cabecera_DDJJ cabecera = *mostrada;
    {
        core::Cursor_de_Espera espera(program_);
        Llenar_Formulario_A1609(cabecera);
    }
    core::Imprimir_Reporte(program_,
                           {.reporte = "FA1609.rpt",
                            .titulo = "Impresión de la Declaración Jurada de Sellos - Detalle"});
}

// Rebuilds the table behind the detail report from the stored detail rows of one declaration.
void Frm_Tasas_Rendicion::Llenar_Formulario_A1609(const Cabecera_DDJJ& cabecera) {
    const Semana semana = Semana_Seleccionada();
    const Agente_Tasas agente = Datos_Agente_Tasas(program_);
    // The sum is asked for with the declaration's own rectification number, whereas Generar passes
    // the number of the base.
    const basic::Currency total =
        Sumatoria_de_Otros_Pagos(semana.numero, semana.desde, cabecera.rectificativa);
    engine::En_Transaccion(program_, [&] {
        data::Connection& cn = program_.DataEnvironment1().OpenConnection();
        // The table holds one form at a time. Emptying and refilling it in the same transaction
        // keeps rows of an earlier printing out and restores them if the insert fails.
        cn.Execute("DELETE FROM Tmp_F1323A");
        // Each detail row is stored with the same header values beside it: three detail rows give
        // three rows that differ only in Nro_Detalle, and no detail rows leave the table empty.
        // The first nine parameters fill the selected columns and the last three select the
        // declaration, so their order must match the question marks.
        cn.Execute("INSERT INTO Tmp_F1323A (Nro_Semana, FECHA_DESDE, FECHA_HASTA, "
                   "Cant_Constancias_Adjuntadas, Total_Recaudado, CodDoc, NroDoc, Nro_Boleta, "
                   "rectificativa, Nro_Detalle) "
                   "SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, Nro_Detalle FROM Tasas_DDJJ_Detalle "
                   "WHERE Nro_Semana = ? AND Fecha_Desde = ? AND Rectificativa = ? "
                   "ORDER BY Nro_Detalle",
                   {Value(Lbl_Semana.Caption()), Value(Lbl_desde.Caption()),
                    Value(Lbl_hasta.Caption()), Value(std::to_string(cabecera.cantPagos)),
                    Value(total), agente.codDoc, agente.nroDoc, Value(cabecera.nroBoleta),
                    Value(std::to_string(cabecera.rectificativa)), Value(semana.numero),
                    Value(semana.desde), Value(cabecera.rectificativa)});
    });
}

} // namespace fees
