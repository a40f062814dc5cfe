// Lookups on a large roll: one plate found by execute + filter + read among 1,000,000
// vehicles, and whole results of 10,000 rows read field by field.

#include "bench/BenchSupport.h"
#include "platform/data/DataEnvironment.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <random>

namespace {

using benchsupport::Plate;

// Measures the time to reach and read rows through the data environment's recordsets, with filters
// written as literals or bound as values. The first benchmark to run calls OpenEnv, which builds
// the roll, commits it, closes the building connection and then opens the shared environment on
// the same file. Later benchmarks and repetitions reuse that environment, so a recordset may still
// be open from the one before. Each timed pass therefore closes it, executes the command again and
// then filters or walks the rows. Setup stays outside the timed loops.
constexpr int kVehicles = 1'000'000;
constexpr int kDebtRows = 10'000;

// Both plate columns are indexed because lookups filter on either one. RNADeuda has no index,
// since its benchmark reads the table from end to end.
constexpr const char* kSchema = R"(
CREATE TABLE RNAVehiculos (Dominio TEXT COLLATE NOCASE_ES, CodDoc INTEGER, NroDoc INTEGER,
    CodReg TEXT COLLATE NOCASE_ES, NroMotor TEXT COLLATE NOCASE_ES,
    CodEstado TEXT COLLATE NOCASE_ES, FechaAlt TEXT, FechaEst TEXT, codmar INTEGER,
    codmod INTEGER, modanio INTEGER, CodRA TEXT COLLATE NOCASE_ES,
    Nuevodom TEXT COLLATE NOCASE_ES, XTipo TEXT COLLATE NOCASE_ES,
    Tarifa_especial INTEGER NOT NULL DEFAULT 0, Sin_Condominos INTEGER NOT NULL DEFAULT 0);
CREATE INDEX RNAVehiculos_Dominio ON RNAVehiculos (Dominio);
CREATE INDEX RNAVehiculos_Nuevodom ON RNAVehiculos (Nuevodom);
CREATE TABLE RNADeuda (Dominio TEXT COLLATE NOCASE_ES, Anio INTEGER, Cuota INTEGER,
    Importe REAL, FechaVto1 TEXT, FechaVto2 TEXT, Negativa_pago INTEGER NOT NULL DEFAULT 0);
)";

// C_Vehiculos hides vehicles in state 'V', so a plate present in the table can still be missing
// from the command's result. Every instalment loaded is numbered 1 to 6, so C_Deuda's condition
// keeps them all.
constexpr const char* kCatalogue = R"(
-- @command C_Vehiculos
-- @updatable RNAVehiculos
SELECT * FROM RNAVehiculos WHERE CodEstado <> 'V'

-- @command C_Deuda
-- @updatable RNADeuda
SELECT * FROM RNADeuda WHERE Cuota < 7
)";

// The vehicle's other plate, never one of the roll's own plates.
std::string OtherPlate(int n) {
    // Roll numbers end at 999,999 and these start at 2,000,000, so the two ranges stay apart only
    // while kVehicles is no more than 2,000,000.
    return Plate(n + 2'000'000);
}

// The roll, made once for all the benchmarks in a private temporary folder.
class Roll {
public:
    Roll() : database_(kSchema) {
        // One transaction covers both loads, so the million inserts are not committed one by one.
        data::Connection& c = database_.Connection();
        data::Transaction t(c);
        for (int n = 0; n < kVehicles; ++n) {
            // Every fiftieth vehicle gets state 'V': 20,000 of the million, which C_Vehiculos
            // leaves out.
            c.Execute("INSERT INTO RNAVehiculos (Dominio, CodDoc, NroDoc, CodReg, NroMotor, "
                      "CodEstado, FechaAlt, codmar, codmod, modanio, CodRA, Nuevodom) "
                      "VALUES (?, 96, ?, '2', ?, ?, '2006-12-20 00:00:00', 12, 345, ?, '0', ?)",
                      {Plate(n), 10'000'000 + n, "MOT" + std::to_string(n), n % 50 == 0 ? "V" : "A",
                       1980 + n % 30, OtherPlate(n)});
        }
        for (int n = 0; n < kDebtRows; ++n) {
            // Six instalments go to each plate in turn. Row 13, for example, is instalment 2 of
            // Plate(2), year 2006, amount 113.25. The last plate gets only four, as 10,000 is not
            // a multiple of six.
            c.Execute("INSERT INTO RNADeuda VALUES (?, ?, ?, ?, '2006-03-10 00:00:00', "
                      "'2006-03-24 00:00:00', 0)",
                      {Plate(n / 6), 2000 + n % 7, 1 + n % 6, 100.25 + n});
        }
        t.Commit();
        // Asks the database how it would run the plate lookup, using the same catalogue text as
        // the benchmarks. The comparison names the column's own collation, without which the index
        // on Dominio could not serve it.
        const auto plan =
            c.Query("EXPLAIN QUERY PLAN " +
                        data::SelectSql(env_catalogue().Get("C_Vehiculos"),
                                        "(\"Dominio\" = :__f1 COLLATE NOCASE_ES)", true),
                    {data::Value("ABC123")});
        for (const auto& row : plan.rows) {
            // The plan goes to the error stream, apart from the benchmark results on standard
            // output.
            std::cerr << "plan: " << row.back().AsText() << "\n";
        }
        // The benchmarks reach the file through the environment's own connection, so this one is
        // closed once the data is committed.
        database_.CloseConnection();
    }

    static data::Catalogue env_catalogue() {
        data::Catalogue catalogue;
        catalogue.LoadFromText(kCatalogue, "bench.sql");
        return catalogue;
    }

    const std::filesystem::path& File() const { return database_.File(); }

private:
    testsupport::TempDatabase database_;
};

Roll& TheRoll() {
    static Roll roll;
    return roll;
}

data::DataEnvironment& OpenEnv() {
    // Kept for the whole process: the recordsets it hands out are shared by all the benchmarks.
    static std::unique_ptr<data::DataEnvironment> env;
    if (!env) {
        env = std::make_unique<data::DataEnvironment>(Roll::env_catalogue());
        env->SetDatabase(TheRoll().File(), testsupport::TempDatabase::kPassword);
        env->OpenConnection();
    }
    return *env;
}

void CloseIfOpen(data::Recordset& rs) {
    if (rs.IsOpen()) {
        rs.Close();
    }
}

// The screens' lookup: close, execute, filter by the plate, test the count, read fields.
void BM_PlateLookup_LiteralFilter(benchmark::State& state) {
    data::DataEnvironment& env = OpenEnv();
    benchsupport::PeakMemory peak(state);
    data::Recordset& rs = env.rs("C_Vehiculos");
    // The fixed seed makes each repetition look up the same sequence of plates.
    std::mt19937 random(42);
    std::uniform_int_distribution<int> pick(0, kVehicles - 1);
    long found = 0;
    for (auto _ : state) {
        CloseIfOpen(rs);
        env.Execute("C_Vehiculos");
        rs.SetFilter("Dominio = '" + Plate(pick(random)) + "'");
        if (rs.RecordCount() > 0) {
            benchmark::DoNotOptimize(rs["NroDoc"].AsLong());
            benchmark::DoNotOptimize(rs["NroMotor"].AsText());
            ++found;
        }
    }
    // About 0.98 is expected, because one pick in fifty falls on a vehicle in state 'V'.
    state.counters["found_share"] =
        static_cast<double>(found) / static_cast<double>(state.iterations());
}

void BM_PlateLookup_Placeholder(benchmark::State& state) {
    data::DataEnvironment& env = OpenEnv();
    benchsupport::PeakMemory peak(state);
    data::Recordset& rs = env.rs("C_Vehiculos");
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, kVehicles - 1);
    for (auto _ : state) {
        CloseIfOpen(rs);
        env.Execute("C_Vehiculos");
        // The plate is bound as a value, so the filter text stays the same from one lookup to the
        // next.
        rs.SetFilter("Dominio = ?", {Plate(pick(random))});
        if (!rs.Eof()) {
            benchmark::DoNotOptimize(rs["NroDoc"].AsLong());
        }
    }
}

// The stamp-duty slip form's lookup of a typed plate: as the vehicle's plate, and when it is not
// one, as its other plate (`Nuevodom`); then the model year and the make and model codes.
void BM_PlateLookup_OtherPlate(benchmark::State& state) {
    data::DataEnvironment& env = OpenEnv();
    benchsupport::PeakMemory peak(state);
    data::Recordset& rs = env.rs("C_Vehiculos");
    std::mt19937 random(11);
    std::uniform_int_distribution<int> pick(0, kVehicles - 1);
    long found = 0;
    for (auto _ : state) {
        CloseIfOpen(rs);
        env.Execute("C_Vehiculos");
        const std::string typed = OtherPlate(pick(random));
        rs.SetFilter("Dominio = ?", {typed});
        // The typed plate is outside the roll's range, so the first filter finds nothing and each
        // pass pays for both. The second filter replaces the first without executing the command
        // again.
        if (rs.Eof()) {
            rs.SetFilter("Nuevodom = ?", {typed});
        }
        if (!rs.Eof()) {
            benchmark::DoNotOptimize(rs["modanio"].AsLong());
            benchmark::DoNotOptimize(rs["codmar"].AsLong());
            benchmark::DoNotOptimize(rs["codmod"].AsLong());
            ++found;
        }
    }
    state.counters["found_share"] =
        static_cast<double>(found) / static_cast<double>(state.iterations());
}

// A whole command result of 10,000 rows, every field of every row read.
void BM_ReadWholeResult_10000(benchmark::State& state) {
    data::DataEnvironment& env = OpenEnv();
    benchsupport::PeakMemory peak(state);
    data::Recordset& rs = env.rs("C_Deuda");
    for (auto _ : state) {
        CloseIfOpen(rs);
        env.Execute("C_Deuda");
        long rows = 0;
        double total = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            benchmark::DoNotOptimize(rs["Dominio"].AsText());
            total +=
                rs["Importe"].AsCurrency().ToDouble() + rs["Anio"].AsLong() + rs["Cuota"].AsLong();
            benchmark::DoNotOptimize(rs["FechaVto1"].AsDate());
            benchmark::DoNotOptimize(rs["Negativa_pago"].AsBool());
            ++rows;
        }
        // A short or long result would make the timing meaningless, so it is reported as an error.
        if (rows != kDebtRows) {
            state.SkipWithError("wrong row count");
        }
        benchmark::DoNotOptimize(total);
    }
}

// 10,000 vehicles of the roll selected by a range of plates, read field by field.
void BM_ReadFilteredRange_10000(benchmark::State& state) {
    data::DataEnvironment& env = OpenEnv();
    benchsupport::PeakMemory peak(state);
    data::Recordset& rs = env.rs("C_Vehiculos");
    long rows = 0;
    for (auto _ : state) {
        CloseIfOpen(rs);
        env.Execute("C_Vehiculos");
        // The upper bound is excluded. Of the 10,000 plates numbered 100,000 to 109,999, 200 are
        // in state 'V', which leaves 9,800 rows to read.
        rs.SetFilter("Dominio >= ? and Dominio < ?", {Plate(100'000), Plate(110'000)});
        // Reset on each pass, so the counter shows the rows of one pass and not their sum.
        rows = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            benchmark::DoNotOptimize(rs["Dominio"].AsText());
            benchmark::DoNotOptimize(rs["NroDoc"].AsLong());
            benchmark::DoNotOptimize(rs["FechaAlt"].AsDate());
            ++rows;
        }
    }
    state.counters["rows"] = static_cast<double>(rows);
}

} // namespace

// Only the aggregates of the five repetitions are printed. Single lookups are shown in
// microseconds, the 10,000-row reads below in milliseconds.
BENCHMARK(BM_PlateLookup_LiteralFilter)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PlateLookup_Placeholder)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PlateLookup_OtherPlate)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadWholeResult_10000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadFilteredRange_10000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
