#include "core/Indices.h"

#include "core/Frm_Actualizando_Base.h"
#include "core/Procedimientos_globales.h"
#include "core/Program.h"
#include "core/schema/EmbeddedSql.h"
#include "platform/basic/Text.h"
#include "platform/data/Connection.h"

#include <set>
#include <string>

namespace core {

namespace {

// The updater creates these tables with their indexes, as they are to stay.
constexpr std::string_view kEsquemaDeTasas = "fees.sql";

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

} // namespace

std::vector<data::sql::IndexStatement> Indices_Faltantes(data::Connection& connection) {
    const std::set<std::string> tablas = Nombres(connection, "table");
    const std::set<std::string> indices = Nombres(connection, "index");
    std::vector<data::sql::IndexStatement> faltantes;
    for (const sqltext::File& archivo : sqltext::SchemaFiles()) {
        if (archivo.name == kEsquemaDeTasas) {
            continue;
        }
        for (data::sql::IndexStatement& indice : data::sql::IndexStatements(archivo.text)) {
            if (tablas.count(basic::UCase(indice.table)) != 0 &&
                indices.count(basic::UCase(indice.name)) == 0) {
                faltantes.push_back(std::move(indice));
            }
        }
    }
    return faltantes;
}

void Crear_Indices_Faltantes(Program& program) {
    try {
        data::Connection& cn = program.DataEnvironment1().OpenConnection();
        const std::vector<data::sql::IndexStatement> faltantes = Indices_Faltantes(cn);
        if (faltantes.empty()) {
            return;
        }
        Frm_Actualizando_Base aviso(program.Host());
        aviso.Show();
        program.Host().Repaint(aviso);
        {
            const Cursor_de_Espera espera(program);
            try {
                data::Transaction transaccion(cn);
                for (const data::sql::IndexStatement& indice : faltantes) {
                    cn.Execute(indice.sql);
                }
                transaccion.Commit();
            } catch (const std::exception&) {
                // Rolled back: the database is as it was.
            }
        }
        aviso.Unload();
    } catch (const std::exception&) {
        // Without the new indexes the program still works, only slower.
    }
}

} // namespace core
