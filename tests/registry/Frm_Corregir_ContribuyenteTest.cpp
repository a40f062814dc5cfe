// The owner-name correction: the search by document, the saved name and its refusals.

#include "registry/Frm_Corregir_Contribuyente.h"

#include "RegistryFixture.h"
#include "platform/basic/Format.h"
#include "support/Commits.h"

#include <gtest/gtest.h>

namespace {

using namespace registrytest;
using registry::Frm_Corregir_Contribuyente;

// Fixture for the form that corrects an owner's name in RNAContribDG. The form works in two
// stages: a search by document code and number, then a frame with the name found. The tests tell
// the stages apart by whether Fra_Nombre and Cmd_Buscar are visible, and Nombre reads what was
// finally stored.
class CorregirContribuyenteTest : public RegistryTest {
protected:
    // Code 77 has an owner but no row among the document types added here, which lets a test
    // search under a code that is not listed.
    CorregirContribuyenteTest() {
        Db().ExecuteScript(R"(
            INSERT INTO DOCUMENTOS VALUES (20, 'C.U.I.T. 20', 'CUIT 20');
            INSERT INTO DOCUMENTOS VALUES (24, 'C.U.I.T. 24', 'CUIT 24');
            INSERT INTO RNAContribDG VALUES (24, 20111222, 'PEREZ, JUAN');
            INSERT INTO RNAContribDG VALUES (77, 123, 'SIN TIPO');
        )");
    }

    std::string Nombre(int codDoc, int nroDoc) {
        return Db()
            .Query("SELECT nombre FROM RNAContribDG WHERE CodDoc = ? AND NroDoc = ?",
                   {codDoc, nroDoc})
            .Get(0, "nombre")
            .AsText();
    }

    // Sets both boxes directly and clicks, without typing keys. The tests about Enter and about
    // the check on leaving a box use ft::Type instead.
    void Buscar(Frm_Corregir_Contribuyente& f, const std::string& codigo,
                const std::string& numero) {
        f.TxtCoddoc.SetText(codigo);
        f.txtNroDoc.SetText(numero);
        ft::Click(f.Cmd_Buscar);
    }
};

TEST_F(CorregirContribuyenteTest, TheCorrectedNameIsSavedTrimmedAndTheSearchComesBack) {
    Frm_Corregir_Contribuyente form(program());
    Mostrar(form, [&](Frm_Corregir_Contribuyente& f) {
        EXPECT_FALSE(f.Fra_Nombre.Visible());
        Buscar(f, "24", "20111222");
        EXPECT_EQ(f.txtNombre.Text(), "PEREZ, JUAN");
        // While a name is being corrected the search is locked, so code and number go on naming
        // the owner whose name is shown.
        EXPECT_FALSE(f.Fra_CodyNro.Enabled());
        EXPECT_FALSE(f.Cmd_Buscar.Visible());

        struct Caso {
            const char* nombre;
            const char* texto;
        };
        // The second name is the stored one with spaces around it. The comparison is made after
        // trimming, so it counts as unchanged.
        const Caso refusals[] = {{"   ", "El nombre no puede ser vacio"},
                                 {"  PEREZ, JUAN ", registry::kNombreSinCambios}};
        for (const Caso& c : refusals) {
            host.ExpectMessage(c.texto);
            f.txtNombre.SetText(c.nombre);
            ft::Click(f.Cmd_Aceptar);
            EXPECT_TRUE(f.Fra_Nombre.Visible());
        }
        // Other capitals are a change, saved in one commit with the clock's stamp.
        f.txtNombre.SetText("  Perez, Juan ");
        // Thirty seconds, as a fraction of a day. The clock moves on so that the stamp checked
        // below can only be one taken during this save.
        clock.now = basic::Date(clock.now.Serial() + 30.0 / 86400.0);
        testsupport::Commits commits(Db());
        ft::Click(f.Cmd_Aceptar);
        EXPECT_EQ(commits.Hechos(), 1);
        EXPECT_EQ(Db().Query("SELECT Valor FROM Parametros WHERE CodParametro = 14")
                      .Get(0, "Valor")
                      .AsText(),
                  basic::Format(clock.now, "hh:mm:ss"));
        EXPECT_FALSE(f.Fra_Nombre.Visible());
        EXPECT_TRUE(f.Cmd_Buscar.Visible());
        // A save empties the search for the next owner, unlike Cancelar, which further down keeps
        // the code typed.
        EXPECT_EQ(f.TxtCoddoc.Text(), "");

        // An unlisted code is kept and searched as typed.
        host.ExpectMessage("el Tipo de Documento ingresado es invalido");
        f.TxtCoddoc.SetFocus();
        ft::Type(f.TxtCoddoc, "77");
        f.txtNroDoc.SetFocus();
        EXPECT_EQ(f.TxtCoddoc.Text(), "77");
        ft::Type(f.txtNroDoc, "123");
        ft::Click(f.Cmd_Buscar);
        EXPECT_EQ(f.txtNombre.Text(), "SIN TIPO");
        ft::Click(f.Cmd_Cancelar);
        EXPECT_EQ(f.TxtCoddoc.Text(), "77");
        ft::Click(f.Cmd_Salir);
    });
    EXPECT_EQ(Nombre(24, 20111222), "Perez, Juan");
    EXPECT_EQ(Nombre(77, 123), "SIN TIPO");
}

// Enter in the number box searches; the focus is then on the name to correct, by Enter or by a
// click on Buscar, and a second Enter saves nothing.
TEST_F(CorregirContribuyenteTest, EnterSearchesAndTheFocusGoesToTheNameToCorrect) {
    Frm_Corregir_Contribuyente form(program());
    Mostrar(form, [&](Frm_Corregir_Contribuyente& f) {
        ft::Type(f.TxtCoddoc, "24");
        ft::Type(f.txtNroDoc, "20111222");
        ft::PressEnter(f);
        EXPECT_EQ(f.txtNombre.Text(), "PEREZ, JUAN");
        EXPECT_EQ(f.ActiveControl(), &f.txtNombre);
        // The typed key makes the name differ from the stored one. If Enter did save, the name
        // read at the end of the test would no longer be "PEREZ, JUAN".
        ft::TypeKeys(f, "X");
        ft::PressEnter(f);
        EXPECT_TRUE(f.Fra_Nombre.Visible()) << "Enter does not save";

        ft::Click(f.Cmd_Cancelar);
        // Cancelar kept the code and the number, so the search can be repeated without typing them
        // again.
        ft::Click(f.Cmd_Buscar);
        EXPECT_EQ(f.ActiveControl(), &f.txtNombre);
        ft::Click(f.Cmd_Salir);
    });
    EXPECT_EQ(Nombre(24, 20111222), "PEREZ, JUAN");
}

TEST_F(CorregirContribuyenteTest, SearchRefusals) {
    Frm_Corregir_Contribuyente form(program());
    Mostrar(form, [&](Frm_Corregir_Contribuyente& f) {
        struct Caso {
            const char* codigo;
            const char* numero;
            const char* texto;
        };
        // One case for each reason to refuse: no code, a number of only a space, and a number that
        // no owner of type 24 has.
        const Caso casos[] = {{"", "1", "El Código de Documento no puede ser vacío"},
                              {"24", " ", "El Nº de Documento no puede ser vacío"},
                              {"24", "999", "Contribuyente no encontrado"}};
        for (const Caso& c : casos) {
            host.ExpectMessage(c.texto);
            Buscar(f, c.codigo, c.numero);
            // Cmd_Buscar still visible means that the form never left the search stage.
            EXPECT_TRUE(f.Cmd_Buscar.Visible());
        }
        // A CUIT of a wrong check digit keeps the focus in the number box.
        ft::Choose(f.Dcbo_Documentos, "C.U.I.T. 20");
        EXPECT_EQ(f.TxtCoddoc.Text(), "20");
        f.txtNroDoc.SetText("");
        f.txtNroDoc.SetFocus();
        // For 20-12345678 the weighted sum is 148, which leaves 5 when divided by 11, so the check
        // digit is 11 - 5 = 6. The final 0 typed here is therefore wrong.
        ft::Type(f.txtNroDoc, "123456780");
        host.ExpectMessage("El dígito verificador del número de C.U.I.T. es incorrecto.");
        f.TxtCoddoc.SetFocus();
        EXPECT_TRUE(f.txtNroDoc.HasFocus());
        // The wrong number is removed first, so that Salir is clicked with nothing left to refuse
        // in the box.
        f.txtNroDoc.SetText("");
        ft::Click(f.Cmd_Salir);
    });
}

} // namespace
