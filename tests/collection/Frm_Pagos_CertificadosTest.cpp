// Payments of certificates: the three sources and the undo, certificates without debt, the
// payment date checked again at Accept, the totals of the entry boxes, duplicates and a vanished
// source.

#include "collection/Frm_Pagos_Certificados.h"

#include "FaxFixture.h"
#include "core/Reloj.h"
#include "engine/Revertir_Pago.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace faxtest;
using collection::Frm_Pagos_Certificados;

// Checks how certificate payments are recorded and undone, and what blocks them. A certificate is
// looked up by number in RNACertificados and Remitos_Respondidos, and one found in neither can be
// typed in as an original. Accept checks the entry again, then moves the data from its source into
// RNAPagos with origin 'C', 'R' plus the remittance number, or 'A'. Revertir_Pago takes the
// payment out and puts the source row back, except for an original. The tests read the form during
// the script and the tables once it has closed.
class PagosCertificadosTest : public FaxTest {
protected:
    using Guion = std::function<void(Frm_Pagos_Certificados&)>;

    // A test may call this twice: the second form starts fresh but sees the rows left by the
    // first.
    void Abrir(const Guion& luego) {
        Frm_Pagos_Certificados pantalla(program());
        Mostrar(pantalla, [&](Frm_Pagos_Certificados& f) { luego(f); });
    }
    static void Buscar(Frm_Pagos_Certificados& f, const char* nro) {
        f.txtCertificado.SetText("");
        ft::Type(f.txtCertificado, nro);
        ft::Click(f.Cmd_Buscar);
    }
    // The not-found question, answered Yes; expected before the messages that follow it.
    void Esperar_Original() {
        host.ExpectMessage("El Nº de Certificado ingresado no se encuentra registrado",
                           MsgBoxResult::Yes);
    }
    // Searches a number not recorded: the entry opens for the original.
    void Original(Frm_Pagos_Certificados& f, const char* nro) {
        Buscar(f, nro);
        // A fatal assertion here returns from this helper only. The calling script goes on, so
        // later failures in the same test may merely follow from this one.
        ASSERT_EQ(Ultimo().title, "Certificado no encontrado");
        ASSERT_TRUE(f.Fra_encontrados.Enabled());
    }
    // Plate and number are enough to find the payment, as a certificate has no year or kind.
    bool Deshacer(std::int32_t nro) {
        return engine::Revertir_Pago(program(), core::Fecha_Hoy(program()),
                                     engine::Pago_a_Deshacer::Certificado("ABC123", nro), "", true);
    }
};

TEST_F(PagosCertificadosTest, FaxCertificateIsPaidRemovedAndRebuilt) {
    Certificado(8001, "ABC123", 200, 20.5, Dia(2025, 12, 31));
    Abrir([&](Frm_Pagos_Certificados& f) {
        Buscar(f, "8001");
        EXPECT_EQ(f.Lbl_Cartel.Caption(), "Certificado 8001 encontrado");
        EXPECT_EQ(f.Lbl_Total.Caption(), "220,50");
        EXPECT_TRUE(f.Chk_Negativa_pago.Visible());
        // The tick must reach the payment row, where Negativa_Pago is checked to be 1.
        ft::Click(f.Chk_Negativa_pago);
        ft::Click(f.Cmd_Aceptar);
        EXPECT_EQ(f.txtCertificado.Text(), "");
        // Accept clears the number and the total, so nothing of the paid certificate shows in the
        // next search.
        EXPECT_EQ(f.Lbl_Total.Caption(), "0,00");
    });
    const data::QueryResult pago = Db().Query("SELECT * FROM RNAPagos");
    ASSERT_EQ(pago.rows.size(), 1U);
    EXPECT_EQ(pago.Get(0, "TipoPago").AsText(), "C");
    EXPECT_EQ(pago.Get(0, "origen").AsText(), "C");
    EXPECT_EQ(pago.Get(0, "NroComprobante").AsInt64(), 8001);
    // Year and kind are both expected to be 0, which one sum covers.
    EXPECT_EQ(pago.Get(0, "anio").AsInt64() + pago.Get(0, "Cuota").AsInt64(), 0);
    EXPECT_EQ(pago.Get(0, "Interes_Plan_Cuotas").AsDouble(), 0.0);
    // The certificate's only interest goes to the late-payment column, and the financing column
    // stays at 0.
    EXPECT_EQ(pago.Get(0, "Interes_fuera_termino").AsDouble(), 20.5);
    EXPECT_EQ(pago.Get(0, "Negativa_Pago").AsInt64(), 1);
    EXPECT_EQ(Contar("RNACertificados"), 0);

    ASSERT_TRUE(Deshacer(8001));
    EXPECT_EQ(Contar("RNACertificados", "Nro_Certificado = 8001 AND Impuesto = 200"), 1);
}

TEST_F(PagosCertificadosTest, AnswerIsPaidUnderItsRemittanceAndRebuilt) {
    // The number is stored as 008002 and must be found by typing 8002. The total is 300 of tax, no
    // financing and 30 of late interest, 330.00.
    Respuesta(11, 2, "C", "008002", "ABC123", 300, 0, 30, Dia(2025, 12, 31), 0);
    Certificado(8003, "ABC123", 10, 0, Dia(2025, 12, 31));
    Abrir([&](Frm_Pagos_Certificados& f) {
        Buscar(f, "8002");
        EXPECT_TRUE(f.Desde_Remito);
        EXPECT_EQ(f.Lbl_Total.Caption(), "330,00");
        ft::Click(f.Cmd_Aceptar);
        // The next certificate, from the fax table, is removed from there.
        Buscar(f, "8003");
        // The flag was set by the previous certificate in this same form. If the search did not
        // reset it, Accept would look for 8003 among the answers and leave its fax row in place.
        EXPECT_FALSE(f.Desde_Remito);
        ft::Click(f.Cmd_Aceptar);
    });
    EXPECT_EQ(Contar("RNAPagos", "origen = 'R11' AND NroComprobante = 8002"), 1);
    EXPECT_EQ(Contar("Remitos_Respondidos") + Contar("RNACertificados"), 0);
    ASSERT_TRUE(Deshacer(8002));
    EXPECT_EQ(Contar("Remitos_Respondidos", "Nro_Remito = 11 AND Tipo_Respuesta = 'C'"), 1);
}

TEST_F(PagosCertificadosTest, OriginalNeedsANonZeroTotalAndTheUndoOnlyDeletesIt) {
    Esperar_Original();
    host.ExpectMessage("el monto total no puede ser 0");
    Abrir([&](Frm_Pagos_Certificados& f) {
        Original(f, "8004");
        EXPECT_EQ(f.Lbl_Cartel.Caption(), "Certificado 8004 No Registrado. Ingreso de datos");
        ft::Type(f.txtDominio, "ABC123");
        ft::Type(f.txtImpuesto, "100");
        ft::Focus(f.txtDominio);
        // With the interest box empty the total stays at 0 although the tax is 100, and Accept
        // refuses it. Typing an explicit 0 as interest completes the pair and gives 100.00.
        EXPECT_EQ(f.Lbl_Total.Caption(), "0,00");
        ft::Click(f.Cmd_Aceptar);
        EXPECT_EQ(Ultimo().title, "error");
        ft::Type(f.txtInteres, "0");
        ft::Focus(f.txtDominio);
        EXPECT_EQ(f.Lbl_Total.Caption(), "100,00");
        ft::Click(f.Cmd_Aceptar);
    });
    EXPECT_EQ(Contar("RNAPagos", "origen = 'A' AND Impuesto = 100"), 1);
    ASSERT_TRUE(Deshacer(8004));
    // The original came from no table, so its undo leaves neither a payment nor a certificate.
    EXPECT_EQ(Contar("RNAPagos") + Contar("RNACertificados"), 0);
}

TEST_F(PagosCertificadosTest, CertificateWithoutDebtIsRefusedFromEitherSource) {
    Certificado(8005, "ABC123", 0, 0, Dia(2025, 12, 31));
    // This answer has 5 of late interest but no tax, and still counts as without debt.
    Respuesta(12, 1, "C", "8006", "ABC123", 0, 0, 5, Dia(2025, 12, 31), 0);
    const char* sinDeuda = "El certificado fue ingresado <<sin deuda>>, no debe computarse el pago";
    host.ExpectMessage(sinDeuda);
    host.ExpectMessage(sinDeuda);
    Abrir([&](Frm_Pagos_Certificados& f) {
        for (const char* nro : {"8005", "8006"}) {
            // An earlier date is picked on purpose: the refusal has to put the payment date back
            // to today, which could not be seen if it had been today all along.
            ft::PickDate(f.DTP_FechaSello, Dia(2025, 11, 3));
            Buscar(f, nro);
            EXPECT_EQ(f.txtCertificado.Text(), "");
            EXPECT_EQ(f.DTP_FechaSello.Value(), Hoy());
            EXPECT_TRUE(f.Fra_elegir.Visible());
        }
    });
}

TEST_F(PagosCertificadosTest, PaymentDateIsCheckedAtSearchAndAgainAtAccept) {
    // Due on 12 November, the certificate is tried with four dates: the 15th is in the future,
    // today is past the due date, the 12th is exactly in time, and the 13th is late again.
    Certificado(8007, "ABC123", 50, 0, Dia(2025, 11, 12));
    host.ExpectMessage("La fecha de pago no puede ser superior a la Fecha actual");
    host.ExpectMessage("El Certificado está vencido");
    host.ExpectMessage("El Certificado está vencido");
    Abrir([&](Frm_Pagos_Certificados& f) {
        ft::PickDate(f.DTP_FechaSello, Dia(2025, 11, 15));
        Buscar(f, "8007");
        EXPECT_EQ(Ultimo().title, "ERROR");
        ft::PickDate(f.DTP_FechaSello, Hoy());
        Buscar(f, "8007"); // today: after the due date
        ft::PickDate(f.DTP_FechaSello, Dia(2025, 11, 12));
        Buscar(f, "8007");
        ASSERT_TRUE(f.Comprobante_Encontrado);
        // The date can still be changed after a successful search. Without the second check at
        // Accept, a payment dated after the due date would be recorded.
        ft::PickDate(f.DTP_FechaSello, Dia(2025, 11, 13));
        ft::Click(f.Cmd_Aceptar);
        EXPECT_EQ(Ultimo().title, "Error");
    });
    EXPECT_EQ(Contar("RNAPagos"), 0);
    EXPECT_EQ(Contar("RNACertificados"), 1);
}

TEST_F(PagosCertificadosTest, TotalsOfTheTaxAndInterestBoxes) {
    Esperar_Original();
    Abrir([&](Frm_Pagos_Certificados& f) {
        Original(f, "8008");
        ft::Type(f.txtImpuesto, "1234.5");
        // A typed point becomes the decimal comma at once, while the thousands separator and
        // second decimal appear only when the box is left.
        EXPECT_EQ(f.txtImpuesto.Text(), "1234,5");
        ft::Type(f.txtInteres, "10");
        ft::Focus(f.txtImpuesto);
        ft::Focus(f.txtDominio);
        EXPECT_EQ(f.txtImpuesto.Text(), "1.234,50");
        EXPECT_EQ(f.txtInteres.Text(), "10,00");
        EXPECT_EQ(f.Lbl_Total.Caption(), "1.244,50");

        f.txtImpuesto.SetText("100");
        f.txtInteres.SetText("");
        ft::Focus(f.txtImpuesto);
        ft::Focus(f.txtInteres);
        EXPECT_EQ(f.Lbl_Total.Caption(), "0,00");
        // Moving from tax to interest leaves the tax as typed, without decimals, because the
        // interest is still empty. Leaving the interest box empty does not produce a total either.
        EXPECT_EQ(f.txtImpuesto.Text(), "100");
        ft::Focus(f.txtDominio);
        EXPECT_EQ(f.Lbl_Total.Caption(), "0,00");

        f.txtImpuesto.SetText("");
        // The letter is dropped and the minus sign kept. Here the empty box is the tax, and unlike
        // an empty interest it counts as zero, so the total is -5.00.
        ft::Type(f.txtInteres, "-5x");
        ft::Focus(f.txtDominio);
        EXPECT_EQ(f.txtInteres.Text(), "-5,00");
        EXPECT_EQ(f.Lbl_Total.Caption(), "-5,00");

        host.ExpectMessage("El importe ingresado es incorrecto");
        // SetText puts in the whole string in one step, without keystrokes. Two commas make no
        // amount, so leaving the box brings the message and the focus returns to it.
        f.txtInteres.SetText("1,2,3");
        ft::Focus(f.txtInteres);
        ft::Focus(f.txtDominio);
        EXPECT_EQ(f.ActiveControl(), &f.txtInteres);
    });
}

TEST_F(PagosCertificadosTest, DuplicatesShowBothRefusalsAndAVanishedSourceWritesNothing) {
    // The earlier payment is of type M, not C, yet sharing the number 8009 is enough for the first
    // refusal. The declared certificate causes the second, and a single Accept shows both.
    Pago("M", 8009, 21);
    Declarado("C", "8009", 0);
    Esperar_Original();
    host.ExpectMessage("Ya existe un Certificado pagado con ese numero");
    host.ExpectMessage("Ya existe un Certificado con ese número, rendido en una Declaracíon");
    Abrir([&](Frm_Pagos_Certificados& f) {
        Original(f, "8009");
        ft::Type(f.txtDominio, "ABC123");
        ft::Type(f.txtImpuesto, "10");
        ft::Type(f.txtInteres, "1");
        ft::Focus(f.txtDominio);
        ft::Click(f.Cmd_Aceptar);
        EXPECT_EQ(Ultimo().title, "Error Clave Repetida");
    });
    // The one row is the payment stored at the start of the test; the refused original added none.
    EXPECT_EQ(Contar("RNAPagos"), 1);

    Certificado(8010, "ABC123", 10, 0, Dia(2025, 12, 31));
    host.ExpectMessage("No se pudo eliminar el certificado");
    Abrir([&](Frm_Pagos_Certificados& f) {
        Buscar(f, "8010");
        // The certificate disappears after it was found. Accept cannot delete it and must give up
        // the payment too, so the count below stays at 1.
        Db().Execute("DELETE FROM RNACertificados");
        ft::Click(f.Cmd_Aceptar);
    });
    EXPECT_EQ(Contar("RNAPagos"), 1);
}

} // namespace
