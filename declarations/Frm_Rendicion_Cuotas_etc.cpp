/*
 * Takes the clerk's four actions from button to database and printer. Both generating buttons
 * follow one path: the gathering writes provisional rows and returns their totals, `Vista_Previa`
 * brings back the clerk's answer, and `Responder` closes or discards. Both printing buttons start
 * from the header shown in the frame, fill their tables in a transaction and print only after it
 * has ended. The provisional rows, the preview table and `Rendicion_Aceptada` are shared between
 * the steps, so gathering, preview and answer must keep that order.
 */
#include "declarations/Frm_Rendicion_Cuotas_etc.h"

#include "core/Con_Cristal.h"
#include "core/Parametros.h"
#include "core/Procedimientos_globales.h"
#include "declarations/Codigo_Barras_Boleta.h"
#include "declarations/Fecha_Pago_Boleta.h"
#include "declarations/Frm_Vista_Previa_Rendicion.h"
#include "declarations/Lineas_DDJJ.h"
#include "engine/Intereses.h"
#include "engine/Multa.h"
#include "engine/Transaccion.h"
#include "platform/basic/Conversion.h"
#include "platform/basic/Text.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

namespace declarations {

namespace {

using data::Value;

// A slip whose barcode could not be drawn: its message has been shown, nothing is stored.

Config_Rendicion Configuracion() {
    return {"Frm_Rendicion_Cuotas_etc",
            "Rendicion de pagos de Cuotas, Multas deb. Formales, Cert. y Can. Planes",
            "C_DDJJ_Cabecera",
            "C_Monto_hasta_Rect",
            {"Cant_Cuotas_multas", "cant_Certif", "Cant_Can_planes"},
            "Imprimir Formulario DGR A1125",
            "Imprimir Formulario DGR A1126"};
}

// A null number counts as 0, so an agent record without its number still yields a value for the
// barcode.
std::int32_t Numero(const Value& v) {
    return v.IsNull() ? 0 : v.AsLong();
}

// A text that was not set is stored as null, which keeps it distinct from an empty text.
Value Opcional(const std::optional<std::string>& texto) {
    return texto ? Value(*texto) : Value();
}

// A line of the detail form A1126 made from its row.
void Linea_A1126(const Renglon_Detalle& r, bool negativa, Linea& l) {
    // Instalments and fines show the whole sum of the row, both interests included, without
    // looking at `cobrado`.
    if (r.tipo == "D" || r.tipo == "M") {
        l.cuotaAnio = Texto_Cuota_Anio(r.cuota, r.anio);
        if (!negativa) {
            l.monto = r.Suma();
            l.recaudacion = Texto_Importe(*l.monto);
        }
    } else if (r.tipo == "C") {
        l.nroCert = r.comprobante;
        if (!negativa) {
            // A certificate leaves `interesPlan` out of its amount. Uncollected, it counts as 0
            // and its text tells two cases apart: an amount of 0 reads "SIN DEUDA", any other "NO
            // COBRADO".
            l.monto = r.cobrado ? r.importe + r.interesFuera : basic::Currency(0);
            l.recaudacion = r.cobrado                         ? Texto_Importe(*l.monto)
                            : r.importe == basic::Currency(0) ? kSinDeuda
                                                              : kNoCobrado;
        }
    } else if (r.tipo == "P") {
        l.nroCert = Nro_Cert_Plan(r.comprobante);
        if (!negativa) {
            l.monto = r.cobrado ? r.Suma() : basic::Currency(0);
            l.recaudacion = r.cobrado ? Texto_Importe(*l.monto) : kNoCobrado;
            // A cancelled plan shows the bare instalment number, such as "2", without the year.
            // The `sinCuota` test keeps a row without an instalment from printing a 0.
            if (r.cobrado && !r.sinCuota) {
                l.cuotaAnio = std::to_string(r.cuota);
            }
        }
    }
    // A refused row keeps its identifying texts, but its amount stays empty, so the form's table
    // receives null rather than 0.
    if (negativa) {
        l.recaudacion = kNegativa;
    }
}

} // namespace

std::string Importe_en_Letras(basic::Currency importe) {
    // The `engine::` qualifier is needed: without it the name would find this very function and
    // recurse without end.
    const std::string letras = engine::Importe_en_Letras(importe);
    // A blank text is replaced so that the slip always carries words; the slip also comes here
    // with 0 when its amount caption cannot be read as a number.
    if (basic::Trim(letras).empty()) {
        return "Cero con Cero /100";
    }
    return letras;
}

Frm_Rendicion_Cuotas_etc::Frm_Rendicion_Cuotas_etc(core::Program& program)
    : Marco_Rendicion(program, Configuracion()) {}

// ---------------------------------------------------------------------------------------------
// First declaration and rectification

void Frm_Rendicion_Cuotas_etc::Cmd_Generar_Click() {
    // Declared outside the block so that the wait cursor lasts only for the gathering and is gone
    // before the modal preview opens.
    std::optional<Recopilacion> datos;
    {
        core::Cursor_de_Espera espera(program_);
        datos = Recopilar_Declaracion(program_, Semana_Seleccionada());
    }
    // The gathering has already shown its message, and with no rows to answer for neither preview
    // nor discard is run.
    if (!datos) {
        return;
    }
    // The preview runs first, as an argument, and its answer decides what `Responder` does. The
    // empty basis marks a first declaration, which is not the same as a basis of 0.
    Responder(*datos, std::nullopt, Vista_Previa(*datos, false));
}

void Frm_Rendicion_Cuotas_etc::Cmd_Generar_Rectificativa_Click() {
    const Cabecera_DDJJ* basica = Cabecera_Mostrada();
    // The basis is the rectification on screen, or 0, the first declaration, when the frame is
    // hidden or no header is shown. With rectification 2 shown, the basis is 2 and the closing
    // numbers the new one 3.
    const std::int16_t base = Fra_Rectificativa.Visible() && basica ? basica->rectificativa : 0;
    std::optional<Recopilacion> datos;
    {
        core::Cursor_de_Espera espera(program_);
        // The generation date and time of the basis separate what it could already contain from
        // payments and plate corrections that came later.
        datos = Recopilar_Rectificativa(program_, Semana_Seleccionada(), base,
                                        Fecha_Generacion_DDJJ(), Hora_Generacion_DDJJ());
    }
    if (!datos) {
        return;
    }
    // Shown once the gathering's transaction has ended and before the preview, so that the clerk
    // knows of the dropped rows when answering.
    for (std::int32_t i = 0; i < datos->pagosDobles; ++i) {
        MsgBox(kMensajeDosPagos, forms::MsgBoxStyle::Critical, "error");
    }
    Responder(*datos, base, Vista_Previa(*datos, true));
}

// The answer does not come from `ShowModal` but through the global `Rendicion_Aceptada`, which the
// preview's buttons set. The gathering must have filled the preview table before this is called.
bool Frm_Rendicion_Cuotas_etc::Vista_Previa(const Recopilacion& datos, bool rectificativa) {
    Frm_Vista_Previa_Rendicion vista(program_);
    vista.Load();
    // The first declaration shows its total as the number stands ("1234,5").
    vista.Lbl_total.SetCaption(rectificativa ? Texto_Monto(datos.importe)
                                             : datos.importe.ToString());
    vista.Lbl_vencidas.SetCaption(std::to_string(datos.no_cobradas));
    vista.lbl_adjuntar.SetCaption(std::to_string(datos.detalles));
    // Paid vouchers are the rest of the rows: with 12 rows of which 3 are unpaid, the label shows
    // 9.
    vista.Lbl_cant_pagadas.SetCaption(std::to_string(datos.detalles - datos.no_cobradas));
    // Cleared before the form opens, so that an acceptance left from an earlier declaration cannot
    // count for this one.
    program_.Globales().Rendicion_Aceptada = false;
    vista.Mostrar_Vista_Previa();
    core::Cursor_Normal(program_);
    vista.ShowModal();
    // Emptied whatever the answer was; the provisional detail rows stay, because `Responder` still
    // has to close or delete them.
    Vaciar_Vista_Previa(program_);
    return program_.Globales().Rendicion_Aceptada;
}

// Ends what the gathering began: the provisional rows either become the declaration or are
// deleted. Leaving out both branches would leave rows with week -1 behind.
void Frm_Rendicion_Cuotas_etc::Responder(const Recopilacion& datos,
                                         std::optional<std::int16_t> base, bool aceptada) {
    if (aceptada) {
        core::Cursor_de_Espera espera(program_);
        Cerrar_Declaracion(program_, Semana_Seleccionada(), datos, base, Fecha_Hoy_Rendicion());
    } else {
        Descartar_Borrador(program_);
    }
    // Passes on the clerk's answer, not the result of the closing, so this also runs with true
    // when `Cerrar_Declaracion` returned false.
    Tras_Vista_Previa(aceptada);
}

// ---------------------------------------------------------------------------------------------
// Deposit slip A1125

void Frm_Rendicion_Cuotas_etc::Cmd_Imprimir_Click() {
    const Cabecera_DDJJ* mostrada = Cabecera_Mostrada();
    if (!mostrada) {
        return;
    }
    // Copied, so that the questions, the stored slip and the interest all work from the same
    // values even if the frame reloads its headers meanwhile.
    const Cabecera_DDJJ cabecera = *mostrada;
    const Semana& semana = Semana_Seleccionada();
    const std::optional<basic::Date> eleccion = Fecha_Pago_Boleta(
        program_, cabecera, Fecha_Hoy_Rendicion(), "Impresion del Formulario DGR A1125");
    // The refusal has been shown already, and nothing has been written yet.
    if (!eleccion) {
        return;
    }
    const basic::Date fechaPago = *eleccion;
    // Interest runs from the due date to the chosen payment date on this declaration's own amount.
    // The same figure goes into the barcode, the header and the slip, so the three agree.
    const basic::Currency intereses =
        engine::Calcular_Intereses(program_, cabecera.vencimiento, fechaPago, cabecera.importe);
    const Agente agente = Datos_Agente(program_);
    const std::string codigo = Codigo_Barras_Boleta(
        semana.numero, semana.desde, Numero(agente.nroAgVehiculos), cabecera.nroBoleta,
        cabecera.rectificativa, cabecera.importe, intereses);
    // The barcode is checked and drawn before the transaction, so a slip that cannot be printed
    // with its code leaves the stored payment date and interest as they were.
    if (!Codigo_Barras_Valido(codigo)) {
        MsgBox(kCodigoBarrasInvalido, forms::MsgBoxStyle::Critical, "Error");
        return;
    }
    // The words are those of the week's amount as of this declaration.
    const std::string letras =
        Importe_en_Letras(basic::Currency::Parse(Lbl_importe.Caption()).value_or(0));
    const std::optional<std::filesystem::path> dibujo = Dibujar_Codigo_Boleta(program_, codigo);
    if (!dibujo) {
        return;
    }
    {
        core::Cursor_de_Espera espera(program_);
        // The header's payment date and interest and the slip's row are written together, so the
        // stored declaration and the printed paper do not drift apart.
        engine::En_Transaccion(program_, [&] {
            data::Recordset& cab = core::Reejecutar(program_, "C_DDJJ_Cabecera");
            // The rectification number is part of the filter because a week can hold several
            // headers that share the same dates.
            cab.SetFilter(
                "Fecha_Desde = ? and Fecha_Hasta = ? and Rectificativa = ?",
                {Value(semana.desde), Value(semana.hasta), Value(cabecera.rectificativa)});
            // If the filter finds no header, only the slip's row is written.
            if (!cab.Eof()) {
                cab["Fecha_Pago"] = Value(fechaPago);
                cab["Intereses"] = Value(intereses);
                cab.Update();
            }
            cab.Close();
            Grabar_Boleta_Deposito(program_,
                                   {letras, Lbl_Semana.Caption(), Lbl_desde.Caption(),
                                    Lbl_hasta.Caption(), agente.codDoc, agente.nroDoc,
                                    std::to_string(cabecera.nroBoleta) + " ",
                                    Lbl_Rectificativa.Caption(), cabecera.importe, intereses},
                                   *dibujo);
        });
    }
    // The screen follows only after the transaction has ended; an error inside it would skip both
    // this and the printing.
    Mostrar_Pago(fechaPago, intereses);
    core::Imprimir_Reporte(program_,
                           {.reporte = "FA1125.rpt",
                            .titulo = "Impresión de la Declaración Jurada - Boleta de Depósito"});
}

// ---------------------------------------------------------------------------------------------
// Detail form A1126 and plate-change report

void Frm_Rendicion_Cuotas_etc::Cmd_Imprimir_f1126_Click() {
    const Cabecera_DDJJ* mostrada = Cabecera_Mostrada();
    if (!mostrada) {
        return;
    }
    const Cabecera_DDJJ cabecera = *mostrada;
    {
        core::Cursor_de_Espera espera(program_);
        Llenar_Formulario_A1126(cabecera);
    }
    core::Imprimir_Reporte(program_, {.reporte = "FA1126.rpt",
                                      .titulo = "Impresión de la Declaración Jurada - Detalle"});
    // A first declaration has no earlier one to compare plates with, so only rectifications go on
    // to the second report.
    if (cabecera.rectificativa == 0) {
        return;
    }
    bool hayCambios = false;
    {
        core::Cursor_de_Espera espera(program_);
        hayCambios = Llenar_Modificaciones(cabecera);
    }
    if (!hayCambios) {
        return;
    }
    MsgBox("Se han encontrado modificaciones de dominio, se imprimirá un informe a adjuntar",
           forms::MsgBoxStyle::Information);
    core::Imprimir_Reporte(
        program_,
        {.reporte = "DomModif.rpt",
         .titulo = "Impresión de la Declaración Jurada - Informe de Modificaciones de Dominios"});
}

// Reads the week's detail in two passes, joins the rows into lines in memory, and only then
// replaces the contents of the two work tables: `Tmp_F1126B` with the lines and `Tmp_F1126A` with
// the single heading row.
void Frm_Rendicion_Cuotas_etc::Llenar_Formulario_A1126(const Cabecera_DDJJ& cabecera) {
    const Semana& semana = Semana_Seleccionada();
    const Agente agente = Datos_Agente(program_);
    const basic::Currency total =
        Sumatoria_de_Otros_Pagos(semana.numero, semana.desde, cabecera.rectificativa);
    engine::En_Transaccion(program_, [&] {
        data::Connection& cn = program_.DataEnvironment1().OpenConnection();
        // One object serves both passes, so numbering runs on: after 10 collected lines the first
        // refused one is number 11.
        Lineas_DDJJ lineas(Linea_A1126);
        for (const bool negativa : {false, true}) {
            data::Recordset& rs = core::Reejecutar(program_, "C_DDJJ_Detalle");
            // The explicit null test is needed because in SQL a null compared with `<> true` is
            // not true, and rows without the mark would be missing from both passes.
            rs.SetFilter(negativa ? "Nro_Semana = ? and Fecha_Desde = ? and Negativa_pago = true"
                                  : "Nro_Semana = ? and Fecha_Desde = ? and "
                                    "(Negativa_pago <> true or Negativa_pago is null)",
                         {Value(semana.numero), Value(semana.desde)});
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
                lineas.Agregar(Leer_Renglon(rs), negativa);
            }
            rs.Close();
        }
        // Deleted and refilled inside one transaction, since rows left from an earlier printing
        // would otherwise mix with these lines.
        cn.Execute("DELETE FROM Tmp_F1126B");
        for (const Linea& l : lineas.Lineas()) {
            cn.Execute("INSERT INTO Tmp_F1126B (Nro_Semana, FECHA_DESDE, Nro, Negativa_Pago, "
                       "Dominio, Nro_Cert, Cuota_Anio, Monto, Recaudacion) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {Value(semana.numero), Value(semana.desde), Value(l.nro), Value(l.negativa),
                        Value(l.dominio), Opcional(l.nroCert), Opcional(l.cuotaAnio),
                        l.monto ? Value(*l.monto) : Value(), Value(l.recaudacion)});
        }
        cn.Execute("DELETE FROM Tmp_F1126A");
        // The number of vouchers comes from the header's counts rather than from the lines: three
        // instalments joined into one line are still three vouchers to attach.
        cn.Execute("INSERT INTO Tmp_F1126A (NroAgVehiculos, Nro_Semana, "
                   "Cant_Constancias_Adjuntadas, Total_Recaudado, CodDoc, NroDoc, Nro_Boleta, "
                   "rectificativa, FECHA_DESDE, FECHA_HASTA) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {agente.nroAgVehiculos, Value(semana.numero),
                    Value(cabecera.cantPagos + cabecera.noCobradas), Value(total), agente.codDoc,
                    agente.nroDoc, Value(cabecera.nroBoleta), Value(cabecera.rectificativa),
                    Value(semana.desde), Value(semana.hasta)});
    });
}

// Copies the week's plate corrections into the report's table. The query knows only the week, so
// the rectification number and the agent's document are added to every row here.
bool Frm_Rendicion_Cuotas_etc::Llenar_Modificaciones(const Cabecera_DDJJ& cabecera) {
    const Semana& semana = Semana_Seleccionada();
    data::Recordset& rs = core::Reejecutar(program_, "C_Modificaciones_DDJJ",
                                           {Value(semana.numero), Value(semana.desde)});
    // Returns before touching the work table, so its old rows remain; the caller must not print
    // the report on false.
    if (rs.RecordCount() == 0) {
        rs.Close();
        return false;
    }
    const Agente agente = Datos_Agente(program_);
    // The corrections were read before the transaction began, but they are walked inside it, so
    // the recordset may be closed only afterwards.
    engine::En_Transaccion(program_, [&] {
        data::Connection& cn = program_.DataEnvironment1().OpenConnection();
        cn.Execute("DELETE FROM Tmp_Modif_dominios");
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            cn.Execute("INSERT INTO Tmp_Modif_dominios (Nro_Semana, FECHA_DESDE, rectificativa, "
                       "nro_orden_modif, Dominio_Antes, Dominio_Despues, Marca_operacion, "
                       "CodDoc, NroDoc) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {Value(semana.numero), Value(semana.desde), Value(cabecera.rectificativa),
                        rs["nro_orden_modif"].Get(), rs["Dominio_Antes"].Get(),
                        rs["Dominio_Despues"].Get(), rs["Marca_operacion"].Get(), agente.codDoc,
                        agente.nroDoc});
        }
    });
    rs.Close();
    return true;
}

} // namespace declarations
