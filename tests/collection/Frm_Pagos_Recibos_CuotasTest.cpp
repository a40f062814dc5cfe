// Payment of an instalment receipt: the proposed range, the entry boxes, the range a search
// selects, the interest at the stamp date, and the acceptance that records the payments and
// removes the instalments, all together or not at all.

#include "collection/Frm_Pagos_Recibos_Cuotas.h"

#include "CobranzaFixture.h"

#include "collection/Cuotas_a_Pagar.h"
#include "core/Modulo_Tablas_temporales.h"
#include "core/Reloj.h"
#include "engine/Intereses.h"
#include "engine/Revertir_Pago.h"

#include <gtest/gtest.h>

namespace pagos_recibos_cuotas_test {

namespace {

using namespace cobranzatest;
using collection::Frm_Pagos_Recibos_Cuotas;
using forms::MsgBoxIcon;
using Pantalla = Frm_Pagos_Recibos_Cuotas;

// Drives the instalment receipts screen through a scripted host and follows an instalment from
// RNADeuda, the debt, through the list in TempPagos to RNAPagos, the payments. Buscar runs a
// search, Listadas reads what it listed, and a click on Cmd_Aceptar pays the list. The acceptance
// works from the list of the last search, so several tests change the debt or the date in between
// to see it refused or rolled back. The interest rule is also tested by itself through
// Interes_de_Cuota, without a screen. Tests that expect interest call Tasas first.
constexpr const char* kDominio = "ABC123";

class RecibosTest : public CobranzaTest {
protected:
    RecibosTest() {
        // The usual day for these tests. The year boxes refuse 2021 because of it, and 16/03/2020
        // counts as a future payment date.
        Hoy_Es(DateSerial(2020, 3, 15));
        Agente();
        Padron(kDominio);
        Sin_Moratoria();
    }

    // Fills the boxes and searches (the boxes' own rules are not run).
    static void Buscar(Pantalla& f, const std::string& dominio, Date pago, const char* cuota1,
                       const char* anio1, const char* cuota2, const char* anio2) {
        f.txtDominio.SetText(dominio);
        f.DTP_FechaSello.SetValue(pago);
        f.TxtCuota1.SetText(cuota1);
        f.TxtAnio1.SetText(anio1);
        f.TxtCuota2.SetText(cuota2);
        f.TxtAnio2.SetText(anio2);
        f.Cmd_Buscar.DoClick();
    }

    // The instalments listed, as "year/number".
    std::vector<std::string> Listadas() {
        std::vector<std::string> listadas;
        // Keeps the order of the rows, so a comparison with an expected list checks the order of
        // the instalments as well as which ones they are.
        for (const Fila& f : Filas("TempPagos")) {
            listadas.push_back(f.at("Anio").AsText() + "/" + f.at("Cuota").AsText());
        }
        return listadas;
    }

    // Needs at least one message shown before, since back() on an empty list is undefined.
    const forms::ScriptedHost::Message& Ultimo() const { return host.Messages().back(); }
};

TEST_F(RecibosTest, OpensProposingFromTheFirstInstalmentOfLastYearToTheCurrentOne) {
    struct Caso {
        Date hoy;
        const char* anio1;
        const char* anio2;
        const char* cuota2;
    };
    // The instalment proposed is the two-month period that today falls in: March gives (3 + 1) / 2
    // = 2, January 1, August 4 and December 6, with integer division. The days chosen include the
    // first and the last of the year.
    for (const Caso& c : {Caso{DateSerial(2020, 3, 15), "2019", "2020", "2"},
                          Caso{DateSerial(2020, 1, 1), "2019", "2020", "1"},
                          Caso{DateSerial(2020, 8, 31), "2019", "2020", "4"},
                          Caso{DateSerial(2021, 12, 31), "2020", "2021", "6"}}) {
        // The clock is set before the screen opens, because the range is proposed as it opens.
        Hoy_Es(c.hoy);
        Mostrar<Pantalla>([&c](Pantalla& f) {
            EXPECT_EQ(f.TxtAnio1.Text(), c.anio1);
            EXPECT_EQ(f.TxtCuota1.Text(), "1");
            EXPECT_EQ(f.TxtAnio2.Text(), c.anio2);
            EXPECT_EQ(f.TxtCuota2.Text(), c.cuota2);
            EXPECT_EQ(f.DTP_FechaSello.Value(), c.hoy);
            EXPECT_TRUE(f.txtDominio.HasFocus());
            EXPECT_TRUE(f.Fra_elegir.Visible());
            EXPECT_FALSE(f.Fra_encontrados.Visible());
            EXPECT_FALSE(f.Fra_abm.Visible());
        });
    }
}

TEST_F(RecibosTest, TheYearBoxesCompleteTwoDigitsAndRefuseWhatIsNoYearOfTheRoll) {
    struct Caso {
        const char* tecleado;
        bool pegado;
        const char* queda; // nullptr: refused
    };
    // Up to two digits are completed to a full year: up to 19 they go to 2000 and later, from 20
    // on to the 1900s, and an empty box becomes 2000. Three digits are refused, and so is 2021,
    // which is after the current year.
    const Caso casos[] = {{"", false, "2000"},      {"5", false, "2005"},
                          {"05", false, "2005"},    {"19", false, "2019"},
                          {"20", false, "1920"},    {"99", false, "1999"},
                          {"999", false, nullptr},  {"2021", false, nullptr},
                          {"20a5", false, nullptr}, // the letter never reaches the box: 205
                          {"2O05", true, nullptr}};
    Mostrar<Pantalla>([&](Pantalla& f) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.tecleado);
            f.TxtAnio2.SetText("");
            if (c.pegado) {
                ASSERT_TRUE(ft::Focus(f.TxtAnio2));
                // Puts the whole text in at once, as a paste would. Typed key by key, the letter O
                // would be dropped like the "a" of the case before, and the check on leaving the
                // box would not meet it.
                f.TxtAnio2.UserEdit(c.tecleado, 4);
            } else {
                ft::Type(f.TxtAnio2, c.tecleado);
            }
            if (c.queda == nullptr) {
                // Queued before the focus moves, as the refusal is raised while the box is being
                // left.
                host.ExpectMessage("El Año es incorrecto");
            }
            ft::Focus(f.TxtCuota2);
            if (c.queda == nullptr) {
                EXPECT_EQ(Ultimo().title, "error");
                EXPECT_EQ(Ultimo().icon, MsgBoxIcon::Critical);
                EXPECT_TRUE(f.TxtAnio2.HasFocus());
                // A refused year stays in the box with the whole text selected, so the next key
                // typed replaces it.
                EXPECT_EQ(f.TxtAnio2.SelLength(), static_cast<int>(f.TxtAnio2.Text().size()));
            } else {
                EXPECT_EQ(f.TxtAnio2.Text(), c.queda);
                EXPECT_TRUE(f.TxtCuota2.HasFocus());
            }
        }
        // The refused text of the last case is still there, neither cleared nor corrected. A good
        // year is then put in so that the box can be left.
        EXPECT_EQ(f.TxtAnio2.Text(), "2O05");
        f.TxtAnio2.SetText("2020");
        // The instalment boxes take the digits 0 to 6 only.
        f.TxtCuota1.SetText("");
        ft::Type(f.TxtCuota1, "a7");
        EXPECT_EQ(f.TxtCuota1.Text(), "");
        ft::Type(f.TxtCuota1, "0");
        EXPECT_EQ(f.TxtCuota1.Text(), "0");
    });
}

TEST_F(RecibosTest, ThePlateBoxTurnsToCapitalsAndRefusesWhatIsNoPlate) {
    Mostrar<Pantalla>([&](Pantalla& f) {
        ft::Type(f.txtDominio, "abc123");
        EXPECT_EQ(f.txtDominio.Text(), "ABC123");
        // Blanks alone count as a wrong plate, while the truly empty box tested at the end may be
        // left without a message.
        for (const char* texto : {"AB12", "   "}) {
            f.txtDominio.SetText(texto);
            ASSERT_TRUE(ft::Focus(f.txtDominio));
            // Queued again in each round, because each refused text raises its own message.
            host.ExpectMessage("El Dominio no tiene la forma correcta");
            ft::Focus(f.TxtCuota1);
            EXPECT_EQ(Ultimo().title, "ERROR");
            EXPECT_EQ(Ultimo().icon, MsgBoxIcon::Critical);
            EXPECT_TRUE(f.txtDominio.HasFocus());
        }
        f.txtDominio.SetText("");
        EXPECT_TRUE(ft::Focus(f.TxtCuota1));
    });
}

// ---- The range a search selects ----

struct Rango {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // letters, digits or underscores.
    const char* name;
    // The limits are kept as texts, just as they go into the boxes, so that blanks, zeros and
    // numbers too large for a year can be tried.
    const char* cuota1;
    const char* anio1;
    const char* cuota2;
    const char* anio2;
    std::vector<std::string> listadas; // empty: refused with `mensaje`
    // Null when the case lists something. Otherwise it is a part of the message that refuses the
    // search.
    const char* mensaje;
};

class RangoTest : public RecibosTest, public ::testing::WithParamInterface<Rango> {};

TEST_P(RangoTest, SelectsTheInstalmentsOfTheRangeAndNeverAFine) {
    const Rango& r = GetParam();
    // Three full years, so that a range has unpaid instalments before or after it that must stay
    // out of the list.
    for (int anio : {2003, 2004, 2005}) {
        Impagas(kDominio, anio, {1, 2, 3, 4, 5, 6});
    }
    // A fine of the same plate and year, and below the instalments of another plate: both lie near
    // the ranges of 2005 and must not be listed.
    Multa(kDominio, 2005, 21);
    Impagas("XYZ999", 2005, {1, 2, 3});
    Mostrar<Pantalla>([&](Pantalla& f) {
        if (r.mensaje) {
            host.ExpectMessage(r.mensaje);
        }
        // Paid before any due date: no interest, no warning.
        Buscar(f, kDominio, DateSerial(2003, 1, 2), r.cuota1, r.anio1, r.cuota2, r.anio2);
        EXPECT_EQ(Listadas(), r.listadas);
        // The found frame opens only when something was listed. A refused search leaves it closed
        // and the list empty.
        EXPECT_EQ(f.Fra_encontrados.Visible(), !r.listadas.empty());
        if (r.mensaje) {
            EXPECT_EQ(Ultimo().title, "Error");
            EXPECT_EQ(Ultimo().icon, MsgBoxIcon::Critical);
        }
    });
}

// The limits are compared as year and number together: from 5 of 2003 to 2 of 2005 is a good range
// although 2 is less than 5, and it lists 2 + 6 + 2 = 10 instalments. An end left blank or given
// as 0 and 0 means the start alone. An end year of 1e30 works as no upper limit, while a start
// year of 1e30 is refused as being after the end.
INSTANTIATE_TEST_SUITE_P(
    Casos, RangoTest,
    ::testing::Values(
        Rango{"WithinOneYear", "2", "2005", "4", "2005", {"2005/2", "2005/3", "2005/4"}, nullptr},
        Rango{"AcrossYears",
              "5",
              "2003",
              "2",
              "2005",
              {"2003/5", "2003/6", "2004/1", "2004/2", "2004/3", "2004/4", "2004/5", "2004/6",
               "2005/1", "2005/2"},
              nullptr},
        Rango{"BlankEndTakesTheStart", "3", "2005", "", " ", {"2005/3"}, nullptr},
        Rango{"EndZeroZeroIsNoEnd", "4", "2004", "0", "0", {"2004/4"}, nullptr},
        Rango{"WholeYearNoFine",
              "1",
              "2005",
              "6",
              "2005",
              {"2005/1", "2005/2", "2005/3", "2005/4", "2005/5", "2005/6"},
              nullptr},
        Rango{"EndYearBeforeStart", "3", "2005", "6", "2004", {}, "  debe ser mayor al de "},
        // Years beyond the integer range, put by code past the keys' filter.
        Rango{"StartYearBeyondAnyYear", "1", "1e30", "6", "2005", {}, "  debe ser mayor al de "},
        Rango{"EndYearBeyondAnyYear", "5", "2005", "1", "1e30", {"2005/5", "2005/6"}, nullptr},
        Rango{"EndInstalmentBeforeStart", "5", "2005", "2", "2005", {}, "  debe ser mayor al de "},
        Rango{"BlankStart", " ", "2005", "2", "2005", {}, "no pueden quedar vacíos"},
        Rango{"NothingOwed",
              "1",
              "2006",
              "6",
              "2006",
              {},
              "No se ha encontrado deuda para los datos ingresados"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecibosTest, ThePaymentDateAndThePlateAreCheckedFirst) {
    Impagas(kDominio, 2005, {1});
    Mostrar<Pantalla>([&](Pantalla& f) {
        host.ExpectMessage("La fecha de pago no puede ser mayor a la Fecha Actual");
        // The date and the plate are both wrong here, and only the message about the date comes.
        // The next search corrects the date and so reaches the check of the plate.
        Buscar(f, "AB12", DateSerial(2020, 3, 16), "1", "2005", "1", "2005");
        host.ExpectMessage("El dominio no tiene la forma correcto");
        Buscar(f, "AB12", DateSerial(2020, 3, 15), "1", "2005", "1", "2005");
        // Blanks around the plate are ignored by the search.
        Buscar(f, " abc123 ", DateSerial(2004, 1, 1), "1", "2005", "", "");
        EXPECT_EQ(Listadas(), std::vector<std::string>{"2005/1"});
    });
}

// ---- Interest ----

struct CasoInteres {
    const char* name;
    Date pago;
    // The date up to which the receipt was made out, or none if the payment has no receipt.
    std::optional<Date> fechaRecibo;
    std::optional<Date> hasta; // the interest runs to this date; none: no interest
    // Whether the payment counts as out of term, which does not follow from there being interest:
    // two cases below bear interest and are not late, besides the one between the due dates.
    bool tarde;
};

class InteresTest : public RecibosTest, public ::testing::WithParamInterface<CasoInteres> {};

TEST_P(InteresTest, RunsToTheDateOfTheFirstCaseThatApplies) {
    const CasoInteres& c = GetParam();
    Tasas(2005, 2020);
    const Date vto1 = DateSerial(2005, 3, 10);
    const Date vto2 = DateSerial(2005, 3, 24);
    // Called directly, without a screen or a debt row, so that only the dates differ between the
    // cases.
    const collection::Interes_al_Pago r = collection::Interes_de_Cuota(
        program(), c.pago, vto1, vto2, c.fechaRecibo, Pesos(100), kDominio);
    // The expected amount comes from the engine's own calculation, run from the first due date.
    // The test thus settles which end date is chosen, not how interest is worked out.
    const Currency esperado =
        c.hasta ? engine::Calcular_Intereses(program(), vto1, *c.hasta, Pesos(100)) : Currency();
    if (c.hasta) {
        // Without this, missing rates would make both amounts zero and the comparison below would
        // pass while proving nothing.
        EXPECT_GT(esperado, Currency());
    }
    EXPECT_EQ(r.interes, esperado);
    EXPECT_EQ(r.fuera_de_termino, c.tarde);
}

// Paid by 10/03 there is no interest. On 11/03 it already runs to the second due date, 24/03, and
// not just to the day of payment. With a receipt to 20/04, a payment on 05/04 or on 20/04 bears
// interest to 20/04 and is in time. One day later, or with no receipt after the second due date,
// it runs to the payment date and is late.
INSTANTIATE_TEST_SUITE_P(
    Casos, InteresTest,
    ::testing::Values(CasoInteres{"OnTheFirstDueDate", DateSerial(2005, 3, 10), std::nullopt,
                                  std::nullopt, false},
                      CasoInteres{"BetweenTheDueDates", DateSerial(2005, 3, 11), std::nullopt,
                                  DateSerial(2005, 3, 24), false},
                      CasoInteres{"WithinTheReceiptsDate", DateSerial(2005, 4, 5),
                                  DateSerial(2005, 4, 20), DateSerial(2005, 4, 20), false},
                      CasoInteres{"OnTheReceiptsDate", DateSerial(2005, 4, 20),
                                  DateSerial(2005, 4, 20), DateSerial(2005, 4, 20), false},
                      CasoInteres{"AfterTheReceiptsDate", DateSerial(2005, 4, 21),
                                  DateSerial(2005, 4, 20), DateSerial(2005, 4, 21), true},
                      CasoInteres{"NoReceipt", DateSerial(2005, 6, 1), std::nullopt,
                                  DateSerial(2005, 6, 1), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecibosTest, InsideTheMoratoriumTheForgivenPercentageIsTakenOff) {
    Tasas(2005, 2020);
    const Date vto1 = DateSerial(2005, 3, 10);
    const Date pago = DateSerial(2005, 6, 1);
    const Currency completo = engine::Calcular_Intereses(program(), vto1, pago, Pesos(100));
    // Makes sure there is interest to forgive. If it were zero, the cases of 100 and 0 percent
    // would expect the same amount.
    ASSERT_GT(completo, Currency());
    for (const auto& [porcentaje, esperado] :
         std::vector<std::pair<float, Currency>>{{100.0F, Currency()}, {0.0F, completo}}) {
        // The window takes in both the payment date in 2005 and today in 2020, so only the
        // percentage changes the result: 100 leaves nothing and 0 leaves the full interest.
        Moratoria(porcentaje, DateSerial(2005, 1, 1), DateSerial(2020, 12, 31));
        EXPECT_EQ(collection::Interes_de_Cuota(program(), pago, vto1, DateSerial(2005, 3, 24),
                                               std::nullopt, Pesos(100), kDominio)
                      .interes,
                  esperado)
            << porcentaje;
    }
}

TEST_F(RecibosTest, LateInstalmentsAreNamedAndTheTotalShownInTheOfficesFormat) {
    Tasas(2004, 2020);
    // The two amounts add up to 1234.50, which shows both the thousands point and the decimal
    // comma in the total.
    Deuda_Impaga(kDominio, 2004, 3, 1000, Vto1(2004, 3), Vto2(2004, 3));
    Deuda_Impaga(kDominio, 2004, 4, 234.5, Vto1(2004, 4), Vto2(2004, 4));
    Mostrar<Pantalla>([&](Pantalla& f) {
        // Paid on the first due date of the first: no interest.
        Buscar(f, kDominio, Vto1(2004, 3), "3", "2004", "4", "2004");
        EXPECT_EQ(f.lbl_Total.Caption(), "1.234,50");
        EXPECT_EQ(f.Dbg_Pagar.RowCount(), 2);
        EXPECT_EQ(f.Dbg_Pagar.CellText(1, 3), "234,50");
        // Back to the search boxes without paying, so the same two instalments can be searched
        // again with a later date.
        ft::Click(f.Cmd_Cancelar);

        // One message names all the late instalments, as <number-year>, and comes during the
        // search, before anything is accepted.
        host.ExpectMessage("Debido a que las cuotas: \r\n<3-2004><4-2004>\r\n se cobraron fuera "
                           "de la fecha de pago, la diferencia de intereses será a cargo del "
                           "Agente");
        Buscar(f, kDominio, DateSerial(2005, 1, 5), "3", "2004", "4", "2004");
        EXPECT_EQ(Ultimo().icon, MsgBoxIcon::Exclamation);
        EXPECT_EQ(Ultimo().title, "Quilvane");
        // The grid and the total show the interest as stored.
        const std::vector<Fila> filas = Filas("TempPagos");
        ASSERT_EQ(filas.size(), 2U);
        const Currency interes = filas[0].at("Interes").AsCurrency();
        EXPECT_EQ(interes, engine::Calcular_Intereses(program(), Vto1(2004, 3),
                                                      DateSerial(2005, 1, 5), Pesos(1000)));
        // The Importe listed already includes the interest: it is the 1000 owed plus the amount in
        // Interes.
        EXPECT_EQ(filas[0].at("Importe").AsCurrency(), Pesos(1000) + interes);
        EXPECT_EQ(filas[0].at("FechaVto").AsDate(), Vto1(2004, 3));
        EXPECT_EQ(filas[0].at("FechaPago").AsDate(), DateSerial(2005, 1, 5));
    });
}

// The listed instalments are the screen's own work: a search commits nothing to the database
// file (the clock was read once today as the screen opened).
TEST_F(RecibosTest, ASearchWritesNothingToTheDatabaseFile) {
    Tasas(2004, 2020);
    for (int cuota = 1; cuota <= 6; ++cuota) {
        Deuda_Impaga(kDominio, 2004, cuota, 100, Vto1(2004, cuota), Vto2(2004, cuota));
    }
    Mostrar<Pantalla>([&](Pantalla& f) {
        // Read once the screen is open, so that what the opening itself writes is not blamed on
        // the search. The second reading comes before the screen closes.
        const std::string antes = testsupport::FileBytes(program().DatabaseFile());
        Buscar(f, kDominio, Vto1(2004, 1), "1", "2004", "6", "2004");
        EXPECT_EQ(f.Dbg_Pagar.RowCount(), 6);
        EXPECT_EQ(testsupport::FileBytes(program().DatabaseFile()), antes);
    });
}

// ---- Acceptance ----

TEST_F(RecibosTest, AcceptingRecordsEachListedInstalmentAndRemovesItsDebtOnce) {
    Tasas(2005, 2020);
    // Number 4 is owed but lies outside the range searched, so it must be the one debt row left
    // after the acceptance.
    Impagas(kDominio, 2005, {2, 3, 4});
    const Date pago = DateSerial(2005, 3, 15); // between the due dates of 2
    Mostrar<Pantalla>([&](Pantalla& f) {
        Buscar(f, kDominio, pago, "2", "2005", "3", "2005");
        // Copied before the acceptance, so that the interest stored in each payment can be
        // compared with what the user was shown.
        const std::vector<Fila> listadas = Filas("TempPagos");
        ASSERT_EQ(listadas.size(), 2U);
        ft::Click(f.Cmd_Aceptar);
        EXPECT_TRUE(f.Fra_elegir.Visible());
        EXPECT_FALSE(f.Fra_encontrados.Visible());
        EXPECT_TRUE(f.txtDominio.HasFocus());

        const std::vector<Fila> pagos = Filas("RNAPagos");
        ASSERT_EQ(pagos.size(), 2U);
        // The payments follow the order of the list, so row 0 is instalment 2 and row 1 is
        // instalment 3, which is why 2 + i is expected below.
        for (std::size_t i = 0; i < pagos.size(); ++i) {
            const Fila& p = pagos[i];
            EXPECT_EQ(p.at("TipoPago").AsText(), "D");
            EXPECT_EQ(p.at("origen").AsText(), "D");
            EXPECT_EQ(p.at("Dominio").AsText(), kDominio);
            EXPECT_EQ(p.at("anio").AsInteger(), 2005);
            EXPECT_EQ(p.at("Cuota").AsInteger(), static_cast<int>(2 + i));
            // The tax is stored without the interest, which has a column of its own, although the
            // list shows the two added together.
            EXPECT_EQ(p.at("Impuesto").AsCurrency(), Pesos(100));
            EXPECT_EQ(p.at("Interes_fuera_termino").AsCurrency(),
                      listadas[i].at("Interes").AsCurrency());
            EXPECT_EQ(p.at("Interes_Plan_Cuotas").AsCurrency(), Currency());
            EXPECT_EQ(p.at("NroComprobante").AsLong(), 0);
            EXPECT_EQ(p.at("FechaPago").AsDate(), pago);
            EXPECT_EQ(p.at("FechaVto").AsDate(), Vto1(2005, static_cast<int>(2 + i)));
            // The day the payment was entered, which is today, as against FechaPago, the stamp
            // date the user gave.
            EXPECT_EQ(p.at("Fechaoperacion").AsDate(), DateSerial(2020, 3, 15));
            EXPECT_FALSE(p.at("Negativa_Pago").AsBool());
        }
        // The payment date is past the first due date of instalment 2, so its interest must be
        // above zero. This keeps the comparison in the loop from being zero against zero.
        EXPECT_GT(pagos[0].at("Interes_fuera_termino").AsCurrency(), Currency());
        EXPECT_EQ(Contar("RNADeuda"), 1);

        // The same list accepted again writes nothing.
        host.ExpectMessage("No se encontro registro de deuda, no se pudo dar de baja la cuota 2 "
                           "año 2005\r\nNo se registró el pago");
        // Clicked by code, as the found frame is hidden by now. The old list is still there, but
        // the debt of instalment 2 is gone, so the acceptance stops at it and the two payments
        // stay as they were.
        f.Cmd_Aceptar.DoClick();
        EXPECT_EQ(Ultimo().title, "Error");
        EXPECT_EQ(Contar("RNAPagos"), 2);

        host.ExpectMessage("No se ha encontrado deuda para los datos ingresados");
        Buscar(f, kDominio, pago, "2", "2005", "3", "2005");
    });

    // The undo gives the instalment back.
    EXPECT_TRUE(engine::Revertir_Pago(program(), core::Fecha_Hoy(program()),
                                      engine::Pago_a_Deshacer::Cuota_o_Multa(kDominio, 2005, 2),
                                      "D", true));
    const std::vector<Fila> deuda = Filas("RNADeuda", "Cuota = 2");
    ASSERT_EQ(deuda.size(), 1U);
    EXPECT_EQ(deuda[0].at("Importe").AsCurrency(), Pesos(100));
    EXPECT_EQ(deuda[0].at("FechaVto1").AsDate(), Vto1(2005, 2));
    EXPECT_EQ(Contar("RNAPagos"), 1);
}

TEST_F(RecibosTest, AnInstalmentPaidMeanwhileCancelsTheWholeAcceptance) {
    Impagas(kDominio, 2005, {2, 3});
    Mostrar<Pantalla>([&](Pantalla& f) {
        Buscar(f, kDominio, DateSerial(2005, 1, 1), "2", "2005", "3", "2005");
        // The instalment is removed behind the screen's back, after the list was made. Number 2
        // can still be paid, so the test shows that it is given up together with number 3.
        Db().Execute("DELETE FROM RNADeuda WHERE Cuota = 3");
        host.ExpectMessage("no se pudo dar de baja la cuota 3 año 2005\r\nNo se registró el pago");
        ft::Click(f.Cmd_Aceptar);
        EXPECT_TRUE(f.Fra_elegir.Visible());
    });
    EXPECT_EQ(Contar("RNAPagos"), 0);
    EXPECT_EQ(Contar("RNADeuda", "Cuota = 2"), 1);
}

TEST_F(RecibosTest, ADatabaseErrorOnTheSecondRowLeavesBothTablesAsTheyWere) {
    Impagas(kDominio, 2005, {2, 3});
    // Makes the second insert fail inside the database after instalment 2 has been handled. In
    // SQLite, ABORT undoes only the failing statement, so getting instalment 2 back depends on the
    // acceptance running as one transaction.
    Db().ExecuteScript("CREATE TRIGGER falla BEFORE INSERT ON RNAPagos WHEN NEW.Cuota = 3 "
                       "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END;");
    Mostrar<Pantalla>([&](Pantalla& f) {
        Buscar(f, kDominio, DateSerial(2005, 1, 1), "2", "2005", "3", "2005");
        host.ExpectMessage("disco lleno");
        ft::Click(f.Cmd_Aceptar);
    });
    EXPECT_EQ(Contar("RNAPagos"), 0);
    // Both instalments are owed again, including number 2, whose own payment had met no error.
    EXPECT_EQ(Contar("RNADeuda"), 2);
}

TEST_F(RecibosTest, RefusalToPayIsKeptForTheNextPaymentAndCancelOrExitWriteNothing) {
    Impagas(kDominio, 2005, {1, 2});
    Mostrar<Pantalla>([&](Pantalla& f) {
        Buscar(f, kDominio, DateSerial(2005, 1, 1), "1", "2005", "1", "2005");
        ft::Click(f.Chk_Negativa_pago);
        ft::Click(f.Cmd_Aceptar);
        // The mark stays for the next payment, unlike on the fines screen, which clears it after
        // each acceptance.
        EXPECT_TRUE(f.Chk_Negativa_pago.Checked());
        EXPECT_TRUE(Filas("RNAPagos").at(0).at("Negativa_Pago").AsBool());

        Buscar(f, kDominio, DateSerial(2005, 1, 1), "2", "2005", "2", "2005");
        // Cancelling goes back to the search boxes and leaves instalment 2 in the debt, so the
        // same search finds it again below.
        ft::Click(f.Cmd_Cancelar);
        EXPECT_TRUE(f.Fra_elegir.Visible());
        EXPECT_TRUE(f.Cmd_Buscar.Visible());
        Buscar(f, kDominio, DateSerial(2005, 1, 1), "2", "2005", "2", "2005");
        // A payment date moved past today after the search is refused at acceptance too.
        f.DTP_FechaSello.SetValue(DateSerial(2020, 3, 16));
        host.ExpectMessage("La fecha de pago no puede ser mayor a la Fecha Actual");
        f.Cmd_Aceptar.DoClick();
        // The refusal keeps the list on screen. The screen is then closed in this state, with an
        // instalment listed and not accepted.
        EXPECT_TRUE(f.Fra_encontrados.Visible());
    });
    // The one payment is that of instalment 1, and the one debt row is instalment 2, which was
    // listed twice and not accepted.
    EXPECT_EQ(Contar("RNAPagos"), 1);
    EXPECT_EQ(Contar("RNADeuda"), 1);
    // Checked after Mostrar has returned: the list lasts only as long as the screen, and closing
    // it must drop the table.
    EXPECT_FALSE(core::Existe_Tabla("TempPagos", program().DataEnvironment1().Connection1()));
}

} // namespace

} // namespace pagos_recibos_cuotas_test
