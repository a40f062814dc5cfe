// The owner lookup by document type and number, with each screen's parameters.

#include "registry/Titular_por_Documento.h"

#include "RegistryFixture.h"
#include "core/Validaciones.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace registrytest;
using registry::Control_CUIT;
using registry::Tipo_Invalido;

// Tries the rule that links a document type code, the list of types, the document number and the
// owner's name, on a form with just those controls. Leaving the code box selects the type in the
// list, and choosing in the list writes the code. Leaving the number box first checks it as a CUIT
// where the type asks for that, and then looks the owner up. Regla attaches the rule with the
// settings of one screen and has to be called before Documento plays the clerk.
class Frm_Titular : public forms::Form {
public:
    explicit Frm_Titular(forms::Host& host) : Form(host, "Frm_Titular") {}
    forms::DataCombo Dcbo_Documentos{*this, "Dcbo_Documentos"};
    forms::TextBox TxtCoddoc{*this, "TxtCoddoc"};
    forms::TextBox txtNroDoc{*this, "txtNroDoc"};
    forms::TextBox txtNombre{*this, "txtNombre"};
    forms::CheckBox Chk_Sin_Condominos{*this, "Chk_Sin_Condominos"};
    forms::TextBox txtOtra{*this, "txtOtra"};
};

class TitularTest : public RegistryTest {
protected:
    TitularTest() {
        // Types 20, 24 and 30 can belong to an owner; type 4 exists in the table but lies outside
        // the range offered. The two owners give one document of a type checked as a CUIT and one
        // of a type that is not.
        Db().ExecuteScript(R"(
            INSERT INTO DOCUMENTOS VALUES (20, 'C.U.I.T. 20', 'CUIT 20');
            INSERT INTO DOCUMENTOS VALUES (24, 'C.U.I.T. 24', 'CUIT 24');
            INSERT INTO DOCUMENTOS VALUES (30, 'C.U.I.T. PERSONA JURIDICA 30', 'CUIT 30');
            INSERT INTO DOCUMENTOS VALUES (4, 'PASAPORTE (ANTERIOR)', 'PAS');
            INSERT INTO RNAContribDG VALUES (20, 23456789, 'PEREZ, JUAN');
            INSERT INTO RNAContribDG VALUES (24, 123, 'GOMEZ, ANA');
        )");
        form.Show();
    }

    // The vehicle screen's parameters unless a case changes them.
    registry::Titular_por_Documento& Regla(Tipo_Invalido invalido = Tipo_Invalido::Poner_24,
                                           Control_CUIT control = Control_CUIT::Validar) {
        // Replaces the rule made by an earlier call, so one test can go through several settings
        // on the same form. The braced list holds the types whose number is checked as a CUIT; 24
        // is not among them.
        regla = std::make_unique<registry::Titular_por_Documento>(
            program(), registry::Parametros_Titular{form.TxtCoddoc,
                                                    form.Dcbo_Documentos,
                                                    form.txtNroDoc,
                                                    form.txtNombre,
                                                    invalido,
                                                    {20, 23, 27, 30, 33, 34},
                                                    control,
                                                    &form.Chk_Sin_Condominos});
        return *regla;
    }

    // The clerk types a code and a number and leaves each box.
    void Documento(const std::string& codigo, const std::string& numero) {
        // The texts are set directly, and it is the focus moves that set off the rule: entering
        // and leaving the code box, then leaving the number box.
        form.TxtCoddoc.SetText(codigo);
        ft::Focus(form.TxtCoddoc);
        ft::Focus(form.txtNroDoc);
        form.txtNroDoc.SetText(numero);
        ft::Focus(form.txtOtra);
    }

    Frm_Titular form{host};
    std::unique_ptr<registry::Titular_por_Documento> regla;
};

TEST_F(TitularTest, TheListOffersTheOwnerTypesAndWritesTheChosenCode) {
    Regla();
    ASSERT_EQ(form.Dcbo_Documentos.ListCount(), 3); // types 20 to 39 only
    // Choosing from the list works without leaving the code box. Type 30, a company, shows the box
    // for having no co-owners, and going back to 20 hides it.
    ft::Choose(form.Dcbo_Documentos, "C.U.I.T. PERSONA JURIDICA 30");
    EXPECT_EQ(form.TxtCoddoc.Text(), "30");
    EXPECT_TRUE(form.Chk_Sin_Condominos.Visible());
    ft::Choose(form.Dcbo_Documentos, "C.U.I.T. 20");
    EXPECT_EQ(form.TxtCoddoc.Text(), "20");
    EXPECT_FALSE(form.Chk_Sin_Condominos.Visible());
}

TEST_F(TitularTest, AnUnlistedCodeGetsEachScreensReaction) {
    struct Caso {
        Tipo_Invalido invalido;
        const char* mensaje;
        const char* titulo;
        const char* codigoFinal; // nullptr: as typed
        const char* lista;
    };
    // Poner_24 replaces the code by 24 and selects that type, Avisar leaves the code as typed, and
    // Vaciar empties it. The last two leave nothing selected in the list.
    const Caso casos[] = {
        {Tipo_Invalido::Poner_24, registry::kTipoInvalido24, "Error", "24", "C.U.I.T. 24"},
        {Tipo_Invalido::Avisar, registry::kTipoInvalido, "Error", nullptr, ""},
        {Tipo_Invalido::Vaciar, registry::kCodigoDocumentoIncorrecto, "Quilvane", "", ""},
    };
    for (const Caso& c : casos) {
        // A code that does not exist, an empty one, and one that exists but is not offered to
        // owners must all be treated alike.
        for (const char* codigo : {"99", "", "4"}) {
            Regla(c.invalido);
            form.TxtCoddoc.SetText(codigo);
            ft::Focus(form.TxtCoddoc);
            host.ExpectMessage(c.mensaje);
            ft::Focus(form.txtOtra);
            EXPECT_EQ(host.Messages().back().text, c.mensaje);
            EXPECT_EQ(host.Messages().back().title, c.titulo);
            EXPECT_EQ(host.Messages().back().icon, forms::MsgBoxIcon::Critical);
            EXPECT_EQ(form.TxtCoddoc.Text(), c.codigoFinal ? c.codigoFinal : codigo) << codigo;
            EXPECT_EQ(form.Dcbo_Documentos.Text(), c.lista) << codigo;
        }
    }
}

TEST_F(TitularTest, LeavingTheCodeSelectsItsTypeAndTheCompanyBox) {
    Regla();
    // The code is matched as a number, so "024" selects type 24.
    for (const auto& [codigo, lista, sinCondominos] :
         std::vector<std::tuple<const char*, const char*, bool>>{
             {"30", "C.U.I.T. PERSONA JURIDICA 30", true},
             {"20", "C.U.I.T. 20", false},
             {"024", "C.U.I.T. 24", false}}) {
        form.TxtCoddoc.SetText(codigo);
        ft::Focus(form.TxtCoddoc);
        ft::Focus(form.txtOtra);
        EXPECT_EQ(form.Dcbo_Documentos.Text(), lista);
        EXPECT_EQ(form.Chk_Sin_Condominos.Visible(), sinCondominos) << codigo;
    }
}

TEST_F(TitularTest, TheNumberIsCheckedAsACuitOnlyForCuitTypes) {
    // The result has eleven digits. An eight-character number gets a zero after the type: 20, 0
    // and 23456789. A longer one is cut to nine characters, so the final 0 of 1234567890 is lost.
    EXPECT_EQ(registry::Titular_por_Documento::Armar_CUIT("20", "23456789"), "20023456789");
    EXPECT_EQ(registry::Titular_por_Documento::Armar_CUIT("27", "1234567890"), "27123456789");
    Regla();

    // Type 24 is no CUIT type here: any number goes straight to the lookup.
    Documento("24", "5");
    EXPECT_TRUE(host.Messages().empty());

    // Type 20 with eight characters: the CUIT is 20, a zero and them.
    host.ExpectMessage(core::kCuitDigito);
    // The digits 2002345678, weighted 5, 4, 3, 2, 7, 6, 5, 4, 3, 2, add up to 145. That leaves 2
    // when divided by 11, so the check digit has to be 9 and the final 0 is refused.
    Documento("20", "23456780");
    // A refused number takes the focus back, and the name stays empty.
    EXPECT_EQ(form.ActiveControl(), &form.txtNroDoc);
    EXPECT_EQ(form.txtNombre.Text(), "");
}

TEST_F(TitularTest, OtherScreensAddTheirOwnCuitRefusal) {
    for (const Control_CUIT control :
         {Control_CUIT::Verificar_y_Avisar, Control_CUIT::Validar_y_Avisar}) {
        Regla(Tipo_Invalido::Avisar, control);
        // Validar_y_Avisar gives the check digit's message first and the screen's own after it;
        // Verificar_y_Avisar gives only the screen's own.
        if (control == Control_CUIT::Validar_y_Avisar) {
            host.ExpectMessage(core::kCuitDigito);
        }
        host.ExpectMessage(registry::kCuitIncorrecto);
        Documento("20", "23456780");
        EXPECT_EQ(host.Messages().back().title, "ERROR");
        EXPECT_EQ(host.Messages().back().icon, forms::MsgBoxIcon::Critical);
        EXPECT_EQ(form.ActiveControl(), &form.txtNroDoc);
        form.txtNroDoc.SetText(""); // an empty number is not checked
        ft::Focus(form.TxtCoddoc);
    }
}

TEST_F(TitularTest, ARegisteredOwnerGivesTheNameAfterTheMessage) {
    Regla();
    // A name already typed gives way to the registered one.
    form.txtNombre.SetText("TIPEADO");
    // This is only the first line of the message; the full text is compared below.
    host.ExpectMessage(registry::kContribuyenteRegistrado);
    Documento("20", "23456789");
    const auto& mensaje = host.Messages().back();
    EXPECT_EQ(mensaje.text, std::string(registry::kContribuyenteRegistrado) + "\r\n" +
                                " Se recuperará el Nombre");
    EXPECT_EQ(mensaje.title, "Contribuyente");
    EXPECT_EQ(mensaje.icon, forms::MsgBoxIcon::Critical);
    EXPECT_EQ(form.txtNombre.Text(), "PEREZ, JUAN");
    // The shared recordset is left open and unfiltered.
    data::Recordset& rs = program().DataEnvironment1().rs("C_Contrib");
    EXPECT_TRUE(rs.IsOpen());
    EXPECT_EQ(rs.Filter(), "");

    // Numbers compared as numbers: "0123" is owner 123.
    host.ExpectMessage(registry::kContribuyenteRegistrado);
    Documento("24", "0123");
    EXPECT_EQ(form.txtNombre.Text(), "GOMEZ, ANA");
}

TEST_F(TitularTest, AnUnknownOrEmptyDocumentChangesNothing) {
    Regla();
    form.txtNombre.SetText("NUEVO DUEÑO");
    // An unknown number, an empty one and two texts that are not numbers. None of them finds an
    // owner, so the typed name remains, and the last check confirms that no message appeared
    // either.
    for (const char* numero : {"999", "", "12'3", "1 OR 1=1"}) {
        Documento("24", numero);
        EXPECT_EQ(form.txtNombre.Text(), "NUEVO DUEÑO") << numero;
    }
    // No type chosen: nothing at all.
    form.Dcbo_Documentos.SetBoundText("");
    ft::Focus(form.txtNroDoc);
    form.txtNroDoc.SetText("23456789");
    ft::Focus(form.txtOtra);
    EXPECT_TRUE(host.Messages().empty());
}

} // namespace
