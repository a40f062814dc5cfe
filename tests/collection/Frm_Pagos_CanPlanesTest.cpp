// Payments of plan cancellations: the three sources, their origins and the undo that rebuilds
// them, duplicates, a vanished source and a database failure.

#include "collection/Frm_Pagos_CanPlanes.h"

#include "FaxFixture.h"
#include "core/Reloj.h"
#include "engine/Revertir_Pago.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace faxtest;
using collection::Frm_Pagos_CanPlanes;

// Checks how payments of plan cancellations are recorded and undone. A search finds its data in
// RNACanPlanes, in Remitos_Respondidos, or, if the user agrees, lets an original be typed in.
// Accepting writes a row to RNAPagos and removes the source row, if there was one. The origin
// stored with the payment is 'P', 'R' plus the remittance number, or 'A', and corresponds to what
// the undo restores: a fax row, an answer, or nothing. The tests run search, Accept and sometimes
// undo in that order, then count rows in these tables.
class PagosCanPlanesTest : public FaxTest {
protected:
    using Guion = std::function<void(Frm_Pagos_CanPlanes&)>;

    // Each call builds a new form, so only the database carries over from one call to the next
    // within a test. The form is a local and lives until Mostrar returns; the script must not keep
    // a reference to it.
    void Abrir(const Guion& luego) {
        Frm_Pagos_CanPlanes pantalla(program());
        Mostrar(pantalla, [&](Frm_Pagos_CanPlanes& f) { luego(f); });
    }
    // The boxes are emptied before typing because the year survives an accepted payment, and a
    // second search would otherwise start from text already there.
    static void Buscar(Frm_Pagos_CanPlanes& f, const char* anio, const char* nro,
                       const char* cuota) {
        f.txt_ResolNro.SetText("");
        ft::Type(f.txt_ResolNro, nro);
        f.txtResolAnio.SetText("");
        ft::Type(f.txtResolAnio, anio);
        f.Txt_Cuota.SetText("");
        ft::Type(f.Txt_Cuota, cuota);
        ft::Click(f.Cmd_Buscar);
    }
    // The plate ABC123 and the year 2025 are fixed here, so a payment to be undone must have been
    // made with both. The kind must be the one stored in the payment, which can differ from the
    // one searched.
    bool Deshacer(int nro, std::int16_t cuota) {
        return engine::Revertir_Pago(
            program(), core::Fecha_Hoy(program()),
            engine::Pago_a_Deshacer::Cancelacion_Plan("ABC123", 2025, nro, cuota), "", true);
    }
};

TEST_F(PagosCanPlanesTest, FaxRowIsPaidRemovedAndRebuiltByTheUndo) {
    Cancelacion(2025, 300, 999, "ABC123", 1000, 100, 10.5, Hoy());
    Abrir([&](Frm_Pagos_CanPlanes& f) {
        Buscar(f, "2025", "300", "999");
        EXPECT_TRUE(f.Comprobante_Encontrado);
        EXPECT_FALSE(f.Fra_encontrados.Enabled());
        EXPECT_EQ(f.Lbl_Cartel.Caption(), "Cancelacion de Planes 2025-300 encontrada");
        // 1000 of tax, 100 of financing interest and 10.50 of late interest add up to 1110.50.
        EXPECT_EQ(f.Lbl_Total.Caption(), "1.110,50");
        EXPECT_EQ(f.txtInteres_Ftermibo.Text(), "10,50");
        ft::Click(f.Cmd_Aceptar);
        EXPECT_TRUE(f.Fra_elegir.Visible());
        // After a payment the form is back at the search with the number emptied and the year kept
        // for the next one.
        EXPECT_EQ(f.txt_ResolNro.Text(), "");
        EXPECT_EQ(f.txtResolAnio.Text(), "2025");
    });
    const data::QueryResult pago = Db().Query("SELECT * FROM RNAPagos");
    ASSERT_EQ(pago.rows.size(), 1U);
    EXPECT_EQ(pago.Get(0, "TipoPago").AsText(), "P");
    EXPECT_EQ(pago.Get(0, "origen").AsText(), "P");
    // Year and resolution number share one field: 2025 and 300 become 2025300.
    EXPECT_EQ(pago.Get(0, "NroComprobante").AsInt64(), 2025300);
    EXPECT_EQ(pago.Get(0, "Cuota").AsInt64(), 999);
    EXPECT_EQ(pago.Get(0, "Interes_fuera_termino").AsDouble(), 10.5);
    EXPECT_EQ(Contar("RNACanPlanes"), 0);

    ASSERT_TRUE(Deshacer(300, 999));
    // The source row was deleted by the payment, so the undo has to write it again with its amount
    // before the payment disappears.
    EXPECT_EQ(Contar("RNACanPlanes", "Resolanio = 2025 AND Resolnro = 300 AND Importe = 1000"), 1);
    EXPECT_EQ(Contar("RNAPagos"), 0);
}

TEST_F(PagosCanPlanesTest, AnswerGivesItsKindAndIsRebuiltUnderItsRemittance) {
    // The answer stores its number with a leading zero, yet the search for 2025 and 301 must match
    // it.
    Respuesta(9, 1, "P", "02025301", "ABC123", 500, 50, 5, Hoy(), 900);
    Abrir([&](Frm_Pagos_CanPlanes& f) {
        Buscar(f, "2025", "301", "999");
        EXPECT_TRUE(f.Desde_Remito);
        // The search asked for 999, but the answer's own kind, 900, replaces it and is what gets
        // paid. The undo below therefore has to name 900.
        EXPECT_EQ(f.Txt_Cuota.Text(), "900");
        EXPECT_EQ(f.Lbl_tipoCuota.Caption(), "(Cancelación Plan Caduco)");
        EXPECT_EQ(f.Lbl_Total.Caption(), "555,00");
        ft::Click(f.Cmd_Aceptar);
    });
    // The origin joins the letter R and remittance 9, which ties the payment to the remittance its
    // answer is rebuilt under.
    EXPECT_EQ(Contar("RNAPagos", "origen = 'R9' AND Cuota = 900 AND Interes_Plan_Cuotas = 50"), 1);
    EXPECT_EQ(Contar("Remitos_Respondidos"), 0);
    ASSERT_TRUE(Deshacer(301, 900));
    EXPECT_EQ(Contar("Remitos_Respondidos", "Nro_Remito = 9 AND Tipo_Respuesta = 'P'"), 1);
}

TEST_F(PagosCanPlanesTest, OriginalIsStoredAsKind999AndTheUndoOnlyDeletesIt) {
    host.ExpectMessage("La Cancelación de Planes ingresada no se encuentra registrada",
                       MsgBoxResult::Yes);
    Abrir([&](Frm_Pagos_CanPlanes& f) {
        Buscar(f, "2025", "302", "900");
        EXPECT_EQ(Ultimo().title, "Cancelación de Planes no encontrada");
        EXPECT_EQ(Ultimo().defaultButton, 2);
        // An original is taken as 999 even though 900 was searched, and the undo must use 999 too.
        EXPECT_EQ(f.Txt_Cuota.Text(), "999");
        EXPECT_EQ(f.Lbl_Cartel.Caption(),
                  "Cancelación de Planes 2025-302 no Registrada. Ingreso de datos");
        ASSERT_TRUE(f.Fra_encontrados.Enabled());
        ft::Type(f.txtDominio, "abc123");
        ft::Type(f.txtImpuesto, "100");
        // The total is brought up to date when a box is left, hence the moves of the focus: 100
        // plus 10 gives 110.00 only after the interest box loses it.
        ft::Focus(f.txtInteresFinan);
        f.txtInteresFinan.SetText("");
        ft::Type(f.txtInteresFinan, "10");
        ft::Focus(f.txtImpuesto);
        EXPECT_EQ(f.Lbl_Total.Caption(), "110,00");
        // A due date equal to the payment date is in time.
        ft::Click(f.Cmd_Aceptar);
    });
    EXPECT_EQ(Contar("RNAPagos", "origen = 'A' AND Cuota = 999 AND Dominio = 'ABC123'"), 1);
    ASSERT_TRUE(Deshacer(302, 999));
    // With origin 'A' there was no source row, so after the undo both tables must be empty.
    EXPECT_EQ(Contar("RNAPagos") + Contar("RNACanPlanes"), 0);
}

TEST_F(PagosCanPlanesTest, OriginalChecksRefuseInOrder) {
    // The order of these lines is the order of the checks: plate, amount, financing interest, due
    // date. Each Accept stops at the first failure, and the script then repairs just that field
    // before trying again.
    host.ExpectMessage("no se encuentra registrada", MsgBoxResult::Yes);
    host.ExpectMessage("El dominio no puede ser vacío");
    host.ExpectMessage("El Importe no puede ser vacío ni 0");
    host.ExpectMessage("Los itereses de Financiación no pueden ser vacíos ni 0");
    host.ExpectMessage("La Cancelación de Planes ingresada está vencida");
    Abrir([&](Frm_Pagos_CanPlanes& f) {
        Buscar(f, "2025", "303", "999");
        ft::Click(f.Cmd_Aceptar);
        ft::Type(f.txtDominio, "ABC123");
        ft::Click(f.Cmd_Aceptar);
        ft::Type(f.txtImpuesto, "100");
        ft::Click(f.Cmd_Aceptar);
        ft::PickDate(f.DTP_Fecha_vto, Dia(2025, 11, 13));
        ft::Click(f.Cmd_Aceptar);
        EXPECT_EQ(Ultimo().title, "Error");
        // Returning to the search starts the hidden payment date again from today.
        ft::PickDate(f.DTP_FechaSello, Dia(2025, 11, 10));
        ft::Click(f.Cmd_Cancelar);
        EXPECT_EQ(f.DTP_FechaSello.Value(), Hoy());
    });
    EXPECT_EQ(Contar("RNAPagos"), 0);
}

TEST_F(PagosCanPlanesTest, ExpiredFaxRowCannotBePaid) {
    Cancelacion(2025, 304, 999, "ABC123", 10, 1, 1, Dia(2025, 11, 13));
    host.ExpectMessage("La Cancelación de Planes está vencida");
    Abrir([&](Frm_Pagos_CanPlanes& f) {
        Buscar(f, "2025", "304", "999");
        // The refusal comes at the search itself, so the form never leaves its search frame.
        EXPECT_TRUE(f.Fra_elegir.Visible());
    });
}

TEST_F(PagosCanPlanesTest, AnyEarlierPaymentOfTheSameKindOr999IsADuplicate) {
    // One payment of kind 900 exists. A 999 for the same resolution is refused although its kind
    // differs, a second 900 is refused as a repeat, and 901 goes through, which is why only two
    // messages are expected.
    Pago("P", 2025400, 900);
    for (int cuota : {999, 900, 901}) {
        Cancelacion(2025, 400, cuota, "ABC123", 10, 1, 1, Hoy());
    }
    const char* duplicada = "Ya existe una Cancelación de planes con los valores Resol Nro.";
    host.ExpectMessage(duplicada);
    host.ExpectMessage(duplicada);
    Abrir([&](Frm_Pagos_CanPlanes& f) {
        for (const char* cuota : {"999", "900", "901"}) {
            Buscar(f, "2025", "400", cuota);
            ft::Click(f.Cmd_Aceptar);
            // A refused Accept leaves the entry open and it has to be cancelled before the next
            // search; after the accepted 901 the form has already returned by itself.
            if (f.Fra_abm.Visible()) {
                ft::Click(f.Cmd_Cancelar);
            }
        }
        EXPECT_EQ(Ultimo().title, "Error Clave Repetida");
    });
    EXPECT_EQ(Contar("RNAPagos", "Cuota = 901 AND origen = 'P'"), 1);
    EXPECT_EQ(Contar("RNACanPlanes"), 2);
}

TEST_F(PagosCanPlanesTest, VanishedSourceOrDatabaseFailureWritesNothing) {
    Cancelacion(2025, 500, 999, "ABC123", 10, 1, 1, Hoy());
    host.ExpectMessage("No se pudo eliminar la Cancelación de Planes");
    Abrir([&](Frm_Pagos_CanPlanes& f) {
        Buscar(f, "2025", "500", "999");
        // Removes the row between search and Accept, as another user could. Accept then finds
        // nothing to delete and must not leave a payment behind.
        Db().Execute("DELETE FROM RNACanPlanes");
        ft::Click(f.Cmd_Aceptar);
        EXPECT_EQ(Ultimo().title, "Error");
    });
    EXPECT_EQ(Contar("RNAPagos"), 0);

    Cancelacion(2025, 501, 999, "ABC123", 10, 1, 1, Hoy());
    // The opposite failure: here the source row exists but the payment cannot be inserted. The row
    // must still be there afterwards, otherwise the cancellation would be lost without having been
    // paid.
    Fallar_al_Insertar("RNAPagos");
    host.ExpectMessage("disco lleno");
    Abrir([&](Frm_Pagos_CanPlanes& f) {
        Buscar(f, "2025", "501", "999");
        ft::Click(f.Cmd_Aceptar);
    });
    EXPECT_EQ(Contar("RNACanPlanes"), 1);
    EXPECT_EQ(Contar("RNAPagos"), 0);
}

TEST_F(PagosCanPlanesTest, SearchChecksAndKindBox) {
    host.ExpectMessage("El Nº de Resolución no puede ser vacío");
    host.ExpectMessage("La cuota debe ser:\r\n999 para Plan de Cuotas");
    host.ExpectMessage("El nro de cuota es erróneo");
    Abrir([&](Frm_Pagos_CanPlanes& f) {
        Buscar(f, "2025", "", "999");
        EXPECT_EQ(Ultimo().title, "ERROR");
        // Kind 5 accounts for the last two messages: the list of valid kinds, then the refusal of
        // the search. The label beside the box already shows the error before the extra click.
        Buscar(f, "2025", "1", "5");
        EXPECT_EQ(f.Lbl_tipoCuota.Caption(), "error en cuota");
        ft::Click(f.Cmd_Buscar);
    });
}

} // namespace
