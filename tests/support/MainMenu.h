#pragma once
// The items of the main window's menu that show a screen, each with the name of the form it
// shows, and the way a test opens them through the scripted host: start the window, then open
// each item in turn.
//
//     testsupport::StartMainWindow(host, *principal);
//     for (const testsupport::MenuScreen& screen : testsupport::MenuScreens()) {
//         EXPECT_TRUE(testsupport::OpenFromMenu(host, *principal, screen, [](forms::Form& f) {
//             ... look at f, draw it ...
//         }));
//     }

#include "core/Frm_Inicio.h"
#include "core/Frm_Principal.h"
#include "platform/forms/ScriptedHost.h"
#include "platform/forms/UserActions.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

struct MenuScreen {
    forms::MenuItem core::Frm_Principal::*item;
    const char* form;
    // The item is never shown ("Consulta de Vehículos x Contribuyente...").
    bool hidden = false;
};

// Every item that shows a form, in menu order.
inline const std::vector<MenuScreen>& MenuScreens() {
    using P = core::Frm_Principal;
    static const std::vector<MenuScreen> screens = {
        // "Vehículos"
        {&P::Mnu_ABM_Vehiculos2, "Frm_Ingreso_Dominio2"},
        {&P::Mnu_Cambio_Dominio, "Frm_cambio_Dominio"},
        {&P::Mnu_cambio_datos_Generacion, "Frm_cambio_datos_Generacion"},
        {&P::Correccion_Contribuyente, "Frm_Corregir_Contribuyente"},
        {&P::Mnu_Cambio_motor, "Frm_Cambio_Motor"},
        {&P::Mnu_Buscar_vehiculos, "Frm_buscar_vehiculos", true},
        {&P::MnuBaja_Vehiculos, "Frm_Bajas"},
        {&P::Mnu_Tranferencias, "Frm_Transferencia1"},
        {&P::Mnu_Consulta_transf_Tramite, "Frm_Transferencias_Consulta"},
        {&P::MnuTransf_con_Pagos, "Frm_Transferencias_Finalizables"},
        {&P::Mnu_Envio_Legajos, "Frm_Envio_Legajos"},
        {&P::Mnu_Recepcion_Legajos, "Frm_Recepcion_Legajos"},
        {&P::Mnu_Devolucion_Legajos, "Frm_Devolucion_Legajos"},
        {&P::mnu_reimpresion, "Frm_re_impresion_recibo"},
        {&P::mnu_multa_deberes_formales, "Frm_Multa_deberes_formales"},
        {&P::MNU_ABMCertificados, "Frm_abm_Certificados"},
        {&P::Mnu_Can_Planes, "Frm_can_planes"},
        {&P::Mnu_Pagos_Recibos_Cuotas, "Frm_Pagos_Recibos_Cuotas"},
        {&P::Mnu_Pagos_Certificados, "Frm_Pagos_Certificados"},
        {&P::Mnu_Pagos_CanPlanes, "Frm_Pagos_CanPlanes"},
        {&P::Mnu_Pagos_Multas, "Frm_Pagos_Multas_Cuotas"},
        {&P::mnu_Pagos_otra_jurisdiccion, "Frm_Baja_Cuotas"},
        {&P::deshacer_pago, "Frm_Deshacer_pagos"},
        {&P::mnu_Remito_Solicitud_Deuda, "Frm_Solicitudes_Deuda"},
        {&P::MnuDisk_Diario, "Frm_Diskette_Diario"},
        {&P::Mnu_Cuotas_etc, "Frm_Rendicion_Cuotas_etc"},
        {&P::Mnu_Diskette_Semanal, "Frm_Diskette_Semanal"},
        {&P::mnuConsulta_pagos_y_otros, "Frm_Consulta_pagos"},
        // "Sellos"
        {&P::mnu_Pagos_sellos, "Frm_Pagos_Sellos"},
        {&P::MnuReimpresion_Boleta_sellos, "Frm_Reimpresion_boleta_sellos"},
        {&P::mnu_Ingresar_Pagos_sellos, "Frm_Ingreso_del_Pago_Sellos"},
        {&P::Mnu_Deshacer_Pago_de_Sello, "Frm_Deshacer_Pagos_sellos"},
        {&P::mnu_Generacion_DDJJ_Sellos, "Frm_Rendicion_Sellos"},
        {&P::Mnu_Diskette_semanal_sellos, "Frm_Diskette_Semanal_Sellos"},
        {&P::Mnu_Consulta_Sello, "Frm_Consulta_pagos_sellos"},
        {&P::mnu_tipos_sellos, "Frm_Cons_tipos_Sellos"},
        // "Tasas"
        {&P::mnuFormularioPagos, "Frm_Tasas_Pagos"},
        {&P::mnuIngresoPago, "Frm_Tasas_Ingreso_del_Pago"},
        {&P::mnuGeneracionDDJJ, "Frm_Tasas_Rendicion"},
        {&P::mnuExportarInformacion, "Frm_Tasas_Diskette"},
        {&P::mnuConsultas, "Frm_Tasas_Consulta_Pagos"},
        // "Administración del Agente", "Herramientas", "Ayuda"
        {&P::MnuAdministracionAgente, "Frm_Adm_Agente"},
        {&P::mnu_Backup, "Frm_Backup"},
        {&P::Mnu_Acerca_de, "frmAbout"},
    };
    return screens;
}

// Shows the main window as the program starts it: loaded and shown, its splash left with
// "Continuar ..." once the countdown is over.
inline void StartMainWindow(forms::ScriptedHost& host, core::Frm_Principal& principal) {
    host.WhenShown("Frm_Inicio", [](forms::Form& form) {
        auto& inicio = dynamic_cast<core::Frm_Inicio&>(form);
        for (int tick = 0; tick < 6; ++tick) {
            forms::user::Tick(inicio.Timer1);
        }
        forms::user::Click(inicio.Cmd_continuar);
    });
    host.Guard([&principal] { principal.Show(); });
}

// Clicks the screen's item (a hidden item is shown for the click, then hidden again). When the
// host shows the screen's form, `during` gets it; the form is closed afterwards if still open.
// True when that form was shown.
inline bool OpenFromMenu(forms::ScriptedHost& host, core::Frm_Principal& principal,
                         const MenuScreen& screen,
                         const std::function<void(forms::Form&)>& during = {}) {
    // The script stays registered after the click: it owns what it uses.
    auto shown = std::make_shared<bool>(false);
    host.WhenShown(screen.form, [shown, during](forms::Form& form) {
        *shown = true;
        if (during) {
            during(form);
        }
        if (form.IsLoaded()) {
            form.Unload();
        }
    });
    forms::MenuItem& item = principal.*screen.item;
    if (screen.hidden) {
        item.SetVisible(true);
    }
    forms::user::Click(item);
    if (screen.hidden) {
        item.SetVisible(false);
    }
    return *shown;
}

} // namespace testsupport
