// The daily news file of a busy day: 5,000 vehicle operations, each with its postal address and
// a co-owner looked up, staged, numbered and written to the diskette folder (target: under 1 s);
// on the sample database alone (historia:0) and with the four years before it (historia:1). And
// the weekly vehicle file of a week that declared 100,000 payments: staged, numbered and written.

#include "bench/BenchSupport.h"
#include "bench/History.h"
#include "diskettes/Archivo_Diskette.h"
#include "diskettes/Archivo_Semanal.h"
#include "diskettes/Novedades_Diarias.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

using benchsupport::Dominio;

constexpr int kOperaciones = 5'000;

// The lines staged for the file.
double Lineas(core::Program& program) {
    return static_cast<double>(program.DataEnvironment1()
                                   .OpenConnection()
                                   .Query("SELECT COUNT(*) FROM Tmp_Texto")
                                   .rows[0][0]
                                   .AsInt64());
}

// Stages a file's lines, sums them for the control number that ends the file (`fin`) and writes
// the file `nombre` into the diskette folder; false once the benchmark is told what failed.
bool Generar_Archivo(benchmark::State& state, core::Program& program, forms::ScriptedHost& host,
                     const std::filesystem::path& diskette, const std::string& nombre,
                     const std::function<void()>& preparar,
                     const std::function<std::string(std::int64_t)>& fin) {
    std::filesystem::remove(diskette / nombre);
    host.QueueSaveFile((diskette / nombre).string());
    if (!diskettes::Reiniciar_Tmp_Texto(program)) {
        state.SkipWithError("Tmp_Texto no quedó vacía");
        return false;
    }
    diskettes::Preparar_Lineas(program, preparar);
    diskettes::Formato_Archivo formato;
    formato.titulo_dialogo = "Guardar Diskette";
    formato.linea_fin = fin(diskettes::Calcular_Nro_Control(program));
    benchsupport::EmptyDiskette medidor;
    if (!diskettes::Escribir_Archivo_Diskette(program, nombre, formato, medidor).Escrito()) {
        state.SkipWithError("el archivo no se escribió");
        return false;
    }
    return true;
}
const basic::Date kAhora = basic::DateTime(2005, 12, 15, 18, 0, 0);

// An office made for a benchmark at the benchmarks' moment, and the program over it.
class Oficina {
public:
    core::Program& Program() { return office_.Program(); }
    forms::ScriptedHost& Host() { return office_.host; }
    std::filesystem::path Diskette() const { return office_.Diskette(); }

protected:
    Oficina() : office_(kAhora) {}
    benchsupport::Office office_;
};

// A sample database with a day of operations.
class Dia_Cargado : public Oficina {
public:
    Dia_Cargado() {
        office_.CreateSample(basic::DateSerial(2005, 12, 15));
        data::Connection& db = office_.Open().DataEnvironment1().OpenConnection();
        data::Transaction t(db);
        const basic::Date dia = basic::DateSerial(2005, 12, 15);
        for (int n = 0; n < kOperaciones; ++n) {
            const basic::Date hora = basic::TimeSerial(8 + n / 3600, n / 60 % 60, n % 60);
            db.Execute(
                "INSERT INTO RNAOperaciones_Vehiculos (Fecha, hora, CodMov, Dominio, CodDoc, "
                "NroDoc, NroMotor, FechaAlt, codmar, codmod, modanio, nombre, CodPostal, "
                "Direccion, Genero_cargos, Con_dom_postal) VALUES (?, ?, 'A', ?, 96, ?, ?, "
                "?, 10, 5, 2004, 'PEREZ, JUAN EJEMPLO', 9000, 'SAN MARTIN Nº 450', 'N', 1)",
                {dia, hora, Dominio(n), 20000000 + n, "MOT" + std::to_string(n), dia});
            db.Execute("INSERT INTO RNAUbicacion_Postal (Dominio, CodPostal, codloc, Direccion) "
                       "VALUES (?, 9000, 24, 'RIVADAVIA Nº 100')",
                       {Dominio(n)});
            db.Execute("INSERT INTO Operaciones_Condominos VALUES (?, 96, ?, 50, 0, ?, ?)",
                       {Dominio(n), 30000000 + n, dia, hora});
            db.Execute("INSERT INTO RNAContribDG (CodDoc, NroDoc, nombre) VALUES (96, ?, ?)",
                       {30000000 + n, "CONDOMINO " + std::to_string(n)});
        }
        t.Commit();
    }
    // The same day with the history of the four years before the sample's year.
    explicit Dia_Cargado(const Dia_Cargado& sinHistoria) : Oficina() {
        benchsupport::CopyWithHistory(sinHistoria.office_, office_, basic::DateSerial(2005, 1, 1));
        office_.Open();
    }
};

void BM_Diskette_Diario_5000_Operaciones(benchmark::State& state) {
    Dia_Cargado& dia = benchsupport::ByHistoryArgument<Dia_Cargado>(state);
    core::Program& program = dia.Program();
    benchsupport::PeakMemory peak(state);
    const diskettes::Ventana ventana{basic::DateSerial(2005, 12, 14), basic::TimeSerial(18, 0, 0),
                                     basic::DateSerial(2005, 12, 15), basic::TimeSerial(18, 0, 0)};
    for (auto _ : state) {
        const bool escrito = Generar_Archivo(
            state, program, dia.Host(), dia.Diskette(), "Diario.txt",
            [&] {
                diskettes::Preparar_Novedades(program, ventana, basic::DateSerial(2005, 12, 15),
                                              basic::TimeSerial(18, 0, 0), 123);
            },
            [](std::int64_t suma) {
                return "#Fin" + std::to_string(diskettes::Cortar_Nro_Control(suma, 6));
            });
        if (!escrito) {
            break;
        }
    }
    state.counters["lineas"] = Lineas(program);
}
BENCHMARK(BM_Diskette_Diario_5000_Operaciones)
    ->ArgName("historia")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

constexpr int kLineasSemanales = 100'000;
const diskettes::Semana kSemana{50, basic::DateSerial(2005, 12, 5),
                                basic::DateSerial(2005, 12, 11)};

// A week declared once, with 100,000 payments in its detail.
class Semana_Declarada : public Oficina {
public:
    Semana_Declarada() {
        data::Connection db;
        office_.CreateSchema(db);
        data::Transaction t(db);
        db.Execute("INSERT INTO RNA_DDJJ_Cabecera (Nro_Semana, Fecha_Desde, Rectificativa, "
                   "Fecha_Hasta, Nro_Boleta, NroAgVehiculos, cant_pagos, Importe_Recaudado, "
                   "Marca_Cerrada, Fecha_Generacion, Hora_Generacion) VALUES (?, ?, 0, ?, 1, 55, "
                   "?, 1000, 1, ?, ?)",
                   {kSemana.Nro_semana, kSemana.Fecha_Desde, kSemana.Fecha_Hasta, kLineasSemanales,
                    basic::DateSerial(2005, 12, 12), basic::TimeSerial(9, 0, 0)});
        for (int n = 0; n < kLineasSemanales; ++n) {
            db.Execute("INSERT INTO RNA_DDJJ_Detalle VALUES (?, ?, 0, ?, 1, ?, 2005, ?, 123.45, "
                       "?, ?, 'D', ?, 1, 0, 1.5, 0)",
                       {kSemana.Nro_semana, kSemana.Fecha_Desde, n + 1, Dominio(n), n % 6 + 1,
                        basic::DateSerial(2005, 12, 7), basic::DateSerial(2005, 11, 30),
                        std::to_string(900000 + n)});
        }
        t.Commit();
        db.Close();
        office_.Open();
    }
};

void BM_Diskette_Semanal_100000_Lineas(benchmark::State& state) {
    static Semana_Declarada semana;
    core::Program& program = semana.Program();
    benchsupport::PeakMemory peak(state);
    for (auto _ : state) {
        const bool escrito = Generar_Archivo(
            state, program, semana.Host(), semana.Diskette(), "Semanal.txt",
            [&] {
                diskettes::Preparar_DDJJ_Semanal(program, kSemana, basic::DateSerial(2005, 12, 15),
                                                 basic::TimeSerial(18, 0, 0), 55);
            },
            [](std::int64_t) { return std::string("#Fin"); });
        if (!escrito) {
            break;
        }
    }
    state.counters["lineas"] = Lineas(program);
}
BENCHMARK(BM_Diskette_Semanal_100000_Lineas)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
