// Loading the tax office's answer to a remittance of 2,000 requests, each voucher looked up
// among 20,000 payments and 20,000 declared rows.

#include "bench/BenchSupport.h"
#include "platform/forms/UserActions.h"
#include "remittances/Archivo_Remito.h"
#include "remittances/Frm_Solicitudes_Deuda.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using benchsupport::Dominio;

constexpr int kSolicitudes = 2'000;
constexpr int kPagos = 20'000;

// The sample database with today's remittance 5 printed and its 2,000 requests, and the answer
// file for them.
class Remito_Cargado {
public:
    Remito_Cargado() : office_(basic::DateTime(2005, 12, 15, 18, 0, 0)) {
        office_.CreateSample(basic::DateSerial(2005, 12, 15));
        data::Connection& db = office_.Open().DataEnvironment1().OpenConnection();
        data::Transaction t(db);
        // A single transaction holds these 40,000 inserts, so there is one commit instead of one
        // per row. The payments take vouchers 1,000,000 to 1,019,999 and the declared rows
        // 2,000,000 to 2,019,999, so the two ranges do not overlap.
        for (int n = 0; n < kPagos; ++n) {
            db.Execute("INSERT INTO RNAPagos (NroComprobante, Cuota) VALUES (?, 1)",
                       {1'000'000 + n});
            db.Execute("INSERT INTO RNA_DDJJ_Detalle (Nro_semana, NroComprobante) VALUES (1, ?)",
                       {std::to_string(2'000'000 + n)});
        }
        t.Commit();
        const std::string agente =
            db.Query("SELECT NroAgVehiculos FROM RNARegistro").Get(0, "NroAgVehiculos").AsText();
        // The blank first element puts request n at index n, which is why the writing loop below
        // starts at 1. The control value is computed with the blank still in the vector.
        std::vector<std::string> lineas{""};
        for (int n = 1; n <= kSolicitudes; ++n) {
            // One request in ten carries a voucher inserted as a payment above; the rest carry one
            // that neither insert produces. For n = 10 the voucher is 1000010 and the last field
            // 10 % 6 = 4; for n = 11 they are 5000011 and 5.
            lineas.push_back("1@" + std::to_string(n) + "@" + Dominio(n) + "@C@" +
                             std::to_string(n % 10 == 0 ? 1'000'000 + n : 5'000'000 + n) +
                             "@1500,5@12,25@0@10/01/2006@False@" + std::to_string(n % 6) + "@");
        }
        // Binary mode keeps each \r\n as written; text mode on Windows would put a second \r
        // before the \n.
        std::ofstream out(Respuesta(), std::ios::binary);
        out << "Respuesta_Remito 5@" << agente << "@" << remittances::Control_Respuesta(lineas)
            << "@15/12/2005@15/12/2005@15/12/2005@\r\n";
        for (std::size_t i = 1; i < lineas.size(); ++i) {
            out << lineas[i] << "\r\n";
        }
    }

    // Remittance 5 printed again with its requests, no answers.
    void Preparar() {
        data::Connection& db = office_.Program().DataEnvironment1().OpenConnection();
        data::Transaction t(db);
        // The old requests go first because the same numbers, 1 to 2,000, are inserted again
        // below.
        db.Execute("DELETE FROM Solicitudes_Deuda WHERE Nro_Remito = 5");
        db.Execute("DELETE FROM Remitos_Respondidos");
        db.Execute("UPDATE Cab_Remitos_Solicitudes SET Fecha_Emision_Diskette = ?, "
                   "Fecha_Proceso_Diskette = NULL WHERE Nro_Remito = 5",
                   {basic::DateSerial(2005, 12, 15)});
        for (int n = 1; n <= kSolicitudes; ++n) {
            // The number and plate must be built as in the constructor's answer lines, since the
            // file is written once and reused by each iteration.
            db.Execute("INSERT INTO Solicitudes_Deuda VALUES (5, ?, ?, 'T', 1, NULL)",
                       {n, Dominio(n)});
        }
        t.Commit();
    }

    core::Program& Program() { return office_.Program(); }
    forms::ScriptedHost& Host() { return office_.host; }
    std::string Respuesta() const { return (office_.Diskette() / "Resp_Remito_5.txt").string(); }

private:
    benchsupport::Office office_;
};

void BM_Respuesta_Remito_2000_Lineas(benchmark::State& state) {
    static Remito_Cargado remito;
    benchsupport::PeakMemory peak(state);
    for (auto _ : state) {
        state.PauseTiming();
        remito.Preparar();
        remittances::Frm_Solicitudes_Deuda form(remito.Program());
        bool cargado = false;
        // The handler is registered before ShowModal and does its work while the form is shown.
        // Only the click that opens the file is timed; queueing its name, checking the caption and
        // leaving stay outside the clock.
        remito.Host().WhenShown(form.Name(), [&](forms::Form& f) {
            auto& s = dynamic_cast<remittances::Frm_Solicitudes_Deuda&>(f);
            remito.Host().QueueOpenFile(remito.Respuesta());
            state.ResumeTiming();
            forms::user::Click(s.Cmd_Abrir_archivo);
            state.PauseTiming();
            cargado = s.Lbl_Cartel.Caption() == "RESPONDIDO";
            forms::user::Click(s.Cmd_Salir);
        });
        remito.Host().Guard([&] { form.ShowModal(); });
        // The flag also stays false if the handler never ran, so an iteration that loaded nothing
        // is reported instead of being timed as a fast one.
        if (!cargado) {
            state.SkipWithError("la respuesta no se cargó");
            break;
        }
        // The handler left the clock stopped, and the next iteration's PauseTiming needs it
        // running.
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Respuesta_Remito_2000_Lineas)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
