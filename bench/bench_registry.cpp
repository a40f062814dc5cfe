// The vehicle screen and the search by owner on a roll of 1,000,000 vehicles: a plate looked up
// as the screens do, a registration saved through the vehicle screen (roll, co-owner rules and
// journal), the search's list loaded, and the list narrowed by "*ana*".

#include "bench/BenchSupport.h"
#include "platform/forms/UserActions.h"
#include "registry/Frm_Adm_vehiculos2.h"
#include "registry/Frm_buscar_vehiculos.h"

#include <benchmark/benchmark.h>

#include <random>

#include <sys/resource.h>

namespace {

using benchsupport::Plate;

constexpr int kVehicles = 1'000'000;

// The most memory the process has held so far, in megabytes.
double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The roll and the program on it, made once in a private temporary folder.
class Roll {
public:
    Roll() : office(basic::DateTime(2006, 12, 20, 10, 0, 0)) {
        data::Connection c;
        office.CreateSchema(c);
        const char* nombres[] = {"PEREZ", "PEREYRA", "ANA", "JULIANA", "ANALIA", "GOMEZ"};
        data::Transaction t(c);
        c.ExecuteScript(R"(
            INSERT INTO Parametros VALUES (4, 'D', '01/01/1990', 'Ultima fecha');
            INSERT INTO Parametros VALUES (14, 'H', '00:00:00', 'Ultima hora');
            INSERT INTO DOCUMENTOS VALUES (24, 'C.U.I.T. 24', 'CUIT 24');
            INSERT INTO RNAMarMod VALUES (12, 0, 'MARCA', 0, '', 0, '', 0);
            INSERT INTO RNAMarMod VALUES (12, 345, 'MODELO', 4, 'A', 1, '1', 1000);
            INSERT INTO LOCALIDAD VALUES (24, 'MARVENTO', 9000, 0);
        )");
        for (int n = 0; n < kVehicles; ++n) {
            c.Execute("INSERT INTO RNAVehiculos (Dominio, CodDoc, NroDoc, CodReg, NroMotor, "
                      "CodEstado, FechaAlt, codmar, codmod, modanio, CodRA) VALUES (?, 24, "
                      "?, '2', ?, 'A', '2006-12-01 00:00:00', 12, 345, 2006, '0')",
                      {Plate(n), n, "MOT" + std::to_string(n)});
            c.Execute("INSERT INTO RNAContribDG VALUES (24, ?, ?)",
                      {n, std::string(nombres[n % 6]) + " " + std::to_string(n)});
        }
        t.Commit();
        c.Close();
        program = &office.Open();
    }

    benchsupport::Office office;
    core::Program* program = nullptr;
};

Roll& TheRoll() {
    static Roll roll;
    return roll;
}

void BM_PlateLookup(benchmark::State& state) {
    core::Program& p = *TheRoll().program;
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

// A registration entered and accepted on the vehicle screen: the roll, the owner, the address
// and the journal (special tariff: no debt is generated).
void BM_RegistrationSave(benchmark::State& state) {
    Roll& roll = TheRoll();
    core::Program& p = *roll.program;
    int siguiente = kVehicles;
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
    for (auto _ : state) {
        p.Globales().Opcion_Actual = 2;
        p.Globales().Dominio_Actual = Plate(siguiente);
        registry::Frm_Adm_vehiculos2 pantalla(p, {});
        pantalla.ShowModal();
        ++siguiente;
    }
}

// The search's list of every vehicle with its owner, loaded as the form opens.
void BM_OwnerSearchLoad(benchmark::State& state) {
    core::Program& p = *TheRoll().program;
    for (auto _ : state) {
        registry::Frm_buscar_vehiculos f(p);
        f.Load();
        benchmark::DoNotOptimize(f.DbG_Vehiculos.RowCount());
    }
    state.counters["peak_MB"] = PeakResidentMegabytes();
}

void BM_OwnerSearchAna(benchmark::State& state) {
    core::Program& p = *TheRoll().program;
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
    state.counters["peak_MB"] = PeakResidentMegabytes();
}

BENCHMARK(BM_PlateLookup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RegistrationSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OwnerSearchLoad)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_OwnerSearchAna)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
