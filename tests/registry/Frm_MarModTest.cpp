// The make/model chooser, driven as a clerk would through the scripted host.

#include "registry/Frm_MarMod.h"

#include "RegistryFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace registrytest;

// Each test opens the chooser through Elegir, lets a lambda act on the visible form, and
// afterwards reads the outcome from the MarMod_ globals of g(). The rows stored by the constructor
// are common to all the tests, so adding one changes the expected lists and the row numbers used
// further down.
class MarModTest : public RegistryTest {
protected:
    MarModTest() {
        // A row with model code 0 is the make's own and carries its name: 12/0 is FIAT, 15/0 is
        // RENAULT. There is no 20/0, which makes 20/3 a model without a make name, and the % in
        // 15/5 is there for the name search.
        Db().ExecuteScript(R"(
            INSERT INTO RNAMarMod VALUES (12, 0, 'FIAT', 0, '', 0, '', 0);
            INSERT INTO RNAMarMod VALUES (12, 3, 'DUNA SD', 'A', 'B', 'C', 'D', 950);
            INSERT INTO RNAMarMod VALUES (12, 4, 'UNO FIRE', 'A', 'A', '1', '0', 900);
            INSERT INTO RNAMarMod VALUES (15, 0, 'RENAULT', 0, '', 0, '', 0);
            INSERT INTO RNAMarMod VALUES (15, 3, 'R12 BREAK', 'A', 'A', '2', '0', 1000);
            INSERT INTO RNAMarMod VALUES (15, 5, '100% ELECTRICO', 'A', 'A', '2', '0', 1200);
            INSERT INTO RNAMarMod VALUES (20, 3, 'MODELO SIN MARCA', 'P', 'X', '5', '1', 1800);
        )");
    }

    // Opens a chooser as a screen does; `clerk` plays the person.
    bool Elegir(std::function<void(registry::Frm_MarMod&)> clerk) {
        // Set when the chooser returns, so a run cut short by an exception counts as nothing
        // chosen.
        bool elegido = false;
        // Registered before the chooser opens, because the call below returns after the clerk has
        // finished. The handler holds `clerk` by reference and must not be run once this function
        // has returned.
        host.WhenShown("Frm_MarMod",
                       [&clerk](forms::Form& f) { clerk(dynamic_cast<registry::Frm_MarMod&>(f)); });
        host.Guard([&] { elegido = registry::Elegir_Marca_y_Modelo(program()); });
        return elegido;
    }

    // "CodMar/CodMod" of every row the grid shows.
    static std::vector<std::string> Filas(const registry::Frm_MarMod& f) {
        // Rows are taken in grid order, so comparing the whole vector checks the sorting as well
        // as the filter.
        std::vector<std::string> filas;
        for (int r = 0; r < f.DbG_MarMod.RowCount(); ++r) {
            filas.push_back(f.DbG_MarMod.CellText(r, 0) + "/" + f.DbG_MarMod.CellText(r, 1));
        }
        return filas;
    }

    // Looks the row up by its codes, so it also works on a filtered list; in the full list "15/3"
    // is index 4. ASSERT_NE leaves this function at once when the row is missing, which requires a
    // void return, and nothing is clicked then.
    static void Aceptar_Fila(registry::Frm_MarMod& f, const std::string& clave) {
        const std::vector<std::string> filas = Filas(f);
        const auto fila = std::find(filas.begin(), filas.end(), clave);
        ASSERT_NE(fila, filas.end()) << clave;
        ft::SelectRow(f.DbG_MarMod, static_cast<int>(fila - filas.begin()));
        ft::Click(f.Cmd_Aceptar);
    }
};

// The globals are filled first, as an earlier choice would leave them. Cancelling must empty both
// codes and the type, or a caller could take the old codes for a new choice; the description is
// left as it was.
TEST_F(MarModTest, OpensWithEveryRowAndCancelReturnsNoCodes) {
    g().MarMod_CodMar = "1";
    g().MarMod_CodMod = "1";
    g().MarMod_Tipo = "A";
    g().MarMod_Descripcion = "ANTERIOR";
    const bool elegido = Elegir([](registry::Frm_MarMod& f) {
        EXPECT_EQ(f.Caption(), "Marca y Modelo");
        EXPECT_FALSE(f.ControlBox());
        EXPECT_EQ(f.DbG_MarMod.ColumnCount(), 8);
        EXPECT_EQ(f.DbG_MarMod.Column(7).caption, "Peso");
        EXPECT_EQ(Filas(f), (std::vector<std::string>{"12/0", "12/3", "12/4", "15/0", "15/3",
                                                      "15/5", "20/3"}));
        EXPECT_EQ(f.DbG_MarMod.Row(), 0);
        EXPECT_EQ(f.Txt_codmar.Text(), "");
        ft::Click(f.Cmd_Cancelar);
    });
    EXPECT_FALSE(elegido);
    EXPECT_EQ(g().MarMod_CodMar, "");
    EXPECT_EQ(g().MarMod_CodMod, "");
    EXPECT_EQ(g().MarMod_Tipo, "");
    EXPECT_EQ(g().MarMod_Descripcion, "ANTERIOR");
}

// The refusal keeps the form up, so the same run can go on to a model. The description then joins
// two rows: RENAULT from 15/0 and R12 BREAK from 15/3.
TEST_F(MarModTest, AMakesOwnRowCannotBeChosen) {
    const bool elegido = Elegir([this](registry::Frm_MarMod& f) {
        host.ExpectMessage(registry::kNoSePuedeElegirMarca);
        Aceptar_Fila(f, "15/0");
        EXPECT_EQ(host.Messages().back().title, "Error");
        EXPECT_EQ(host.Messages().back().icon, forms::MsgBoxIcon::Critical);
        EXPECT_TRUE(f.IsVisible());
        EXPECT_EQ(g().MarMod_CodMar, "");
        Aceptar_Fila(f, "15/3");
    });
    EXPECT_TRUE(elegido);
    EXPECT_EQ(g().MarMod_Descripcion, "RENAULT R12 BREAK");
}

// A double click on a row, or Enter on it, does what Aceptar does: a make's own row is refused, a
// model chosen.
TEST_F(MarModTest, ADoubleClickOrEnterOnARowAcceptsIt) {
    for (const bool conEnter : {false, true}) {
        SCOPED_TRACE(conEnter ? "Enter" : "double click");
        // Enter acts on the current row, so the row is selected first; the double click names its
        // row itself. The indexes count in the unfiltered list.
        const auto elegirFila = [conEnter](registry::Frm_MarMod& f, int fila) {
            if (conEnter) {
                ft::SelectRow(f.DbG_MarMod, fila);
                ft::PressEnter(f);
            } else {
                ft::DoubleClickRow(f.DbG_MarMod, fila);
            }
        };
        // Emptied so that the second pass cannot succeed on the "3" the first one left.
        g().MarMod_CodMod.clear();
        // Messages pile up over both passes, so the check is on growth: exactly one more than
        // before this pass.
        const std::size_t antes = host.Messages().size();
        const bool elegido = Elegir([&](registry::Frm_MarMod& f) {
            host.ExpectMessage(registry::kNoSePuedeElegirMarca);
            elegirFila(f, 3); // 15/0, RENAULT's own row
            ASSERT_EQ(host.Messages().size(), antes + 1);
            EXPECT_EQ(host.Messages().back().title, "Error");
            EXPECT_TRUE(f.IsVisible());
            elegirFila(f, 4); // 15/3
            EXPECT_FALSE(f.IsLoaded());
        });
        EXPECT_TRUE(elegido);
        EXPECT_EQ(g().MarMod_CodMod, "3");
        EXPECT_EQ(g().MarMod_Descripcion, "RENAULT R12 BREAK");
    }
}

// The two searches are independent: Cmd_ir2 goes by the code boxes and Cmd_ir3 by the name. The
// box that must not count is filled each time with a value that would change the list if it did,
// such as "15" while "duna" has to find 12/3.
TEST_F(MarModTest, FiltersByCodesAndByAWordOfTheName) {
    struct Caso {
        const char* marca;
        const char* modelo;
        std::vector<std::string> filas;
    };
    // Codes compare as numbers, so "012" and "3 " still find 12/3. An empty box sets no condition:
    // model 3 alone gives a row of each of three makes. The "99" case has to stay last, because
    // the click on Aceptar after the loop needs its empty list.
    const std::vector<Caso> porCodigo = {
        {"12", "", {"12/0", "12/3", "12/4"}},
        {"12", "3", {"12/3"}},
        {"012", "3 ", {"12/3"}},
        {"", "3", {"12/3", "15/3", "20/3"}},
        {"", "", {"12/0", "12/3", "12/4", "15/0", "15/3", "15/5", "20/3"}},
        {"99", "", {}},
    };
    // The word may stand anywhere in the name, without regard to case or outer blanks. The signs
    // %, _ and * are plain characters here: "_" finds nothing, though as a LIKE wildcard it would
    // match every name. The quote in O'B must not break the query.
    const std::vector<std::pair<const char*, std::vector<std::string>>> porNombre = {
        {"duna", {"12/3"}}, {" r12 ", {"15/3"}},
        {"%", {"15/5"}},    {"0%", {"15/5"}},
        {"*", {}},          {"_", {}},
        {"O'B", {}},        {"", {"12/0", "12/3", "12/4", "15/0", "15/3", "15/5", "20/3"}},
    };
    Elegir([&](registry::Frm_MarMod& f) {
        for (const Caso& c : porCodigo) {
            f.Txt_codmar.SetText(c.marca);
            f.txt_codmod.SetText(c.modelo);
            f.Txt_Nombre.SetText("ignorado");
            ft::Click(f.Cmd_ir2);
            EXPECT_EQ(Filas(f), c.filas) << c.marca << "/" << c.modelo;
            // The first hit becomes the current row; with no hits there is none, shown as -1.
            EXPECT_EQ(f.DbG_MarMod.Row(), c.filas.empty() ? -1 : 0);
            EXPECT_EQ(f.Txt_Nombre.Text(), "ignorado");
        }
        // Accepting an empty list does nothing.
        ft::Click(f.Cmd_Aceptar);
        EXPECT_TRUE(f.IsVisible());
        for (const auto& [palabra, filas] : porNombre) {
            f.Txt_codmar.SetText("15");
            f.Txt_Nombre.SetText(palabra);
            ft::Click(f.Cmd_ir3);
            EXPECT_EQ(Filas(f), filas) << palabra;
            EXPECT_EQ(f.Txt_codmar.Text(), "15");
        }
        // The code boxes take digits only.
        f.Txt_codmar.SetText("");
        // Typed key by key, unlike the SetText calls above, so the box can drop "a" and "." and
        // keep 12.
        ft::Type(f.Txt_codmar, "1a2.");
        EXPECT_EQ(f.Txt_codmar.Text(), "12");
        ft::Click(f.Cmd_Cancelar);
    });
}

// Neither run selects a row: each search leaves a single one, which is already current when
// Aceptar is pressed.
TEST_F(MarModTest, AChosenModelIsHandedBackWithItsMakeAndClass) {
    ASSERT_TRUE(Elegir([](registry::Frm_MarMod& f) {
        f.Txt_Nombre.SetText("duna");
        ft::Click(f.Cmd_ir3);
        ft::Click(f.Cmd_Aceptar);
    }));
    EXPECT_EQ(g().MarMod_CodMar, "12");
    EXPECT_EQ(g().MarMod_CodMod, "3");
    EXPECT_EQ(g().MarMod_Tipo, "A");
    // The four class columns of the row, joined in order; MarMod_Tipo is the first of them.
    EXPECT_EQ(g().MarMod_Clase, "ABCD");
    EXPECT_EQ(g().MarMod_Marca, "FIAT");
    EXPECT_EQ(g().MarMod_Modelo, "DUNA SD");
    EXPECT_EQ(g().MarMod_Descripcion, "FIAT DUNA SD");
    // The shared recordset stands on the chosen model.
    data::Recordset& rs = program().DataEnvironment1().rs("C_MarMod");
    // One record, because the recordset still carries the search for "duna" after the form has
    // closed.
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fields("Nombre").AsText(), "DUNA SD");

    // A model whose make has no row of its own: its name alone, nothing left of FIAT.
    ASSERT_TRUE(Elegir([](registry::Frm_MarMod& f) {
        f.Txt_codmar.SetText("20");
        ft::Click(f.Cmd_ir2);
        ft::Click(f.Cmd_Aceptar);
    }));
    EXPECT_EQ(g().MarMod_CodMar, "20");
    // The first run left FIAT in this global. With no 20/0 to read it must be emptied, and the
    // description must not begin with a blank where the make would be.
    EXPECT_EQ(g().MarMod_Marca, "");
    EXPECT_EQ(g().MarMod_Modelo, "MODELO SIN MARCA");
    EXPECT_EQ(g().MarMod_Descripcion, "MODELO SIN MARCA");
    EXPECT_EQ(g().MarMod_Clase, "PX51");
}

} // namespace
