// The plate entry and the make/model chooser drawn by the Qt view, offscreen, as a clerk sees
// them: screenshots in build/screenshots.

#include "registry/Frm_Ingreso_Dominio2.h"
#include "registry/Frm_MarMod.h"

#include "RegistryFixture.h"
#include "VistaQt.h"

#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

using namespace registrytest;

// Shows two registry forms, hands them to Dibujar and then finds widgets in the returned views by
// the names the forms give their controls. The make and model rows are inserted before the chooser
// is shown, because its grid is checked as soon as it has been drawn.
class PantallasQtTest : public VistaQt<RegistryTest> {};

TEST_F(PantallasQtTest, ThePlateEntryAndTheChooserAreDrawn) {
    Db().ExecuteScript(R"(
        INSERT INTO RNAMarMod VALUES (101, 0, 'EJEMPLAR AUTOMOTORES', 0, '', 0, '', 0);
        INSERT INTO RNAMarMod VALUES (101, 1, 'SEDAN PRUEBA 1.6', 4, 'A', 1, '0', 1150);
        INSERT INTO RNAMarMod VALUES (101, 2, 'HATCH MUESTRA 1.4', 4, 'A', 2, '0', 1020);
        INSERT INTO RNAMarMod VALUES (102, 0, 'PRUEBAMOTORS', 0, '', 0, '', 0);
        INSERT INTO RNAMarMod VALUES (102, 1, 'UTILITARIO DEMO 1.9 D', 4, 'U', 6, '0', 1400);
    )");

    registry::Frm_Ingreso_Dominio2 entrada(program(), {});
    {
        entrada.Show();
        const auto view = Dibujar(entrada);
        auto* dominio = view->findChild<QLineEdit*>(QStringLiteral("txtDominio"));
        ASSERT_NE(dominio, nullptr);
        EXPECT_EQ(view->windowTitle(), QStringLiteral("Administración de Vehículos"));
    }

    registry::Frm_MarMod chooser(program());
    chooser.Show();
    const auto view = Dibujar(chooser);
    auto* grid = view->findChild<QTableView*>(QStringLiteral("DbG_MarMod"));
    ASSERT_NE(grid, nullptr);
    // Rows with model number 0, which carry just the name of the make, are counted too: two of
    // them plus three models give 5. The 8 columns match the eight values of an inserted row.
    EXPECT_EQ(grid->model()->rowCount(), 5);
    EXPECT_EQ(grid->model()->columnCount(), 8);
}

} // namespace
