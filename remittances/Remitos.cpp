/*
 * Finds, creates and fills the numbered remittances that carry debt requests. Lookups either
 * re-execute a shared command and filter it, or ask the connection directly for a MAX or a single
 * row. The two private Agregar functions do the inserts and open no transaction themselves:
 * Nuevo_Remito and Agregar_Solicitud_Remito_de_Hoy supply it, and both turn a repeated counter
 * into a message and an empty result. A remittance's state is not stored as such but derived from
 * its two diskette dates.
 */
#include "remittances/Remitos.h"

#include "core/Accion.h"
#include "core/Parametros.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "engine/Transaccion.h"
#include "platform/basic/Format.h"
#include "platform/basic/Text.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

namespace remittances {

namespace {

// Null is tested first and becomes an empty optional, which is what Impreso and Respondido test
// for.
std::optional<basic::Date> Fecha(const data::Value& v) {
    if (v.IsNull()) {
        return std::nullopt;
    }
    return v.AsDate();
}

// Reads the row the recordset stands on, so the caller must have ruled out Eof first, as
// Buscar_Remito does.
Cabecera_Remito Leer_Cabecera(data::Recordset& rs) {
    Cabecera_Remito c;
    c.Nro_Remito = rs["Nro_Remito"].AsLong();
    c.Fecha_Emision_Remito = Fecha(rs["Fecha_Emision_Remito"].Get());
    c.Fecha_Emision_Diskette = Fecha(rs["Fecha_Emision_Diskette"].Get());
    c.Fecha_Proceso_Diskette = Fecha(rs["Fecha_Proceso_Diskette"].Get());
    return c;
}

// The reverse of Fecha, for writing: an empty optional becomes a default Value, the same one that
// Agregar_Remito stores in both diskette dates.
data::Value Valor(const std::optional<basic::Date>& d) {
    return d ? data::Value(*d) : data::Value();
}

// Adds a new remittance dated that day inside the caller's transaction: its number and its header
// stand or fall together, so a failure between them skips no number. A repeated counter throws
// core::Contador_Repetido.
Cabecera_Remito Agregar_Remito(core::Program& program, basic::Date dia) {
    Cabecera_Remito c;
    // The time of day is dropped because Remito_del_Dia looks for the date by equality; a header
    // stored with a time would not be found again.
    c.Fecha_Emision_Remito = dia.DatePart();
    // Whether the table is empty must be known before the number is taken, since it decides
    // between starting at 1 and following the counter.
    const bool primero = program.DataEnvironment1()
                             .OpenConnection()
                             .Query("SELECT 1 FROM Cab_Remitos_Solicitudes LIMIT 1")
                             .Empty();
    c.Nro_Remito = core::Nro_Remito_en_Transaccion(program, primero);
    data::Recordset& rs = core::Reejecutar(program, "C_Cab_Remitos_Solicitudes");
    rs.SetFilter("Nro_Remito = ?", {c.Nro_Remito});
    rs.AddNew();
    rs["Nro_Remito"] = c.Nro_Remito;
    rs["Fecha_Emision_Remito"] = Valor(c.Fecha_Emision_Remito);
    // With both diskette dates empty the remittance counts as not printed, so it goes on taking
    // the day's requests.
    rs["Fecha_Emision_Diskette"] = data::Value();
    rs["Fecha_Proceso_Diskette"] = data::Value();
    rs.Update();
    return c;
}

// Adds the request with the next order number of the remittance.
Lugar_Solicitud Agregar_Solicitud(core::Program& program, std::int32_t nroRemito,
                                  const Solicitud_Deuda& solicitud) {
    const data::QueryResult ultimo = program.DataEnvironment1().OpenConnection().Query(
        "SELECT MAX(Nro_Orden) AS Nro FROM Solicitudes_Deuda WHERE Nro_Remito = ?", {nroRemito});
    // MAX without GROUP BY gives one row even when nothing matches, so row 0 can be read; its Null
    // means no requests yet. An empty remittance gives order 1, and one whose highest order is 7
    // gives 8. Gaps below the highest are not refilled.
    const data::Value max = ultimo.Get(0, "Nro");
    const Lugar_Solicitud lugar{nroRemito, max.IsNull() ? 1 : max.AsLong() + 1};
    data::Recordset& rs = core::Reejecutar(program, "C_Solicitudes_Deuda");
    rs.SetFilter("Nro_Remito = ? and Nro_Orden = ?", {lugar.Nro_Remito, lugar.Nro_Orden});
    rs.AddNew();
    rs["Nro_Remito"] = lugar.Nro_Remito;
    rs["Nro_Orden"] = lugar.Nro_Orden;
    // Trimmed here because Remito_en_Espera compares trimmed plates by equality.
    rs["Dominio"] = basic::Trim(solicitud.Dominio);
    rs["Tipo_Solicitud"] = std::string(1, solicitud.Tipo_Solicitud);
    rs["Inexistencia_Deuda"] = solicitud.Inexistencia_Deuda;
    rs["Fecha_Baja"] = Valor(solicitud.Fecha_Baja);
    rs.Update();
    rs.Close();
    return lugar;
}

} // namespace

// Number is the only criterion, so at most the first matching row is read; an empty result shows
// as Eof and is answered before Leer_Cabecera touches any field.
std::optional<Cabecera_Remito> Buscar_Remito(core::Program& program, std::int32_t nro) {
    data::Recordset& rs = core::Reejecutar(program, "C_Cab_Remitos_Solicitudes");
    rs.SetFilter("Nro_Remito = ?", {nro});
    if (rs.Eof()) {
        return std::nullopt;
    }
    return Leer_Cabecera(rs);
}

std::optional<Cabecera_Remito> Remito_del_Dia(core::Program& program, basic::Date dia) {
    const data::QueryResult r = program.DataEnvironment1().OpenConnection().Query(
        "SELECT MAX(Nro_Remito) AS Nro FROM Cab_Remitos_Solicitudes WHERE Fecha_Emision_Remito = ?",
        {data::Value(dia.DatePart())});
    // A day without remittances also yields one row, holding Null. Otherwise the highest number
    // goes to Buscar_Remito, which reads the whole header.
    const data::Value nro = r.Get(0, "Nro");
    if (nro.IsNull()) {
        return std::nullopt;
    }
    return Buscar_Remito(program, nro.AsLong());
}

// The header is carried out of the lambda through the captured optional. The catch stands outside
// En_Transaccion, so the message is shown only once the exception has left the transaction; other
// exceptions pass through to the caller.
std::optional<Cabecera_Remito> Nuevo_Remito(core::Program& program, basic::Date dia) {
    std::optional<Cabecera_Remito> c;
    try {
        engine::En_Transaccion(program, [&] { c = Agregar_Remito(program, dia); });
    } catch (const core::Contador_Repetido& repetido) {
        repetido.Avisar(program);
        return std::nullopt;
    }
    return c;
}

std::optional<Cabecera_Remito> Remito_en_Espera(core::Program& program, const std::string& dominio,
                                                const std::string& otroDominio) {
    // Without a second plate the first one fills both places of the IN list, instead of an empty
    // string being searched for.
    const std::string otro = basic::Trim(otroDominio).empty() ? dominio : otroDominio;
    // Found through the requests' plate index, each request's header through its number.
    const data::QueryResult r = program.DataEnvironment1().OpenConnection().Query(
        "SELECT c.Nro_Remito, c.Fecha_Emision_Remito, c.Fecha_Emision_Diskette, "
        "c.Fecha_Proceso_Diskette FROM Solicitudes_Deuda AS s INNER JOIN "
        "Cab_Remitos_Solicitudes AS c ON c.Nro_Remito = s.Nro_Remito "
        "WHERE s.Dominio IN (?, ?) AND (c.Fecha_Proceso_Diskette IS NULL OR "
        "c.Fecha_Proceso_Diskette = '') ORDER BY c.Nro_Remito LIMIT 1",
        {data::Value(basic::Trim(dominio)), data::Value(basic::Trim(otro))});
    if (r.Empty()) {
        return std::nullopt;
    }
    // The answer date is left unset on purpose: the WHERE clause admits only rows where it is Null
    // or an empty string, so there is no date to read.
    Cabecera_Remito c;
    c.Nro_Remito = r.Get(0, "Nro_Remito").AsLong();
    c.Fecha_Emision_Remito = Fecha(r.Get(0, "Fecha_Emision_Remito"));
    c.Fecha_Emision_Diskette = Fecha(r.Get(0, "Fecha_Emision_Diskette"));
    return c;
}

// The date part is added only when the header has one; otherwise the name ends after the number.
std::string Nombre_Remito(const Cabecera_Remito& cabecera) {
    std::string nombre = "remito Nº " + std::to_string(cabecera.Nro_Remito);
    if (cabecera.Fecha_Emision_Remito) {
        nombre += " del " + basic::Format(*cabecera.Fecha_Emision_Remito, "dd/mm/yyyy");
    }
    return nombre;
}

// Printing is tested first and Respondido requires it too, so a header with an answer date but no
// print date still reads "No Impreso".
std::string Estado_Remito(const Cabecera_Remito& cabecera, const char* respondido) {
    if (!cabecera.Impreso()) {
        return "No Impreso";
    }
    return cabecera.Respondido() ? respondido : "Impreso";
}

bool Tiene_Solicitudes(core::Program& program, std::int32_t nro) {
    return !program.DataEnvironment1()
                .OpenConnection()
                .Query("SELECT 1 FROM Solicitudes_Deuda WHERE Nro_Remito = ? LIMIT 1", {nro})
                .Empty();
}

std::optional<Lugar_Solicitud> Agregar_Solicitud_Remito_de_Hoy(core::Program& program,
                                                               const Solicitud_Deuda& solicitud) {
    // One clerk's action (or part of the one that files the request): its moment is read before
    // anything is written. A new remittance, the request and the clock's stamp stand or fall
    // together: no empty remittance is left when the request cannot be written.
    core::Accion accion(program);
    // This one date serves both the search and the new header, so an action that runs past
    // midnight cannot look up one day and create the remittance under another.
    const basic::Date hoy = accion.Fecha();
    std::optional<Lugar_Solicitud> lugar;
    try {
        accion.Grabar([&] {
            std::optional<Cabecera_Remito> remito = Remito_del_Dia(program, hoy);
            // If today's highest is number 12 and it is printed, a new remittance is opened, even
            // when a lower one of today is still unprinted.
            if (!remito || remito->Impreso()) {
                remito = Agregar_Remito(program, hoy);
            }
            lugar = Agregar_Solicitud(program, remito->Nro_Remito, solicitud);
        });
    } catch (const core::Contador_Repetido& repetido) {
        repetido.Avisar(program);
        return std::nullopt;
    }
    return lugar;
}

} // namespace remittances
