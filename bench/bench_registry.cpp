// The vehicle screen and the search by owner on a roll of 1,000,000 vehicles: a plate looked up
// as the screens do, a plate not on the roll typed at the plate entry, a registration saved
// through the vehicle screen (roll, co-owner rules and journal), the search's list loaded, and
// the list narrowed by "*ana*". The plate entry and the registration run on the roll alone
// (historia:0) and on the same roll with four years of history (historia:1).

#include "bench/BenchSupport.h"
#include "bench/Flushes.h"
#include "bench/History.h"
#include "platform/forms/UserActions.h"
#include "registry/Frm_Adm_vehiculos2.h"
#include "registry/Frm_Ingreso_Dominio2.h"
#include "registry/Frm_buscar_vehiculos.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using benchsupport::Plate;

constexpr int kVehicles = 1'000'000;
const basic::Date kNow = basic::DateTime(2006, 12, 20, 10, 0, 0);

// The roll and the program on it, made once in a private temporary folder.
class Roll {
public:
    Roll() : office(kNow) {
        data::Connection c;
        office.CreateSchema(c);
        const char* nombres[] = {"PEREZ", "PEREYRA", "ANA", "JULIANA", "ANALIA", "GOMEZ"};
        data::Transaction t(c);
        benchsupport::AddRollReferences(c);
        c.Execute("INSERT INTO LOCALIDAD VALUES (24, 'MARVENTO', 9000, 0)");
        for (int n = 0; n < kVehicles; ++n) {
            benchsupport::AddRollVehicle(c, n,
                                         std::string(nombres[n % 6]) + " " + std::to_string(n));
        }
        t.Commit();
        c.Close();
        program = &office.Open();
    }
    // The same roll with the history of the four years before the vehicles' registration. The
    // copy holds the plates already registered on the roll it copies, so its next plate is that
    // roll's next one.
    explicit Roll(const Roll& withoutHistory) : office(kNow), siguiente(withoutHistory.siguiente) {
        benchsupport::CopyWithHistory(withoutHistory.office, office,
                                      basic::DateSerial(2006, 12, 1));
        program = &office.Open();
    }

    benchsupport::Office office;
    core::Program* program = nullptr;
    // The plate of the next registration: one not yet on this roll.
    int siguiente = kVehicles;
};

Roll& TheRoll() {
    return benchsupport::WithoutHistory<Roll>();
}

void BM_PlateLookup(benchmark::State& state) {
    core::Program& p = *TheRoll().program;
    benchsupport::PeakMemory peak(state);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, kVehicles - 1);
    for (auto _ : state) {
        data::Recordset& rs = core::Reejecutar(p, "C_Vehiculos");
        rs.SetFilter("Dominio = ?", {Plate(pick(random))});
        if (rs.Eof()) {
            state.SkipWithError("plate not found");
        }
        benchmark::DoNotOptimize(rs["NroDoc"].AsLong());
    }
}

// A plate of the current form that is not on the roll, typed at the plate entry: looked up as
// either plate of a vehicle, then among the deregistered ones; the clerk declines to register it.
void BM_PlateEntryNotOnRoll(benchmark::State& state) {
    Roll& roll = benchsupport::ByHistoryArgument<Roll>(state);
    benchsupport::PeakMemory peak(state);
    registry::Frm_Ingreso_Dominio2 entrada(*roll.program, {});
    entrada.Show();
    std::mt19937 random(13);
    std::uniform_int_distribution<int> pick(2 * kVehicles, 3 * kVehicles);
    for (auto _ : state) {
        roll.office.host.ExpectMessage(registry::kDeseaDarloDeAlta, forms::MsgBoxResult::No);
        entrada.txtDominio.SetText(Plate(pick(random)));
        entrada.Cmd_Alta_Modificación.DoClick();
    }
    entrada.Unload();
    if (!roll.office.host.Verify()) {
        state.SkipWithError("the plate entry did not offer the registration");
    }
    roll.office.host.ClearMessages();
}

// A registration entered and accepted on the vehicle screen: the roll, the owner, the address
// and the journal (special tariff: no debt is generated). Each is of a plate not yet on the roll:
// the count goes on across the calls of the benchmark.
void BM_RegistrationSave(benchmark::State& state) {
    Roll& roll = benchsupport::ByHistoryArgument<Roll>(state);
    core::Program& p = *roll.program;
    benchsupport::PeakMemory peak(state);
    int& siguiente = roll.siguiente;
    roll.office.host.WhenShown("Frm_Adm_vehiculos2", [&](forms::Form& form) {
        auto& f = dynamic_cast<registry::Frm_Adm_vehiculos2&>(form);
        f.Dcbo_Documentos.SetBoundText("24");
        f.TxtCoddoc.SetText("24");
        f.txtNroDoc.SetText(std::to_string(siguiente));
        f.txtNombre.SetText("NUEVO TITULAR");
        f.txtCodMar.SetText("12");
        f.txtCodMod.SetText("345");
        f.DTP_FechaAlta.SetValue(basic::DateSerial(2006, 12, 1));
        f.DTP_fecha_presentacion.SetValue(basic::DateSerial(2006, 12, 5));
        f.chkTarifa_especial.SetValue(forms::vbChecked);
        f.fiscal.txtCodPostal.SetText("9000");
        f.fiscal.TxtCalle.SetText("CALLE");
        f.fiscal.txtNroCalle.SetText("10");
        f.fiscal.txtNombreBarrio.SetText("-");
        roll.office.host.QueueAnswer(forms::MsgBoxResult::OK); // no debt for a special tariff
        f.Cmd_Aceptar.DoClick();
        f.Unload();
    });
    // Each save writes the plate's registration to the journal; a refused one writes nothing.
    auto Altas = [&] {
        return p.DataEnvironment1()
            .OpenConnection()
            .Query("SELECT COUNT(*) FROM RNAOperaciones_Vehiculos WHERE Dominio BETWEEN ? AND ?",
                   {Plate(kVehicles), Plate(2 * kVehicles - 1)})
            .rows[0][0]
            .AsInt64();
    };
    const std::int64_t antes = Altas();
    benchsupport::Flushes flushes(state);
    for (auto _ : state) {
        p.Globales().Opcion_Actual = 2;
        p.Globales().Dominio_Actual = Plate(siguiente);
        registry::Frm_Adm_vehiculos2 pantalla(p, {});
        pantalla.ShowModal();
        ++siguiente;
    }
    roll.office.host.ClearMessages();
    if (Altas() - antes != static_cast<std::int64_t>(state.iterations())) {
        state.SkipWithError("a registration was refused");
    }
}

// The search's list of every vehicle with its owner, loaded as the form opens.
void BM_OwnerSearchLoad(benchmark::State& state) {
    core::Program& p = *TheRoll().program;
    benchsupport::PeakMemory peak(state);
    for (auto _ : state) {
        registry::Frm_buscar_vehiculos f(p);
        f.Load();
        benchmark::DoNotOptimize(f.DbG_Vehiculos.RowCount());
    }
}

void BM_OwnerSearchAna(benchmark::State& state) {
    core::Program& p = *TheRoll().program;
    benchsupport::PeakMemory peak(state);
    registry::Frm_buscar_vehiculos f(p);
    f.Load();
    f.Chk_Nombre.SetValue(forms::vbChecked);
    f.Txt_NyApellido.SetText("*ana*");
    long filas = 0;
    for (auto _ : state) {
        f.Cmd_Aplicar.DoClick();
        filas = f.DbG_Vehiculos.RowCount();
    }
    state.counters["rows"] = static_cast<double>(filas);
}

BENCHMARK(BM_PlateLookup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlateEntryNotOnRoll)
    ->ArgName("historia")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RegistrationSave)->ArgName("historia")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OwnerSearchLoad)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_OwnerSearchAna)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
