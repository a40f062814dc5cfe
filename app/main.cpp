// trumane: the clerks' desktop program. It runs in the working folder that holds the database
// "Brelox.db" (and "Trumane.ini" when the installation has one); the report templates, the help
// page and the program's pictures sit beside the executable.
//
// There is no entry routine of the office's own: loading the main window runs the start-up
// sequence, its first activation shows the splash, and its menu does the rest.

#include "app/Ventana_Principal.h"
#include "core/Configuracion_Regional.h"
#include "core/Program.h"
#include "platform/basic/InstallationSettings.h"
#include "platform/qt/Application.h"
#include "platform/qt/Look.h"
#include "platform/qt/QtHost.h"
#include "platform/qt/ReportView.h"

#include <QApplication>

#include <filesystem>
#include <memory>
#include <string>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    qtview::SetUpApplication(application);
    // The frame the window manager draws around the windows, as it last reported it: the forms,
    // message boxes, dialogs and previews are all placed with it.
    qtview::KnownFrame frame;
    qtview::QtHost host(frame);
    qtview::ReportPreviews previews(frame);
    core::SystemClock clock;

    const core::Program::Folders folders{std::filesystem::current_path(), qtview::ProgramFolder()};
    basic::InstallationSettings settings;
    try {
        settings = basic::InstallationSettings::Load(folders.work);
    } catch (const std::exception& error) {
        host.MsgBox(std::string("No se pudo leer la configuración de la instalación: ") +
                        error.what(),
                    forms::MsgBoxStyle::Critical, "Error");
        return 1;
    }
    // A fresh installation has no diskette folder yet.
    basic::CreateFallbackDisketteFolder(settings, folders.work);

    // Destroyed in reverse order: the main window before the program, the program before the
    // host and the report previews.
    core::Program program(host, previews, clock, folders, settings);
    const core::Configuracion_Regional_del_Proceso regional;
    const std::unique_ptr<core::Frm_Principal> principal =
        app::Crear_Ventana_Principal(program, regional);

    // Closing the main window ends the program; the connection closes with the program.
    return qtview::RunMainForm(application, host, *principal);
}
