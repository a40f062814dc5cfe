// A week of 5,000 paid stamp-duty slips declared: the provisional rows and the preview table,
// then the closing that numbers the deposit slip, writes the header and deletes the slips (what
// the clerk waits for after the click, and after accepting the preview).

#include "bench/BenchSupport.h"
#include "stamps/DDJJ_Sellos.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kSellos = 5'000;

const declarations::Semana kSemana{5, basic::DateSerial(2005, 1, 31),
                                   basic::DateSerial(2005, 2, 6)};

// The database with the week's paid slips, made once in a private temporary folder; a copy of
// the slips puts them back after each declaration.
class Base {
public:
    Base() : office_(basic::DateTime(2005, 2, 7, 10, 0, 0)) {
        data::Connection cn;
        office_.CreateSchema(cn);
        data::Transaction t(cn);
        cn.Execute("INSERT INTO Parametros (CodParametro, Tipo, Valor, Descripcion) VALUES "
                   "(4, 'D', '01/01/1990', 'Ultima fecha'), (14, 'H', '00:00:00', 'Ultima hora')");
        cn.Execute("INSERT INTO Periodos (Nro_semana, Fecha_Desde, Fecha_Hasta) VALUES (5, ?, ?)",
                   {kSemana.desde, kSemana.hasta});
        cn.Execute("INSERT INTO Tipos_Sellos (Nro_Sello, Acto, Desc_Corta, Clase, Valor, "
                   "Con_Fojas, Modo_calculo) VALUES (15, 'Transferencia de dominio', "
                   "'Transferencia', 'A', 1.5, 1, 'T')");
        for (int i = 1; i <= kSellos; ++i) {
            cn.Execute("INSERT INTO RNAPagos_Sellos (Nro_Boleta, Dominio, modanio, Nro_sello, "
                       "Con_sello_a_Cuenta, Nro_Sem_Anio, Importe_sello_a_cuenta, Des_mar_mod, "
                       "Tasacion, Pactado, Imp_sello_Calculado, interes, Fecha_Pago, "
                       "Fecha_otorgamiento, Nro_Recibo, Imp_Total_a_Pagar, Pagado) "
                       "VALUES (?, ?, 2000, 15, ?, '5-2005', ?, 'EJEMPLAR SEDAN', 9000, 8000, "
                       "120, 1.5, ?, ?, ?, 121.5, 1)",
                       {i, "B" + std::to_string(i), i % 10 == 0 ? "P" : "-",
                        i % 10 == 0 ? 20.0 : 0.0, basic::DateSerial(2005, 2, 1 + i % 6),
                        basic::DateSerial(2005, 1, 20), std::to_string(9000 + i)});
        }
        cn.Execute("CREATE TABLE Copia_Sellos AS SELECT * FROM RNAPagos_Sellos");
        t.Commit();
        cn.Close();
        office_.Open();
    }
    core::Program& program() { return office_.Program(); }

    // The week undeclared again.
    void Reponer() {
        data::Connection& cn = program().DataEnvironment1().OpenConnection();
        data::Transaction t(cn);
        cn.Execute("DELETE FROM RNA_DDJJ_Sellos_Cab");
        cn.Execute("DELETE FROM RNA_DDJJ_Sellos_Det");
        cn.Execute("DELETE FROM RNAPagos_Sellos");
        cn.Execute("INSERT INTO RNAPagos_Sellos SELECT * FROM Copia_Sellos");
        t.Commit();
    }

private:
    benchsupport::Office office_;
};

void BM_Declarar_Semana_Sellos(benchmark::State& state) {
    static Base base;
    benchsupport::PeakMemory peak(state);
    for (auto _ : state) {
        state.PauseTiming();
        base.Reponer();
        state.ResumeTiming();
        const auto borrador = stamps::Preparar_DDJJ_Sellos(base.program(), kSemana, std::nullopt);
        if (!borrador || borrador->cantidad != kSellos) {
            state.SkipWithError("la semana no se recopiló entera");
            break;
        }
        if (!stamps::Cerrar_DDJJ_Sellos(base.program(), kSemana, *borrador, std::nullopt,
                                        basic::DateSerial(2005, 2, 7))) {
            state.SkipWithError("la declaración no se cerró");
            break;
        }
    }
}
BENCHMARK(BM_Declarar_Semana_Sellos)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
