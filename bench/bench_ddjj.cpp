// A week of 20,000 vehicle payments gathered into the provisional rows of its declaration and the
// preview table: what the clerk waits for between the click and the preview.

#include "core/Program.h"
#include "core/schema/EmbeddedSql.h"
#include "declarations/DDJJ_Vehiculos.h"
#include "platform/data/Connection.h"
#include "platform/forms/ScriptedHost.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

namespace {

constexpr int kPagos = 20'000;
constexpr const char* kClave = "clave-bench";

class Visor final : public reports::Viewer {
public:
    reports::WindowHandle ShowPreview(std::shared_ptr<const reports::Document>, const std::string&,
                                      int) override {
        return 1;
    }
    reports::WindowHandle ActiveWindow() override { return 0; }
    void BringToFront(reports::WindowHandle) override {}
};

class Reloj final : public core::Clock {
public:
    basic::Date Now() override { return basic::DateTime(2005, 1, 17, 10, 0, 0); }
};

// The database with the week's payments, made once in a private temporary folder.
class Base {
public:
    Base() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "trumane-bench-ddjj-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::cerr << "No se pudo crear la carpeta temporal\n";
            std::exit(1);
        }
        folder_ = pattern;
        data::Connection cn;
        cn.CreateNew(folder_ / "Brelox.db", kClave);
        for (const sqltext::File& file : sqltext::SchemaFiles()) {
            cn.ExecuteScript(file.text);
        }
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
        settings_.DB_PASSWORD = kClave;
        program_ = std::make_unique<core::Program>(
            host_, visor_, reloj_, core::Program::Folders{folder_, folder_}, settings_);
    }
    ~Base() {
        program_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    core::Program& program() { return *program_; }

private:
    std::filesystem::path folder_;
    forms::ScriptedHost host_;
    Visor visor_;
    Reloj reloj_;
    basic::InstallationSettings settings_;
    std::unique_ptr<core::Program> program_;
};

void BM_Recopilar_Semana(benchmark::State& state) {
    static Base base;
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
BENCHMARK(BM_Recopilar_Semana)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
