/*
 * Declares a week's paid stamps in two committed steps with the clerk's answer between them.
 * `Preparar_DDJJ_Sellos` writes detail rows under week -1, makes the preview from them, and
 * returns their count, total and slip numbers. `Cerrar_DDJJ_Sellos` turns those same rows into the
 * final ones and deletes the slips by those numbers. The -1 rows are the state both steps share,
 * so only one gathering can be pending at a time, and a gathering that is not closed has to be
 * discarded. `Generar_DDJJ_Sellos` runs the steps in this order.
 */
#include "stamps/DDJJ_Sellos.h"

#include "core/Accion.h"
#include "core/Calendario.h"
#include "core/Parametros.h"
#include "core/Procedimientos_globales.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "declarations/Codigo_Barras_Boleta.h"
#include "declarations/Frm_Rendicion_Cuotas_etc.h"
#include "engine/Intereses.h"
#include "engine/Transaccion.h"
#include "platform/basic/Conversion.h"
#include "platform/basic/Format.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "stamps/Frm_Vista_Previa_Rendicion_Sellos.h"

#include <map>
#include <stdexcept>

namespace stamps {

namespace {

using basic::Currency;
using data::Value;

// The fields a detail row takes from its slip under the same name; the slip's week key and
// number go into `Nro_sem_anio_diferencia` and `Nro_Boleta_Sellos`.
constexpr const char* kCamposDelSello =
    "Dominio, modanio, Nro_sello, Con_sello_a_Cuenta, Nro_orden_diferencia, "
    "Importe_sello_a_cuenta, Nro_Caja_sello_a_cuenta, Fecha_otorg_sello_a_cuenta, Des_mar_mod, "
    "Tasacion, Pactado, Imp_sello_Calculado, Nro_otorgantes, Importe_Fojas, interes, "
    "Interes_sello_a_Cuenta, Fecha_Pago, Fecha_otorgamiento, Nro_Recibo, Imp_Total_a_Pagar, "
    "exento, Fecha_Pago_Sello_A_Cuenta, Subasta, Factura_0km, CodDoc_vendedor, NroDoc_vendedor, "
    "Nro_CeroOcho, Tipo_CeroOcho";

data::Connection& Conexion(core::Program& p) {
    return p.DataEnvironment1().OpenConnection();
}

// A null amount adds nothing to a total.
Currency Monto(const Value& v) {
    return v.IsNull() ? Currency(0) : v.AsCurrency();
}

// The paid slips of the week: their numbers and totals, in slip order. The key names the week
// by its number and a year only, so the payment date must also fall within the week (a slip of
// the same number a year earlier or later is not this week's).
data::QueryResult Sellos_Pagados(core::Program& p, const declarations::Semana& semana) {
    // Both keys go into the IN even when the week lies within one year; they are then equal, which
    // changes nothing. The range ends before the following day, so a payment at any hour of the
    // last day is included.
    const std::vector<std::string> claves = Claves_Semana(semana);
    return Conexion(p).Query(
        "SELECT Nro_Boleta, Imp_Total_a_Pagar FROM RNAPagos_Sellos WHERE Pagado <> 0 AND "
        "Nro_Sem_Anio IN (?, ?) AND Fecha_Pago >= ? AND Fecha_Pago < ? ORDER BY Nro_Boleta",
        {Value(claves.front()), Value(claves.back()), Value(semana.desde),
         Value(semana.Dia_Siguiente())});
}

std::int64_t Filas_Declaradas(core::Program& p, const declarations::Semana& semana) {
    // `Rectificativa` is not tested: a closing deletes the rows of the declaration it replaces, so
    // the week's keys lead to the latest one's rows. `Copiar_Declarados` relies on the same rule,
    // and this count must select the same rows it copies.
    const data::QueryResult r = Conexion(p).Query(
        "SELECT COUNT(*) AS n FROM RNA_DDJJ_Sellos_Det WHERE Nro_Semana = ? AND Fecha_Desde = ?",
        {Value(semana.numero), Value(semana.desde)});
    return r.Get(0, "n").AsLong();
}

// The provisional copies of the rows the week's latest declaration kept, in their
// order; their count and total go into the gathering.
void Copiar_Declarados(data::Connection& cn, const declarations::Semana& semana,
                       Borrador_Sellos& b) {
    // The copies keep `Nro_Detalle`, while `Nro_Boleta` is -1 until the closing has a deposit-slip
    // number. The originals stay untouched, so a refused preview only has to delete the copies.
    cn.Execute(std::string("INSERT INTO RNA_DDJJ_Sellos_Det (Nro_Semana, Fecha_Desde, "
                           "Rectificativa, Nro_Detalle, Nro_Boleta, ") +
                   kCamposDelSello +
                   ", Nro_sem_anio_diferencia, Nro_Boleta_Sellos) SELECT -1, Fecha_Desde, "
                   "Rectificativa, Nro_Detalle, -1, " +
                   kCamposDelSello +
                   ", Nro_sem_anio_diferencia, Nro_Boleta_Sellos FROM RNA_DDJJ_Sellos_Det "
                   "WHERE Nro_Semana = ? AND Fecha_Desde = ? ORDER BY Nro_Detalle",
               {Value(semana.numero), Value(semana.desde)});
    // The caller has just cleared the -1 rows, so this reads back the copies alone. It must run
    // before `Agregar_Sellos`, whose slips would otherwise be counted twice.
    const data::QueryResult copias =
        cn.Query("SELECT Imp_Total_a_Pagar FROM RNA_DDJJ_Sellos_Det WHERE Nro_Semana = -1");
    for (std::size_t i = 0; i < copias.rows.size(); ++i) {
        ++b.cantidad;
        b.total += Monto(copias.Get(i, "Imp_Total_a_Pagar"));
    }
}

// Each paid slip becomes the provisional row numbered after the rows already there.
void Agregar_Sellos(data::Connection& cn, const data::QueryResult& sellos, Borrador_Sellos& b) {
    // New rows hold date 0 and rectification 0 only until the closing's UPDATE writes the real
    // keys.
    const std::string insertar =
        std::string("INSERT INTO RNA_DDJJ_Sellos_Det (Nro_Semana, Fecha_Desde, Rectificativa, "
                    "Nro_Detalle, Nro_Boleta, ") +
        kCamposDelSello + ", Nro_sem_anio_diferencia, Nro_Boleta_Sellos) SELECT -1, ?, 0, ?, -1, " +
        kCamposDelSello + ", Nro_Sem_Anio, Nro_Boleta FROM RNAPagos_Sellos WHERE Nro_Boleta = ?";
    for (std::size_t i = 0; i < sellos.rows.size(); ++i) {
        const std::int32_t boleta = sellos.Get(i, "Nro_Boleta").AsLong();
        // The count goes up first because it also numbers the row: after 3 copies, the first slip
        // becomes row 4.
        ++b.cantidad;
        b.total += Monto(sellos.Get(i, "Imp_Total_a_Pagar"));
        cn.Execute(insertar, {Value(basic::Date(0)), Value(b.cantidad), Value(boleta)});
        b.boletas.push_back(boleta);
    }
}

// ---- Preview ----

// An amount as the preview's text columns keep it; an empty one stays empty.
Value Texto(const Value& v) {
    return v.IsNull() ? Value() : Value(v.AsCurrency().ToString());
}

// "$ #####00.00", what the preview shows as the stamp's amount.
std::string Importe(const Value& v) {
    // The two zeros before the point keep at least two digits there: 5 shows as "$ 05.00". Null
    // gives an empty text here, not a null value as in `Texto`.
    return v.IsNull() ? std::string() : basic::Format(v.AsCurrency(), "$ #####00.00");
}

// One preview row, placed by `orden` and `sub` together: the third slip gives 3/1, and also 3/2
// when it takes two rows.
struct Fila_Vista {
    std::int32_t orden = 0;
    int sub = 1;
    Value otorgamiento, acto, recibo, dominio, modanio, marcaModelo, pactado, tasacion, fechaPago,
        importe, interes, total;
};

void Insertar_Vista(data::Connection& cn, const Fila_Vista& f) {
    // Values are bound by position, so a new column needs its marker and its value at the same
    // place in their lists.
    cn.Execute("INSERT INTO Vista_previa_DDJJ_Sellos (NRO_DE_ORDEN, Sub_NRO, FECHA_DE_OTORG_DEL, "
               "TIPO_DE_ACTO, NRO_DE_RECIBO, DOMINIO, MOD_ANIO, MARCA_Y_MODELO, "
               "PRECIO_PACTADO_08, TASACION_DGR, FECHA_PAGO, IMPORTE, INTERES, TOTAL) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {Value(f.orden), Value(f.sub), f.otorgamiento, f.acto, f.recibo, f.dominio,
                f.modanio, f.marcaModelo, f.pactado, f.tasacion, f.fechaPago, f.importe, f.interes,
                f.total});
}

// The preview rows of the provisional rows, in the order they were added: a slip with a stamp
// paid on account ("P") or a difference on a declared stamp ("D") in two rows, any other in one.
void Llenar_Vista_Previa(core::Program& p, data::Connection& cn) {
    cn.Execute("DELETE FROM Vista_previa_DDJJ_Sellos");
    const data::QueryResult filas =
        cn.Query("SELECT * FROM RNA_DDJJ_Sellos_Det WHERE Nro_Semana = -1 ORDER BY rowid");
    // Descriptions are kept by act number, so many slips of the same act look the text up once. A
    // null act number is taken as 0.
    std::map<std::int32_t, std::string> descripciones;
    const auto acto = [&](const Value& nro) {
        const std::int32_t n = nro.IsNull() ? 0 : nro.AsLong();
        auto it = descripciones.find(n);
        if (it == descripciones.end()) {
            it = descripciones.emplace(n, core::Descripcion_Tipo_Sello(p, n)).first;
        }
        return Value(std::to_string(n) + " - " + it->second);
    };
    for (std::size_t i = 0; i < filas.rows.size(); ++i) {
        const auto campo = [&](std::string_view nombre) { return filas.Get(i, nombre); };
        const std::string tipo =
            campo("Con_sello_a_Cuenta").IsNull() ? "" : campo("Con_sello_a_Cuenta").AsText();
        Fila_Vista sello;
        sello.orden = static_cast<std::int32_t>(i + 1);
        sello.otorgamiento = campo("Fecha_otorgamiento");
        sello.acto = acto(campo("Nro_sello"));
        sello.recibo = campo("Nro_Recibo");
        sello.dominio = campo("Dominio");
        sello.modanio = campo("modanio");
        sello.marcaModelo = campo("Des_mar_mod");
        sello.pactado = Texto(campo("Pactado"));
        sello.tasacion = Texto(campo("Tasacion"));
        sello.fechaPago = campo("Fecha_Pago");
        sello.importe = Value(Importe(campo("Imp_sello_Calculado")));
        sello.interes = Texto(campo("interes"));
        sello.total = Texto(campo("Imp_Total_a_Pagar"));
        if (tipo == "P" || tipo == "D") {
            // The first row is the stamp already paid, the second the slip's own act.
            Fila_Vista pagado;
            pagado.orden = sello.orden;
            pagado.otorgamiento = campo("Fecha_otorg_sello_a_cuenta");
            if (tipo == "P") {
                pagado.acto = Value("Pagado Fuera");
                pagado.recibo = Value("");
            } else {
                const std::string orden = campo("Nro_orden_diferencia").IsNull()
                                              ? std::string()
                                              : campo("Nro_orden_diferencia").AsText();
                pagado.acto = Value("Dif. Ord. Nº " + orden);
                pagado.recibo = Value("Dif. Nº: " + orden);
            }
            pagado.dominio = sello.dominio;
            pagado.modanio = sello.modanio;
            pagado.marcaModelo = sello.marcaModelo;
            // With a null amount the column still shows the letter alone, since `Importe` returns
            // an empty text. This row's total repeats its interest only; the slip's full total
            // stays on the second row.
            pagado.importe = Value("A" + Importe(campo("Importe_sello_a_cuenta")));
            pagado.interes = Texto(campo("Interes_sello_a_Cuenta"));
            pagado.total = pagado.interes;
            Insertar_Vista(cn, pagado);
            // The plate, year and model are emptied only now, after the first row has taken its
            // copies of them.
            sello.sub = 2;
            sello.dominio = Value();
            sello.modanio = Value();
            sello.marcaModelo = Value();
        }
        Insertar_Vista(cn, sello);
    }
}

// ---- Closing ----

long Filas_Contador_Boletas(core::Program& p) {
    // Counts the rows that hold the deposit-slip counter; the closing refuses when there is more
    // than one.
    const data::QueryResult r =
        Conexion(p).Query("SELECT COUNT(*) AS n FROM Parametros WHERE CodParametro = ?",
                          {Value(static_cast<int>(core::codigo_parametro::kBoletaDepositoSellos))});
    return static_cast<long>(r.Get(0, "n").AsLong());
}

} // namespace

Agente_Sellos Datos_Agente_Sellos(core::Program& p) {
    // The recordset is shared through the data environment, so it is run only when it is not
    // already open. Without a current record the three values come back empty, and a closing then
    // stores an empty agent number.
    data::Recordset& registro = p.DataEnvironment1().rs("C_Registro");
    if (!registro.IsOpen()) {
        core::Reejecutar(p, "C_Registro");
    }
    if (registro.Bof() || registro.Eof()) {
        return {};
    }
    return {registro["NroAgSellos"].Get(), registro["CodDoc"].Get(), registro["NroDoc"].Get()};
}

std::vector<std::string> Claves_Semana(const declarations::Semana& semana) {
    // Week 53 running from December 2004 into January 2005 gives "53-2004" and "53-2005". Within
    // one year the same text comes twice, so callers can rely on two entries.
    const std::string numero = std::to_string(semana.numero) + "-";
    return {numero + std::to_string(basic::Year(semana.desde)),
            numero + std::to_string(basic::Year(semana.hasta))};
}

std::optional<std::int16_t> Ultima_Rectificativa(core::Program& p,
                                                 const declarations::Semana& semana) {
    const data::QueryResult r =
        Conexion(p).Query("SELECT MAX(Rectificativa) AS r FROM RNA_DDJJ_Sellos_Cab "
                          "WHERE Nro_Semana = ? AND Fecha_Desde = ?",
                          {Value(semana.numero), Value(semana.desde)});
    // MAX over no rows still returns one row, holding null. That tells a week without declarations
    // from one whose latest is number 0, its first declaration.
    const Value& ultima = r.Get(0, "r");
    if (ultima.IsNull()) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(ultima.AsLong());
}

std::optional<Borrador_Sellos> Preparar_DDJJ_Sellos(core::Program& p,
                                                    const declarations::Semana& semana,
                                                    std::optional<std::int16_t> base) {
    Borrador_Sellos b;
    b.vencimiento = core::Proximo_Dia_Habil(p, semana.hasta);
    const data::QueryResult sellos = Sellos_Pagados(p, semana);
    const std::int64_t copias = base ? Filas_Declaradas(p, semana) : 0;
    // The limits are tested before anything is written and with no transaction open here, so the
    // message can be shown. Base 254 still passes and gives rectification 255, while base 255 is
    // refused; 32,767 rows pass and 32,768 do not.
    if ((base && *base + 1 > kMaximoRectificativaSellos) ||
        copias + static_cast<std::int64_t>(sellos.rows.size()) > kMaximoSellosDDJJ) {
        p.Host().MsgBox(kDDJJExcedida, forms::MsgBoxStyle::Critical, "Error");
        return std::nullopt;
    }
    // The order matters. Rows left by an interrupted run go first, or they would be declared with
    // this week; the copies come before the slips, whose numbers continue theirs; the preview is
    // last because it reads the finished rows.
    engine::En_Transaccion(p, [&] {
        data::Connection& cn = Conexion(p);
        cn.Execute("DELETE FROM RNA_DDJJ_Sellos_Det WHERE Nro_Semana = -1");
        if (base) {
            Copiar_Declarados(cn, semana, b);
        }
        Agregar_Sellos(cn, sellos, b);
        Llenar_Vista_Previa(p, cn);
    });
    return b;
}

bool Cerrar_DDJJ_Sellos(core::Program& p, const declarations::Semana& semana,
                        const Borrador_Sellos& b, std::optional<std::int16_t> base,
                        basic::Date fechaReferencia) {
    // This test comes before the closing's transaction, so the counter can show its message with
    // none open here. The provisional rows are dropped first and do not wait for the clerk's
    // reply.
    if (Filas_Contador_Boletas(p) > 1) {
        Descartar_DDJJ_Sellos(p);
        // Refused with the counter's own message; nothing is stored.
        (void)core::Prox_Nro_Boleta(p, core::codigo_parametro::kBoletaDepositoSellos, false);
        return false;
    }
    // A rectification declares what the week collects beyond what its earlier declarations
    // declared: the sum of their carried amounts and the latest one's own amount.
    Currency importe = b.total;
    Currency otros(0);
    if (base) {
        data::Recordset& rs =
            core::Reejecutar(p, "C_Monto_hasta_Rect_Sellos",
                             {Value(semana.numero), Value(semana.desde), Value(*base)});
        Currency s(0);
        // `s` adds what each header carried, while `otros` is overwritten and ends as the last
        // header's own amount. With headers (carried 0, own 100) and (carried 100, own 50) and a
        // new total of 180, `s` is 100 and `otros` 50: this declaration's amount is 30, and 50 is
        // stored as carried. The rows must arrive in rectification order for this to hold.
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            s += Monto(rs["Otros_Pagos"].Get());
            otros = Monto(rs["Importe_Recaudado"].Get());
        }
        rs.Close();
        importe = b.total - (s + otros);
    }
    // A reference date equal to the due date bears no interest; it starts the day after. The base
    // is what this declaration adds, not the week's whole total.
    const Currency intereses =
        fechaReferencia > b.vencimiento
            ? engine::Calcular_Intereses(p, b.vencimiento, fechaReferencia, importe)
            : Currency(0);
    // The moment of the clerk's action, stamped with its rows in one commit.
    core::Accion accion(p);
    const basic::Date hora = accion.Hora();
    const Value agente = Datos_Agente_Sellos(p).nroAgSellos;
    const std::int16_t rectificativa = base ? static_cast<std::int16_t>(*base + 1) : 0;
    try {
        accion.Grabar([&] {
            // The number is taken inside the transaction, so a later failure undoes the counter's
            // step too. Having no number must throw, because a plain return would go on to the
            // commit.
            const std::optional<std::int32_t> boleta =
                core::Prox_Nro_Boleta(p, core::codigo_parametro::kBoletaDepositoSellos, false);
            if (!boleta) {
                throw std::runtime_error("No se pudo numerar la boleta de depósito.");
            }
            data::Connection& cn = Conexion(p);
            // One UPDATE gives the copied and the new rows their final keys, after which no row is
            // left under -1.
            cn.Execute(
                "UPDATE RNA_DDJJ_Sellos_Det SET Nro_Boleta = ?, Nro_Semana = ?, Fecha_Desde = ?, "
                "Rectificativa = ? WHERE Nro_Semana = -1",
                {Value(*boleta), Value(semana.numero), Value(semana.desde), Value(rectificativa)});
            // `cant_pagos` counts the copied rows too, whereas `Importe_Recaudado` holds only what
            // this declaration adds. The due date goes into both `Fecha_vto` and `Fecha_Pago`, and
            // `fechaReferencia` into `Fecha_Generacion`; only the hour comes from the action.
            cn.Execute("INSERT INTO RNA_DDJJ_Sellos_Cab (Nro_Boleta, Rectificativa, NroAgSellos, "
                       "Nro_Semana, Fecha_Desde, Fecha_Hasta, cant_pagos, Importe_Recaudado, "
                       "Marca_Cerrada, Otros_Pagos, Intereses, Fecha_vto, Fecha_Pago, "
                       "Cant_no_Cobradas, Fecha_Generacion, Hora_Generacion) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {Value(*boleta), Value(rectificativa), agente, Value(semana.numero),
                        Value(semana.desde), Value(semana.hasta), Value(b.cantidad), Value(importe),
                        Value(false), Value(otros), Value(intereses), Value(b.vencimiento),
                        Value(b.vencimiento), Value(0), Value(fechaReferencia), Value(hora)});
            // Only the gathered numbers are deleted, so a slip of this week paid after the
            // gathering stays in place for a rectification to take.
            for (const std::int32_t boletaSello : b.boletas) {
                cn.Execute("DELETE FROM RNAPagos_Sellos WHERE Nro_Boleta = ?",
                           {Value(boletaSello)});
            }
            // The renumbered rows share the week and first day with the old ones, so the test on
            // `Rectificativa` is what spares them: with base 1, rows 1 go and rows 2 stay.
            if (base) {
                cn.Execute("DELETE FROM RNA_DDJJ_Sellos_Det WHERE Nro_Semana = ? AND "
                           "Fecha_Desde = ? AND Rectificativa = ?",
                           {Value(semana.numero), Value(semana.desde), Value(*base)});
            }
        });
    } catch (...) {
        // The gathering was committed earlier, so the rollback brings its rows back under -1. They
        // are deleted here before the error goes on.
        Descartar_DDJJ_Sellos(p);
        throw;
    }
    return true;
}

void Descartar_DDJJ_Sellos(core::Program& p) {
    Conexion(p).Execute("Delete from RNA_DDJJ_Sellos_Det where Nro_Semana = -1");
}

Boleta_A1322 Boleta_Deposito_Sellos(const declarations::Semana& semana, std::int32_t agente,
                                    std::int32_t nroBoleta, std::int16_t rectificativa,
                                    Currency importe, Currency intereses) {
    Boleta_A1322 b;
    // The total is worked out first because the words spell it; the barcode takes the amount and
    // the interest separately.
    b.total = declarations::Total_Boleta(importe, intereses);
    b.codigo = declarations::Codigo_Barras_Boleta(semana.numero, semana.desde, agente, nroBoleta,
                                                  rectificativa, importe, intereses);
    b.letras = declarations::Importe_en_Letras(b.total);
    return b;
}

bool Generar_DDJJ_Sellos(core::Program& p, const declarations::Semana& semana, bool rectificativa,
                         basic::Date fechaReferencia) {
    // A rectification asked for a week without declarations finds no base and so goes on as the
    // first declaration, number 0.
    const std::optional<std::int16_t> base =
        rectificativa ? Ultima_Rectificativa(p, semana) : std::nullopt;
    std::optional<Borrador_Sellos> borrador;
    {
        // This block ends the wait cursor before the preview opens for the clerk; a second one
        // covers the closing.
        core::Cursor_de_Espera espera(p);
        borrador = Preparar_DDJJ_Sellos(p, semana, base);
    }
    if (!borrador) {
        return false;
    }
    const bool aceptada =
        Mostrar_Vista_Previa_Rendicion(p, kVistaPreviaSellos, borrador->total, borrador->cantidad);
    // Up to here the slips and the earlier declaration are unchanged, so deleting the -1 rows is
    // enough to undo the gathering. The preview rows stay until the next gathering clears them.
    if (!aceptada) {
        Descartar_DDJJ_Sellos(p);
        return false;
    }
    core::Cursor_de_Espera espera(p);
    Cerrar_DDJJ_Sellos(p, semana, *borrador, base, fechaReferencia);
    return true;
}

} // namespace stamps
