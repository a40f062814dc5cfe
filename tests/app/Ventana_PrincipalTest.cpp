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

// Enter in the box a screen opens on runs the search or continue button of its first stage, also
// from a box whose key filter discards the Enter character; no other screen's Enter runs a button
// of its own, and none runs a button that writes.
TEST_F(VentanaPrincipalTest, EnterRunsTheSearchOrContinueButtonOfTheFirstStage) {
    const std::map<std::string, std::string> buscan = {
        {"Frm_Corregir_Contribuyente", "Cmd_Buscar"},
        {"Frm_Bajas", "Cmd_Continuar"},
        {"Frm_Multa_deberes_formales", "Cmd_Ir"},
        {"Frm_Pagos_Recibos_Cuotas", "Cmd_Buscar"},
        {"Frm_Pagos_Certificados", "Cmd_Buscar"},
        {"Frm_Pagos_CanPlanes", "Cmd_Buscar"},
        {"Frm_Pagos_Multas_Cuotas", "Cmd_buscar"},
        {"Frm_Baja_Cuotas", "Cmd_Buscar"},
        {"Frm_Consulta_pagos", "Cmd_Aplicar"}, // its query "Por Dominio"
        {"Frm_Reimpresion_boleta_sellos", "Cmd_re_impresion"},
        {"Frm_Ingreso_del_Pago_Sellos", "Cmd_Buscar"},
        {"Frm_Deshacer_Pagos_sellos", "Cmd_Buscar"},
        {"Frm_Tasas_Ingreso_del_Pago", "Cmd_Buscar"},
    };
    for (const testsupport::MenuScreen& screen : testsupport::MenuScreens()) {
        SCOPED_TRACE(screen.form);
        const auto boton = buscan.find(screen.form);
        EXPECT_TRUE(testsupport::OpenFromMenu(sample.host, *principal, screen, [&](forms::Form& f) {
            forms::CommandButton* etapa = f.StageButton();
            if (boton == buscan.end()) {
                EXPECT_EQ(etapa, nullptr);
                return;
            }
            ASSERT_NE(etapa, nullptr);
            EXPECT_EQ(etapa->Name(), boton->second);
            if (forms::Control* dominio = f.FindControl("Opt_x_Dominio")) {
                ft::Click(*dominio);
                ft::Focus(*f.FindControl("txtDominio"));
            }
            forms::Control* caja = f.ActiveControl();
            ASSERT_NE(caja, nullptr);
            EXPECT_NE(caja->Kind(), forms::ControlKind::CommandButton) << caja->Name();
            bool corrida = false;
            etapa->Click = [&] { corrida = true; };
            ft::PressEnter(f);
            EXPECT_TRUE(corrida) << "Enter in " << caja->FullName();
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
