// The address block, placed twice on a form as the vehicle screen places it.

#include "registry/Bloque_Domicilio.h"

#include "RegistryFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace registrytest;
using registry::Bloque_Domicilio;

// A form with a fiscal and a postal address block, plus the tick box that shows the postal one and
// fills it from the fiscal one. Both blocks share the form's Codigo_Postal_Modificado, so a postal
// code changed in either sets the same flag. Domicilio_Postal_Cargado is set by the tests
// themselves, to stand for a stored postal address.
class Frm_Domicilios : public forms::Form {
public:
    Frm_Domicilios(core::Program& program, forms::Host& host)
        : Form(host, "Frm_Domicilios"), p(program) {
        Chk_Domicilio_Postal.Click = [this] {
            registry::Cargar_Domicilio_Postal(Chk_Domicilio_Postal, fiscal, postal,
                                              Domicilio_Postal_Cargado);
        };
    }
    core::Program& p;
    // The blocks below are initialized with the program and this flag, and members are initialized
    // in declaration order, so these have to stay above them.
    bool Codigo_Postal_Modificado = false;
    bool Domicilio_Postal_Cargado = false;
    // The number tells the blocks' control names apart: block 1 has the plain names, block 2 the
    // same names ending in 2, such as "TxtCODBARRIO2".
    Bloque_Domicilio fiscal{p, *this, 1, Codigo_Postal_Modificado};
    forms::CheckBox Chk_Domicilio_Postal{*this, "Chk_Domicilio_Postal"};
    Bloque_Domicilio postal{p, *this, 2, Codigo_Postal_Modificado};
    // Belongs to neither block, so focus can move here to leave a postal code box.
    forms::TextBox txtOtra{*this, "txtOtra"};
};

class DomicilioTest : public RegistryTest {
protected:
    // The last LOCALIDAD column is the sub-locality, and 0 marks a main locality. Code 9000 has
    // one main locality and one with sub-locality 3, 9010 has a single main one, and 9100 has two
    // main ones, which makes it ambiguous.
    DomicilioTest() {
        Db().ExecuteScript(R"(
            INSERT INTO LOCALIDAD VALUES (24, 'MARVENTO', 9000, 0);
            INSERT INTO LOCALIDAD VALUES (25, 'BARRIO ALTO DE MARVENTO', 9000, 3);
            INSERT INTO LOCALIDAD VALUES (101, 'VILLA EJEMPLO', 9010, 0);
            INSERT INTO LOCALIDAD VALUES (102, 'SAN PRUEBA', 9100, 0);
            INSERT INTO LOCALIDAD VALUES (103, 'PUERTO MUESTRA', 9100, 0);
            INSERT INTO CALLES VALUES (12, 'SAN MARTIN');
            INSERT INTO CALLES VALUES (13, 'NO IDENTIFICADA');
            INSERT INTO CALLES VALUES (620, 'NUNCA LISTADA');
            INSERT INTO BARRIOS VALUES (3, 'CENTRO');
            INSERT INTO BARRIOS VALUES (4, 'NO IDENTIFICADO');
        )");
        // Built after the inserts, so the rows are already there when the form fills its lists.
        form = std::make_unique<Frm_Domicilios>(program(), host);
        form->Show();
    }

    // The clerk types a postal code into a block and leaves the box.
    void Codigo_Postal(Bloque_Domicilio& b, const char* codigo) {
        // Emptied first so that the box ends up holding just the new code.
        b.txtCodPostal.SetText("");
        ft::Type(b.txtCodPostal, codigo);
        // Typing alone checks nothing; the locality is looked up when focus leaves the box.
        ft::Focus(form->txtOtra);
    }

    std::unique_ptr<Frm_Domicilios> form;
};

TEST_F(DomicilioTest, BothBlocksCarryTheirOwnNamesAndStartState) {
    for (const char* nombre : {"fra_domicilio", "Fra_Domicilio2", "txtcodcalle", "TxtCodCalle2",
                               "TxtCODBARRIO", "TxtCODBARRIO2", "DCbo_Localidades2", "txtTelefono2",
                               "Chk_Provincia2", "Fra_marvento2"}) {
        EXPECT_NE(form->FindControl(nombre), nullptr) << nombre;
    }
    EXPECT_TRUE(form->fiscal.fra_domicilio.Visible());
    EXPECT_FALSE(form->postal.fra_domicilio.Visible());
    EXPECT_TRUE(form->fiscal.Chk_Provincia.Checked());
    EXPECT_EQ(form->fiscal.txtNroCalle.Text(), "0");
    EXPECT_EQ(form->fiscal.txtcodcalle.Text(), "0");
    EXPECT_EQ(form->fiscal.TxtCODBARRIO.Text(), "0");
    EXPECT_FALSE(form->fiscal.TxtCodLoc.Visible());
    EXPECT_FALSE(form->fiscal.txtDireccion.Enabled());
    // Three streets were inserted and two are offered.
    EXPECT_EQ(form->fiscal.DCbo_Calles.ListCount(), 2); // street 620 is never listed
}

TEST_F(DomicilioTest, TheAddressTextFollowsStreetAndNumber) {
    Bloque_Domicilio& b = form->fiscal;
    ft::Type(b.TxtCalle, "LIBERTAD");
    EXPECT_EQ(b.txtDireccion.Text(), "LIBERTAD s/n");
    b.txtNroCalle.SetText("123");
    EXPECT_EQ(b.txtDireccion.Text(), "LIBERTAD Nº 123");
    // "00" gives "s/n" just as "0" does, so it is the value of the number that counts and not its
    // spelling.
    b.txtNroCalle.SetText("00");
    EXPECT_EQ(b.txtDireccion.Text(), "LIBERTAD s/n");
    // An emptied number shows "0" at once.
    for (const char* vacio : {"", "  "}) {
        // A 7 goes in first so that each blank is a real change away from a number. Two spaces
        // count as empty too.
        b.txtNroCalle.SetText("7");
        b.txtNroCalle.SetText(vacio);
        EXPECT_EQ(b.txtNroCalle.Text(), "0");
    }
    EXPECT_EQ(b.txtDireccion.Text(), "LIBERTAD s/n");
    // A pasted non-digit number is not refused here: the save check sees it.
    b.txtNroCalle.UserEdit("12a", 3);
    EXPECT_EQ(b.txtDireccion.Text(), "LIBERTAD Nº 12a");
}

TEST_F(DomicilioTest, TheProvinceBoxAndTheLocalityRuleTheFrames) {
    Bloque_Domicilio& b = form->fiscal;
    // Choosing a locality fills its code, postal code and sub-locality together. The frame with
    // the street and neighbourhood lists shows for MARVENTO, code 24, and hides again for VILLA
    // EJEMPLO.
    ft::Choose(b.DCbo_Localidades, "MARVENTO");
    EXPECT_TRUE(b.Fra_marvento.Visible());
    EXPECT_EQ(b.TxtCodLoc.Text(), "24");
    EXPECT_EQ(b.txtCodPostal.Text(), "9000");
    EXPECT_EQ(b.txtCodSubLoc.Text(), "0");
    ft::Choose(b.DCbo_Localidades, "VILLA EJEMPLO");
    EXPECT_FALSE(b.Fra_marvento.Visible());
    EXPECT_EQ(b.TxtCodLoc.Text(), "101");
    EXPECT_EQ(b.txtCodPostal.Text(), "9010");

    // Unticking means an address outside the province: both frames hide and the locality code
    // becomes 998.
    ft::Click(b.Chk_Provincia);
    EXPECT_FALSE(b.Fra_localidades.Visible());
    EXPECT_FALSE(b.Fra_marvento.Visible());
    EXPECT_EQ(b.TxtCodLoc.Text(), "998");
    EXPECT_EQ(b.txtCodSubLoc.Text(), "0");
    ft::Click(b.Chk_Provincia);
    EXPECT_TRUE(b.Fra_localidades.Visible());
    EXPECT_FALSE(b.Fra_marvento.Visible()); // code 998: the capital's lists stay hidden

    // On ticking, the frame follows whatever code is in TxtCodLoc at that moment. The 998 left by
    // unticking kept it hidden above; with 24 written in its place it shows.
    ft::Click(b.Chk_Provincia);
    b.TxtCodLoc.SetText("24");
    ft::Click(b.Chk_Provincia);
    EXPECT_TRUE(b.Fra_marvento.Visible());
}

TEST_F(DomicilioTest, APostalCodeSelectsItsMainLocalityOnlyAfterAChange) {
    Bloque_Domicilio& b = form->fiscal;
    // Two localities have 9000; the one with sub-locality 0 is taken, so BARRIO ALTO DE MARVENTO
    // is passed over.
    Codigo_Postal(b, "9000");
    EXPECT_EQ(b.DCbo_Localidades.Text(), "MARVENTO");
    EXPECT_EQ(b.TxtCodLoc.Text(), "24");
    EXPECT_EQ(b.txtCodSubLoc.Text(), "0");
    EXPECT_TRUE(b.Fra_marvento.Visible());
    // The check clears the flag once it has run, which is why leaving the box again without a
    // change does nothing.
    EXPECT_FALSE(form->Codigo_Postal_Modificado);

    // No main locality, or several: the message, and nothing changes.
    for (const char* codigo : {"9999", "9100"}) {
        // No locality has 9999 and two main ones have 9100; both cases give the same message. It
        // must be announced before the box is left, since that is when it appears.
        host.ExpectMessage(registry::kCodigoPostalFueraDeOrvel);
        Codigo_Postal(b, codigo);
        EXPECT_EQ(host.Messages().back().title, "Error");
        EXPECT_EQ(b.DCbo_Localidades.Text(), "MARVENTO");
        EXPECT_EQ(b.TxtCodLoc.Text(), "24");
        // The refused code stays in the box for the clerk to correct, while the locality keeps its
        // earlier value. The flag is cleared here as well, so the same code is not reported twice.
        EXPECT_EQ(b.txtCodPostal.Text(), codigo);
        EXPECT_FALSE(form->Codigo_Postal_Modificado);
    }

    // Leaving the box unchanged runs no check, even on a code that fits no locality.
    ft::Focus(b.txtCodPostal);
    ft::Focus(form->txtOtra);

    // Outside the province no check runs.
    ft::Click(b.Chk_Provincia);
    // No locality has 1000, yet no message is announced here, because the province box is
    // unticked.
    Codigo_Postal(b, "1000");
    EXPECT_EQ(b.TxtCodLoc.Text(), "998");
}

TEST_F(DomicilioTest, StreetAndNeighbourhoodListsFillTheirOwnBlock) {
    Bloque_Domicilio& b = form->fiscal;
    // The locality comes first: a street choice copies its name and code only while the capital is
    // selected.
    ft::Choose(b.DCbo_Localidades, "MARVENTO");
    ft::Choose(b.DCbo_Calles, "SAN MARTIN");
    EXPECT_EQ(b.TxtCalle.Text(), "SAN MARTIN");
    EXPECT_EQ(b.txtcodcalle.Text(), "12");
    b.txtNroCalle.SetText("450");
    // "NO IDENTIFICADA" keeps the street and its code, and composes again.
    b.TxtCalle.SetText("PASAJE SIN LISTA");
    ft::Choose(b.DCbo_Calles, "NO IDENTIFICADA");
    EXPECT_EQ(b.TxtCalle.Text(), "PASAJE SIN LISTA");
    // The entry's own code, 13, is not taken; the 12 of the earlier choice stays beside the street
    // typed by hand.
    EXPECT_EQ(b.txtcodcalle.Text(), "12");
    EXPECT_EQ(b.txtDireccion.Text(), "PASAJE SIN LISTA Nº 450");

    ft::Choose(b.DCbo_Barrios, "CENTRO");
    EXPECT_EQ(b.txtNombreBarrio.Text(), "CENTRO");
    EXPECT_EQ(b.TxtCODBARRIO.Text(), "3");
    // The choice must not reach the other block, although both are on one form and have the same
    // kinds of controls.
    EXPECT_EQ(form->postal.txtNombreBarrio.Text(), "");
    EXPECT_EQ(form->postal.TxtCODBARRIO.Text(), "0");
    ft::Choose(b.DCbo_Barrios, "NO IDENTIFICADO");
    // As with streets, the unidentified entry's code, 4, is not taken and CENTRO's 3 remains.
    EXPECT_EQ(b.TxtCODBARRIO.Text(), "3");

    // Outside the capital a street choice only composes the address again.
    ft::Choose(b.DCbo_Localidades, "VILLA EJEMPLO");
    b.TxtCalle.SetText("RUTA 3");
    // "RUTA 3" survives because this locality is not the capital, so the name from the list is
    // ignored. The number 450 is still there from before.
    b.DCbo_Calles.SetText("SAN MARTIN");
    EXPECT_EQ(b.TxtCalle.Text(), "RUTA 3");
    EXPECT_EQ(b.txtDireccion.Text(), "RUTA 3 Nº 450");
}

TEST_F(DomicilioTest, TheSecondBlocksListsReturnCodes) {
    Bloque_Domicilio& b = form->postal;
    // Shown directly and not through the tick box, so nothing is copied from the fiscal block and
    // the codes below can only come from this block's own lists.
    b.fra_domicilio.SetVisible(true);
    ft::Choose(b.DCbo_Localidades, "MARVENTO");
    EXPECT_EQ(b.TxtCodLoc.Text(), "24");
    ft::Choose(b.DCbo_Calles, "SAN MARTIN");
    EXPECT_EQ(b.txtcodcalle.Text(), "12");
    ft::Choose(b.DCbo_Barrios, "CENTRO");
    EXPECT_EQ(b.TxtCODBARRIO.Text(), "3");
    EXPECT_EQ(form->fiscal.txtcodcalle.Text(), "0");
}

TEST_F(DomicilioTest, ThePostalBlockStartsAsACopyOfTheFiscalOne) {
    Bloque_Domicilio& f = form->fiscal;
    Bloque_Domicilio& p = form->postal;
    ft::Choose(f.DCbo_Localidades, "MARVENTO");
    ft::Choose(f.DCbo_Calles, "SAN MARTIN");
    ft::Choose(f.DCbo_Barrios, "CENTRO");
    f.txtNroCalle.SetText("450");
    f.txtCodPosNuevo.SetText("M9000ABC");
    f.txtPiso.SetText("3");
    f.txtDpto.SetText("B");
    f.txtTelefono.SetText("4221133");
    // Cleared after the fiscal choices, so that finding it set further down shows the copy itself
    // marked the postal code as changed.
    form->Codigo_Postal_Modificado = false;

    ft::Click(form->Chk_Domicilio_Postal);
    EXPECT_TRUE(p.fra_domicilio.Visible());
    EXPECT_TRUE(p.fra_domicilio.Enabled());
    EXPECT_TRUE(p.Chk_Provincia.Checked());
    EXPECT_EQ(p.DCbo_Localidades.Text(), "MARVENTO");
    EXPECT_EQ(p.txtCodPostal.Text(), "9000");
    EXPECT_TRUE(form->Codigo_Postal_Modificado);
    EXPECT_EQ(p.txtCodPosNuevo.Text(), "M9000ABC");
    EXPECT_EQ(p.DCbo_Calles.Text(), "SAN MARTIN");
    EXPECT_EQ(p.txtcodcalle.Text(), "12");
    EXPECT_EQ(p.TxtCalle.Text(), "SAN MARTIN");
    EXPECT_EQ(p.txtNroCalle.Text(), "450");
    EXPECT_EQ(p.TxtCODBARRIO.Text(), "3");
    EXPECT_EQ(p.txtNombreBarrio.Text(), "CENTRO");
    EXPECT_EQ(p.txtDireccion.Text(), "SAN MARTIN Nº 450");
    EXPECT_EQ(p.txtPiso.Text(), "3");
    EXPECT_EQ(p.txtDpto.Text(), "B");
    EXPECT_EQ(p.TxtCodLoc.Text(), "24");
    EXPECT_EQ(p.txtCodSubLoc.Text(), "0");
    // The telephone is the one value left out of the copy: the fiscal block has 4221133 and this
    // box stays empty.
    EXPECT_EQ(p.txtTelefono.Text(), "");

    // Unticked: hidden, contents kept; ticked again: copied anew.
    p.txtTelefono.SetText("155000");
    ft::Click(form->Chk_Domicilio_Postal);
    EXPECT_FALSE(p.fra_domicilio.Visible());
    EXPECT_EQ(p.TxtCalle.Text(), "SAN MARTIN");
    // The fiscal block changes while the postal one is hidden: no street number, and outside the
    // province. Only the next tick brings this over, as "s/n" and code 998.
    f.txtNroCalle.SetText("0");
    ft::Click(f.Chk_Provincia);
    ft::Click(form->Chk_Domicilio_Postal);
    EXPECT_TRUE(p.fra_domicilio.Visible());
    EXPECT_FALSE(p.Chk_Provincia.Checked());
    EXPECT_EQ(p.TxtCodLoc.Text(), "998");
    EXPECT_EQ(p.txtDireccion.Text(), "SAN MARTIN s/n");
    EXPECT_EQ(p.txtTelefono.Text(), "155000");

    // A vehicle with a stored postal address: the box shows, hides and copies nothing.
    form->Domicilio_Postal_Cargado = true;
    f.TxtCalle.SetText("OTRA");
    // The box is ticked at this point, so the first click hides the block and the second shows it.
    // With the stored address flagged, the second click skips the copy and "OTRA" never replaces
    // "SAN MARTIN".
    ft::Click(form->Chk_Domicilio_Postal);
    ft::Click(form->Chk_Domicilio_Postal);
    EXPECT_TRUE(p.fra_domicilio.Visible());
    EXPECT_EQ(p.TxtCalle.Text(), "SAN MARTIN");
}

} // namespace
