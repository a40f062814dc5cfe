// What the clerk waits for at the counter and at the start, on the sample database, with the
// commits and flushes of the disk that each makes: the search of the instalment payment screen
// for a plate with 20 instalments owed (interest to the receipt's date on each), and the start of
// the program (main window loaded) on a database that the previous start left as it is.

#include "bench/BenchSupport.h"
#include "bench/Flushes.h"
#include "collection/Frm_Pagos_Recibos_Cuotas.h"
#include "core/Configuracion_Regional.h"
#include "core/Frm_Principal.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const basic::Date kAhora = basic::DateTime(2006, 12, 20, 10, 0, 0);
constexpr const char* kDominio = "PAG020";
constexpr int kCuotas = 20;

// The sample database with a vehicle that owes 20 instalments, 2003 to 2006, whose receipt is
// dated after today; the program over it.
class Muestra {
public:
    Muestra() : office_(kAhora) {
        office_.CreateSample(kAhora.DatePart());
        data::Connection& db = office_.Open().DataEnvironment1().OpenConnection();
        data::Transaction t(db);
        db.Execute("INSERT INTO RNAVehiculos (Dominio, CodDoc, NroDoc, CodReg, NroMotor, "
                   "CodEstado, FechaAlt, codmar, codmod, modanio, CodRA) SELECT ?, CodDoc, "
                   "NroDoc, CodReg, 'MOTPAG020', 'A', FechaAlt, codmar, codmod, modanio, CodRA "
                   "FROM RNAVehiculos ORDER BY rowid LIMIT 1",
                   {kDominio});
        const basic::Date recibo(kAhora.DatePart().Serial() + 10);
        for (int k = 0; k < kCuotas; ++k) {
            const basic::Date vto(kAhora.DatePart().Serial() - 30.0 * (kCuotas - k));
            db.Execute("INSERT INTO RNADeuda (Dominio, Anio, Cuota, Importe, FechaVto1, "
                       "FechaPago) VALUES (?, ?, ?, 125.5, ?, ?)",
                       {kDominio, 2003 + k / 5, 1 + k % 5, vto, recibo});
        }
        t.Commit();
    }
    core::Program& Program() { return office_.Program(); }
    forms::ScriptedHost& Host() { return office_.host; }

private:
    benchsupport::Office office_;
};

Muestra& Datos() {
    static Muestra datos;
    return datos;
}

void BM_Buscar_Cuotas_20(benchmark::State& state) {
    core::Program& program = Datos().Program();
    collection::Frm_Pagos_Recibos_Cuotas pantalla(program);
    pantalla.Show();
    benchsupport::PeakMemory peak(state);
    benchsupport::Flushes flushes(state);
    for (auto _ : state) {
        pantalla.txtDominio.SetText(kDominio);
        pantalla.TxtAnio1.SetText("2003");
        pantalla.TxtCuota1.SetText("1");
        pantalla.TxtAnio2.SetText("2006");
        pantalla.TxtCuota2.SetText("5");
        pantalla.Cmd_Buscar.DoClick();
        if (pantalla.Dbg_Pagar.RowCount() != kCuotas) {
            state.SkipWithError("la búsqueda no listó las 20 cuotas");
            break;
        }
    }
    pantalla.Unload();
}
BENCHMARK(BM_Buscar_Cuotas_20)->Unit(benchmark::kMillisecond)->Iterations(20);

// The start after a start on the same day: the clock, the indexes, the agent's record, the
// settings and the version are as the previous start left them.
void BM_Inicio_Base_Sin_Cambios(benchmark::State& state) {
    core::Program& program = Datos().Program();
    const core::Configuracion_Regional_Fija regional{"%d/%m/%y", ","};
    core::Frm_Principal(program, regional).Load();
    benchsupport::PeakMemory peak(state);
    benchsupport::Flushes flushes(state);
    for (auto _ : state) {
        core::Frm_Principal principal(program, regional);
        principal.Load();
        if (!Datos().Host().Messages().empty()) {
            state.SkipWithError("el inicio mostró un mensaje");
            break;
        }
    }
}
BENCHMARK(BM_Inicio_Base_Sin_Cambios)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
