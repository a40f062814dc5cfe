// A week of 20,000 vehicle payments gathered into the provisional rows of its declaration and the
// preview table: what the clerk waits for between the click and the preview; on the week alone
// (historia:0) and with the four years declared before it (historia:1).

#include "bench/BenchSupport.h"
#include "bench/History.h"
#include "declarations/DDJJ_Vehiculos.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kPagos = 20'000;
const basic::Date kAhora = basic::DateTime(2005, 1, 17, 10, 0, 0);

// The database with the week's payments, made once in a private temporary folder.
class Base {
public:
    Base() : office_(kAhora) {
        data::Connection cn;
        office_.CreateSchema(cn);
        data::Transaction t(cn);
        cn.Execute("INSERT INTO Periodos (Nro_semana, Fecha_Desde, Fecha_Hasta) VALUES (2, ?, ?)",
                   {basic::DateSerial(2005, 1, 10), basic::DateSerial(2005, 1, 16)});
        for (int i = 0; i < kPagos; ++i) {
            cn.Execute("INSERT INTO RNAPagos (TipoPago, Dominio, anio, Cuota, Impuesto, "
                       "Interes_Plan_Cuotas, Interes_fuera_termino, FechaPago, FechaVto, origen, "
                       "Negativa_Pago) VALUES ('D', ?, 2005, ?, 123.455, 0, 1.005, ?, ?, 'D', ?)",
                       {"P" + std::to_string(i / 3), i % 3 + 1,
                        basic::DateSerial(2005, 1, 10 + i % 7), basic::DateSerial(2005, 1, 5),
                        i % 50 == 0});
        }
        t.Commit();
        cn.Close();
        office_.Open();
    }
    // The same week with the four years before it.
    explicit Base(const Base& sinHistoria) : office_(kAhora) {
        benchsupport::CopyWithHistory(sinHistoria.office_, office_, basic::DateSerial(2005, 1, 1));
        office_.Open();
    }
    core::Program& program() { return office_.Program(); }

private:
    benchsupport::Office office_;
};

void BM_Recopilar_Semana(benchmark::State& state) {
    Base& base = benchsupport::ByHistoryArgument<Base>(state);
    benchsupport::PeakMemory peak(state);
    const declarations::Semana semana{2, basic::DateSerial(2005, 1, 10),
                                      basic::DateSerial(2005, 1, 16)};
    for (auto _ : state) {
        const auto datos = declarations::Recopilar_Declaracion(base.program(), semana);
        benchmark::DoNotOptimize(datos);
        if (!datos || datos->detalles != kPagos) {
            state.SkipWithError("la semana no se recopiló entera");
        }
    }
}
BENCHMARK(BM_Recopilar_Semana)
    ->ArgName("historia")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

BENCHMARK_MAIN();
