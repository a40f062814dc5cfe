#include "core/Tablas_de_Trabajo.h"

#include "core/schema/EmbeddedSql.h"
#include "platform/basic/Text.h"
#include "platform/data/Connection.h"
#include "platform/data/SqlText.h"

#include <array>
#include <set>
#include <stdexcept>
#include <string>

namespace core {

namespace {

constexpr std::string_view kArchivoDeTrabajo = "worktables.sql";
// Work tables whose definitions sit with the tables of their subsystem, and the payment screens'
// table, which they make themselves.
constexpr std::array<std::string_view, 4> kOtrasTablas = {
    "Tmp_Recibo_diskette_B", "Tmp_Tasas_Consulta", "Tmp_Solicitud_Deuda", "TempPagos"};
// Stays in the database file (see the header).
constexpr std::string_view kTextoDeArchivos = "Tmp_Texto";

bool Igual(std::string_view a, std::string_view b) {
    return basic::UCase(a) == basic::UCase(b);
}

// The statement's text from its "CREATE" on.
std::string_view Desde_Create(std::string_view sql) {
    const std::size_t inicio = sql.find_first_not_of(" \t\r\n");
    return inicio == std::string_view::npos ? std::string_view() : sql.substr(inicio);
}

bool Crea_Vista(std::string_view sql) {
    constexpr std::string_view kVista = "CREATE VIEW ";
    return Igual(Desde_Create(sql).substr(0, kVista.size()), kVista);
}

// The same statement made in the temporary schema: a temporary table or view, an index named in
// the temporary schema.
std::string En_Esquema_Temporal(const data::sql::SchemaStatement& sentencia) {
    const std::string_view texto = Desde_Create(sentencia.sql);
    constexpr std::string_view kCreate = "CREATE ";
    switch (sentencia.kind) {
    case data::sql::SchemaStatement::Kind::Table:
    case data::sql::SchemaStatement::Kind::Other:
        return "CREATE TEMP " + std::string(texto.substr(kCreate.size()));
    case data::sql::SchemaStatement::Kind::Index: {
        const std::size_t nombre = texto.find(sentencia.name);
        return std::string(texto.substr(0, nombre)) + "temp." + std::string(texto.substr(nombre));
    }
    }
    throw std::logic_error("sentencia de esquema desconocida");
}

// The work tables' names, in capitals.
const std::set<std::string>& Tablas_de_Trabajo() {
    static const std::set<std::string> tablas = [] {
        std::set<std::string> nombres;
        for (const std::string_view otra : kOtrasTablas) {
            nombres.insert(basic::UCase(otra));
        }
        for (const data::sql::SchemaStatement& sentencia :
             data::sql::Statements(sqltext::Schema(kArchivoDeTrabajo))) {
            if (sentencia.kind == data::sql::SchemaStatement::Kind::Table &&
                !Igual(sentencia.name, kTextoDeArchivos)) {
                nombres.insert(basic::UCase(sentencia.name));
            }
        }
        return nombres;
    }();
    return tablas;
}

// True for a statement that makes a work table, one of its indexes or a view of worktables.sql.
bool Es_de_Trabajo(std::string_view archivo, const data::sql::SchemaStatement& sentencia) {
    switch (sentencia.kind) {
    case data::sql::SchemaStatement::Kind::Table:
        return Es_Tabla_de_Trabajo(sentencia.name);
    case data::sql::SchemaStatement::Kind::Index:
        return Es_Tabla_de_Trabajo(sentencia.table);
    case data::sql::SchemaStatement::Kind::Other:
        return archivo == kArchivoDeTrabajo && Crea_Vista(sentencia.sql);
    }
    return false;
}

} // namespace

bool Es_Tabla_de_Trabajo(std::string_view tabla) {
    return Tablas_de_Trabajo().count(basic::UCase(tabla)) != 0;
}

void Crear_Tablas_de_Trabajo(data::Connection& conexion) {
    // Pages of 4 KB rather than the engine's 1 KB: the tables are kept in memory page by page,
    // and a large query's rows take about half the memory and are written faster.
    std::string guion = "PRAGMA temp.page_size = 4096;\n";
    for (const sqltext::File& archivo : sqltext::SchemaFiles()) {
        for (const data::sql::SchemaStatement& sentencia : data::sql::Statements(archivo.text)) {
            if (Es_de_Trabajo(archivo.name, sentencia)) {
                guion += En_Esquema_Temporal(sentencia) + "\n";
            }
        }
    }
    conexion.ExecuteScript(guion);
}

} // namespace core
