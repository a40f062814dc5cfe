#include "core/Indices.h"

#include "core/Frm_Actualizando_Base.h"
#include "core/Procedimientos_globales.h"
#include "core/Program.h"
#include "core/Tablas_de_Trabajo.h"
#include "core/schema/EmbeddedSql.h"
#include "platform/basic/Text.h"
#include "platform/data/Connection.h"

#include <set>
#include <string>

namespace core {

namespace {

// The names of the database's objects (of one type, or of any type), in capitals (names ignore
// case).
std::set<std::string> Nombres(data::Connection& cn, const char* tipo = nullptr) {
    const data::QueryResult filas =
        tipo != nullptr
            ? cn.Query("SELECT name FROM sqlite_master WHERE type = ?", {data::Value(tipo)})
            : cn.Query("SELECT name FROM sqlite_master");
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

bool Ocupada(const std::exception& error) {
    const auto* db = dynamic_cast<const data::DbError*>(&error);
    return db != nullptr && data::IsBusy(*db);
}

// Each index in its own transaction, so that one that cannot be made leaves the others made. The
// transaction takes the file for itself before the index is built, so that an index is built
// only when its commit can follow. A busy database ends the step: the rest would wait as long,
// and can wait for the next start. Gives the other failures, one line each.
std::vector<std::string> Crear(data::Connection& cn,
                               const std::vector<data::sql::SchemaStatement>& indices) {
    std::vector<std::string> fallas;
    for (const data::sql::SchemaStatement& indice : indices) {
        try {
            data::Transaction transaccion(cn, data::Connection::Begin::Exclusive);
            cn.Execute(indice.sql);
            transaccion.Commit();
        } catch (const data::DbError& error) {
            // Rolled back: the database is as it was before this index.
            if (data::IsBusy(error)) {
                break;
            }
            fallas.push_back(indice.name + ": " + error.Description());
        }
    }
    return fallas;
}

// The program has no log: what could not be made is told to the clerk, who can pass it on to
// whoever looks after the computer. The program works without those indexes, only slower, and
// the next start tries them again.
void Avisar(Program& program, const std::vector<std::string>& fallas) {
    std::string texto = "No se pudieron agregar índices a la base de datos:";
    for (const std::string& falla : fallas) {
        texto += "\r\n" + falla;
    }
    texto += "\r\n\r\nEl programa funciona sin ellos, pero más lento; se intentará nuevamente al "
             "iniciarlo otra vez. Si el aviso se repite, comuníquelo a quien atiende el equipo.";
    program.Host().MsgBox(texto, forms::MsgBoxStyle::Exclamation);
}

} // namespace

std::vector<data::sql::SchemaStatement> Indices_Faltantes(data::Connection& connection) {
    const std::set<std::string> tablas = Nombres(connection, "table");
    // An index is missing only when no object at all holds its name: a view, a table or an
    // index of that name (of another table) would refuse it at every start.
    const std::set<std::string> ocupados = Nombres(connection);
    std::vector<data::sql::SchemaStatement> faltantes;
    for (const sqltext::File& archivo : sqltext::SchemaFiles()) {
        for (data::sql::SchemaStatement& sentencia : data::sql::Statements(archivo.text)) {
            // A work table's indexes are made with it, in the connection's own tables.
            if (sentencia.kind == data::sql::SchemaStatement::Kind::Index &&
                !Es_Tabla_de_Trabajo(sentencia.table) &&
                tablas.count(basic::UCase(sentencia.table)) != 0 &&
                ocupados.count(basic::UCase(sentencia.name)) == 0 &&
                !Falta_Un_Campo(connection, sentencia.sql)) {
                faltantes.push_back(std::move(sentencia));
            }
        }
    }
    return faltantes;
}

void Crear_Indices_Faltantes(Program& program, std::chrono::milliseconds espera) {
    std::vector<std::string> fallas;
    try {
        data::Connection& cn = program.DataEnvironment1().OpenConnection();
        const data::BusyTimeout espera_corta(cn, espera);
        const std::vector<data::sql::SchemaStatement> faltantes = Indices_Faltantes(cn);
        if (faltantes.empty()) {
            return;
        }
        Frm_Actualizando_Base aviso(program.Host());
        aviso.Show();
        program.Host().Repaint(aviso);
        {
            const Cursor_de_Espera cursor(program);
            fallas = Crear(cn, faltantes);
        }
        aviso.Unload();
    } catch (const std::exception& error) {
        // A database in use: the indexes wait for a later start.
        if (!Ocupada(error)) {
            fallas.emplace_back(error.what());
        }
    }
    if (!fallas.empty()) {
        Avisar(program, fallas);
    }
}

} // namespace core
