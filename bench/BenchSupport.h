#pragma once
// What the benchmarks share: the plates and vehicles of a large roll, and an office made once for a
// benchmark in a private temporary folder (removed at the end): its database, made empty with the
// whole schema or as the sample database, and the program over it with a scripted host, a report
// viewer that shows nothing and a clock fixed at one moment; and a diskette with all its room
// free; and the peak memory of a benchmark.
//
//     benchsupport::Office office(basic::DateTime(2005, 1, 17, 10, 0, 0));
//     data::Connection c;
//     office.CreateSchema(c);        // fill it, then c.Close()
//     core::Program& p = office.Open();

#include "core/DatosDeEjemplo.h"
#include "core/Procedimientos_globales.h"
#include "core/Program.h"
#include "core/schema/EmbeddedSql.h"
#include "platform/basic/Date.h"
#include "platform/data/Connection.h"
#include "platform/forms/ScriptedHost.h"
#include "tests/support/TempDatabase.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace benchsupport {

inline constexpr const char* kClave = testsupport::TempDatabase::kPassword;

// The n-th plate of a roll numbered from "AAA000": three letters and three digits.
inline std::string Plate(int n) {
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

// What every vehicle of a large roll refers to, in the empty schema: the last date and time
// processed, the document type 24 and the make 12 with its model 345.
inline void AddRollReferences(data::Connection& c) {
    c.ExecuteScript(R"(
        INSERT INTO Parametros VALUES (4, 'D', '01/01/1990', 'Ultima fecha');
        INSERT INTO Parametros VALUES (14, 'H', '00:00:00', 'Ultima hora');
        INSERT INTO DOCUMENTOS VALUES (24, 'C.U.I.T. 24', 'CUIT 24');
        INSERT INTO RNAMarMod VALUES (12, 0, 'MARCA', 0, '', 0, '', 0);
        INSERT INTO RNAMarMod VALUES (12, 345, 'MODELO', 4, 'A', 1, '1', 1000);
    )");
}

// The n-th vehicle of a large roll, of plate Plate(n), registered on 01/12/2006, and its owner
// `owner` with document 24 number n.
inline void AddRollVehicle(data::Connection& c, int n, const std::string& owner) {
    c.Execute("INSERT INTO RNAVehiculos (Dominio, CodDoc, NroDoc, CodReg, NroMotor, CodEstado, "
              "FechaAlt, codmar, codmod, modanio, CodRA) VALUES (?, 24, ?, '2', ?, 'A', "
              "'2006-12-01 00:00:00', 12, 345, 2006, '0')",
              {Plate(n), n, "MOT" + std::to_string(n)});
    c.Execute("INSERT INTO RNAContribDG VALUES (24, ?, ?)", {n, owner});
}

// The n-th plate of the sample database's busy days: "AB100000", "AB100001", ...
inline std::string Dominio(int n) {
    return "AB" + std::to_string(100000 + n);
}

// The most memory the process holds while the benchmark runs, given as its counter "peak_MB":
// the memory freed so far goes back to the system and the process's high-water mark is brought
// down to what it holds when this is made (after the benchmark's database is made); the mark is
// read when the benchmark function ends.
class PeakMemory {
public:
    explicit PeakMemory(benchmark::State& state) : state_(state) {
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
    }
    PeakMemory(const PeakMemory&) = delete;
    PeakMemory& operator=(const PeakMemory&) = delete;
    ~PeakMemory() { state_.counters["peak_MB"] = HighWaterKilobytes() / 1024.0; }

private:
    static double HighWaterKilobytes() {
        std::ifstream status("/proc/self/status");
        std::string word;
        while (status >> word) {
            if (word == "VmHWM:") {
                double kilobytes = 0;
                status >> kilobytes;
                return kilobytes;
            }
        }
        return 0;
    }

    benchmark::State& state_;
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

class FixedClock final : public core::Clock {
public:
    explicit FixedClock(basic::Date now) : now_(now) {}
    basic::Date Now() override { return now_; }

private:
    basic::Date now_;
};

// A 1.44 MB diskette with nothing on it, whatever the disk under the folder holds.
class EmptyDiskette final : public core::Medidor_de_Espacio {
public:
    std::optional<std::int64_t> Libre(const std::filesystem::path&) override { return 1457664; }
};

class Office {
public:
    // The clock stands at `now`; the diskette folder is made in the office's folder.
    explicit Office(basic::Date now) : clock(now) {
        std::filesystem::create_directories(Diskette());
        host.OnFailure = [](const std::string& failure) { std::cerr << failure << "\n"; };
    }
    Office(const Office&) = delete;
    Office& operator=(const Office&) = delete;

    // Creates the database with the whole schema on the connection, left open to be filled.
    void CreateSchema(data::Connection& connection) {
        connection.CreateNew(Database(), kClave);
        for (const sqltext::File& file : sqltext::SchemaFiles()) {
            connection.ExecuteScript(file.text);
        }
    }
    // Creates the sample database as made on that day.
    void CreateSample(basic::Date day) { core::CrearBaseDeEjemplo(Database(), kClave, day); }
    // The program over the database made, working in the office's folder.
    core::Program& Open() {
        basic::InstallationSettings settings;
        settings.DB_PASSWORD = kClave;
        settings.DISKETTE_DIR = Diskette();
        program_ = std::make_unique<core::Program>(
            host, viewer, clock, core::Program::Folders{folder_.Path(), folder_.Path()}, settings);
        return *program_;
    }

    core::Program& Program() { return *program_; }
    std::filesystem::path Database() const { return folder_.File(core::kDatabaseFileName); }
    std::filesystem::path Diskette() const { return folder_.Path() / "diskette"; }

    forms::ScriptedHost host;
    NoViewer viewer;
    FixedClock clock;

private:
    testsupport::TempFolder folder_;
    std::unique_ptr<core::Program> program_; // closed before the folder is removed
};

} // namespace benchsupport
