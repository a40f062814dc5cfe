/*
 * Wires the program context together and answers the questions that depend on its state: today's
 * date, the scratch folder and a freshly executed command. The constructor gives the data
 * environment its database, date source and connection hook before it builds the report control.
 * Commands and reports both take their date from `Program::Today`, so they agree on the day.
 */
#include "core/Program.h"

#include "core/Accion.h"
#include "core/Errores.h"
#include "core/Operaciones_de_Archivo.h"
#include "core/Tablas_de_Trabajo.h"
#include "core/schema/EmbeddedSql.h"

#include <ctime>
#include <unistd.h>

namespace core {

basic::Date SystemClock::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // `tm_year` counts from 1900 and `tm_mon` from 0: March 2024 arrives as 124 and 2.
    return basic::DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                           local.tm_min, local.tm_sec);
}

data::Catalogue CatalogoDeComandos() {
    data::Catalogue catalogue;
    for (const sqltext::File& file : sqltext::CommandFiles()) {
        catalogue.LoadFromText(file.text, file.name);
    }
    return catalogue;
}

// The report rows receive a function, not a connection, because the database file is set only in
// the body.
Program::Program(forms::Host& host, reports::Viewer& viewer, Clock& clock, Folders folders,
                 basic::InstallationSettings settings)
    : host_(host), viewer_(viewer), clock_(clock), fileSync_(&Sincronizador_del_Sistema()),
      folders_(std::move(folders)), settings_(std::move(settings)),
      environment_(CatalogoDeComandos()),
      reportRows_([this]() -> data::Connection& { return environment_.OpenConnection(); }),
      reportMessages_(host) {
    // Errors escaping a handler are shown with the number of the layer that raised them.
    host_.SetErrorNumbering(
        [](const std::exception& error) -> std::optional<long> { return Numero_de_Error(error); });
    environment_.SetDatabase(DatabaseFile(), settings_.DB_PASSWORD);
    // The lambda asks at each call, so a later `SetToday` or a new action takes effect without
    // setting this again.
    environment_.SetToday([this] { return Today(); });
    environment_.SetPrepareConnection(Crear_Tablas_de_Trabajo);
    report_ = std::make_unique<reports::ReportControl>(reportRows_, viewer_, reportMessages_,
                                                       folders_.program / "reports",
                                                       [this] { return Today(); });
}

Program::~Program() = default;

// The action under way comes first, then the source given to `SetToday`, then the system clock.
basic::Date Program::Today() {
    if (accion_ != nullptr) {
        return accion_->Fecha();
    }
    return today_ ? today_() : clock_.Now().DatePart();
}

std::filesystem::path Program::PrivateFolder() {
    const char* home = std::getenv("HOME");
    std::filesystem::path folder =
        (home && *home ? std::filesystem::path(home) / ".local" / "share" / "trumane"
                       : folders_.work / ".trumane") /
        ("tmp-" + std::to_string(::getuid()));
    // An existing folder is no error. The permissions are set again on each call, leaving the last
    // folder, such as "tmp-1000" for user 1000, open to its owner alone.
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    return folder;
}

// The recordset belongs to the environment and is shared by command name: a second call for the
// same command closes the rows an earlier caller may still be reading.
data::Recordset& Reejecutar(Program& program, std::string_view command,
                            const std::vector<data::Value>& params) {
    data::DataEnvironment& env = program.DataEnvironment1();
    data::Recordset& rs = env.rs(command);
    if (rs.IsOpen()) {
        rs.Close();
    }
    return env.Execute(command, params);
}

} // namespace core
