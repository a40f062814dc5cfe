// actualizador: adds the registry-fee tables and fee type 19 to the office's existing database.
// It is started by hand, once, in the working folder that holds "Brelox.db" (and "Trumane.ini",
// when the installation has one); its one window does the rest.

#include "platform/basic/InstallationSettings.h"
#include "platform/data/DbError.h"
#include "platform/qt/Application.h"
#include "platform/qt/Look.h"
#include "platform/qt/QtHost.h"
#include "updater/Form1.h"

#include <QApplication>

#include <filesystem>
#include <optional>
#include <string>

namespace {

std::optional<long> DatabaseErrorNumber(const std::exception& error) {
    if (const auto* db = dynamic_cast<const data::DbError*>(&error)) {
        return db->Number();
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    qtview::SetUpApplication(application);
    qtview::KnownFrame frame; // the window manager's frame, to place the windows with
    qtview::QtHost host(frame);
    host.SetProgramTitle(updater::kProgramTitle);
    host.SetErrorNumbering(DatabaseErrorNumber);

    const updater::Folders folders{qtview::ProgramFolder(), std::filesystem::current_path()};
    basic::InstallationSettings settings;
    try {
        settings = basic::InstallationSettings::Load(folders.work);
    } catch (const std::exception& error) {
        host.MsgBox(std::to_string(forms::ErrorNumberOf(error)) + " - " + error.what());
        return 1;
    }

    updater::Form1 form(host, folders, settings); // destroyed before its host
    return qtview::RunMainForm(application, host, form);
}
