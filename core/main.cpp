// trumane: the clerks' desktop program. It runs in the working folder that holds the database
// "Brelox.db" (and "Trumane.ini" when the installation has one); the report templates, the help
// page and the program's pictures sit beside the executable.
//
// There is no entry routine of the office's own: loading the main window runs the start-up
// sequence, its first activation shows the splash, and its menu does the rest.

#include "collection/Frm_re_impresion_recibo.h"
#include "collection/Menus_Cobranza.h"
#include "core/Configuracion_Regional.h"
#include "core/Frm_Principal.h"
#include "core/Program.h"
#include "declarations/Frm_Rendicion_Cuotas_etc.h"
#include "diskettes/Frm_Diskette_Diario.h"
#include "diskettes/Frm_Diskette_Semanal.h"
#include "fees/Menu_Tasas.h"
#include "platform/basic/InstallationSettings.h"
#include "platform/qt/Application.h"
#include "platform/qt/QtHost.h"
#include "platform/qt/ReportView.h"
#include "registry/Frm_Adm_vehiculos2.h"
#include "registry/Frm_Cambio_Motor.h"
#include "registry/Frm_Corregir_Contribuyente.h"
#include "registry/Frm_Ingreso_Dominio2.h"
#include "registry/Frm_buscar_vehiculos.h"
#include "registry/Frm_cambio_Dominio.h"
#include "registry/Frm_cambio_datos_Generacion.h"
#include "remittances/Menu_Remitos.h"
#include "stamps/Menu_Sellos.h"
#include "transfers/Frm_Bajas.h"
#include "transfers/Frm_Transferencia1.h"
#include "transfers/Frm_Transferencias_Consulta.h"
#include "transfers/Frm_Transferencias_Finalizables.h"

#include <QApplication>

#include <filesystem>
#include <memory>
#include <string>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    qtview::SetUpApplication(application);
    qtview::QtHost host;
    qtview::ReportPreviews previews;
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
    core::Frm_Principal principal(program, regional);
    // The screens of the later parts of the program attach to their menu items here
    // (principal.Conectar), each enabling its item.
    // The plate entry and the vehicle screen it opens; the vehicle screen shows the receipt form
    // after a debt generation.
    principal.Conectar(principal.Mnu_ABM_Vehiculos2, [](core::Program& p) {
        return std::make_unique<registry::Frm_Ingreso_Dominio2>(p, [](core::Program& q) {
            return std::make_unique<registry::Frm_Adm_vehiculos2>(q, [](core::Program& r) {
                return std::make_unique<collection::Frm_re_impresion_recibo>(r);
            });
        });
    });
    principal.Conectar(principal.Mnu_Buscar_vehiculos, [](core::Program& p) {
        return std::make_unique<registry::Frm_buscar_vehiculos>(p);
    });
    // The corrections after a wrong registration and the engine-change report.
    principal.Conectar(principal.Mnu_cambio_datos_Generacion, [](core::Program& p) {
        return std::make_unique<registry::Frm_cambio_datos_Generacion>(p, [](core::Program& q) {
            return std::make_unique<collection::Frm_re_impresion_recibo>(q);
        });
    });
    principal.Conectar(principal.Mnu_Cambio_Dominio, [](core::Program& p) {
        return std::make_unique<registry::Frm_cambio_Dominio>(p);
    });
    principal.Conectar(principal.Correccion_Contribuyente, [](core::Program& p) {
        return std::make_unique<registry::Frm_Corregir_Contribuyente>(p);
    });
    principal.Conectar(principal.Mnu_Cambio_motor, [](core::Program& p) {
        return std::make_unique<registry::Frm_Cambio_Motor>(p);
    });
    principal.Conectar(principal.MnuDisk_Diario, [](core::Program& p) {
        return std::make_unique<diskettes::Frm_Diskette_Diario>(p);
    });
    principal.Conectar(principal.Mnu_Diskette_Semanal, [](core::Program& p) {
        return std::make_unique<diskettes::Frm_Diskette_Semanal>(p);
    });
    collection::Conectar_Menus(principal);
    stamps::Conectar_Menu_Sellos(principal);
    principal.Conectar(principal.Mnu_Cuotas_etc, [](core::Program& p) {
        return std::make_unique<declarations::Frm_Rendicion_Cuotas_etc>(p);
    });
    remittances::Conectar_Menu_Remitos(principal);
    fees::Conectar_Menu_Tasas(principal);
    // The plate entry of a transfer, which opens the transfer screen.
    principal.Conectar(principal.Mnu_Tranferencias, [](core::Program& p) {
        return std::make_unique<transfers::Frm_Transferencia1>(p);
    });
    // Deregistrations and the queries of transfers in progress.
    principal.Conectar(principal.MnuBaja_Vehiculos,
                       [](core::Program& p) { return std::make_unique<transfers::Frm_Bajas>(p); });
    principal.Conectar(principal.Mnu_Consulta_transf_Tramite, [](core::Program& p) {
        return std::make_unique<transfers::Frm_Transferencias_Consulta>(p);
    });
    principal.Conectar(principal.MnuTransf_con_Pagos, [](core::Program& p) {
        return std::make_unique<transfers::Frm_Transferencias_Finalizables>(p);
    });

    // Closing the main window ends the program; the connection closes with the program.
    return qtview::RunMainForm(application, host, principal);
}
