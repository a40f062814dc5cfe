// The reads that run every day on tables that grow for years find their rows through an index:
// the deregistered-plate check, the daily file's windows and the weekly news report, each
// statement exactly as the program runs it, under the engine's query plan.

#include "DiskettesFixture.h"
#include "core/Validaciones.h"
#include "diskettes/Frm_Diskette_Diario.h"
#include "diskettes/Informe_Semanal.h"
#include "support/TrazaDeSentencias.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

using basic::DateSerial;
using basic::TimeSerial;

// Tables that grow with every working day and are never purged.
const std::set<std::string> kCrecen = {"RNAOperaciones_Vehiculos",
                                       "RNAOperaciones_Modif_Dominio",
                                       "Operaciones_Condominos",
                                       "Cambios_de_Motor",
                                       "RNAOperaciones_Transferencias",
                                       "RNAOperaciones_Deuda",
                                       "RNAOperaciones_Certificado",
                                       "RNAOperaciones_CanPlanes",
                                       "Bajas_x_Robo",
                                       "RNAVehiculos",
                                       "RNA_DDJJ_Detalle",
                                       "RNA_DDJJ_Sellos_Det",
                                       "Tasas_DDJJ_Detalle",
                                       "Envios_de_legajos",
                                       "Recep_Devol_de_legajos",
                                       "Condominos_Legajos_Enviados",
                                       "Cab_Remitos_Solicitudes",
                                       "Solicitudes_Deuda",
                                       "Remitos_Respondidos"};

// The growing tables a statement reads whole ("SCAN T ..."), one line each.
std::vector<std::string> Recorridos(data::Connection& cn, const std::string& sql) {
    // Asks SQLite how it would run the statement without running it, so the parameters may stay
    // unbound. Steps that start with SEARCH look rows up and are passed over; a SCAN goes through
    // a table or a whole index from end to end and is reported if the table is one of kCrecen. The
    // statement's text is added to the step so that a failure names its source.
    std::vector<std::string> recorridos;
    data::Statement plan = cn.Prepare("EXPLAIN QUERY PLAN " + sql);
    while (plan.Step()) {
        // The fourth column of the plan holds the readable description of the step.
        std::string paso = plan.Column(3).AsText();
        if (paso.rfind("SCAN ", 0) != 0) {
            continue;
        }
        std::string tabla = paso.substr(5);
        // SQLite words the step as "SCAN TABLE T" or "SCAN T" depending on its version; both are
        // reduced to the name.
        if (tabla.rfind("TABLE ", 0) == 0) {
            tabla = tabla.substr(6);
        }
        // Cuts whatever follows the name, such as "USING INDEX ...". When nothing follows, find
        // returns npos and substr keeps the whole name.
        tabla = tabla.substr(0, tabla.find(' '));
        if (kCrecen.count(tabla) != 0) {
            recorridos.push_back(paso + "  <-  " + sql);
        }
    }
    return recorridos;
}

class PlanesTest : public diskettetest::DiskettesTest {};

// Runs the real operations under a statement trace, then explains each distinct statement it
// caught. The rows come first because some reads may depend on what earlier ones return: an empty
// database could leave them out of the trace.
TEST_F(PlanesTest, TheDailyReadsOfGrowingTablesFindTheirRowsThroughAnIndex) {
    const basic::Date dia = DateSerial(2005, 12, 14);
    const basic::Date hora = TimeSerial(11, 0, 0);
    // AAA111 is a registration for the files to report, and BBB222 is the deregistered plate that
    // the check below must recognise.
    Db().Execute("INSERT INTO RNAOperaciones_Vehiculos (Fecha, hora, CodMov, Dominio) VALUES "
                 "(?, ?, 'A', 'AAA111'), (?, ?, 'V', 'BBB222')",
                 {dia, hora, dia, hora});
    Db().Execute("INSERT INTO RNAOperaciones_Modif_Dominio (Fecha, hora, Dominio_Antes, "
                 "Dominio_Despues, Marca_operacion) VALUES (?, ?, 'AAA111', 'CCC333', 'C')",
                 {dia, hora});
    // Stores one received and one returned dossier, so both movement types have a row to be found.
    for (const char* tipo : {"R", "D"}) {
        Db().Execute("INSERT INTO Recep_Devol_de_legajos (Dominio, Fecha, hora, TipoMovimiento) "
                     "VALUES ('DDD444', ?, ?, ?)",
                     {dia, hora, tipo});
    }
    Db().Execute("INSERT INTO Envios_de_legajos (Dominio, Fecha, hora) VALUES ('EEE555', ?, ?)",
                 {dia, hora});

    // A set, so a statement repeated for many rows is explained once.
    std::set<std::string> sentencias;
    // Tracing starts after the inserts above, which keeps the test's own statements out of the
    // result. The trace is held by pointer so that it can be ended before the plans are requested.
    auto traza = std::make_unique<testsupport::TrazaDeSentencias>(Db());
    EXPECT_TRUE(core::Dominio_Dado_de_Baja(program(), "BBB222"));
    {
        diskettes::Frm_Diskette_Diario form(program());
        form.Medidor = &medidor;
        form.Show();
        Elegir();
        host.ExpectMessage("Se generó 1 diskette. ");
        // The window runs from 14/12 09:00 to 15/12 11:00 and so contains the rows stored at 14/12
        // 11:00.
        form.Generar(dia, TimeSerial(9, 0, 0), DateSerial(2005, 12, 15), hora, false);
    }
    // Week 50, 12/12 to 18/12, also covers 14/12, so the report meets the same rows.
    diskettes::Informe_de_Novedades(program(), 0,
                                    {50, DateSerial(2005, 12, 12), DateSerial(2005, 12, 18)},
                                    TimeSerial(10, 20, 30), "");
    for (const auto& e : traza->ejecuciones) {
        sentencias.insert(e.sql);
    }
    // Ended here so that the EXPLAIN statements below are not traced in their turn.
    traza.reset();

    std::vector<std::string> recorridos;
    std::set<std::string> leidas;
    for (const std::string& sql : sentencias) {
        for (const std::string& tabla : kCrecen) {
            // A plain text search is enough here: it records which growing tables the statements
            // mention, for the reach check at the end.
            if (sql.find(tabla) != std::string::npos) {
                leidas.insert(tabla);
            }
        }
        const std::vector<std::string> r = Recorridos(Db(), sql);
        recorridos.insert(recorridos.end(), r.begin(), r.end());
    }
    // Compared with an empty list instead of testing for emptiness, so a failure prints the
    // offending steps with their statements.
    EXPECT_EQ(recorridos, std::vector<std::string>{});
    // Guards against a hollow pass: with nothing traced, the list of scans would be empty as well.
    for (const char* tabla : {"RNAOperaciones_Vehiculos", "Envios_de_legajos",
                              "Recep_Devol_de_legajos", "RNAOperaciones_Modif_Dominio"}) {
        EXPECT_EQ(leidas.count(tabla), 1u) << tabla << " was not read: the test lost its reach";
    }
}

} // namespace
