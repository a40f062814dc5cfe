// The program's main window as the executable builds it, on the sample database: every item of
// its menu is attached and opens its screen, and the three items without a screen do their work.

#include "app/Ventana_Principal.h"

#include "core/Compactar.h"
#include "core/Configuracion_Regional.h"
#include "support/MainMenu.h"
#include "support/SampleProgram.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace {

namespace ft = forms::user;

class VentanaPrincipalTest : public ::testing::Test {
protected:
    VentanaPrincipalTest() : principal(app::Crear_Ventana_Principal(sample.program(), regional)) {
        testsupport::StartMainWindow(sample.host, *principal);
    }
    void TearDown() override { sample.host.Verify(); }

    testsupport::SampleProgram sample;
    core::Configuracion_Regional_Fija regional{"%d/%m/%y", ","};
    std::unique_ptr<core::Frm_Principal> principal;
};

// The names of the items that do something (not submenus, not separators).
std::set<std::string> Items_de_Accion(const core::Frm_Principal& principal) {
    std::set<std::string> names;
    std::function<void(const forms::MenuItem&)> walk = [&](const forms::MenuItem& item) {
        if (item.Items().empty() && !item.IsSeparator()) {
            names.insert(item.Name());
        }
        for (const forms::MenuItem* child : item.Items()) {
            walk(*child);
        }
    };
    for (const forms::MenuItem* top : principal.MenuBar()) {
        walk(*top);
    }
    return names;
}

TEST_F(VentanaPrincipalTest, EveryItemIsEnabledAndOpensItsScreen) {
    std::set<std::string> listed = {"mnu_compactar", "Mnu_itemAyuda", "Mnu_Salir"};
    for (const testsupport::MenuScreen& screen : testsupport::MenuScreens()) {
        forms::MenuItem& item = (*principal).*screen.item;
        SCOPED_TRACE(item.Name());
        listed.insert(item.Name());
        EXPECT_TRUE(item.Enabled());
        EXPECT_EQ(item.Visible(), !screen.hidden);
        EXPECT_TRUE(testsupport::OpenFromMenu(sample.host, *principal, screen));
        EXPECT_EQ(sample.host.ShownForms().back(), screen.form);
    }
    // No item is left out of the table.
    EXPECT_EQ(Items_de_Accion(*principal), listed);
}

// Enter in any box of the stage a screen opens on runs the search or continue button of that
// stage, also from a box whose key filter discards the Enter character; no other screen's Enter
// runs a button of its own, and none runs a button that writes or prints, except the instalment
// receipt's "Imprimir" from its plate box alone.
TEST_F(VentanaPrincipalTest, EnterRunsTheSearchOrContinueButtonOfTheFirstStage) {
    struct Etapa {
        const char* boton;
        const char* soloDesde = nullptr; // the one box Enter runs it from
    };
    const std::map<std::string, Etapa> buscan = {
        {"Frm_Ingreso_Dominio2", {"Cmd_Alta_Modificación"}},
        {"Frm_cambio_datos_Generacion", {"Cmd_Alta_Modificación"}},
        {"Frm_Corregir_Contribuyente", {"Cmd_Buscar"}},
        {"Frm_Bajas", {"Cmd_Continuar"}},
        {"Frm_Transferencia1", {"Cmd_continuar"}},
        {"Frm_Envio_Legajos", {"Cmd_Continuar"}},
        {"Frm_Recepcion_Legajos", {"Cmd_Continuar"}},
        {"Frm_Devolucion_Legajos", {"Cmd_Continuar"}},
        {"Frm_re_impresion_recibo", {"Cmd_re_impresion", "txtDominio"}},
        {"Frm_Multa_deberes_formales", {"Cmd_Ir"}},
        {"Frm_abm_Certificados", {"Cmd_Ir"}},
        {"Frm_can_planes", {"Cmd_Ir"}},
        {"Frm_Pagos_Recibos_Cuotas", {"Cmd_Buscar"}},
        {"Frm_Pagos_Certificados", {"Cmd_Buscar"}},
        {"Frm_Pagos_CanPlanes", {"Cmd_Buscar"}},
        {"Frm_Pagos_Multas_Cuotas", {"Cmd_buscar"}},
        {"Frm_Baja_Cuotas", {"Cmd_Buscar"}},
        {"Frm_Deshacer_pagos", {"Cmd_Siguiente"}},
        {"Frm_Consulta_pagos", {"Cmd_Aplicar"}}, // its query "Por Dominio"
        {"Frm_Ingreso_del_Pago_Sellos", {"Cmd_Buscar"}},
        {"Frm_Deshacer_Pagos_sellos", {"Cmd_Buscar"}},
        {"Frm_Tasas_Ingreso_del_Pago", {"Cmd_Buscar"}},
    };
    for (const testsupport::MenuScreen& screen : testsupport::MenuScreens()) {
        SCOPED_TRACE(screen.form);
        const auto etapa = buscan.find(screen.form);
        EXPECT_TRUE(testsupport::OpenFromMenu(sample.host, *principal, screen, [&](forms::Form& f) {
            forms::CommandButton* boton = f.StageButton();
            if (etapa == buscan.end()) {
                EXPECT_EQ(boton, nullptr);
                return;
            }
            ASSERT_NE(boton, nullptr);
            EXPECT_EQ(boton->Name(), etapa->second.boton);
            if (forms::Control* dominio = f.FindControl("Opt_x_Dominio")) {
                ft::Click(*dominio);
                ft::Focus(*f.FindControl("txtDominio"));
            }
            ASSERT_NE(f.ActiveControl(), nullptr);
            bool corrida = false;
            boton->Click = [&] { corrida = true; };
            // The box the screen opens on first, then every other control of the stage.
            std::vector<forms::Control*> cajas = {f.ActiveControl()};
            for (forms::Control* c : f.Controls()) {
                if (c != cajas.front() && c->CanHaveFocus() &&
                    c->Kind() != forms::ControlKind::CommandButton) {
                    cajas.push_back(c);
                }
            }
            for (forms::Control* caja : cajas) {
                ASSERT_TRUE(ft::Focus(*caja)) << caja->FullName();
                // Beyond the first box, a box left empty may be refused by its own check when
                // Enter leaves it: then the button does not run, as after the clerk's click.
                bool rechazada = false;
                const auto fallar = sample.host.OnFailure;
                if (caja != cajas.front()) {
                    sample.host.OnFailure = [&](const std::string&) { rechazada = true; };
                }
                corrida = false;
                ft::PressEnter(f);
                sample.host.OnFailure = fallar;
                const bool debe = !rechazada && (etapa->second.soloDesde == nullptr ||
                                                 caja->Name() == etapa->second.soloDesde);
                EXPECT_EQ(corrida, debe) << "Enter in " << caja->FullName();
            }
        }));
    }
}

// The screens whose first box is the plate open with the focus there, the first box of their tab
// order.
TEST_F(VentanaPrincipalTest, ThePlateScreensOpenOnThePlateBox) {
    for (const testsupport::MenuScreen& screen : testsupport::MenuScreens()) {
        const std::string nombre = screen.form;
        if (nombre != "Frm_abm_Certificados" && nombre != "Frm_Envio_Legajos") {
            continue;
        }
        SCOPED_TRACE(nombre);
        EXPECT_TRUE(testsupport::OpenFromMenu(sample.host, *principal, screen, [](forms::Form& f) {
            ASSERT_NE(f.ActiveControl(), nullptr);
            EXPECT_EQ(f.ActiveControl()->Name(), "txtDominio");
        }));
    }
}

// No screen opens with the focus on its way out, where the clerk's first Enter would close it,
// unless the way out is all it offers (a read-only view).
TEST_F(VentanaPrincipalTest, NoScreenOpensWithTheFocusOnItsWayOut) {
    const auto salida = [](const forms::Control& c) {
        return c.Kind() == forms::ControlKind::CommandButton &&
               static_cast<const forms::CommandButton&>(c).CancelsOrLeaves();
    };
    for (const testsupport::MenuScreen& screen : testsupport::MenuScreens()) {
        SCOPED_TRACE(screen.form);
        testsupport::OpenFromMenu(sample.host, *principal, screen, [&](forms::Form& f) {
            const forms::Control* foco = f.ActiveControl();
            const bool otroLugar =
                std::any_of(f.Controls().begin(), f.Controls().end(), [&](const forms::Control* c) {
                    return c->CanHaveFocus() && !salida(*c);
                });
            if (foco != nullptr && otroLugar) {
                EXPECT_FALSE(salida(*foco)) << foco->Name();
            }
        });
    }
}

TEST_F(VentanaPrincipalTest, CompactarCompactsTheDatabaseWithoutAScreen) {
    sample.host.ExpectMessage("¿Iniciar Proceso?", forms::MsgBoxResult::Yes);
    sample.host.ExpectMessage("Operacion Finalizada");
    const std::size_t shown = sample.host.ShownForms().size();
    ft::Click(principal->mnu_compactar);
    EXPECT_EQ(sample.host.ShownForms().size(), shown);
    EXPECT_TRUE(std::filesystem::exists(sample.WorkFolder() / core::kArchivoPreBackup));
    EXPECT_TRUE(sample.program().DataEnvironment1().Connection1().IsOpen());
}

TEST_F(VentanaPrincipalTest, AyudaOpensTheHelpPageOfTheProgramFolder) {
    ft::Click(principal->Mnu_itemAyuda);
    const std::filesystem::path page =
        sample.program().Paths().program / core::kCarpetaAyuda / core::kArchivoAyuda;
    EXPECT_EQ(sample.host.OpenedDocuments(), std::vector<std::string>{page.string()});
}

TEST_F(VentanaPrincipalTest, SalirClosesTheConnectionAndEndsTheProgram) {
    ft::Click(principal->Mnu_Salir);
    EXPECT_TRUE(sample.host.Ended());
    EXPECT_FALSE(sample.program().DataEnvironment1().Connection1().IsOpen());
    EXPECT_FALSE(principal->IsLoaded());
}

} // namespace
