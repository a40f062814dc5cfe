// A week of 5,000 paid fee slips: its declaration (gathering into provisional rows and the
// preview table, then the closing that stores it) and its weekly fee file (staging, control
// number and writing).

#include "bench/BenchSupport.h"
#include "diskettes/Archivo_Diskette.h"
#include "fees/Archivo_Tasas.h"
#include "fees/Rendicion_Tasas.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

constexpr int kBoletas = 5'000;

const declarations::Semana kSemana{5, basic::DateSerial(2005, 1, 31),
                                   basic::DateSerial(2005, 2, 6)};

// The database of the week, made once in a private temporary folder.
class Base {
public:
    // The schema and the reference rows go in through a connection of its own, which is closed
    // before Open starts the program on the finished database.
    Base() : office_(basic::DateTime(2005, 2, 7, 10, 0, 0)) {
        data::Connection cn;
        office_.CreateSchema(cn);
        cn.Execute("INSERT INTO Periodos (Nro_semana, Fecha_Desde, Fecha_Hasta) VALUES (5, ?, ?)",
                   {kSemana.desde, kSemana.hasta});
        cn.Execute("INSERT INTO Tasas_Tipos (Tasa, Acto, Desc_Corta, Clase, Valor, Modo_Calculo) "
                   "VALUES (19, '0 Km con FACTURA', '0KM Factura', 'A', 0.5, 'T')");
        cn.Execute("INSERT INTO Parametros (CodParametro, Tipo, Valor, Descripcion) VALUES "
                   "(4, 'D', '01/01/1990', 'Ultima fecha'), (14, 'H', '00:00:00', 'Ultima hora')");
        cn.Execute("INSERT INTO RNARegistro (CodRA, NombreRegistro, NroAgVehiculos, NroAgTasas, "
                   "CodDoc, NroDoc) VALUES ('1', 'Registro', 123, 123, 20, 1)");
        cn.Close();
        office_.Open();
    }
    core::Program& program() { return office_.Program(); }
    forms::ScriptedHost& host() { return office_.host; }
    std::filesystem::path diskette() const { return office_.Diskette(); }

    // The week's 5,000 paid slips and nothing declared.
    void Semana_Sin_Declarar() {
        data::Connection& cn = program().DataEnvironment1().OpenConnection();
        data::Transaction t(cn);
        // Slips, headers and details are all cleared, so that each call leaves the same state
        // whatever was declared before. Leftover details would also upset the row count checked
        // after the declaration benchmark.
        cn.Execute("DELETE FROM Tasas_Pagos");
        cn.Execute("DELETE FROM Tasas_DDJJ_Cabecera");
        cn.Execute("DELETE FROM Tasas_DDJJ_Detalle");
        // The plates repeat every 900 slips, from AB100CD to AB999CD. The payment day runs from 31
        // to 37 of January, and DateSerial carries the excess into February: i = 6 gives day 37,
        // which is 6 February, the last day of the week.
        for (int i = 1; i <= kBoletas; ++i) {
            cn.Execute("INSERT INTO Tasas_Pagos (Nro_Boleta, Dominio, ModAnio, Tasa, Des_Mar_mod, "
                       "Tasacion, Pactado, Imp_a_Pagar, Fecha_Pago, Fecha_otorgamiento, "
                       "Nro_Recibo, Exento, Factura_0km, Pagado, Nro_sem_anio, CodDoc, NroDoc) "
                       "VALUES (?, ?, 2005, 19, 'FIAT PALIO 1.4', 0, ?, ?, ?, ?, 'R1', 0, "
                       "'F-1', 1, '5-2005', 20, ?)",
                       {i, "AB" + std::to_string(100 + i % 900) + "CD", 100000.0 + i,
                        500.0 + i / 100.0, basic::DateSerial(2005, 1, 31 + i % 7),
                        basic::DateSerial(2005, 1, 30), 20000000 + i});
        }
        t.Commit();
    }

private:
    benchsupport::Office office_;
};

// Both benchmarks share this one database, so each must put the week into the state it needs
// before measuring.
Base& La_Base() {
    static Base base;
    return base;
}

void Declarar(Base& base) {
    // The gathered data feeds both the amounts and the closing, so the three calls must run in
    // this order and on the same week.
    const fees::Recopilacion_Tasas datos =
        fees::Recopilar_Tasas(base.program(), kSemana, std::nullopt);
    const fees::Importes_Tasas importes = fees::Calcular_Importes(
        base.program(), datos, basic::Currency(0), basic::DateSerial(2005, 2, 7));
    fees::Cerrar_Rendicion_Tasas(base.program(), kSemana, datos, std::nullopt, importes,
                                 basic::DateSerial(2005, 2, 7));
}

void BM_Declaracion_Tasas(benchmark::State& state) {
    Base& base = La_Base();
    benchsupport::PeakMemory peak(state);
    for (auto _ : state) {
        state.PauseTiming();
        // Declaring uses up the undeclared state, so it is restored before each iteration, with
        // the clock stopped because the 5,000 inserts are not what is measured.
        base.Semana_Sin_Declarar();
        state.ResumeTiming();
        Declarar(base);
    }
    // Checked once after the loop: the tables were cleared before the last declaration, so exactly
    // 5,000 rows must be there, not a total over the iterations.
    const auto filas = base.program().DataEnvironment1().OpenConnection().Query(
        "SELECT COUNT(*) FROM Tasas_DDJJ_Detalle WHERE Nro_Semana = 5");
    if (filas.rows[0][0].AsInt64() != kBoletas) {
        state.SkipWithError("la semana no se declaró entera");
    }
}
BENCHMARK(BM_Declaracion_Tasas)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Archivo_Tasas(benchmark::State& state) {
    Base& base = La_Base();
    // The file is made from a declared week, so one is prepared here, before the timed loop. The
    // benchmark therefore also works when it is run alone through a filter.
    base.Semana_Sin_Declarar();
    Declarar(base);
    benchsupport::PeakMemory peak(state);
    core::Program& p = base.program();
    // The file functions take a week type of their own, so the same number and dates are copied
    // across.
    const diskettes::Semana semana{kSemana.numero, kSemana.desde, kSemana.hasta};
    const std::filesystem::path archivo =
        base.diskette() / fees::Nombre_Archivo_Tasas(data::Value(123), semana);
    for (auto _ : state) {
        std::filesystem::remove(archivo);
        // The queued answer supplies the folder under another file name, while the removal above
        // and the size check below use the name from Nombre_Archivo_Tasas. The benchmark thus
        // relies on the file being written under that name.
        base.host().QueueSaveFile((base.diskette() / "x.txt").string());
        if (!diskettes::Reiniciar_Tmp_Texto(p)) {
            state.SkipWithError("Tmp_Texto no se vació");
            break;
        }
        diskettes::Preparar_Lineas(p, [&] {
            fees::Preparar_Archivo_Tasas(p, semana, basic::DateSerial(2005, 2, 7),
                                         basic::TimeSerial(10, 0, 0), data::Value(123));
        });
        diskettes::Formato_Archivo formato;
        // The closing line contains the control number computed from the staged lines, so it can
        // only be built after Preparar_Lineas and before the writing.
        formato.linea_fin =
            "#Fin" + std::to_string(fees::Nro_Control_Tasas(diskettes::Calcular_Nro_Control(p)));
        // With splitting off, the size check after the loop can expect the whole week in one file.
        formato.se_divide = false;
        const auto escrito = diskettes::Escribir_Archivo_Diskette(
            p, fees::Nombre_Archivo_Tasas(data::Value(123), semana), formato,
            core::Espacio_del_Sistema());
        if (!escrito.Escrito()) {
            state.SkipWithError("no se escribió el archivo");
            break;
        }
    }
    // A rough lower bound of 100 bytes per slip, 500,000 in all, catches a file that was written
    // but is largely empty. file_size throws if the file does not exist.
    if (std::filesystem::file_size(archivo) < kBoletas * 100u) {
        state.SkipWithError("el archivo no tiene todas las tasas");
    }
}
BENCHMARK(BM_Archivo_Tasas)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
