#include "core/Indices.h"

#include "core/Frm_Actualizando_Base.h"
#include "core/Procedimientos_globales.h"
#include "core/Program.h"
#include "core/schema/EmbeddedSql.h"
#include "platform/basic/Text.h"
#include "platform/data/Connection.h"

#include <chrono>
#include <set>
#include <string>

namespace core {

namespace {

// With another instance of the program at work, the indexes wait for a later start rather than
// keep the clerk waiting the usual busy timeout.
constexpr std::chrono::milliseconds kEsperaMaxima{1000};

// The names of the database's objects of one type, in capitals (names ignore case).
std::set<std::string> Nombres(data::Connection& cn, const char* tipo) {
    const data::QueryResult filas =
        cn.Query("SELECT name FROM sqlite_master WHERE type = ?", {data::Value(tipo)});
    std::set<std::string> nombres;
    for (const auto& fila : filas.rows) {
        nombres.insert(basic::UCase(fila[0].AsText()));
    }
    return nombres;
}

// True when the index names a column that its table lacks (a table of an earlier release): the
// engine refuses the statement as it reads it, so the index cannot be made on this database.
bool Falta_Un_Campo(data::Connection& cn, const std::string& sql) {
    try {
        cn.Prepare(sql);
        return false;
    } catch (const data::DbError& error) {
        return data::IsMissingColumn(error);
    }
}

// Each index in its own transaction, so that one that cannot be made leaves the others made. A
// busy database ends the step: the rest would wait as long, and can wait for the next start.
void Crear(data::Connection& cn, const std::vector<data::sql::SchemaStatement>& indices) {
    for (const data::sql::SchemaStatement& indice : indices) {
        try {
            data::Transaction transaccion(cn);
            cn.Execute(indice.sql);
            transaccion.Commit();
        } catch (const data::DbError& error) {
            // Rolled back: the database is as it was before this index.
            if (data::IsBusy(error)) {
                return;
            }
        }
    }
}

} // namespace

std::vector<data::sql::SchemaStatement> Indices_Faltantes(data::Connection& connection) {
    const std::set<std::string> tablas = Nombres(connection, "table");
    const std::set<std::string> indices = Nombres(connection, "index");
    std::vector<data::sql::SchemaStatement> faltantes;
    for (const sqltext::File& archivo : sqltext::SchemaFiles()) {
        for (data::sql::SchemaStatement& sentencia : data::sql::Statements(archivo.text)) {
            if (sentencia.kind == data::sql::SchemaStatement::Kind::Index &&
                tablas.count(basic::UCase(sentencia.table)) != 0 &&
                indices.count(basic::UCase(sentencia.name)) == 0 &&
                !Falta_Un_Campo(connection, sentencia.sql)) {
                faltantes.push_back(std::move(sentencia));
            }
        }
    }
    return faltantes;
}

void Crear_Indices_Faltantes(Program& program) {
    try {
        data::Connection& cn = program.DataEnvironment1().OpenConnection();
        const data::BusyTimeout espera_corta(cn, kEsperaMaxima);
        const std::vector<data::sql::SchemaStatement> faltantes = Indices_Faltantes(cn);
        if (faltantes.empty()) {
            return;
        }
        Frm_Actualizando_Base aviso(program.Host());
        aviso.Show();
        program.Host().Repaint(aviso);
        {
            const Cursor_de_Espera espera(program);
            Crear(cn, faltantes);
        }
        aviso.Unload();
    } catch (const std::exception&) {
        // Without the new indexes the program still works, only slower.
    }
}

} // namespace core
