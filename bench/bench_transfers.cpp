// The debt clearance, the start and the finalisation of a transfer of one plate among 1,000,000
// vehicles, each with its owner, address and a payment taken this week: every lookup by plate
// must reach its rows through the indexes, never by reading a whole table. The start runs on the
// roll alone (historia:0) and on the same roll with four years of history (historia:1).

#include "bench/BenchSupport.h"
#include "bench/History.h"
#include "transfers/Controlar_Deuda_Dominio.h"
#include "transfers/Finalizar_Transferencia.h"
#include "transfers/Frm_Transferencia1.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using benchsupport::Plate;

constexpr int kVehicles = 1'000'000;
// Wednesday 20/12/2006.
const basic::Date kNow = basic::DateTime(2006, 12, 20, 10, 0, 0);

// The roll and its payments, and the program on them, made once in a private temporary folder.
class Roll {
public:
    Roll() : office(kNow) {
        data::Connection c;
        office.CreateSchema(c);
        data::Transaction t(c);
        benchsupport::AddRollReferences(c);
        const basic::Date pago = basic::DateSerial(2006, 12, 19);
        for (int n = 0; n < kVehicles; ++n) {
            const std::string plate = Plate(n);
            benchsupport::AddRollVehicle(c, n, "TITULAR " + std::to_string(n));
            c.Execute("INSERT INTO RNAUbicacion (Dominio, CodPostal, codloc, Direccion) "
                      "VALUES (?, 9000, 24, 'CALLE Nº 1')",
                      {plate});
            c.Execute("INSERT INTO RNAPagos (TipoPago, Dominio, anio, Cuota, FechaPago, "
                      "FechaVto, Negativa_Pago) VALUES ('D', ?, 2006, 6, ?, ?, 0)",
                      {plate, pago, pago});
        }
        t.Commit();
        c.Close();
        program = &office.Open();
    }
    // The same roll with the history of the four years before the vehicles' registration.
    explicit Roll(const Roll& withoutHistory) : office(kNow) {
        benchsupport::CopyWithHistory(withoutHistory.office, office,
                                      basic::DateSerial(2006, 12, 1));
        program = &office.Open();
    }

    benchsupport::Office office;
    core::Program* program = nullptr;
};

Roll& TheRoll() {
    return benchsupport::WithoutHistory<Roll>();
}

// The clearance of a plate with a payment this week: no box, go on.
void BM_DebtClearance(benchmark::State& state) {
    Roll& roll = TheRoll();
    benchsupport::PeakMemory peak(state);
    forms::Form pantalla(roll.office.host, "Frm_Transferencia2");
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
    benchsupport::PeakMemory peak(state);
    forms::Form pantalla(roll.office.host, "Frm_Transferencia2");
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
        roll.office.host.QueueAnswer(forms::MsgBoxResult::Yes); // the confirmation
        roll.office.host.QueueAnswer(forms::MsgBoxResult::OK);  // "Trámite Finalizado"
        ++siguiente;
        state.ResumeTiming();
        if (!transfers::Finalizar_Transferencia(pantalla, p, plate)) {
            state.SkipWithError("transfer not finalised");
        }
    }
}

// A transfer of a vehicle of the roll started: the plate typed on the first screen (checked
// among the deregistered plates and the transfers in progress), the new transfer confirmed and
// the transfer screen loaded with the vehicle, then left.
void BM_TransferStart(benchmark::State& state) {
    Roll& roll = benchsupport::ByHistoryArgument<Roll>(state);
    benchsupport::PeakMemory peak(state);
    forms::ScriptedHost& host = roll.office.host;
    host.WhenShown("Frm_Transferencia2", [](forms::Form& form) { form.Unload(); });
    std::mt19937 random(5);
    std::uniform_int_distribution<int> pick(0, kVehicles - 1);
    for (auto _ : state) {
        host.QueueAnswer(forms::MsgBoxResult::Yes); // a new transfer
        host.QueueAnswer(forms::MsgBoxResult::OK);  // the vehicle is already registered
        host.QueueAnswer(forms::MsgBoxResult::OK);  // its data cannot be changed
        transfers::Frm_Transferencia1 inicio(*roll.program);
        inicio.txtDominioNvo.SetText(Plate(pick(random)));
        inicio.Cmd_continuar.DoClick();
    }
    if (!host.Verify()) {
        state.SkipWithError("the transfer did not start as expected");
    }
    host.ClearMessages();
}

BENCHMARK(BM_DebtClearance)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TransferStart)->ArgName("historia")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransferFinalisation)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
