// The program's main window as the executable builds it, on the sample database: every item of
// its menu is attached and opens its screen, and the three items without a screen do their work.

#include "app/Ventana_Principal.h"

#include "core/Compactar.h"
#include "core/Configuracion_Regional.h"
#include "support/MainMenu.h"
#include "support/SampleProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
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
