/*
 * Stages the lines of the daily file for one window of dates and times. Preparar_Novedades builds
 * the window filters, stages the header and runs the sections one after another. A section walks
 * its filtered journal, takes the row's stamp, builds the line from a column table and hands it to
 * Preparar, which checks the characters before staging. Vehicle operations and both kinds of
 * transfer also stage the lines of their co-owners. Recordsets are reached by command name through
 * the program, so a lookup made inside a loop has to use a different command from the one being
 * walked.
 */
#include "diskettes/Novedades_Diarias.h"

#include "core/Program.h"
#include "diskettes/Archivo_Diskette.h"
#include "platform/basic/Format.h"

#include <cstdint>

namespace diskettes {

namespace {

using F = Forma;

// Fields 1 to 37 of a vehicle operation "1@".
constexpr Columna kOperacionVehiculo[] = {
    {"Fecha", F::Fecha},
    {"hora", F::Hora},
    {"CodMov", F::Texto},
    {"Dominio", F::Texto},
    {"CodDoc", F::Entero},
    {"NroDoc", F::Entero},
    {"CodReg", F::Texto},
    {"NroMotor", F::Texto},
    {"CodEstado", F::Texto},
    {"FechaAlt", F::Fecha},
    {"Fecha_Presentacion", F::Fecha},
    {"FechaEst", F::Fecha},
    {"codmar", F::Entero},
    {"codmod", F::Entero},
    {"modanio", F::Entero},
    {"CodRA", F::Texto},
    {"Nuevodom", F::Texto},
    {"XTipo", F::Texto},
    {"XSubTipo", F::Texto},
    {"XCategoria", F::Texto},
    {"XSubCat", F::Texto},
    {"Tarifa_especial", F::Booleano},
    {"nombre", F::Texto},
    {"CodPostal", F::Entero},
    {"codloc", F::Entero},
    {"CodSubLoc", F::Entero},
    {"CodPosNuevo", F::Texto},
    {"CodBarrio", F::Entero},
    {"CodCalle", F::Entero},
    {"NroCalle", F::Almacenado},
    {"Piso", F::Texto},
    {"Dpto", F::Texto},
    {"Direccion", F::Texto},
    {"Telefono", F::Texto},
    {"NombreBarrio", F::Texto},
    {"Genero_cargos", F::Texto},
    {"Con_dom_postal", F::Booleano},
};

// The postal address, fields 38 to 50 of "1@".
constexpr Columna kUbicacionPostal[] = {
    {"Dominio", F::Texto},      {"CodPostal", F::Entero},    {"codloc", F::Entero},
    {"CodSubLoc", F::Entero},   {"CodPosNuevo", F::Texto},   {"CodBarrio", F::Entero},
    {"CodCalle", F::Entero},    {"NroCalle", F::Almacenado}, {"Piso", F::Texto},
    {"Dpto", F::Texto},         {"Direccion", F::Texto},     {"Telefono", F::Texto},
    {"NombreBarrio", F::Texto},
};

// The eleven fields of a debt movement "2@". Seccion_Simple writes the table as it stands and adds
// nothing before or after it, so the order of the entries is the order of the fields in the line.
constexpr Columna kOperacionDeuda[] = {
    {"Fecha", F::Fecha},     {"hora", F::Hora},
    {"CodMov", F::Texto},    {"Dominio", F::Texto},
    {"anio", F::Entero},     {"Cuota", F::Entero},
    {"Importe", F::Moneda},  {"FechaVto1", F::Fecha},
    {"FechaVto2", F::Fecha}, {"Marca_generacion", F::Texto},
    {"FechaPago", F::Fecha},
};

// The six fields of a plate correction "3@". There is no plain Dominio column here, which is why
// its section names the record by Dominio_Antes in messages.
constexpr Columna kModifDominio[] = {
    {"Fecha", F::Fecha},           {"hora", F::Hora},
    {"Dominio_Antes", F::Texto},   {"Dominio_Despues", F::Texto},
    {"Marca_operacion", F::Texto}, {"Figuraba_en_DDJJ", F::Booleano},
};

// Fields 4 to 49 of a transfer "4@" or "9@".
constexpr Columna kTransferencia[] = {
    {"Dominio", F::Texto},
    {"Dominio_Viejo", F::Texto},
    {"Fecha_operacion", F::Fecha},
    {"Fecha_Ultima_Certif_Firma", F::Fecha},
    {"Fecha_Presentacion", F::Fecha},
    {"CodReg", F::Texto},
    {"NroMotor", F::Texto},
    {"CodEstado", F::Texto},
    {"FechaAlt", F::Fecha},
    {"FechaEst", F::Fecha},
    {"codmar", F::Entero},
    {"codmod", F::Entero},
    {"modanio", F::Entero},
    {"XTipo", F::Texto},
    {"XSubTipo", F::Texto},
    {"XCategoria", F::Texto},
    {"XSubCat", F::Texto},
    {"Tarifa_especial", F::Booleano},
    {"CodDoc", F::Entero},
    {"NroDoc", F::Entero},
    {"Nombre_Nuevo_Duenio", F::Texto},
    {"CodPostal1", F::Entero},
    {"codloc1", F::Entero},
    {"CodSubLoc1", F::Entero},
    {"CodPosNuevo1", F::Texto},
    {"CodBarrio1", F::Entero},
    {"CodCalle1", F::Entero},
    {"NroCalle1", F::Almacenado},
    {"Piso1", F::Texto},
    {"Dpto1", F::Texto},
    {"Direccion1", F::Texto},
    {"Telefono1", F::Texto},
    {"NombreBarrio1", F::Texto},
    {"CodPostal2", F::Entero},
    {"codloc2", F::Entero},
    {"CodSubLoc2", F::Entero},
    {"CodPosNuevo2", F::Texto},
    {"CodBarrio2", F::Entero},
    {"CodCalle2", F::Entero},
    {"NroCalle2", F::Almacenado},
    {"Piso2", F::Texto},
    {"Dpto2", F::Texto},
    {"Direccion2", F::Texto},
    {"Telefono2", F::Texto},
    {"NombreBarrio2", F::Texto},
    {"Sin_Condominos", F::Booleano},
};

// Shared by the dossier records "5@", "B@" and "C@", so a change here alters all three. Fecha and
// hora come last in the line, but the stamp is read by column name and does not depend on their
// position.
constexpr Columna kLegajo[] = {
    {"Dominio", F::Texto}, {"Fecha_Pedido", F::Fecha}, {"Nro_registro", F::Almacenado},
    {"Ciudad", F::Texto},  {"Provincia", F::Texto},    {"Fecha", F::Fecha},
    {"hora", F::Hora},
};

// The four fields of an engine change "6@".
constexpr Columna kCambioMotor[] = {
    {"Fecha", F::Fecha},
    {"hora", F::Hora},
    {"Dominio", F::Texto},
    {"NroMotor", F::Texto},
};

// The stamp a line is ordered by; a row without it cannot be placed in the file.
struct Sello {
    // Kept as two values because the journals hold them in two columns, and both the co-owner
    // filter and Agrega_Linea take them separately.
    basic::Date fecha, hora;
};
// Reads the stamp from the two named columns of the current row. The table and the plate serve
// only to tell the clerk which record to correct. The exception is not caught in the sections, so
// one row without a stamp ends the whole generation.
Sello Sello_de(data::Recordset& rs, const char* fecha, const char* hora, std::string_view tabla,
               const std::string& dominio) {
    const data::Value f = rs[fecha].Get();
    const data::Value h = rs[hora].Get();
    if (f.IsNull() || h.IsNull()) {
        throw Dato_Invalido("Un registro de la tabla " + std::string(tabla) + " (dominio " +
                            dominio +
                            ") no tiene la fecha o la hora de la operación. No se generó el "
                            "diskette");
    }
    return {f.AsDate(), h.AsDate()};
}

// The common last step of the sections' lines. `cod` is the record type as a number: the digit
// itself for "1" to "6" and "9", and 11, 12 and 13 for "A", "B" and "C". The text code given to
// the line and this number have to be changed together.
void Preparar(core::Program& program, std::int16_t cod, const Linea_Diskette& linea, Sello sello,
              std::string_view tabla, const std::string& dominio) {
    // Checked before staging, so a line that is refused never reaches the staging table. Table and
    // plate identify the record in the refusal.
    Verificar_Caracteres(linea.Texto(), tabla, dominio);
    Agrega_Linea(program, cod, linea.Texto(), sello.fecha, sello.hora);
}

// The journal's rows within the window, from the first. Each section closes its recordset once
// its lines are staged, so that the rows read are not held while the next section is read.
data::Recordset& En_la_Ventana(core::Program& program, const char* comando, const Filtro& filtro) {
    // The command is executed again before the filter is set, so the walk starts from a fresh
    // read. The caller owns the closing of the recordset.
    data::Recordset& rs = core::Reejecutar(program, comando);
    rs.SetFilter(filtro.texto, filtro.valores);
    return rs;
}

// One co-owner record "A@" staged with the stamp it follows.
struct Condomino {
    Linea_Diskette linea;
    Sello sello;
    // Kept for the message of a refused line: by the time the line is checked, the recordset it
    // came from has been walked to its end.
    std::string dominio;
};

// Builds the nine fields of an "A@" line from the current row of either co-owner recordset.
// `origen`, the last field, tells which operation the line belongs to: "A" a vehicle operation,
// "T" a finalised transfer, "U" a transfer in progress.
Linea_Diskette Linea_Condomino(core::Program& program, data::Recordset& rs, Sello sello,
                               const char* origen) {
    Linea_Diskette linea("A");
    // Date and time come from the argument and not from the row, because the co-owners of a
    // transfer in progress carry the transfer's stamp.
    linea.Campo(sello.fecha, F::Fecha)
        .Campo(sello.hora, F::Hora)
        .Campo(rs["Dominio"].Get(), F::Texto)
        .Campo(rs["CodDoc"].Get(), F::Entero)
        .Campo(rs["NroDoc"].Get(), F::Entero)
        .Campo(rs["Parte"].Get(), F::Simple)
        .Campo(rs["Titular"].Get(), F::Booleano)
        .Campo(Busca_Nombre(program, rs["CodDoc"].Get(), rs["NroDoc"].Get()), F::Texto)
        .Campo(origen, F::Texto);
    return linea;
}

// The co-owner records of the co-owners recorded with an operation on the plate at exactly that
// date and time (only that plate's: another plate's operation in the same second has its own).
std::vector<Condomino> Procesa_condomino(core::Program& program, const std::string& dominio,
                                         Sello sello, const char* origen) {
    data::Recordset& rs = core::Reejecutar(program, "C_Operaciones_Condominos");
    rs.SetFilter("Fecha = ? and hora = ? and Dominio = ?",
                 {sello.fecha, sello.hora, data::Value(dominio)});
    // The lines are collected and not staged at once: Operaciones_Vehiculos must know whether
    // there are co-owners before it can finish its own line, which is staged first.
    std::vector<Condomino> lineas;
    for (; !rs.Eof(); rs.MoveNext()) {
        // The filter asks for equality on both columns, so a row without date or time does not get
        // here and the values are read with no null check.
        const Sello propio{rs["Fecha"].AsDate(), rs["hora"].AsDate()};
        // Each lookup of a name moves another recordset only.
        lineas.push_back({Linea_Condomino(program, rs, propio, origen), propio, dominio});
    }
    return lineas;
}

// The co-owner records of the new owner's co-owners of a transfer in progress, stamped as the
// transfer.
std::vector<Condomino> Procesa_condomino_en_Tramite(core::Program& program,
                                                    const std::string& dominio, Sello sello) {
    data::Recordset& rs = core::Reejecutar(program, "C_Condominos_transferencias");
    // The plate is the only condition, so all the co-owners recorded for it in this table are
    // taken, whatever the date of the transfer.
    rs.SetFilter("Dominio = ?", {data::Value(dominio)});
    std::vector<Condomino> lineas;
    for (; !rs.Eof(); rs.MoveNext()) {
        lineas.push_back({Linea_Condomino(program, rs, sello, "U"), sello, dominio});
    }
    return lineas;
}

// `tabla` is the co-owners' own table, so that a refused character is looked for there and not in
// the operation's journal.
void Preparar_Condominos(core::Program& program, const std::vector<Condomino>& condominos,
                         std::string_view tabla) {
    for (const Condomino& c : condominos) {
        Preparar(program, 11, c.linea, c.sello, tabla, c.dominio);
    }
}

// A transfer's flag of co-owners: only a False one (not an empty one) has co-owner records.
bool Tiene_Condominos(data::Recordset& rs) {
    // Three cases: False gives co-owner lines, True and Null give none. Null is ruled out before
    // the value is read as a boolean.
    const data::Value sin = rs["Sin_Condominos"].Get();
    return !sin.IsNull() && !sin.AsBool();
}

// Each row gives a "1@" line of 51 fields: 37 from the journal, 13 of the postal address (38 to
// 50) and the co-owner flag as field 51. The co-owners are read before the line is built because
// the flag depends on them.
void Operaciones_Vehiculos(core::Program& program, const Filtro& filtro) {
    constexpr const char* kTabla = "RNAOperaciones_Vehiculos";
    data::Recordset& rs = En_la_Ventana(program, "C_Operaciones_Vehiculos", filtro);
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::string dominio = rs["Dominio"].AsText();
        const Sello sello = Sello_de(rs, "Fecha", "hora", kTabla, dominio);
        // The operation's flag of co-owners (`Sin_condominos_Vehiculos`) is read from the same
        // lookup: True when the plate has no co-owner recorded with it.
        const std::vector<Condomino> condominos = Procesa_condomino(program, dominio, sello, "A");
        Linea_Diskette linea("1");
        Campos(linea, rs, kOperacionVehiculo);
        // The address arrives as finished text with its own "@" after each field, so it is
        // appended as it is and not passed through Campo.
        linea.Agregar(Ubicacion_postal(program, dominio));
        linea.Campo(condominos.empty(), F::Booleano);
        Preparar(program, 1, linea, sello, kTabla, dominio);
        Preparar_Condominos(program, condominos, "Operaciones_Condominos");
    }
    rs.Close();
}

// A section whose line is exactly its column table, one line for each row. N is deduced from the
// table, so adding a column needs no change here. The journal must have the columns "Fecha" and
// "hora" for the stamp; `tabla` and `columnaDominio` are used only to name the record in messages.
template <std::size_t N>
void Seccion_Simple(core::Program& program, const Filtro& filtro, const char* comando,
                    const char* tabla, const char* codigo, std::int16_t cod,
                    const char* columnaDominio, const Columna (&columnas)[N]) {
    data::Recordset& rs = En_la_Ventana(program, comando, filtro);
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::string dominio = rs[columnaDominio].AsText();
        const Sello sello = Sello_de(rs, "Fecha", "hora", tabla, dominio);
        Linea_Diskette linea(codigo);
        Campos(linea, rs, columnas);
        Preparar(program, cod, linea, sello, tabla, dominio);
    }
    rs.Close();
}

// The line has 50 fields: date, time and CodMov, then the 46 of kTransferencia (4 to 49), then
// Marca_Finalizado.
void Transferencias(core::Program& program, const Filtro& filtro) {
    constexpr const char* kTabla = "RNAOperaciones_Transferencias";
    data::Recordset& rs = En_la_Ventana(program, "C_Operaciones_Transferencias", filtro);
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::string dominio = rs["Dominio"].AsText();
        const Sello sello = Sello_de(rs, "Fecha", "hora", kTabla, dominio);
        Linea_Diskette linea("4");
        linea.Campo(rs["Fecha"].Get(), F::Fecha)
            .Campo(rs["hora"].Get(), F::Hora)
            .Campo(rs["CodMov"].Get(), F::Texto);
        Campos(linea, rs, kTransferencia);
        linea.Campo(rs["Marca_Finalizado"].Get(), F::Texto);
        // The flag comes from the row, and the co-owners are queried only when it is False. In
        // Operaciones_Vehiculos it is the other way round: the query decides the flag.
        const bool conCondominos = Tiene_Condominos(rs);
        Preparar(program, 4, linea, sello, kTabla, dominio);
        if (conCondominos) {
            Preparar_Condominos(program, Procesa_condomino(program, dominio, sello, "T"),
                                "Operaciones_Condominos");
        }
    }
    rs.Close();
}

// Follows the layout of Transferencias, but both the stamp and the window use FechaEst and
// HoraEst, so it has to be given the filter built on those columns.
void Transferencias_en_Tramite(core::Program& program, const Filtro& filtro) {
    constexpr const char* kTabla = "Transferencias_en_tramite";
    data::Recordset& rs = En_la_Ventana(program, "C_Transferencias", filtro);
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::string dominio = rs["Dominio"].AsText();
        const Sello sello = Sello_de(rs, "FechaEst", "HoraEst", kTabla, dominio);
        Linea_Diskette linea("9");
        // CodEstado takes the third place, where "4@" has CodMov, so that kTransferencia starts at
        // field 4 in both records. FechaEst and CodEstado therefore appear twice in the line,
        // since the table has them too.
        linea.Campo(rs["FechaEst"].Get(), F::Fecha)
            .Campo(rs["HoraEst"].Get(), F::Hora)
            .Campo(rs["CodEstado"].Get(), F::Texto);
        Campos(linea, rs, kTransferencia);
        // Holds the place of Marca_Finalizado, so that "9@" has 50 fields like "4@".
        linea.Campo(data::Value::Null(), F::Texto);
        const bool conCondominos = Tiene_Condominos(rs);
        Preparar(program, 9, linea, sello, kTabla, dominio);
        if (conCondominos) {
            Preparar_Condominos(program, Procesa_condomino_en_Tramite(program, dominio, sello),
                                "Condominos_transferencias");
        }
    }
    rs.Close();
}

} // namespace

// For a window from 10/03 08:00 to 12/03 14:00, a row of 10/03 09:00 passes by A and D, one of
// 11/03 at any hour by B and D, and one of 12/03 14:00 by B and C. A and C together serve a window
// within a single day. The column names become part of the filter text; the dates and times travel
// apart as values.
Filtro Filtro_Ventana(const Ventana& v, std::string_view fecha, std::string_view hora) {
    const std::string f(fecha);
    const std::string h(hora);
    // From (FD, HD) on, and up to (FH, HH): four conjunctions joined by "or".
    const std::string A = "(" + f + " = ? and " + h + " >= ?)";
    const std::string B = "(" + f + " > ?)";
    const std::string C = "(" + f + " = ? and " + h + " <= ?)";
    const std::string D = "(" + f + " < ?)";
    Filtro filtro;
    // This is (A or B) and (C or D) multiplied out. The order of the four pairs fixes the order of
    // the values below.
    filtro.texto = "(" + A + " and " + C + ") or (" + A + " and " + D + ") or (" + B + " and " + C +
                   ") or (" + B + " and " + D + ")";
    const data::Value FD(v.FD), HD(v.HD), FH(v.FH), HH(v.HH);
    // One value for each "?", from left to right: four for A and C, three for A and D, three for B
    // and C, two for B and D, twelve in all. A change to the text above must be repeated here.
    filtro.valores = {FD, HD, FH, HH, FD, HD, FH, FD, FH, HH, FD, FH};
    return filtro;
}

// The date uses hyphens because a Windows file name cannot contain slashes. Only the window's last
// date enters the name, so two windows ending on the same day share it whatever their times.
std::string Nombre_Diskette_Diario(const data::Value& agente, basic::Date FH) {
    return "Diskette_Diario_Agente_Vehiculos_" + Valor_en_Texto(agente, Forma::Entero) + "_Fecha_" +
           basic::Format(FH, "dd-mm-yyyy") + ".txt";
}

// Takes the first row found for the plate. The result must have the same number of fields in both
// cases, or the co-owner flag that follows it in "1@" would move from its place.
std::string Ubicacion_postal(core::Program& program, const std::string& Vdominio) {
    data::Recordset& rs = core::Reejecutar(program, "C_Ubicacion_Postal");
    rs.SetFilter("Dominio = ?", {data::Value(Vdominio)});
    if (rs.Eof()) {
        // The count is taken from the column table, so the empty address keeps pace with the full
        // one.
        return std::string(std::size(kUbicacionPostal), '@');
    }
    Linea_Diskette campos("");
    Campos(campos, rs, kUbicacionPostal);
    // Drops the one character that stands before the first field: the text is joined to a line
    // that already has its own record code.
    return campos.Texto().substr(1);
}

std::string Busca_Nombre(core::Program& program, const data::Value& vCodDoc,
                         const data::Value& vNroDoc) {
    // A document with either half missing cannot be looked up; the co-owner line then goes out
    // with no name instead of stopping the generation.
    if (vCodDoc.IsNull() || vNroDoc.IsNull()) {
        return {};
    }
    data::Recordset& rs = core::Reejecutar(program, "C_Contrib");
    // A tax number (CUIT) has eleven digits: the document is compared whole, not cut to 32 bits.
    rs.SetFilter("CodDoc = ? and NroDoc = ?",
                 {data::Value(vCodDoc.AsInt64()), data::Value(vNroDoc.AsInt64())});
    return rs.Eof() ? std::string() : rs["nombre"].AsText();
}

// The order of the sections is not the order of the file, which follows the stamps.
void Preparar_Novedades(core::Program& program, const Ventana& v, basic::Date hoy,
                        basic::Date inicio, const data::Value& agente) {
    const Filtro filtro = Filtro_Ventana(v);
    // Transfers in progress are placed in the window by their own pair of columns, so the same
    // window needs a second filter.
    const Filtro filtroTramite = Filtro_Ventana(v, "FechaEst", "HoraEst");

    Linea_Diskette cabecera("0");
    cabecera.Campo(agente, F::Entero)
        .Campo(v.FD, F::Fecha)
        .Campo(v.HD, F::Hora)
        .Campo(v.FH, F::Fecha)
        .Campo(v.HH, F::Hora);
    // Goes straight to Agrega_Linea without the character check, as its fields are only a number,
    // dates and times. Its stamp is that of the generation and not of any operation.
    Agrega_Linea(program, 0, cabecera.Texto(), hoy, inicio);

    Operaciones_Vehiculos(program, filtro);
    Seccion_Simple(program, filtro, "C_Operaciones_Deuda", "RNAOperaciones_Deuda", "2", 2,
                   "Dominio", kOperacionDeuda);
    Seccion_Simple(program, filtro, "C_Operaciones_Modif_Dominio", "RNAOperaciones_Modif_Dominio",
                   "3", 3, "Dominio_Antes", kModifDominio);
    Transferencias(program, filtro);
    Seccion_Simple(program, filtro, "C_Envios_de_Legajos", "Envios_de_legajos", "5", 5, "Dominio",
                   kLegajo);
    Seccion_Simple(program, filtro, "C_Cambios_de_Motor", "Cambios_de_Motor", "6", 6, "Dominio",
                   kCambioMotor);
    Transferencias_en_Tramite(program, filtroTramite);
    // This section and the next read different commands but give the same table name in messages.
    // Their codes are letters, so the numbers 12 and 13 stand in for them.
    Seccion_Simple(program, filtro, "C_Recepcion_Legajos", "Recep_Devol_de_legajos", "B", 12,
                   "Dominio", kLegajo);
    Seccion_Simple(program, filtro, "C_Devolucion_Legajos", "Recep_Devol_de_legajos", "C", 13,
                   "Dominio", kLegajo);
}

} // namespace diskettes
