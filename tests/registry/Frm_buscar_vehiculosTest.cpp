// The search of vehicles by owner.

#include "registry/Frm_buscar_vehiculos.h"

#include "VehiculoFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace registrytest;
using registry::Frm_buscar_vehiculos;

// Each test goes through Buscar to get an open search form over the same six vehicles, and
// compares the grid as one text made by Lista.
class BuscarTest : public VehiculoTest {
protected:
    BuscarTest() {
        const struct {
            const char* dominio;
            int codDoc;
            int nroDoc;
            const char* nombre;
        } duenos[] = {
            {"AAA001", 24, 1, "Perez"},   {"AAA002", 24, 2, "Pereyra"}, {"AAA003", 24, 3, "Ana"},
            {"AAA004", 30, 4, "Juliana"}, {"AAA005", 30, 5, "Analía"},  {"AAA006", 20, 6, "Gomez"},
        };
        // Vehicle and owner are tied by document type and number. Each pair occurs once, so a
        // plate in the list stands for exactly one name.
        for (const auto& d : duenos) {
            Db().Execute("INSERT INTO RNAVehiculos (Dominio, CodDoc, NroDoc, CodEstado, codmar, "
                         "codmod) VALUES (?, ?, ?, 'A', 101, 1)",
                         {d.dominio, d.codDoc, d.nroDoc});
            Db().Execute("INSERT INTO RNAContribDG VALUES (?, ?, ?)",
                         {d.codDoc, d.nroDoc, d.nombre});
        }
    }
    // The plates the grid lists.
    static std::string Lista(const Frm_buscar_vehiculos& f) {
        // Every plate is followed by a blank, the last one too, so the expected texts end in a
        // blank and an empty grid gives an empty text.
        std::string dominios;
        for (int fila = 0; fila < f.DbG_Vehiculos.RowCount(); ++fila) {
            dominios += f.DbG_Vehiculos.CellText(fila, 0) + " ";
        }
        return dominios;
    }
    // Salir is pressed here after the clerk's part, so the lambda must leave the form open.
    void Buscar(const std::function<void(Frm_buscar_vehiculos&)>& clerk) {
        Frm_buscar_vehiculos f(program());
        Mostrar(f, [&](Frm_buscar_vehiculos& s) {
            clerk(s);
            ft::Click(s.Cmd_Salir);
        });
    }
};

// Without a wildcard the whole name has to match, in either case: "ana" finds Ana but not Juliana.
// With one at both ends, "*ana*" also finds Juliana and Analía.
TEST_F(BuscarTest, TheNamePatternTakesAWildcardAtEitherEnd) {
    const struct {
        const char* patron;
        const char* lista;
    } casos[] = {
        {"Pere*", "AAA001 AAA002 "},
        {"*ana*", "AAA003 AAA004 AAA005 "},
        {"Ana", "AAA003 "},
        {"ana", "AAA003 "},
    };
    Buscar([&](Frm_buscar_vehiculos& f) {
        EXPECT_EQ(f.DbG_Vehiculos.ColumnCount(), 10);
        EXPECT_EQ(Lista(f), "AAA001 AAA002 AAA003 AAA004 AAA005 AAA006 ");
        // The name box is closed until its tick box is set, hence the click before the patterns
        // are entered.
        EXPECT_FALSE(f.Txt_NyApellido.Enabled());
        ft::Click(f.Chk_Nombre);
        for (const auto& c : casos) {
            f.Txt_NyApellido.SetText(c.patron);
            ft::Click(f.Cmd_Aplicar);
            EXPECT_EQ(Lista(f), c.lista) << c.patron;
        }
        // Type and number together: one owner; no box: every vehicle again.
        ft::Click(f.Chk_Nombre);
        // The name was just unticked but its box still holds "ana". Were it still applied, the
        // search below would come out empty, as AAA005 belongs to Analía. Type 30 alone would give
        // AAA004 as well, so the number has to count too.
        ft::Click(f.Chk_CodDoc);
        ft::Choose(f.Dbc_Documentos, "CUIT 30");
        ft::Click(f.Chk_NroDoc);
        ft::Type(f.Txt_Nrodoc, "5x");
        ft::Click(f.Cmd_Aplicar);
        EXPECT_EQ(Lista(f), "AAA005 ");
        ft::Click(f.Chk_CodDoc);
        ft::Click(f.Chk_NroDoc);
        ft::Click(f.Cmd_Aplicar);
        EXPECT_EQ(Lista(f), "AAA001 AAA002 AAA003 AAA004 AAA005 AAA006 ");
    });
}

// A good search comes first, so that the list of two plates at the end can be told from the full
// six. The name stays ticked throughout; the type is unticked again so that the second refusal
// comes from the number alone.
TEST_F(BuscarTest, ABoxTickedWithoutItsValueIsRefusedAndTheListStays) {
    Buscar([&](Frm_buscar_vehiculos& f) {
        ft::Click(f.Chk_Nombre);
        f.Txt_NyApellido.SetText("Pere*");
        ft::Click(f.Cmd_Aplicar);
        ft::Click(f.Chk_CodDoc);
        host.ExpectMessage(registry::kElegirTipoDocumento);
        ft::Click(f.Cmd_Aplicar);
        ft::Click(f.Chk_CodDoc);
        ft::Click(f.Chk_NroDoc);
        host.ExpectMessage(registry::kIngresarNroDocumento);
        ft::Click(f.Cmd_Aplicar);
        EXPECT_EQ(host.Messages().back().title, "Error");
        EXPECT_EQ(Lista(f), "AAA001 AAA002 ");
    });
}

TEST_F(BuscarTest, EachInnerWildcardIsReportedAndTheHelpExplainsThem) {
    Buscar([&](Frm_buscar_vehiculos& f) {
        ft::Click(f.Chk_Nombre);
        host.ExpectMessage(registry::kComodinesMalUbicados);
        host.ExpectMessage(registry::kComodinesMalUbicados);
        // The leading asterisk is allowed. The two inner ones are each reported when the focus
        // leaves the box, hence two expected messages, and the focus then returns to the box.
        ft::Type(f.Txt_NyApellido, "*a*b*c");
        ft::Focus(f.Chk_Nombre);
        EXPECT_EQ(f.ActiveControl(), &f.Txt_NyApellido);
        // Leaving the box checks its text, so the bad pattern is taken out before the clicks that
        // follow.
        f.Txt_NyApellido.SetText("");
        host.ExpectMessage("En la casilla Apellido y Nombre puede usar el comodín * (asterisco)\r\n"
                           "x Ej. Pere* busca todos los que comienzan con Pere, como ser Perez y "
                           "Pereyra\r\n      *ana* busca aquellos");
        ft::Click(f.Cmd_ayuda);
        EXPECT_EQ(host.Messages().back().title, "Ayuda");
    });
}

} // namespace
