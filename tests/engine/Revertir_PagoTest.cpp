/*
 * Checks that undoing a payment rebuilds the paid item in the table it came from and deletes the
 * payment from RNAPagos. The tests that run the undo store payments first, script any message they
 * expect, make the call through the fixture and read the tables back. The origin stored with the
 * payment chooses the destination: D goes to RNADeuda, C to RNACertificados, P to RNACanPlanes, R
 * plus a number to Remitos_Respondidos, and A is deleted with nothing rebuilt. The closing tests
 * cover failures, the wording of the search and the two writes standing or falling together.
 */
#include "engine/Revertir_Pago.h"

#include "CobroFixture.h"
#include "core/Reloj.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace revertir_pago_test {

namespace {

using namespace enginetest;
using engine::Pago_a_Deshacer;

// Also spelled out literally in a filter on Remitos_Respondidos and in the expected search texts,
// so a change here has to be repeated there.
constexpr const char* kDominio = "ABC123";
constexpr const char* kTitulo = "Deshacer pago";
constexpr const char* kMensajeDeuda =
    "El pago fue convertido en deuda. Deberá Reimprimir el Recibo "
    "a fin de recalcular los intereses";
constexpr const char* kMensajeOriginal =
    "El pago fue ingresado desde un original, se eliminará el pago";
constexpr const char* kMensajeCertificado =
    "El pago fue convertido en un certificado ingresado por fax. Deberá ingresar algunos datos";
constexpr const char* kMensajePlan = "El pago fue convertido en una Cancelacion de Planes "
                                     "ingresada por fax. Deberá ingresar algunos datos";
constexpr const char* kMensajeRemito =
    "El pago fue convertido en un comprobante respondido x Remito";

// Fixes the program's date and holds the shared helpers: two payment builders, a wrapper for the
// call, and two message helpers that work as a pair, the first before the undo and the second at
// the end of the test.
class Revertir_PagoTest : public CobroTest {
protected:
    // Two days after the payment date that both builders use, 18 December, so a rebuilt row that
    // mixed up the two dates would be noticed.
    Revertir_PagoTest() { Hoy_Es(DateSerial(2006, 12, 20)); }

    // Numbers from 21 up are fines and get type M; lower ones, such as 3, are instalments and get
    // type D. The receipt number is left unset because these payments are searched by plate, year
    // and number.
    static Pago Cuota(int anio, int cuota, Date fechaVto, const std::string& origen = "D") {
        Pago p;
        p.tipo = cuota >= 21 ? "M" : "D";
        p.dominio = kDominio;
        p.anio = anio;
        p.cuota = cuota;
        p.impuesto = 123.45;
        p.interesFuera = 7.5;
        p.fechaPago = DateSerial(2006, 12, 18);
        p.fechaVto = fechaVto;
        p.origen = origen;
        return p;
    }
    // Leaves the year unset, because certificates and plan cancellations are found by plate and
    // receipt number. The amounts 500, 40 and 12.25 all differ, so one written to the wrong column
    // makes a test fail.
    static Pago Comprobante(const std::string& tipo, long long nro, int cuota,
                            const std::string& origen) {
        Pago p;
        p.tipo = tipo;
        p.dominio = kDominio;
        p.cuota = cuota;
        p.impuesto = 500;
        p.interesPlan = 40;
        p.interesFuera = 12.25;
        p.fechaPago = DateSerial(2006, 12, 18);
        p.fechaVto = DateSerial(2006, 12, 29);
        p.nroComprobante = nro;
        p.origen = origen;
        return p;
    }

    // Seeds an answer under another plate, OTR111, so that a filter on the fixture's plate finds
    // just the row that the undo put back.
    void Respuesta(int remito, int orden) {
        Db().Execute("INSERT INTO Remitos_Respondidos (Nro_Remito, nro_orden, Tipo_Respuesta, "
                     "Dominio) VALUES (?, ?, 'C', 'OTR111')",
                     {remito, orden});
    }

    // The origin argument may differ from the stored one. The stored origin decides what is
    // rebuilt, while the argument reappears in the text of an origin error.
    bool Deshacer(const Pago_a_Deshacer& pago, const std::string& origen = "D",
                  bool sin_mensajes = false) {
        return engine::Revertir_Pago(program(), core::Fecha_Hoy(program()), pago, origen,
                                     sin_mensajes);
    }

    // Call it before the undo, once per expected message. The text goes to the scripted host and
    // to the list whose length is later compared with the messages shown.
    void Esperar_Informacion(const char* texto) {
        host.ExpectMessage(texto);
        esperados_.push_back(texto);
    }
    // Every information message expected was shown with its icon and title.
    void Verificar_Informaciones() {
        for (const forms::ScriptedHost::Message& m : host.Messages()) {
            EXPECT_EQ(m.icon, forms::MsgBoxIcon::Information) << m.text;
            EXPECT_EQ(m.title, kTitulo) << m.text;
        }
        // The host's messages accumulate over the whole test, so a table of four cases that expect
        // one message each must end with four.
        EXPECT_EQ(host.Messages().size(), esperados_.size());
    }

private:
    // Not cleared between the cases of a table, to stay in step with the host's own list.
    std::vector<std::string> esperados_;
};

TEST_F(Revertir_PagoTest, AnInstalmentComesBackAsDebtWithItsSecondDueDate) {
    // The calendar of 2006 for instalment 3, and a row of 1992 that the calendar command leaves
    // out.
    Vencimiento(2006, 3, DateSerial(2006, 5, 10), DateSerial(2006, 5, 17));
    Vencimiento(1992, 3, DateSerial(1992, 5, 10), DateSerial(1992, 5, 17));
    struct Caso {
        const char* nombre;
        int anio;
        Date fechaVto;
        Date segundoVto;
    };
    // When the payment's due date is the first one in the calendar, the second comes from the
    // calendar too: 10 May gives 17 May. Otherwise it is 14 days after the first: 3 June gives 17
    // June, and 10 May gives 24 May both for 2001, which has no row, and for 1992, whose row says
    // 17 May but is passed over.
    const Caso casos[] = {
        {"pagada al primer vencimiento del calendario", 2006, DateSerial(2006, 5, 10),
         DateSerial(2006, 5, 17)},
        {"primera cuota de un alta, 30 días después", 2006, DateSerial(2006, 6, 3),
         DateSerial(2006, 6, 17)},
        {"año anterior a 1993", 1992, DateSerial(1992, 5, 10), DateSerial(1992, 5, 24)},
        {"sin renglón en el calendario", 2001, DateSerial(2001, 5, 10), DateSerial(2001, 5, 24)},
    };
    for (const Caso& c : casos) {
        // Both tables are emptied so that the counts and front() below refer to this case alone.
        Db().ExecuteScript("DELETE FROM RNADeuda; DELETE FROM RNAPagos;");
        Pagado(Cuota(c.anio, 3, c.fechaVto));
        Esperar_Informacion(kMensajeDeuda);

        EXPECT_TRUE(Deshacer(Pago_a_Deshacer::Cuota_o_Multa(kDominio, c.anio, 3))) << c.nombre;

        EXPECT_EQ(Contar("RNAPagos"), 0) << c.nombre;
        // Comparing the whole vector also proves that there is exactly one debt. Its amount is the
        // tax alone, without the 7.50 of interest that the payment carried.
        EXPECT_EQ(Deuda(),
                  (std::vector<FilaDeuda>{{kDominio, c.anio, 3, c.fechaVto, c.segundoVto,
                                           Pesos(123.45), "A", DateSerial(2006, 12, 20), false}}))
            << c.nombre;
        EXPECT_EQ(Filas("RNADeuda").front().at("FechaPago").AsDate(), DateSerial(2006, 12, 18));
    }
    Verificar_Informaciones();
}

TEST_F(Revertir_PagoTest, AFineComesBackAsDebtWithoutASecondDueDate) {
    // 21 is the lowest number treated as a fine. No message is scripted, although the undo runs
    // with messages enabled.
    Pagado(Cuota(2006, 21, DateSerial(2006, 11, 30)));

    ASSERT_TRUE(Deshacer(Pago_a_Deshacer::Cuota_o_Multa(kDominio, 2006, 21)));

    const std::vector<Fila> multas = Filas("RNADeuda", "Cuota >= 21");
    ASSERT_EQ(multas.size(), 1U);
    const Fila& m = multas.front();
    EXPECT_EQ(m.at("Anio").AsInteger(), 2006);
    EXPECT_EQ(m.at("Importe").AsCurrency(), Pesos(123.45));
    EXPECT_EQ(m.at("FechaVto1").AsDate(), DateSerial(2006, 11, 30));
    // Null, where an instalment outside the calendar would get its first date plus 14 days.
    EXPECT_TRUE(m.at("FechaVto2").IsNull());
    EXPECT_EQ(m.at("FechaPago").AsDate(), DateSerial(2006, 12, 18));
    EXPECT_EQ(m.at("Marca_generacion").AsText(), "A");
    EXPECT_EQ(Contar("RNAPagos"), 0);
    // The fine's undo ends without a word about the receipt, which does not print fines.
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(Revertir_PagoTest, ACertificateComesBackAsReceivedByFaxToBeCompleted) {
    Pagado(Comprobante("C", 4455667, 0, "C"));
    Esperar_Informacion(kMensajeCertificado);

    ASSERT_TRUE(Deshacer(Pago_a_Deshacer::Certificado(kDominio, 4455667), "C"));

    const std::vector<Fila> certificados = Filas("RNACertificados");
    ASSERT_EQ(certificados.size(), 1U);
    const Fila& c = certificados.front();
    EXPECT_EQ(c.at("Nro_Certificado").AsLong(), 4455667);
    EXPECT_EQ(c.at("Dominio").AsText(), kDominio);
    // The payment does not say which period the certificate covered, so the range comes back as
    // zeros for the clerk to fill in.
    for (const char* campo : {"Anio_desde", "Anio_hasta", "Cuota_Desde", "Cuota_hasta"}) {
        EXPECT_EQ(c.at(campo).AsInteger(), 0) << campo;
    }
    EXPECT_EQ(c.at("Impuesto").AsCurrency(), Currency(500));
    // This is the interest for late payment, 12.25, not the plan interest of 40 nor their sum of
    // 52.25.
    EXPECT_EQ(c.at("interes").AsCurrency(), Pesos(12.25));
    EXPECT_EQ(c.at("Fecha_vto").AsDate(), DateSerial(2006, 12, 29));
    EXPECT_EQ(Contar("RNAPagos"), 0);
    Verificar_Informaciones();
}

TEST_F(Revertir_PagoTest, APlanCancellationComesBackWithItsResolutionSplitOff) {
    // The receipt number of a plan cancellation is the resolution's year followed by its number:
    // 2004 and 123 give 2004123. The undo has to split it again into Resolanio and Resolnro.
    Pagado(Comprobante("P", 2004123, 900, "P"));
    Pagado(Comprobante("P", 2004123, 999, "P")); // the same resolution, another code
    Esperar_Informacion(kMensajePlan);

    ASSERT_TRUE(Deshacer(Pago_a_Deshacer::Cancelacion_Plan(kDominio, 2004, 123, 900), "P"));

    const std::vector<Fila> planes = Filas("RNACanPlanes");
    ASSERT_EQ(planes.size(), 1U);
    const Fila& p = planes.front();
    EXPECT_EQ(p.at("Resolanio").AsInteger(), 2004);
    EXPECT_EQ(p.at("Resolnro").AsLong(), 123);
    EXPECT_EQ(p.at("Cuota").AsInteger(), 900);
    EXPECT_EQ(p.at("Dominio").AsText(), kDominio);
    EXPECT_EQ(p.at("CodDoc").AsInteger(), 0);
    EXPECT_EQ(p.at("NroDoc").AsLong(), 0);
    // A single space, not an empty text or null.
    EXPECT_EQ(p.at("nombre").AsText(), " ");
    for (const char* campo : {"Año1", "Año2", "Cuota1", "Cuota2"}) {
        EXPECT_EQ(p.at(campo).AsInteger(), 0) << campo;
    }
    EXPECT_EQ(p.at("Importe").AsCurrency(), Currency(500));
    EXPECT_EQ(p.at("Interes_fuera_termino").AsCurrency(), Pesos(12.25));
    EXPECT_EQ(p.at("Interes_Financiacion").AsCurrency(), Currency(40));
    EXPECT_EQ(p.at("Fecha_vto").AsDate(), DateSerial(2006, 12, 29));
    EXPECT_EQ(p.at("Fecha_Pago").AsDate(), DateSerial(2006, 12, 18));
    // The payment with code 999 shares plate and receipt number with the undone one, so its
    // survival proves that the code takes part in both the search and the deletion.
    const std::vector<Fila> quedan = Filas("RNAPagos");
    ASSERT_EQ(quedan.size(), 1U);
    EXPECT_EQ(quedan.front().at("Cuota").AsInteger(), 999);
    Verificar_Informaciones();
}

TEST_F(Revertir_PagoTest, AnAnswerComesBackAfterTheHighestOrderNumberOfItsRemittance) {
    struct Caso {
        const char* nombre;
        std::vector<std::pair<int, int>> respuestas; // remittance, order number
        int orden;
    };
    // The new order number is the highest of the same remittance plus one: 4 gives 5. With only 4
    // and 2 stored it is still 5, where counting rows or reading the last one would give 3. With
    // no answers left it starts at 1, and the 9 of remittance 58 has no influence.
    const std::vector<Caso> casos = {
        {"el remito 57 conserva 1 a 4", {{57, 1}, {57, 2}, {57, 3}, {57, 4}, {58, 9}}, 5},
        {"cargadas en otro orden", {{57, 4}, {57, 2}}, 5},
        {"el remito 57 ya no tiene respuestas", {{58, 9}}, 1},
    };
    for (const Caso& c : casos) {
        Db().ExecuteScript("DELETE FROM Remitos_Respondidos; DELETE FROM RNAPagos;");
        for (const auto& [remito, orden] : c.respuestas) {
            Respuesta(remito, orden);
        }
        Pagado(Comprobante("C", 4455667, 0, "R57"));
        Esperar_Informacion(kMensajeRemito);

        ASSERT_TRUE(Deshacer(Pago_a_Deshacer::Certificado(kDominio, 4455667), "R57")) << c.nombre;

        // The seeded answers belong to another plate, so one row here means that the answer was
        // put back once.
        const std::vector<Fila> vuelta = Filas("Remitos_Respondidos", "Dominio = 'ABC123'");
        ASSERT_EQ(vuelta.size(), 1U) << c.nombre;
        const Fila& r = vuelta.front();
        EXPECT_EQ(r.at("Nro_Remito").AsLong(), 57) << c.nombre;
        EXPECT_EQ(r.at("nro_orden").AsInteger(), c.orden) << c.nombre;
        EXPECT_EQ(r.at("Tipo_Respuesta").AsText(), "C");
        EXPECT_EQ(r.at("NroComprobante").AsText(), "4455667");
        EXPECT_EQ(r.at("FechaVto").AsDate(), DateSerial(2006, 12, 29));
        EXPECT_EQ(r.at("Impuesto").AsCurrency(), Currency(500));
        // Unlike a certificate, an answer keeps both interests, each in its own column.
        EXPECT_EQ(r.at("Interes_Plan_Cuotas").AsCurrency(), Currency(40));
        EXPECT_EQ(r.at("Interes_fuera_termino").AsCurrency(), Pesos(12.25));
        EXPECT_FALSE(r.at("Inexistencia_Deuda").AsBool());
        EXPECT_EQ(r.at("Cuota").AsInteger(), 0);
        EXPECT_EQ(Contar("RNAPagos"), 0);
    }
    Verificar_Informaciones();
}

TEST_F(Revertir_PagoTest, APaymentFromAnOriginalIsOnlyDeleted) {
    Pagado(Comprobante("M", 0, 22, "A"));
    // The builder sets no year, but a fine is searched by year. The update needs no condition
    // because this is the sole payment stored.
    Db().Execute("UPDATE RNAPagos SET anio = 2006");
    Esperar_Informacion(kMensajeOriginal);

    ASSERT_TRUE(Deshacer(Pago_a_Deshacer::Cuota_o_Multa(kDominio, 2006, 22)));

    EXPECT_EQ(Contar("RNAPagos"), 0);
    // Number 22 would be a fine to rebuild if the origin were D; origin A wins over the kind of
    // payment.
    EXPECT_EQ(Contar("RNADeuda"), 0);
    Verificar_Informaciones();
}

// One payment for each origin, plus a fine beside the instalment of origin D. Every call passes D
// as the origin, which shows that the stored value is the one that counts.
TEST_F(Revertir_PagoTest, SilentlyEveryOriginIsUndoneWithoutAWord) {
    Respuesta(57, 1);
    Pagado(Cuota(2006, 4, DateSerial(2006, 7, 10)));
    Pagado(Cuota(2006, 21, DateSerial(2006, 7, 10)));
    Pagado(Cuota(2006, 22, DateSerial(2006, 7, 10), "A"));
    Pagado(Comprobante("C", 111, 0, "C"));
    Pagado(Comprobante("P", 2004123, 901, "P"));
    Pagado(Comprobante("C", 222, 0, "R57"));

    EXPECT_TRUE(Deshacer(Pago_a_Deshacer::Cuota_o_Multa(kDominio, 2006, 4), "D", true));
    EXPECT_TRUE(Deshacer(Pago_a_Deshacer::Cuota_o_Multa(kDominio, 2006, 21), "D", true));
    EXPECT_TRUE(Deshacer(Pago_a_Deshacer::Cuota_o_Multa(kDominio, 2006, 22), "D", true));
    EXPECT_TRUE(Deshacer(Pago_a_Deshacer::Certificado(kDominio, 111), "D", true));
    EXPECT_TRUE(Deshacer(Pago_a_Deshacer::Cancelacion_Plan(kDominio, 2004, 123, 901), "D", true));
    EXPECT_TRUE(Deshacer(Pago_a_Deshacer::Certificado(kDominio, 222), "D", true));

    EXPECT_TRUE(host.Messages().empty());
    EXPECT_EQ(Contar("RNAPagos"), 0);
    // Instalment 4 and fine 21. Fine 22 came from an original and leaves no debt.
    EXPECT_EQ(Contar("RNADeuda"), 2);
    EXPECT_EQ(Contar("RNACertificados"), 1);
    EXPECT_EQ(Contar("RNACanPlanes"), 1);
    // The seeded answer and the one put back for remittance 57.
    EXPECT_EQ(Contar("Remitos_Respondidos"), 2);
}

// Both payments match the same plate, year and number, and differ in the amount: 123.45 recorded
// first, then 200. Each call must take one and leave the other, so deleting by the search alone
// would lose the second.
TEST_F(Revertir_PagoTest, ASearchThatSelectsTwoPaymentsUndoesTheFirstRecordedAndThenTheNext) {
    Pago primero = Cuota(2006, 5, DateSerial(2006, 9, 10));
    Pago segundo = primero;
    segundo.impuesto = 200;
    Pagado(primero);
    Pagado(segundo);
    const Pago_a_Deshacer pago = Pago_a_Deshacer::Cuota_o_Multa(kDominio, 2006, 5);

    ASSERT_TRUE(Deshacer(pago, "D", true));
    EXPECT_EQ(Filas("RNADeuda").front().at("Importe").AsCurrency(), Pesos(123.45));
    ASSERT_EQ(Contar("RNAPagos"), 1);
    EXPECT_EQ(Filas("RNAPagos").front().at("Impuesto").AsCurrency(), Currency(200));

    ASSERT_TRUE(Deshacer(pago, "D", true));
    EXPECT_EQ(Contar("RNAPagos"), 0);
    EXPECT_EQ(Contar("RNADeuda"), 2);
}

// A single payment is stored and stays throughout the table, so each case can check that one
// payment and no debt remain.
TEST_F(Revertir_PagoTest, FailuresAreShownEvenSilentlyAndChangeNothing) {
    Pagado(Cuota(2006, 3, DateSerial(2006, 5, 10), "x"));
    struct Caso {
        const char* origen; // of the stored payment; nullptr: no payment is selected
        bool sin_mensajes;
        Pago_a_Deshacer pago;
        std::string mensaje;
    };
    // The origin at the end is the argument of the call, D, and not the stored one, which varies
    // from case to case.
    const std::string error = "error en el origen del pago: Dominio = 'ABC123' and Anio = 2006 "
                              "and Cuota = 3 origen: D";
    // An origin is refused when it is unknown (x, Z1), empty, or an R that is not followed by a
    // number (R, Rx7). The remaining cases search for something that no stored payment matches.
    const Caso casos[] = {
        {"x", false, Pago_a_Deshacer::Cuota_o_Multa(kDominio, 2006, 3), error},
        {"x", true, Pago_a_Deshacer::Cuota_o_Multa(kDominio, 2006, 3), error},
        {"", true, Pago_a_Deshacer::Cuota_o_Multa(kDominio, 2006, 3), error},
        {"Z1", true, Pago_a_Deshacer::Cuota_o_Multa(kDominio, 2006, 3), error},
        {"R", true, Pago_a_Deshacer::Cuota_o_Multa(kDominio, 2006, 3), error},
        {"Rx7", true, Pago_a_Deshacer::Cuota_o_Multa(kDominio, 2006, 3), error},
        {nullptr, false, Pago_a_Deshacer::Cuota_o_Multa(kDominio, 2006, 4),
         "no se encotro pago a deshacer"},
        {nullptr, true, Pago_a_Deshacer::Cuota_o_Multa(kDominio, 2005, 3),
         "no se encotro pago a deshacer"},
        // The plate is a value to look for, never written into the search.
        {nullptr, true, Pago_a_Deshacer::Cuota_o_Multa("X' or Dominio <> 'Y", 2006, 3),
         "no se encotro pago a deshacer"},
    };
    for (const Caso& c : casos) {
        // With nullptr the origin of the previous case stays in place, which is harmless because
        // the search finds nothing.
        if (c.origen) {
            Db().Execute("UPDATE RNAPagos SET origen = ?", {std::string(c.origen)});
        }
        host.ExpectMessage(c.mensaje);

        EXPECT_FALSE(Deshacer(c.pago, "D", c.sin_mensajes)) << c.mensaje;

        ASSERT_FALSE(host.Messages().empty());
        // Earlier cases have left their messages in the list, so the current one is the last.
        EXPECT_EQ(host.Messages().back().text, c.mensaje);
        EXPECT_EQ(host.Messages().back().icon, forms::MsgBoxIcon::Critical);
        EXPECT_EQ(Contar("RNAPagos"), 1);
        EXPECT_EQ(Contar("RNADeuda"), 0);
    }
}

TEST_F(Revertir_PagoTest, TheSearchReadsAsTheClerkWouldWriteIt) {
    // The plate is trimmed, and the plan's resolution appears joined as 2004123. An origin error
    // quotes this same text, so a change in wording also changes that message.
    EXPECT_EQ(Pago_a_Deshacer::Cuota_o_Multa(" ABC123 ", 2004, 3).Descripcion(),
              "Dominio = 'ABC123' and Anio = 2004 and Cuota = 3");
    EXPECT_EQ(Pago_a_Deshacer::Certificado(kDominio, 4455667).Descripcion(),
              "Dominio = 'ABC123' and NroComprobante = 4455667");
    EXPECT_EQ(Pago_a_Deshacer::Cancelacion_Plan(kDominio, 2004, 123, 900).Descripcion(),
              "Dominio = 'ABC123' and NroComprobante = 2004123 and cuota = 900");
}

} // namespace

namespace {

// The undo makes two writes, and a failure in one must cancel the other. Otherwise the item would
// be owed and paid at once, or lost from both tables.
TEST_F(Revertir_PagoTest, TheRebuiltItemAndTheDeletionOfThePaymentStandOrFallTogether) {
    Pagado(Cuota(2006, 4, DateSerial(2006, 7, 10)));
    // ABORT makes the DELETE fail but leaves earlier statements of an open transaction in place,
    // so an inserted debt disappears only if the undo rolls back.
    Db().ExecuteScript("CREATE TRIGGER Pago_Protegido BEFORE DELETE ON RNAPagos "
                       "BEGIN SELECT RAISE(ABORT, 'pago protegido'); END;");
    const Pago_a_Deshacer pago = Pago_a_Deshacer::Cuota_o_Multa(kDominio, 2006, 4);

    // A database error leaves as an exception, unlike an unknown origin or a missing payment,
    // which show a message and return false.
    EXPECT_ANY_THROW(Deshacer(pago, "D", true));

    EXPECT_EQ(Contar("RNAPagos"), 1);
    EXPECT_EQ(Contar("RNADeuda"), 0);

    // Once the obstacle is gone, the same undo goes through.
    Db().ExecuteScript("DROP TRIGGER Pago_Protegido;");
    // Also shows that the failed attempt left no open transaction or half-done row in the way.
    EXPECT_TRUE(Deshacer(pago, "D", true));
    EXPECT_EQ(Contar("RNAPagos"), 0);
    EXPECT_EQ(Contar("RNADeuda"), 1);
}

} // namespace

} // namespace revertir_pago_test
