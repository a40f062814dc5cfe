/*
 * Gathers a week's vehicle declaration as a draft and then closes it as a numbered one. The
 * gathering functions copy payments, certificates, plans and answers into RNA_DDJJ_Detalle under
 * week -1, keep the counts in a Recopilacion and fill the preview table; a rectification also
 * carries over the rows of the declaration it is based on. Closing gives those draft rows their
 * final week, slip and rectification numbers, writes the header and deletes the source rows in one
 * transaction. The draft rows are the state shared between the two steps, so the Recopilacion
 * handed to the closing must come from the gathering that wrote them.
 */
#include "declarations/DDJJ_Vehiculos.h"

#include "core/Accion.h"
#include "core/Calendario.h"
#include "core/Parametros.h"
#include "core/Reloj.h"
#include "declarations/Lineas_DDJJ.h"
#include "engine/Intereses.h"
#include "engine/Transaccion.h"
#include "platform/basic/Conversion.h"
#include "platform/basic/Text.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <set>
#include <stdexcept>
#include <vector>

namespace declarations {

namespace {

using data::Value;

// A detail row of `RNA_DDJJ_Detalle` as it is written; a new provisional row by default.
struct Fila_Detalle {
    // Week -1 marks a draft row: the preview, the closing and the discarding find their rows by
    // this value alone.
    Value nroSemana{-1};
    Value fechaDesde{basic::Date(0)};
    Value rectificativa{0};
    Value nroDetalle;
    Value nroBoleta{-1};
    Value dominio;
    Value anio;
    Value cuota;
    Value importe;
    Value fechaPago;
    Value fechaVto;
    Value tipo;
    Value comprobante;
    // Uncollected unless set, so certificates, plans and answers are stored as unpaid without
    // saying so.
    Value cobrado{false};
    Value interesPlan;
    Value interesFuera;
    Value negativa{false};
};

// The values are bound by position, so the 17 of them must stay in the order of the column list.
void Insertar(data::Connection& cn, const Fila_Detalle& f) {
    cn.Execute("INSERT INTO RNA_DDJJ_Detalle (Nro_Semana, Fecha_Desde, Rectificativa, Nro_Detalle, "
               "Nro_Boleta, Dominio, anio, Cuota, Importe, FechaPago, FechaVto, Tipo_Deuda, "
               "NroComprobante, Cobrado, Interes_Plan_Cuotas, Interes_fuera_termino, "
               "Negativa_Pago) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {f.nroSemana, f.fechaDesde, f.rectificativa, f.nroDetalle, f.nroBoleta, f.dominio,
                f.anio, f.cuota, f.importe, f.fechaPago, f.fechaVto, f.tipo, f.comprobante,
                f.cobrado, f.interesPlan, f.interesFuera, f.negativa});
}

// Every field of a declared row, as stored.
Fila_Detalle Leer_Fila(data::Recordset& rs) {
    Fila_Detalle f;
    f.nroSemana = rs["Nro_Semana"].Get();
    f.fechaDesde = rs["Fecha_Desde"].Get();
    f.rectificativa = rs["Rectificativa"].Get();
    f.nroDetalle = rs["Nro_Detalle"].Get();
    f.nroBoleta = rs["Nro_Boleta"].Get();
    f.dominio = rs["Dominio"].Get();
    f.anio = rs["anio"].Get();
    f.cuota = rs["Cuota"].Get();
    f.importe = rs["Importe"].Get();
    f.fechaPago = rs["FechaPago"].Get();
    f.fechaVto = rs["FechaVto"].Get();
    f.tipo = rs["Tipo_Deuda"].Get();
    f.comprobante = rs["NroComprobante"].Get();
    // The two flags are rebuilt as plain booleans; the other fields keep the value just as it was
    // read.
    f.cobrado = Value(rs["Cobrado"].AsBool());
    f.interesPlan = rs["Interes_Plan_Cuotas"].Get();
    f.interesFuera = rs["Interes_fuera_termino"].Get();
    f.negativa = Value(rs["Negativa_Pago"].AsBool());
    return f;
}

// An amount left empty counts as 0.
basic::Currency Monto(const Value& v) {
    return v.IsNull() ? basic::Currency(0) : v.AsCurrency();
}

// A payment's amount at the cent, as it was collected (a half cent to the even one); empty stays
// empty.
Value Redondeado(const Value& v) {
    // 10.125 gives 10.12 and 10.135 gives 10.14.
    return v.IsNull() ? Value() : Value(basic::RoundToCent(v.AsCurrency()));
}

// A voucher as the declaration keeps it: the first 14 characters of its text.
Value Comprobante_Corto(const Value& v) {
    return v.IsNull() ? Value() : Value(v.AsText().substr(0, 14));
}

// Runs the stored command again before filtering, so the rows reflect what the database holds now
// and not an earlier reading.
data::Recordset& Filtrar(core::Program& p, std::string_view comando, std::string_view filtro,
                         std::vector<Value> valores, const std::vector<Value>& parametros = {}) {
    data::Recordset& rs = core::Reejecutar(p, comando, parametros);
    rs.SetFilter(filtro, std::move(valores));
    return rs;
}

// The week's sources, in the order they are declared.
struct Fuentes {
    // A reference, so the week must outlive this object; both gathering functions build it from
    // their own parameter and use it only during the call.
    const Semana& semana;
    bool certificadosSinDeuda; // answers "C" stating that no debt exists are declared too

    // Bounds for a half-open range: each source filter takes dates from the first value on and
    // strictly before the second. The closing deletes the sources with the same two bounds, so a
    // change here must be made there too.
    std::vector<Value> Semana_Valores() const {
        return {Value(semana.desde), Value(semana.Dia_Siguiente())};
    }

    data::Recordset& Pagos(core::Program& p) const {
        return Filtrar(p, "C_Pagos", "FechaPago >= ? and FechaPago < ?", Semana_Valores());
    }
    data::Recordset& Certificados(core::Program& p) const {
        return Filtrar(p, "C_Certificados", "Fecha_Vto >= ? and Fecha_Vto < ?", Semana_Valores());
    }
    data::Recordset& Planes(core::Program& p) const {
        return Filtrar(p, "C_Can_planes", "Fecha_Vto >= ? and Fecha_Vto < ?", Semana_Valores());
    }
    // In the narrower filter the null test is needed because a null flag does not satisfy "=
    // false"; without it, answers that never had the flag set would be left out.
    data::Recordset& Respuestas_C(core::Program& p) const {
        return Filtrar(p, "C_Remitos_Respondidos",
                       certificadosSinDeuda
                           ? "Tipo_Respuesta = 'C' and FechaVto >= ? and FechaVto < ?"
                           : "Tipo_Respuesta = 'C' and FechaVto >= ? and FechaVto < ? and "
                             "(Inexistencia_Deuda = false or Inexistencia_Deuda is null)",
                       Semana_Valores());
    }
    data::Recordset& Respuestas_P(core::Program& p) const {
        return Filtrar(p, "C_Remitos_Respondidos",
                       "Tipo_Respuesta = 'P' and FechaVto >= ? and FechaVto < ?", Semana_Valores());
    }

    // Counted by the database: the rows are read once, when they are declared.
    long Cantidad(core::Program& p) const {
        return Pagos(p).CountInDatabase() + Certificados(p).CountInDatabase() +
               Planes(p).CountInDatabase() + Respuestas_C(p).CountInDatabase() +
               Respuestas_P(p).CountInDatabase();
    }
};

// Instalments and fines share one counter, and a type other than these four is counted nowhere.
void Contar_Tipo(Recopilacion& r, const std::string& tipo) {
    if (tipo == "D" || tipo == "M") {
        ++r.cuotas_multas;
    } else if (tipo == "C") {
        ++r.certif;
    } else if (tipo == "P") {
        ++r.can_planes;
    }
}

// A new provisional row numbered after the rows written so far.
Fila_Detalle Nueva_Fila(Recopilacion& r) {
    Fila_Detalle f;
    // The counter is raised before use, so the first row is number 1 and the counter is also the
    // number of rows so far. In a rectification the sources continue after the carried rows.
    f.nroDetalle = Value(++r.detalles);
    return f;
}

// Declares the payments of the week, collected or refused. A refused one still gets its row and
// its type count, but adds to no_cobradas instead of to the amount and the count of payments.
void Agregar_Pagos(core::Program& p, data::Connection& cn, const Fuentes& fuentes,
                   Recopilacion& r) {
    data::Recordset& rs = fuentes.Pagos(p);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        Fila_Detalle f = Nueva_Fila(r);
        const bool negativa = rs["Negativa_Pago"].AsBool();
        const std::string tipo = rs["TipoPago"].AsText();
        f.dominio = rs["Dominio"].Get();
        f.anio = rs["anio"].Get();
        f.cuota = rs["Cuota"].Get();
        // Rounded before both the insert and the sum, so the declared amount equals the sum of the
        // stored rows. Adding the raw values could differ: two payments of 0.005 are stored as
        // 0.00 each but would add up to 0.01.
        f.importe = Redondeado(rs["Impuesto"].Get());
        f.interesPlan = Redondeado(rs["Interes_Plan_Cuotas"].Get());
        f.interesFuera = Redondeado(rs["Interes_fuera_termino"].Get());
        f.fechaPago = rs["FechaPago"].Get();
        f.fechaVto = rs["FechaVto"].Get();
        f.tipo = Value(tipo);
        // A certificate's voucher is kept whole and a plan's is cut to its first 14 characters;
        // for other types the field stays empty.
        if (tipo == "C") {
            f.comprobante =
                rs["NroComprobante"].IsNull() ? Value() : Value(rs["NroComprobante"].AsText());
        } else if (tipo == "P") {
            f.comprobante = Comprobante_Corto(rs["NroComprobante"].Get());
        }
        f.cobrado = Value(!negativa);
        f.negativa = Value(negativa);
        if (negativa) {
            ++r.no_cobradas;
        } else {
            r.importe += Monto(f.importe) + Monto(f.interesPlan) + Monto(f.interesFuera);
        }
        Insertar(cn, f);
        Contar_Tipo(r, tipo);
        if (!negativa) {
            ++r.cant_pagos;
        }
    }
}

// Certificates awaiting payment are declared for information: they raise the certificate and
// unpaid counts but add nothing to the collected amount. The payment date field takes the date of
// issue.
void Agregar_Certificados(core::Program& p, data::Connection& cn, const Fuentes& fuentes,
                          Recopilacion& r) {
    data::Recordset& rs = fuentes.Certificados(p);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        Fila_Detalle f = Nueva_Fila(r);
        f.dominio = rs["Dominio"].Get();
        f.importe = rs["Impuesto"].Get();
        f.interesFuera = rs["interes"].Get();
        f.fechaPago = rs["Fecha_Emision"].Get();
        f.fechaVto = rs["Fecha_vto"].Get();
        f.tipo = Value("C");
        f.comprobante =
            rs["Nro_Certificado"].IsNull() ? Value() : Value(rs["Nro_Certificado"].AsText());
        Insertar(cn, f);
        ++r.certif;
        ++r.no_cobradas;
    }
}

void Agregar_Planes(core::Program& p, data::Connection& cn, const Fuentes& fuentes,
                    Recopilacion& r) {
    data::Recordset& rs = fuentes.Planes(p);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        Fila_Detalle f = Nueva_Fila(r);
        f.dominio = rs["Dominio"].Get();
        f.anio = rs["Resolanio"].Get();
        f.cuota = rs["Cuota"].Get();
        f.importe = rs["Importe"].Get();
        f.interesPlan = rs["Interes_Financiacion"].Get();
        f.interesFuera = rs["Interes_fuera_termino"].Get();
        f.fechaPago = rs["Fecha_Pago"].Get();
        f.fechaVto = rs["Fecha_vto"].Get();
        f.tipo = Value("P");
        // The plan's voucher is the year followed directly by the number: 2023 and 45 give
        // "202345".
        f.comprobante = Value(rs["Resolanio"].AsText() + rs["Resolnro"].AsText());
        Insertar(cn, f);
        ++r.can_planes;
        ++r.no_cobradas;
    }
}

// Serves both kinds of answer; the type decides whether the plan interest is read and whether the
// voucher is shortened. The payment date stays empty, and the rows count as unpaid.
void Agregar_Respuestas(data::Recordset& rs, data::Connection& cn, const char* tipo,
                        Recopilacion& r) {
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        Fila_Detalle f = Nueva_Fila(r);
        f.dominio = rs["Dominio"].Get();
        f.importe = rs["Impuesto"].Get();
        // Compared as text, since comparing the two pointers would not compare the letters.
        if (std::string_view(tipo) == "P") {
            f.interesPlan = rs["Interes_Plan_Cuotas"].Get();
            f.comprobante = Comprobante_Corto(rs["NroComprobante"].Get());
        } else {
            f.comprobante = rs["NroComprobante"].Get();
        }
        f.interesFuera = rs["Interes_fuera_termino"].Get();
        f.fechaVto = rs["FechaVto"].Get();
        f.tipo = Value(tipo);
        Insertar(cn, f);
        ++r.certif; // answers "P" count with the certificates
        ++r.no_cobradas;
    }
}

// The order of these calls fixes the row numbers. Both kinds of answer come from the same command,
// so the "C" rows are read to the end before the "P" query runs.
void Agregar_Fuentes(core::Program& p, data::Connection& cn, const Fuentes& fuentes,
                     Recopilacion& r) {
    Agregar_Pagos(p, cn, fuentes, r);
    Agregar_Certificados(p, cn, fuentes, r);
    Agregar_Planes(p, cn, fuentes, r);
    Agregar_Respuestas(fuentes.Respuestas_C(p), cn, "C", r);
    Agregar_Respuestas(fuentes.Respuestas_P(p), cn, "P", r);
}

// A preview line made from its row: the plate, the voucher, the instalment and what it brings.
void Linea_Vista_Previa(const Renglon_Detalle& r, bool negativa, Linea& l) {
    if (r.tipo == "D" || r.tipo == "M") {
        l.cuotaAnio = Texto_Cuota_Anio(r.cuota, r.anio);
    } else if (r.tipo == "P") {
        l.nroCert = Nro_Cert_Plan(r.comprobante);
        // A plan row without an instalment leaves cuotaAnio unset, which is stored as null and not
        // as a 0.
        if (!r.sinCuota) {
            l.cuotaAnio = std::to_string(r.cuota);
        }
    } else if (r.tipo == "C") {
        l.nroCert = r.comprobante;
    }
    // Leaves before the amount is set, so a refused payment has a null Monto in the preview, while
    // an unpaid row has 0 and the kNoCobrado text.
    if (negativa) {
        l.recaudacion = kNegativa;
        return;
    }
    l.monto = r.cobrado ? r.Suma() : basic::Currency(0);
    l.recaudacion = r.cobrado ? Texto_Importe(*l.monto) : kNoCobrado;
}

Value Opcional(const std::optional<std::string>& texto) {
    return texto ? Value(*texto) : Value();
}

// The preview table from the provisional rows: the collected pass, then the refused payments.
void Llenar_Vista_Previa(core::Program& p, data::Connection& cn) {
    cn.Execute("DELETE FROM Vista_previa_DDJJ");
    // One object receives both passes, so all the lines are made in a single sequence, with the
    // refused payments added last.
    Lineas_DDJJ lineas(Linea_Vista_Previa);
    for (const bool negativa : {false, true}) {
        data::Recordset& rs = Filtrar(
            p, "C_DDJJ_Detalle",
            negativa ? "Nro_Semana = -1 and Negativa_pago = true"
                     : "Nro_Semana = -1 and (Negativa_pago <> true or Negativa_pago is null)",
            {});
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            lineas.Agregar(Leer_Renglon(rs), negativa);
        }
        rs.Close();
    }
    // The lines are written only after both readings have ended and their recordset is closed.
    for (const Linea& l : lineas.Lineas()) {
        cn.Execute("INSERT INTO Vista_previa_DDJJ (Nro, Negativa_Pago, Dominio, Nro_Cert, "
                   "Cuota_Anio, Monto, Recaudacion) VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {Value(l.nro), Value(l.negativa), Value(l.dominio), Opcional(l.nroCert),
                    Opcional(l.cuotaAnio), l.monto ? Value(*l.monto) : Value(),
                    Value(l.recaudacion)});
    }
}

// The plates corrected, under either name, on the date at or after the time or on a later date.
std::set<std::string> Dominios_Modificados(core::Program& p, basic::Date fecha, basic::Date hora) {
    data::Recordset& rs = core::Reejecutar(p, "C_Modif_Dominio_Desde",
                                           {Value(fecha.DatePart()), Value(hora.TimePart())});
    std::set<std::string> dominios;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        // Plates are stored trimmed and in upper case, so whoever looks one up in this set must
        // treat it the same way, as the two callers do. " abc123 " and "ABC123" are then one
        // plate.
        dominios.insert(basic::UCase(basic::Trim(rs["Dominio_Antes"].AsText())));
        dominios.insert(basic::UCase(basic::Trim(rs["Dominio_Despues"].AsText())));
    }
    rs.Close();
    return dominios;
}

// The collected rows of the basis, carried as they were declared.
void Arrastrar_Cobrados(core::Program& p, data::Connection& cn, const Semana& semana,
                        std::int16_t base, const std::set<std::string>& modificados,
                        Recopilacion& r) {
    data::Recordset& rs = core::Reejecutar(
        p, "C_DDJJ_Detalle_Viejo", {Value(semana.numero), Value(semana.desde), Value(base)});
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const Fila_Detalle basica = Leer_Fila(rs);
        if (basica.cobrado.AsBool()) {
            Fila_Detalle f = basica;
            // The copy gets the draft keys back in place of those of its old declaration, and a
            // new number, so the closing picks it up with the rest.
            f.nroSemana = Value(-1);
            f.fechaDesde = Value(basic::Date(0));
            f.rectificativa = Value(0);
            f.nroBoleta = Value(-1);
            f.nroDetalle = Value(++r.detalles);
            Contar_Tipo(r, basica.tipo.AsText());
            Insertar(cn, f);
            if (!basica.negativa.AsBool()) {
                r.importe +=
                    Monto(basica.importe) + Monto(basica.interesFuera) + Monto(basica.interesPlan);
                ++r.cant_pagos;
            } else {
                ++r.no_cobradas;
            }
        }
        // Outside the collected test on purpose of the result: an unpaid row with a corrected
        // plate sets the flag too. Once set, it is not looked up again.
        if (!r.modifDominio) {
            r.modifDominio =
                modificados.count(basic::UCase(basic::Trim(basica.dominio.AsText()))) > 0;
        }
    }
    rs.Close();
    // The number of the last carried row: with 40 carried, this is 40 and the first new row is 41.
    // The closing stores it in the header when a plate was corrected.
    r.arrastrados = r.detalles;
}

// The unpaid rows of the basis: replaced by the one payment of their voucher received since, or
// carried unpaid; two payments of one voucher drop the row.
void Arrastrar_No_Cobrados(core::Program& p, data::Connection& cn, const Semana& semana,
                           std::int16_t base, Recopilacion& r) {
    data::Recordset& rs = core::Reejecutar(
        p, "C_DDJJ_detalle_No_Cobrados", {Value(semana.numero), Value(semana.desde), Value(base)});
    // The rows are copied to memory and the recordset closed first, because the loop below runs
    // other queries and inserts into the table they came from.
    std::vector<Fila_Detalle> basicas;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        basicas.push_back(Leer_Fila(rs));
    }
    rs.Close();
    for (const Fila_Detalle& basica : basicas) {
        const std::string tipo = basica.tipo.AsText();
        // Only plans and certificates are matched by their voucher; a row of another type searches
        // for "0".
        const std::string comprobante =
            (tipo == "P" || tipo == "C") ? basica.comprobante.AsText() : std::string("0");
        data::Recordset& pago =
            core::Reejecutar(p, "C_DDJJ_Buscar_Borrador_Cobrados", {Value(comprobante)});
        const long pagos = pago.RecordCount();
        if (pagos == 1) {
            // The payment's row takes over the debt's data as it was declared. What is not
            // assigned here, such as the payment date, the collected mark and the row number,
            // remains the payment's own.
            pago["Nro_Boleta"] = basica.nroBoleta;
            pago["Fecha_Desde"] = basica.fechaDesde;
            pago["Rectificativa"] = basica.rectificativa;
            pago["Dominio"] = basica.dominio;
            pago["anio"] = basica.anio;
            pago["Cuota"] = basica.cuota;
            pago["Importe"] = basica.importe;
            pago["Interes_Plan_Cuotas"] = basica.interesPlan;
            pago["Interes_fuera_termino"] = basica.interesFuera;
            pago["FechaVto"] = basica.fechaVto;
            pago["Tipo_Deuda"] = basica.tipo;
            pago["NroComprobante"] = basica.comprobante;
            pago.Update();
        } else if (pagos > 1) {
            // No row is written for this debt; the count in pagosDobles is the only trace of it.
            ++r.pagosDobles;
        } else {
            // Slip number, first day and rectification keep their old values here, which does no
            // harm to the draft: the row is found by week -1, and the closing overwrites all
            // three.
            Fila_Detalle f = basica;
            f.nroSemana = Value(-1);
            f.nroDetalle = Value(++r.detalles);
            Contar_Tipo(r, tipo);
            ++r.no_cobradas;
            Insertar(cn, f);
        }
        pago.Close();
    }
}

void Avisar(core::Program& p, const char* texto) {
    p.Host().MsgBox(texto, forms::MsgBoxStyle::Critical, "Error");
}

// Runs the writes of a gathering in one transaction; the recordsets it used are closed.
template <class Escrituras> void Escribir_Borrador(core::Program& p, Escrituras escrituras) {
    engine::En_Transaccion(p, [&] {
        data::Connection& cn = p.DataEnvironment1().OpenConnection();
        // Rows of an earlier draft would otherwise be shown and closed together with the new ones.
        cn.Execute("DELETE FROM RNA_DDJJ_Detalle WHERE Nro_Semana = -1");
        escrituras(cn);
        Llenar_Vista_Previa(p, cn);
    });
}

long Filas_Contador_Boletas(core::Program& p) {
    data::Recordset& rs =
        Filtrar(p, "C_Parametros", "CodParametro = ?",
                {Value(static_cast<int>(core::codigo_parametro::kBoletaDepositoVehiculos))});
    const long filas = rs.RecordCount();
    rs.Close();
    return filas;
}

} // namespace

// Moves a weekend day back to its Friday: Saturday the 10th and Sunday the 11th both give Friday
// the 9th. Other days are returned unchanged, with no look at holidays.
basic::Date Dia_de_Referencia(basic::Date hoy) {
    switch (basic::Weekday(hoy)) {
    case 7: // Saturday
        return basic::DateAdd(basic::Interval::Day, -1, hoy);
    case 1: // Sunday
        return basic::DateAdd(basic::Interval::Day, -2, hoy);
    default:
        return hoy;
    }
}

std::optional<Recopilacion> Recopilar_Declaracion(core::Program& p, const Semana& semana) {
    Recopilacion r;
    r.vencimiento = core::Proximo_Dia_Habil(p, semana.hasta);
    const Fuentes fuentes{semana, false};
    // Checked before any write, so a refusal leaves the earlier draft and preview as they were.
    if (fuentes.Cantidad(p) > kMaximoRenglones) {
        Avisar(p, kMensajeDemasiadosRenglones);
        return std::nullopt;
    }
    Escribir_Borrador(p, [&](data::Connection& cn) {
        cn.Execute("DELETE FROM RNA_DDJJ_Detalle WHERE Nro_Boleta = -1");
        // Rows of the week without their header (never left by a closing, which stands or falls
        // as a whole, but possibly by older data).
        cn.Execute("DELETE FROM RNA_DDJJ_Detalle WHERE Nro_Semana = ? AND Fecha_Desde = ?",
                   {Value(semana.numero), Value(semana.desde)});
        Agregar_Fuentes(p, cn, fuentes, r);
    });
    // Reached only when the writes have gone through; the function given to the transaction filled
    // r by reference.
    return r;
}

std::optional<Recopilacion> Recopilar_Rectificativa(core::Program& p, const Semana& semana,
                                                    std::int16_t base, basic::Date fechaGeneracion,
                                                    basic::Date horaGeneracion) {
    Recopilacion r;
    r.vencimiento = core::Proximo_Dia_Habil(p, semana.hasta);
    // The sum is made as an int, so it cannot overflow the 16 bits of base.
    if (base + 1 > kMaximoRectificativa) {
        Avisar(p, kMensajeDemasiadasRectificativas);
        return std::nullopt;
    }
    const Fuentes fuentes{semana, true};
    // An upper limit, not the exact number of rows: an unpaid row that finds its payment adds none
    // of its own. With 30 basis rows and 5 new ones, 35 is what is compared.
    const long basicas = core::Reejecutar(p, "C_DDJJ_Detalle_Viejo",
                                          {Value(semana.numero), Value(semana.desde), Value(base)})
                             .RecordCount();
    if (basicas + fuentes.Cantidad(p) > kMaximoRenglones) {
        Avisar(p, kMensajeDemasiadosRenglones);
        return std::nullopt;
    }
    const std::set<std::string> modificados =
        Dominios_Modificados(p, fechaGeneracion, horaGeneracion);
    // The order matters: the collected rows take the first numbers, then the sources are added,
    // and only then can the unpaid rows be matched with the new payments.
    Escribir_Borrador(p, [&](data::Connection& cn) {
        Arrastrar_Cobrados(p, cn, semana, base, modificados, r);
        Agregar_Fuentes(p, cn, fuentes, r);
        Arrastrar_No_Cobrados(p, cn, semana, base, r);
    });
    return r;
}

// Turns the draft into a stored declaration. Returns false when the slip counter has more than one
// row and throws when a write fails; in both cases the draft is discarded, so the week must be
// gathered again before another attempt.
bool Cerrar_Declaracion(core::Program& p, const Semana& semana, const Recopilacion& datos,
                        std::optional<std::int16_t> base, basic::Date fechaReferencia) {
    if (Filas_Contador_Boletas(p) > 1) {
        Descartar_Borrador(p);
        // Refused with the counter's own message; nothing is stored.
        (void)core::Prox_Nro_Boleta(p, core::codigo_parametro::kBoletaDepositoVehiculos, false);
        return false;
    }
    // What the earlier declarations of the week declared: S, their carried amounts, and L, the
    // basis's own amount; the rectification declares what it collects beyond them.
    basic::Currency importe = datos.importe;
    basic::Currency otros(0);
    // Tests that a basis was given, not its value: a basis of 0 is the first declaration of the
    // week and is rectified like any other.
    if (base) {
        data::Recordset& rs = core::Reejecutar(
            p, "C_Monto_hasta_Rect", {Value(semana.numero), Value(semana.desde), Value(*base)});
        basic::Currency s(0);
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            s += Monto(rs["Otros_Pagos"].Get());
            // Overwritten on each turn, so the last row read decides it. With earlier rows of 1000
            // (others 0) and 300 (others 1000), s is 1000 and otros 300; a gathering of 1500 then
            // declares 200.
            otros = Monto(rs["Importe_Recaudado"].Get());
        }
        rs.Close();
        importe = datos.importe - (s + otros);
    }
    const basic::Currency intereses =
        fechaReferencia > datos.vencimiento
            ? engine::Calcular_Intereses(p, datos.vencimiento, fechaReferencia, importe)
            : basic::Currency(0);
    // The moment of the clerk's action, stamped with its rows in one commit.
    core::Accion accion(p);
    const basic::Date hora = accion.Hora();
    const Agente agente = Datos_Agente(p);
    const std::int16_t rectificativa = base ? static_cast<std::int16_t>(*base + 1) : 0;
    try {
        accion.Grabar([&] {
            const std::optional<std::int32_t> boleta =
                core::Prox_Nro_Boleta(p, core::codigo_parametro::kBoletaDepositoVehiculos, false);
            if (!boleta) {
                // Thrown, not returned, so that the whole action is abandoned and no header or row
                // is stored without a slip number.
                throw std::runtime_error("No se pudo numerar la boleta de depósito.");
            }
            data::Connection& cn = p.DataEnvironment1().OpenConnection();
            const std::vector<Value> dias{Value(semana.desde), Value(semana.Dia_Siguiente())};
            // Selects the entire draft by its week, which is why no other rows may be left under
            // -1 when the closing starts.
            cn.Execute(
                "UPDATE RNA_DDJJ_Detalle SET Nro_Boleta = ?, Nro_Semana = ?, "
                "Fecha_Desde = ?, Rectificativa = ? WHERE Nro_Semana = -1",
                {Value(*boleta), Value(semana.numero), Value(semana.desde), Value(rectificativa)});
            data::Recordset& cab = core::Reejecutar(p, "C_DDJJ_Cabecera");
            cab.SetFilter("Nro_Semana = ? and Fecha_Desde = ?",
                          {Value(semana.numero), Value(semana.desde)});
            cab.AddNew();
            cab["Nro_Boleta"] = Value(*boleta);
            cab["Rectificativa"] = Value(rectificativa);
            cab["NroAgVehiculos"] = agente.nroAgVehiculos;
            cab["Nro_Semana"] = Value(semana.numero);
            cab["Fecha_Desde"] = Value(semana.desde);
            cab["Fecha_Hasta"] = Value(semana.hasta);
            cab["cant_pagos"] = Value(datos.cant_pagos);
            cab["Importe_Recaudado"] = Value(importe);
            cab["Cant_Cuotas_multas"] = Value(datos.cuotas_multas);
            cab["cant_Certif"] = Value(datos.certif);
            cab["Cant_Can_planes"] = Value(datos.can_planes);
            cab["Marca_Cerrada"] = Value(false);
            cab["Otros_Pagos"] = Value(otros);
            cab["Intereses"] = Value(intereses);
            cab["Fecha_vto"] = Value(datos.vencimiento);
            cab["Fecha_Pago"] = Value(datos.vencimiento);
            cab["Cant_no_Cobradas"] = Value(datos.no_cobradas);
            cab["Fecha_Generacion"] = Value(fechaReferencia);
            cab["Hora_Generacion"] = Value(hora);
            // A first declaration has no basis to compare with, so both fields are then false and
            // 0, whatever the gathering found.
            cab["Con_modif_dominio"] = Value(base && datos.modifDominio);
            cab["nro_orden_modif"] = Value(base && datos.modifDominio ? datos.arrastrados : 0);
            cab.Update();
            cab.Close();
            // The sources have been copied into the detail, so they are removed with the same
            // commit. Left in place, a later rectification would gather them again on top of the
            // carried rows.
            cn.Execute("DELETE FROM RNAPagos WHERE FechaPago >= ? AND FechaPago < ?", dias);
            cn.Execute("DELETE FROM RNACanPlanes WHERE Fecha_vto >= ? AND Fecha_vto < ?", dias);
            cn.Execute("DELETE FROM RNACertificados WHERE Fecha_vto >= ? AND Fecha_vto < ?", dias);
            cn.Execute("DELETE FROM Remitos_Respondidos WHERE Tipo_Respuesta IN ('C', 'P') "
                       "AND FechaVto >= ? AND FechaVto < ?",
                       dias);
            // The basis's detail is now carried in the new declaration. The rectification number
            // in the condition spares the rows just stored, which have the same week and first day
            // but one number more; the headers are not touched.
            if (base) {
                cn.Execute("DELETE FROM RNA_DDJJ_Detalle WHERE Nro_Semana = ? AND "
                           "Fecha_Desde = ? AND Rectificativa = ?",
                           {Value(semana.numero), Value(semana.desde), Value(*base)});
            }
        });
    } catch (...) {
        // The draft was committed by the gathering, before this action began, so it has to be
        // deleted separately. The error then goes on to the caller.
        Descartar_Borrador(p);
        throw;
    }
    return true;
}

// Removes the draft rows only; the preview table keeps its lines until Vaciar_Vista_Previa or the
// next gathering.
void Descartar_Borrador(core::Program& p) {
    p.DataEnvironment1().OpenConnection().Execute(
        "DELETE FROM RNA_DDJJ_Detalle WHERE Nro_Semana = -1");
}

void Vaciar_Vista_Previa(core::Program& p) {
    p.DataEnvironment1().OpenConnection().Execute("DELETE FROM Vista_previa_DDJJ");
}

bool Dominio_Modificado(core::Program& p, basic::Date fecha, basic::Date hora,
                        const std::string& dominio) {
    // The same set and the same trimming and upper case as for the carried rows, so both give one
    // answer for a plate.
    return Dominios_Modificados(p, fecha, hora).count(basic::UCase(basic::Trim(dominio))) > 0;
}

Agente Datos_Agente(core::Program& p) {
    data::Recordset& registro = p.DataEnvironment1().rs("C_Registro");
    // An open recordset is used where it stands, without running the command again, so the data is
    // that of its current row.
    if (!registro.IsOpen()) {
        core::Reejecutar(p, "C_Registro");
    }
    // With no current row the agent's three values come back empty, and the closing would store an
    // empty agent number.
    if (registro.Bof() || registro.Eof()) {
        return {};
    }
    return {registro["NroAgVehiculos"].Get(), registro["CodDoc"].Get(), registro["NroDoc"].Get()};
}

} // namespace declarations
