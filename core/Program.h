#pragma once
// The program context: one object, made by main (or by a test), that owns what every screen and
// shared procedure of the office's program needs: the host that talks to the person, the
// system clock, the data environment with its connection, the report control, the program-wide
// globals and the installation settings. Nothing of this lives in hidden global state.

#include "core/Reloj.h"
#include "core/Variables_globales.h"
#include "platform/basic/Date.h"
#include "platform/basic/InstallationSettings.h"
#include "platform/data/DataEnvironment.h"
#include "platform/forms/Host.h"
#include "platform/reports/DatabaseRows.h"
#include "platform/reports/ReportControl.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace core {

class Accion;
class Sincronizador;

// The machine's date and time, read from the system clock. Tests fix it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual basic::Date Now() = 0;
};

// The local date and time of the machine, to the second.
class SystemClock final : public Clock {
public:
    basic::Date Now() override;
};

// The database file of the working folder.
inline constexpr const char* kDatabaseFileName = "Brelox.db";

// The command catalogue compiled into the program.
data::Catalogue CatalogoDeComandos();

class Program {
public:
    struct Folders {
        std::filesystem::path work;    // the current folder: database, "Mio.txt"
        std::filesystem::path program; // the executable's folder: report templates, help page
    };

    Program(forms::Host& host, reports::Viewer& viewer, Clock& clock, Folders folders,
            basic::InstallationSettings settings);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    forms::Host& Host() { return host_; }
    Clock& SystemClock() { return clock_; }
    // The guarded clock of this run (its rows and what it keeps in memory).
    Reloj_Vigilado& Reloj() { return reloj_; }
    // How the files for the tax office and the backup volumes reach the device: the file
    // system's sync unless another is put in (tests see when the syncs happen, or make one fail).
    Sincronizador& FileSync() { return *fileSync_; }
    void SetFileSync(Sincronizador& sincronizador) { fileSync_ = &sincronizador; }
    data::DataEnvironment& DataEnvironment1() { return environment_; }
    reports::ReportControl& Cry_Impresion() { return *report_; }
    reports::Viewer& Viewer() { return viewer_; }
    Variables_globales& Globales() { return globals_; }
    const basic::InstallationSettings& Settings() const { return settings_; }

    const Folders& Paths() const { return folders_; }
    std::filesystem::path DatabaseFile() const { return folders_.work / kDatabaseFileName; }
    // A folder of the program's own for its scratch files (never a shared temporary folder);
    // created on first use.
    std::filesystem::path PrivateFolder();

    // The office's date as the commands and reports see it (the guarded `Fecha_Hoy` once the
    // clock guard is installed; the system date until then).
    basic::Date Today();
    void SetToday(std::function<basic::Date()> today) { today_ = std::move(today); }

    // The clerk's action under way (its moment is today's date for the commands and reports),
    // or none.
    Accion* Accion_en_Curso() const { return accion_; }
    void Fijar_Accion_en_Curso(Accion* accion) { accion_ = accion; }

private:
    forms::Host& host_;
    reports::Viewer& viewer_;
    Clock& clock_;
    Sincronizador* fileSync_;
    Folders folders_;
    basic::InstallationSettings settings_;
    Variables_globales globals_;
    Reloj_Vigilado reloj_{*this};
    data::DataEnvironment environment_;
    reports::DatabaseRows reportRows_;
    reports::HostMessages reportMessages_;
    std::unique_ptr<reports::ReportControl> report_;
    std::function<basic::Date()> today_;
    Accion* accion_ = nullptr;
};

// What every reader of a command does first: close the command's recordset when it is open, then
// execute the command (with its parameters, if any) and return its recordset.
data::Recordset& Reejecutar(Program& program, std::string_view command,
                            const std::vector<data::Value>& params = {});

} // namespace core
