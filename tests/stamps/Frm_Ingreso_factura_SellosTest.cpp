// The purchase data of a new vehicle: the seller's invoice and document, asked by the slip form
// for act 19.

#include "FormulariosFixture.h"
#include "Foto.h"

#include "core/Validaciones.h"
#include "registry/Titular_por_Documento.h"
#include "stamps/Frm_Ingreso_factura_Sellos.h"

#include <gtest/gtest.h>

namespace stampstest {
namespace {

using Dialogo = stamps::Frm_Ingreso_factura_Sellos;

// Tests the purchase-data dialog alone, through Con_Dialogo, and once from a real act 19 slip. The
// dialog hands its result back through two program globals, which Respuesta reads after it has
// closed; a cancelled dialog leaves "0" in both.
class FacturaTest : public FormulariosTest {
protected:
    // Three document types lie in the range 20 to 39 that the list offers, and type 4 lies outside
    // it, so a list without its filter would show four. The globals start as "previo" so that a
    // "0" found later must have been written by the dialog.
    FacturaTest() {
        Db().ExecuteScript(R"(
            INSERT INTO DOCUMENTOS VALUES (20, 'C.U.I.T. 20', 'CUIT 20');
            INSERT INTO DOCUMENTOS VALUES (24, 'C.U.I.T. 24', 'CUIT 24');
            INSERT INTO DOCUMENTOS VALUES (30, 'C.U.I.T. PERSONA JURIDICA 30', 'CUIT 30');
            INSERT INTO DOCUMENTOS VALUES (4, 'PASAPORTE (ANTERIOR)', 'PAS');
        )");
        // Whatever an earlier dialog left.
        program().Globales().Factura_Vendedor = "previo";
        program().Globales().Cuit_Vendedor = "previo";
    }

    // Shows the dialog modally as the slip form does; `guion` plays the clerk.
    void Con_Dialogo(const std::function<void(Dialogo&)>& guion) {
        // This script takes the place of the automatic answer that FormulariosTest registers for
        // the same form.
        host.WhenShown("Frm_Ingreso_factura_Sellos",
                       [guion](forms::Form& form) { guion(dynamic_cast<Dialogo&>(form)); });
        auto dialogo = stamps::Formularios_del_Programa().facturaVendedor(program());
        dialogo->ShowModal();
        // ShowModal returns with the form unloaded, so `guion` must end with a button or the close
        // box that really closes it.
        EXPECT_FALSE(dialogo->IsLoaded());
    }

    // Types the three boxes, leaving each for the next.
    static void Completar(Dialogo& f, const std::string& factura, const std::string& codigo,
                          const std::string& numero) {
        // The order matters: each box is filled while it has the focus, and moving on runs its
        // leaving checks. The last move back to the invoice checks the number, so a type 20 number
        // with a bad check digit would raise a message the script has to expect.
        f.Txt_Nro_Factura.SetText(factura);
        ft::Focus(f.TxtCoddoc);
        f.TxtCoddoc.SetText(codigo);
        ft::Focus(f.txtNroDoc);
        f.txtNroDoc.SetText(numero);
        ft::Focus(f.Txt_Nro_Factura);
    }

    // Invoice first, then document code and number joined in one string.
    std::pair<std::string, std::string> Respuesta() {
        return {program().Globales().Factura_Vendedor, program().Globales().Cuit_Vendedor};
    }
};

TEST_F(FacturaTest, OpensEmptyWithTheInvoiceFocusedAndTakesDigitsOnly) {
    // The second round opens a new dialog after a cancelled one and must find it just as empty.
    for (int vez = 0; vez < 2; ++vez) {
        Con_Dialogo([&](Dialogo& f) {
            EXPECT_TRUE(f.Txt_Nro_Factura.HasFocus());
            EXPECT_EQ(f.Txt_Nro_Factura.Text(), "");
            EXPECT_EQ(f.TxtCoddoc.Text(), "");
            EXPECT_EQ(f.txtNroDoc.Text(), "");
            EXPECT_FALSE(f.Dcbo_Documentos.MatchedWithList());
            EXPECT_EQ(f.Dcbo_Documentos.ListCount(), 3); // types 20 to 39 only
            // The hyphen and the letter are dropped as they are typed; the leading zeros remain.
            ft::Type(f.Txt_Nro_Factura, "00-12a34");
            EXPECT_EQ(f.Txt_Nro_Factura.Text(), "001234");
            ft::Type(f.TxtCoddoc, "2x0");
            EXPECT_EQ(f.TxtCoddoc.Text(), "20");
            ft::Click(f.Cmd_Cancelar);
        });
        // "previo" has been replaced: cancelling writes "0" in both globals instead of leaving
        // them as they were.
        EXPECT_EQ(Respuesta(), std::make_pair(std::string("0"), std::string("0")));
    }
    // The close box is a cancellation too.
    Con_Dialogo([&](Dialogo& f) {
        // The boxes are complete and acceptable, so only the way of closing makes this a
        // cancellation.
        Completar(f, "12", "24", "123");
        ft::CloseBox(f);
    });
    EXPECT_EQ(Respuesta(), std::make_pair(std::string("0"), std::string("0")));
}

// The moves go through Focus because the checks run on leaving a box. Filling a box with SetText
// alone would not bring the list or the CUIT check into play.
TEST_F(FacturaTest, TheListAndTheCodeFollowEachOtherAndACuitIsCheckedOnLeaving) {
    Con_Dialogo([&](Dialogo& f) {
        ft::Choose(f.Dcbo_Documentos, "C.U.I.T. PERSONA JURIDICA 30");
        EXPECT_EQ(f.TxtCoddoc.Text(), "30");
        ft::Focus(f.TxtCoddoc);
        f.TxtCoddoc.SetText("24");
        ft::Focus(f.txtNroDoc);
        EXPECT_EQ(f.Dcbo_Documentos.Text(), "C.U.I.T. 24");

        // An unlisted code keeps what was typed.
        ft::Focus(f.TxtCoddoc);
        // 21 lies in the listed range but is not in the table. The message appears, yet the focus
        // moves on to the number, unlike the refused CUIT below, which takes the focus back.
        f.TxtCoddoc.SetText("21");
        host.ExpectMessage(registry::kTipoInvalido);
        ft::Focus(f.txtNroDoc);
        EXPECT_EQ(f.TxtCoddoc.Text(), "21");
        EXPECT_TRUE(f.txtNroDoc.HasFocus());

        // Type 20: seven digits checked padded to nine (20-001234567 has the check digit 1).
        ft::Focus(f.TxtCoddoc);
        f.TxtCoddoc.SetText("20");
        ft::Focus(f.txtNroDoc);
        // Padded, the number is 001234567. With type 20 the weights 5 4 3 2 7 6 5 4 3 2 give 10 +
        // 7 + 12 + 15 + 16 + 15 + 12 = 87; 87 leaves 10 over a multiple of 11, and 11 - 10 = 1, so
        // the last digit 7 is refused and 1 passes.
        f.txtNroDoc.SetText("1234567");
        host.ExpectMessage(core::kCuitDigito);
        ft::Focus(f.Txt_Nro_Factura);
        EXPECT_TRUE(f.txtNroDoc.HasFocus());
        f.txtNroDoc.SetText("1234561");
        ft::Focus(f.Txt_Nro_Factura);
        // The padding serves the check only; the box keeps the seven digits as typed.
        EXPECT_EQ(f.txtNroDoc.Text(), "1234561");

        // Type 24 is not a checked CUIT type.
        ft::Focus(f.TxtCoddoc);
        f.TxtCoddoc.SetText("24");
        ft::Focus(f.txtNroDoc);
        // The same number that type 20 refused now passes without a message.
        f.txtNroDoc.SetText("1234567");
        ft::Focus(f.Txt_Nro_Factura);
        ft::Click(f.Cmd_Cancelar);
    });
    EXPECT_TRUE(host.Verify());
}

// Clicking Cancelar takes the focus from the number box, which would normally run the CUIT check
// and hold the clerk there. The number is first valid and then replaced with the focus still in
// the box, so the check has not yet run when Cancelar is clicked.
TEST_F(FacturaTest, CancelarClosesWithARefusedCuitInItsBox) {
    Con_Dialogo([&](Dialogo& f) {
        Completar(f, "12", "20", "1234561");
        ft::Focus(f.txtNroDoc);
        f.txtNroDoc.SetText("1234567");
        ft::Click(f.Cmd_Cancelar); // no message expected: the host fails on one
    });
    EXPECT_EQ(Respuesta(), std::make_pair(std::string("0"), std::string("0")));
    EXPECT_TRUE(host.Verify());
}

TEST_F(FacturaTest, AceptarRefusesWhatTheSlipCouldNotStore) {
    // `foco` points to the box that must have the focus after the refusal, so one loop can check a
    // different box for each case.
    struct Caso {
        std::string factura, codigo, numero, mensaje;
        forms::TextBox Dialogo::*foco;
    };
    // Each row spoils one entry and keeps the others acceptable. A box holding a single blank
    // counts as empty, for the invoice and for the number.
    const std::vector<Caso> casos = {
        {" ", "20", "1234561", "No ha ingresado el Nº de factura", &Dialogo::Txt_Nro_Factura},
        {"12", "", "1234561", "No ha completado el CUIT", &Dialogo::TxtCoddoc},
        {"12", "20", " ", "No ha completado el CUIT", &Dialogo::TxtCoddoc},
        {"12", "21", "1234561", registry::kTipoInvalido, &Dialogo::TxtCoddoc},
        {"12", "20", "1234567", core::kCuitDigito, &Dialogo::txtNroDoc},
    };
    for (const Caso& c : casos) {
        Con_Dialogo([&](Dialogo& f) {
            // The code and number boxes are filled without being visited, so their leaving checks
            // do not run and Aceptar has to find the fault itself.
            f.Txt_Nro_Factura.SetText(c.factura);
            f.TxtCoddoc.SetText(c.codigo);
            f.txtNroDoc.SetText(c.numero);
            host.ExpectMessage(c.mensaje);
            ft::Click(f.Cmd_Aceptar);
            EXPECT_TRUE(f.IsLoaded()) << c.mensaje;
            EXPECT_TRUE((f.*c.foco).HasFocus()) << c.mensaje;
            // The globals already hold the cancelled answer while the dialog is still open, so a
            // refusal cannot leave an earlier one in place.
            EXPECT_EQ(Respuesta(), std::make_pair(std::string("0"), std::string("0")));
            // Cancelar closes it without checking the refused box again.
            ft::Click(f.Cmd_Cancelar);
        });
    }
    EXPECT_TRUE(host.Verify());

    // Accepted: the invoice as typed, the code and the number as typed, unpadded.
    Con_Dialogo([&](Dialogo& f) {
        Completar(f, "000123", "20", "1234561");
        ft::Click(f.Cmd_Aceptar);
    });
    // The invoice is kept as text with its zeros. Code "20" and number "1234561" join into
    // "201234561", where the first two digits are the code.
    EXPECT_EQ(Respuesta(), std::make_pair(std::string("000123"), std::string("201234561")));
    Con_Dialogo([&](Dialogo& f) {
        // A two-digit number is accepted with type 24, since no check digit is asked of it.
        Completar(f, "7", "24", "55");
        ft::Click(f.Cmd_Aceptar);
    });
    EXPECT_EQ(Respuesta(), std::make_pair(std::string("7"), std::string("2455")));
}

// Follows the answer from the real dialog to the stored slip. The dialog opens when Aceptar is
// clicked on an act 19 slip, so its script must be registered before the form is worked.
TEST_F(FacturaTest, TheSlipOfActNineteenStoresThePurchaseData) {
    host.WhenShown("Frm_Ingreso_factura_Sellos", [](forms::Form& form) {
        auto& f = dynamic_cast<Dialogo&>(form);
        Completar(f, "000123", "20", "1234561");
        ft::Click(f.Cmd_Aceptar);
    });
    Con_Boleta([&](stamps::Frm_Pagos_Sellos& f) {
        Elegir_Acto(f, 19);
        Escribir(f.txtDominio, "ABC123");
        Escribir(f.Txt_Pactado, "10000");
        ft::Click(f.Cmd_Calcular_Sello);
        ft::Click(f.Cmd_Aceptar);
    });
    const data::QueryResult r = Boletas();
    ASSERT_EQ(r.rows.size(), 1U);
    EXPECT_EQ(r.Get(0, "Factura_0km").AsText(), "000123");
    // The joined "201234561" is split again on storing: code 20, then number 1234561.
    EXPECT_EQ(r.Get(0, "CodDoc_vendedor").AsLong(), 20);
    EXPECT_EQ(r.Get(0, "NroDoc_vendedor").AsLong(), 1234561);
}

TEST_F(FacturaTest, RendersOffscreen) {
    // Shown without ShowModal, so the dialog is still open when Foto draws it.
    Dialogo f(program());
    host.Guard([&] { f.Show(); });
    Completar(f, "000123", "20", "1234561");
    ft::Choose(f.Dcbo_Documentos, "C.U.I.T. 20");
    Foto(f);
}

} // namespace
} // namespace stampstest
