// The stamp-duty weekly file of a busy week: 5,000 declared slips staged, numbered and written to
// the diskette folder (target: under 1 s); and the stamp-duty query of one plate, and of one week,
// over 100,000 slips not yet declared and 100,000 declared rows.

#include "bench/BenchSupport.h"
#include "bench/Flushes.h"
#include "diskettes/Archivo_Diskette.h"
#include "stamps/Archivo_DDJJ_Sellos.h"
#include "stamps/Consulta_Sellos.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using benchsupport::Dominio;

constexpr int kDeclarados = 5'000;
constexpr int kMuchos = 100'000;

// A sample database with a declared week of 5,000 slips, 100,000 slips waiting for their
// declaration and 100,000 rows of earlier declarations, and the program over it.
class Sellos_Cargados {
public:
    Sellos_Cargados() : office_(basic::DateTime(2005, 12, 15, 18, 0, 0)) {
        office_.CreateSample(basic::DateSerial(2005, 12, 15));
        data::Connection& db = office_.Open().DataEnvironment1().OpenConnection();
        // Picks the latest week that had already ended on 15/12/2005, so the declared week comes
        // from the sample's own calendar and not from fixed dates.
        const data::QueryResult semana =
            db.Query("SELECT Nro_semana, Fecha_Desde, Fecha_Hasta FROM Periodos "
                     "WHERE Fecha_Hasta < ? ORDER BY Fecha_Desde DESC LIMIT 1",
                     {basic::DateSerial(2005, 12, 15)});
        semana_ = {semana.Get(0, "Nro_semana").AsInteger(), semana.Get(0, "Fecha_Desde").AsDate(),
                   semana.Get(0, "Fecha_Hasta").AsDate()};
        // Two days after the week's start, so the slips paid on this date fall inside the week
        // that the weekly query asks for.
        const basic::Date pago(semana_.Fecha_Desde.Serial() + 2);
        data::Transaction t(db);
        // The header has to agree with the detail rows inserted below: the same week, start date
        // and 77, a count of 5,000, and 3,750,000 = 5,000 x 750, the 750 being the amount in each
        // detail row.
        db.Execute("INSERT INTO RNA_DDJJ_Sellos_Cab VALUES (?, ?, 0, ?, 77, 8302, ?, 3750000, 0, "
                   "0, 0, ?, ?, 0, 0, ?, ?)",
                   {semana_.Nro_semana, semana_.Fecha_Desde, semana_.Fecha_Hasta, kDeclarados,
                    basic::Date(semana_.Fecha_Hasta.Serial() + 1),
                    basic::Date(semana_.Fecha_Hasta.Serial() + 1),
                    basic::Date(semana_.Fecha_Hasta.Serial() + 1), basic::TimeSerial(9, 0, 0)});
        // Both loops below share this statement and bind its seven placeholders in order: week,
        // start date, slip position, plate, two dates and a final number. It names no columns, so
        // the values must follow the table's column order.
        const char* detalle =
            "INSERT INTO RNA_DDJJ_Sellos_Det VALUES (?, ?, 0, ?, 77, ?, 2004, 15, '-', '49-2005', "
            "NULL, 0, NULL, NULL, 'EJEMPLAR AUTOMOTORES SEDAN', 900000, 850000, 750, 2, 2.5, 0, "
            "NULL, ?, ?, '4471', 752.5, 0, NULL, 0, NULL, NULL, NULL, '000123', '08', ?)";
        for (int n = 1; n <= kDeclarados; ++n) {
            db.Execute(detalle, {semana_.Nro_semana, semana_.Fecha_Desde, n, Dominio(n), pago, pago,
                                 10'000 + n});
        }
        // Older declarations: 100 weeks of 1,000 rows each.
        for (int n = 0; n < kMuchos; ++n) {
            // Integer division groups the rows by thousands, and each group starts seven days
            // before the previous one. n = 2,500 gives 2, so its week is numbered 3, starts 21
            // days before the declared week and holds this row as slip 501. The last group starts
            // 700 days before.
            const basic::Date desde(semana_.Fecha_Desde.Serial() - 7.0 * (1 + n / 1000));
            db.Execute(detalle,
                       {n / 1000 + 1, desde, n % 1000 + 1, Dominio(n), desde, desde, 20'000 + n});
        }
        // Even n are paid and odd n are not, 50,000 of each. Their numbers start at 200,000, above
        // the highest final number given to a declared row, 119,999.
        for (int n = 0; n < kMuchos; ++n) {
            db.Execute("INSERT INTO RNAPagos_Sellos (Nro_Boleta, Dominio, modanio, Nro_sello, "
                       "Con_sello_a_Cuenta, Nro_Sem_Anio, Fecha_Pago, Fecha_otorgamiento, "
                       "Nro_Recibo, Imp_Total_a_Pagar, Pagado) "
                       "VALUES (?, ?, 2004, 15, '-', '-', ?, ?, '0', 752.5, ?)",
                       {200'000 + n, Dominio(n), pago, pago, n % 2 == 0});
        }
        t.Commit();
    }

    core::Program& Program() { return office_.Program(); }
    forms::ScriptedHost& Host() { return office_.host; }
    std::filesystem::path Diskette() const { return office_.Diskette(); }
    const diskettes::Semana& Semana() const { return semana_; }

private:
    benchsupport::Office office_;
    diskettes::Semana semana_;
};

// The data is built on the first call and then shared, so the benchmarks in this file pay for the
// long load once and run over the same database.
Sellos_Cargados& Datos() {
    static Sellos_Cargados datos;
    return datos;
}

void BM_Diskette_Semanal_Sellos_5000_Sellos(benchmark::State& state) {
    Sellos_Cargados& datos = Datos();
    core::Program& program = datos.Program();
    const diskettes::Semana& semana = datos.Semana();
    benchsupport::PeakMemory peak(state);
    benchsupport::EmptyDiskette medidor;
    diskettes::Formato_Archivo formato;
    formato.titulo_dialogo = "Guardar Diskette Semanal";
    formato.linea_fin = "#Fin";
    formato.prefijo_continuacion = "#";
    // The name depends only on the week and 7301, so it is worked out once, before the loop, and
    // each iteration writes to the same path.
    const std::string nombre = stamps::Nombre_Diskette_Sellos(7301, semana);
    for (auto _ : state) {
        // Each iteration starts without the previous one's file. Removing a file that does not
        // exist is not an error, so the first iteration passes too.
        std::filesystem::remove(datos.Diskette() / nombre);
        datos.Host().QueueSaveFile((datos.Diskette() / nombre).string());
        // The order matters from here on: the staging table is emptied, filled, numbered and then
        // written. Without the emptying, lines staged by the previous iteration could still be
        // there.
        if (!diskettes::Reiniciar_Tmp_Texto(program)) {
            state.SkipWithError("Tmp_Texto no quedó vacía");
            break;
        }
        // The function that stages the slips is handed over as a callback, so Preparar_Lineas
        // decides what surrounds it.
        diskettes::Preparar_Lineas(program, [&] {
            stamps::Preparar_DDJJ_Sellos(program, semana, basic::DateSerial(2005, 12, 15),
                                         basic::TimeSerial(18, 0, 0), 8302);
        });
        // The control number is not used in this file format, but computing it is part of the
        // measured work; DoNotOptimize keeps the result from being discarded.
        benchmark::DoNotOptimize(diskettes::Calcular_Nro_Control(program));
        if (!diskettes::Escribir_Archivo_Diskette(program, nombre, formato, medidor).Escrito()) {
            state.SkipWithError("el archivo no se escribió");
            break;
        }
    }
}
BENCHMARK(BM_Diskette_Semanal_Sellos_5000_Sellos)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Consulta_Sellos_por_Dominio(benchmark::State& state) {
    core::Program& program = Datos().Program();
    benchsupport::PeakMemory peak(state);
    benchsupport::Flushes flushes(state);
    for (auto _ : state) {
        // Plate number 4,321 has a row in each group the constructor loads: slip 4,321 of the
        // declared week, slip 322 of the older week numbered 5, and the unpaid slip 204,321.
        stamps::Llenar_Consulta_Sellos(program,
                                       stamps::Criterio_Consulta::Por_Dominio(Dominio(4'321)));
    }
}
BENCHMARK(BM_Consulta_Sellos_por_Dominio)->Unit(benchmark::kMillisecond)->Iterations(20);

// The largest query: a week lists its paid slips, its declared rows and every slip not yet paid
// (50,000 here).
void BM_Consulta_Sellos_por_Semana(benchmark::State& state) {
    core::Program& program = Datos().Program();
    const diskettes::Semana& semana = Datos().Semana();
    benchsupport::PeakMemory peak(state);
    benchsupport::Flushes flushes(state);
    for (auto _ : state) {
        // Of the rows loaded above, the range covers the 50,000 paid slips and the 5,000 declared
        // ones. The older declarations start at least seven days earlier and stay out of it.
        stamps::Llenar_Consulta_Sellos(program, stamps::Criterio_Consulta::Por_Periodo(
                                                    semana.Fecha_Desde, semana.Fecha_Hasta));
    }
}
BENCHMARK(BM_Consulta_Sellos_por_Semana)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// Supplies main, which runs the benchmarks registered above or those picked with the command-line
// filter.
BENCHMARK_MAIN();
