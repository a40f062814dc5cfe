// The debt clearance and the finalisation of a transfer of one plate among 1,000,000 vehicles,
// each with its owner, address and a payment taken this week: every lookup by plate must reach
// its rows through the indexes, never by reading a whole table.

#include "core/Program.h"
#include "core/schema/EmbeddedSql.h"
#include "platform/basic/Date.h"
#include "platform/forms/Form.h"
#include "platform/forms/ScriptedHost.h"
#include "transfers/Controlar_Deuda_Dominio.h"
#include "transfers/Finalizar_Transferencia.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>

namespace {

constexpr int kVehicles = 1'000'000;
constexpr const char* kClave = "clave-de-prueba";

std::string Plate(int n) {
    std::string p = "AAA000";
    int letters = n / 1000;
    for (int k = 2; k >= 0; --k) {
        p[k] = static_cast<char>('A' + letters % 26);
        letters /= 26;
    }
    const int digits = n % 1000;
    p[3] = static_cast<char>('0' + digits / 100);
    p[4] = static_cast<char>('0' + digits / 10 % 10);
    p[5] = static_cast<char>('0' + digits % 10);
    return p;
}

// Wednesday 20/12/2006.
class Clock final : public core::Clock {
public:
    basic::Date Now() override { return basic::DateTime(2006, 12, 20, 10, 0, 0); }
};

class NoViewer final : public reports::Viewer {
public:
    reports::WindowHandle ShowPreview(std::shared_ptr<const reports::Document>, const std::string&,
                                      int) override {
        return 1;
    }
    reports::WindowHandle ActiveWindow() override { return 0; }
    void BringToFront(reports::WindowHandle) override {}
};

// The roll and its payments, and the program on them, made once in a private temporary folder.
class Roll {
public:
    Roll() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "trumane-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        folder_ = pattern;
        {
            data::Connection c;
            c.CreateNew(folder_ / core::kDatabaseFileName, kClave);
            for (const sqltext::File& file : sqltext::SchemaFiles()) {
                c.ExecuteScript(file.text);
            }
            data::Transaction t(c);
            c.ExecuteScript(R"(
                INSERT INTO Parametros VALUES (4, 'D', '01/01/1990', 'Ultima fecha');
                INSERT INTO Parametros VALUES (14, 'H', '00:00:00', 'Ultima hora');
                INSERT INTO DOCUMENTOS VALUES (24, 'C.U.I.T. 24', 'CUIT 24');
                INSERT INTO RNAMarMod VALUES (12, 0, 'MARCA', 0, '', 0, '', 0);
                INSERT INTO RNAMarMod VALUES (12, 345, 'MODELO', 4, 'A', 1, '1', 1000);
            )");
            const basic::Date pago = basic::DateSerial(2006, 12, 19);
            for (int n = 0; n < kVehicles; ++n) {
                const std::string plate = Plate(n);
                c.Execute("INSERT INTO RNAVehiculos (Dominio, CodDoc, NroDoc, CodReg, NroMotor, "
                          "CodEstado, FechaAlt, codmar, codmod, modanio, CodRA) VALUES (?, 24, "
                          "?, '2', ?, 'A', '2006-12-01 00:00:00', 12, 345, 2006, '0')",
                          {plate, n, "MOT" + std::to_string(n)});
                c.Execute("INSERT INTO RNAContribDG VALUES (24, ?, ?)",
                          {n, "TITULAR " + std::to_string(n)});
                c.Execute("INSERT INTO RNAUbicacion (Dominio, CodPostal, codloc, Direccion) "
                          "VALUES (?, 9000, 24, 'CALLE Nº 1')",
                          {plate});
                c.Execute("INSERT INTO RNAPagos (TipoPago, Dominio, anio, Cuota, FechaPago, "
                          "FechaVto, Negativa_Pago) VALUES ('D', ?, 2006, 6, ?, ?, 0)",
                          {plate, pago, pago});
            }
            t.Commit();
            c.Close();
        }
        basic::InstallationSettings settings;
        settings.DB_PASSWORD = kClave;
        settings.DISKETTE_DIR = folder_ / "diskette";
        host.OnFailure = [](const std::string& failure) { std::cerr << failure << "\n"; };
        program = std::make_unique<core::Program>(
            host, viewer, clock, core::Program::Folders{folder_, folder_}, settings);
    }
    ~Roll() {
        program.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    forms::ScriptedHost host;
    NoViewer viewer;
    Clock clock;
    std::unique_ptr<core::Program> program;

private:
    std::filesystem::path folder_;
};

Roll& TheRoll() {
    static Roll roll;
    return roll;
}

// The clearance of a plate with a payment this week: no box, go on.
void BM_DebtClearance(benchmark::State& state) {
    Roll& roll = TheRoll();
    forms::Form pantalla(roll.host, "Frm_Transferencia2");
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, kVehicles - 1);
    for (auto _ : state) {
        const transfers::Resultado_Control_Deuda r = transfers::Controlar_Deuda_Dominio(
            pantalla, *roll.program, Plate(pick(random)), transfers::kSinOtroDominio,
            basic::DateSerial(2006, 12, 20), transfers::Llamador::Transferencia);
        if (!r.continuar) {
            state.SkipWithError("plate not cleared");
        }
    }
}

// A stored transfer of a different plate finalised each time: clearance, confirmation, roll,
// owner, address and log rewritten in one transaction.
void BM_TransferFinalisation(benchmark::State& state) {
    Roll& roll = TheRoll();
    core::Program& p = *roll.program;
    forms::Form pantalla(roll.host, "Frm_Transferencia2");
    int siguiente = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string plate = Plate(siguiente);
        p.DataEnvironment1().OpenConnection().Execute(
            "INSERT INTO Transferencias_en_tramite (Dominio, Dominio_Viejo, Fecha_operacion, "
            "Fecha_Ultima_Certif_Firma, Fecha_Presentacion, CodDoc, NroDoc, Sin_Condominos, "
            "NroMotor, CodReg, CodEstado, FechaAlt, codmar, codmod, modanio, "
            "Nombre_Nuevo_Duenio, CodPostal1, codloc1, Direccion1) VALUES (?, NULL, "
            "'2006-12-15 00:00:00', '2006-12-18 00:00:00', '2006-12-19 00:00:00', 24, ?, 1, "
            "'MOTOR', '2', 'T', '2006-12-15 00:00:00', 12, 345, 2006, 'NUEVO TITULAR', 9000, "
            "24, 'OTRA CALLE Nº 2')",
            {plate, kVehicles + siguiente});
        roll.host.QueueAnswer(forms::MsgBoxResult::Yes); // the confirmation
        roll.host.QueueAnswer(forms::MsgBoxResult::OK);  // "Trámite Finalizado"
        ++siguiente;
        state.ResumeTiming();
        if (!transfers::Finalizar_Transferencia(pantalla, p, plate)) {
            state.SkipWithError("transfer not finalised");
        }
    }
}

BENCHMARK(BM_DebtClearance)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TransferFinalisation)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
