/*
 * Checks the stamp-duty calculation from plain input values, with no form open, and then the key
 * that names a day's week. Datos builds an acceptable input around an act from Acto, a test alters
 * the fields it is about, and Calcular_Sello returns either six amounts or a refusal. Aceptado
 * therefore has to be checked before the amounts are read. Amounts are compared as the texts the
 * boxes show. Rates, moratoria and weeks come from the fixture's database, so a row added halfway
 * through a test changes the calculations after it.
 */
#include "stamps/Calculo_Sello.h"
#include "stamps/Sellos.h"

#include "SellosFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace stampstest {
namespace {

using stamps::Acto_Sello;
using stamps::Calcular_Sello;
using stamps::Datos_Sello;
using stamps::Texto_Monto;

// Payment and granting dates are judged against this day, so 21/04/2006 is the first postdated
// one. Being in 2006, it also brings in that year's minimums and fixed valuations.
const Date kHoy = DateSerial(2006, 4, 20);

// The second letter is the mode that selects the taxed base, and the number after it is the
// percentage: 1.5 on 10000 gives 150.
Acto_Sello Acto(int nro) {
    // Currency counts ten-thousandths, so 25000 units are 2,50 a page.
    const Currency porFoja = Currency::FromUnits(25000);
    switch (nro) {
    case 1:
        return {"A", "P", 1.0F, Currency(), true, porFoja, 1};
    case 5:
        return {"A", "R", 1.0F, Currency(), true, porFoja, 5};
    case 7:
        return {"A", "P", 0.75F, Currency(), true, porFoja, 7};
    case 9:
        // Mode M multiplies the fixed amount by the grantors, so three grantors at 15 owe 45.
        return {"I", "M", 1.0F, Currency(15), true, porFoja, 9};
    case 15:
        return {"A", "T", 1.5F, Currency(), true, porFoja, 15};
    case 19:
        return {"A", "P", 1.0F, Currency(), false, Currency(), 19};
    case 20:
        return {"-", "E", 0.0F, Currency(), false, Currency(), 20};
    default:
        // Any number not listed above gives the test act: 1 %, no pages and no fixed amount.
        return {"A", "T", 1.0F, Currency(), false, Currency(), kActoPrueba};
    }
}

// An act granted and paid today on a car of model 2000 chosen from the catalogue.
Datos_Sello Datos(int acto, const std::string& tasacion, const std::string& pactado) {
    // Amounts are passed as the clerk would type them, so a test can give "10000", "$ 10000,00" or
    // "abc".
    Datos_Sello d;
    d.acto = Acto(acto);
    d.descMarca = "EJEMPLAR AUTOMOTORES";
    d.descModelo = "SEDAN PRUEBA 1.6";
    d.modanio = "2000";
    d.tipo = stamps::kTipoAutomovil;
    d.tasacion = tasacion;
    d.pactado = pactado;
    // Zero grantors are accepted except in mode M, where RefusalsInTheirOrder expects them to be
    // refused.
    d.otorgantes = "0";
    d.fojas = "0";
    // Paying on the day of granting leaves no delay, so no interest enters a case that does not
    // ask for it.
    d.fechaOtorgamiento = d.fechaPago = d.fechaPagoACuenta = d.hoy = kHoy;
    return d;
}

using Cajas = std::array<std::string, 6>; // Sello, Fojas, A Cuenta, Subtotal, Interés, Total

// The order must match Cajas, because some tests read a box by its index.
Cajas Mostradas(const stamps::Importes_Sello& r) {
    return {Texto_Monto(r.sello),    Texto_Monto(r.fojas),   Texto_Monto(r.aCuenta),
            Texto_Monto(r.subtotal), Texto_Monto(r.interes), Texto_Monto(r.total)};
}

// For a slip with no pages, payment on account or interest, where duty, subtotal and total are the
// same amount.
Cajas Todas(const std::string& monto) {
    return {monto, "$ 0,00", "$ 0,00", monto, "$ 0,00", monto};
}

class CalculoSelloTest : public SellosTest {
protected:
    Cajas Calcular(const Datos_Sello& d) {
        const stamps::Calculo_Sello c = Calcular_Sello(program(), d);
        // A refusal carries no amounts to read. The failure shows its text, and the six blank
        // boxes returned make the caller's comparison fail too. ASSERT cannot be used here, since
        // the method returns a value.
        if (!c.Aceptado()) {
            ADD_FAILURE() << c.Rechazo().texto;
            return {};
        }
        return Mostradas(c.Importes());
    }
};

// The order of minimum and exemption shows in the 50 % case: 1 % of 1000 is 10, raised to 30 and
// then halved to 15. Halving first would give 5, raised to 30.
TEST_F(CalculoSelloTest, DutyByModeMinimumAndExemption) {
    struct Caso {
        const char* nombre;
        Datos_Sello datos;
        std::string sello;
    };
    // Works on a copy, so a change made for one case does not reach another.
    auto con = [](Datos_Sello d, auto cambio) {
        cambio(d);
        return d;
    };
    // Payment moves back together with granting, otherwise a year of delay would add interest to
    // the 10,00 expected.
    const Date en2005 = DateSerial(2005, 4, 20);
    // Mode T takes 1.5 % of the greater amount, 10000, and at auction of the contract, 8000,
    // giving 120. Mode R averages both: 6000 and 4000 make 5000, and 1 % is 50. The test act's
    // 10,00 stands against the 2005 minimum of 2, but in 2006 rises to 30 for a car, 15 for a
    // motorcycle and 50 for other types or none.
    const Caso casos[] = {
        {"T taxes the valuation when greater", Datos(15, "10000", "8000"), "$ 150,00"},
        {"T at auction taxes the contract",
         con(Datos(15, "$ 10000,00", "$ 8000,00"), [](Datos_Sello& d) { d.subasta = true; }),
         "$ 120,00"},
        {"R taxes the average of the exchange", Datos(5, "6000", "4000"), "$ 50,00"},
        {"R after the exchange dialog", Datos(5, "5000", "3000"), "$ 40,00"},
        {"granted in 2005 the minimum is 2",
         con(Datos(kActoPrueba, "1000", "1000"),
             [&](Datos_Sello& d) { d.fechaOtorgamiento = d.fechaPago = en2005; }),
         "$ 10,00"},
        {"car minimum", Datos(kActoPrueba, "1000", "1000"), "$ 30,00"},
        {"motorcycle minimum",
         con(Datos(kActoPrueba, "1000", "1000"), [](Datos_Sello& d) { d.tipo = 6; }), "$ 15,00"},
        {"other type minimum",
         con(Datos(kActoPrueba, "1000", "1000"), [](Datos_Sello& d) { d.tipo = 2; }), "$ 50,00"},
        {"no type minimum",
         con(Datos(kActoPrueba, "1000", "1000"), [](Datos_Sello& d) { d.tipo = -1; }), "$ 50,00"},
        {"the minimum comes before the exemption",
         con(Datos(kActoPrueba, "1000", "1000"), [](Datos_Sello& d) { d.exento = "50"; }),
         "$ 15,00"},
        {"an exempt act", Datos(20, "", ""), "$ 0,00"},
        {"P below the minimum", Datos(1, "", "100"), "$ 2,00"},
        {"M grantors times the fixed amount",
         con(Datos(9, "", ""), [](Datos_Sello& d) { d.otorgantes = "3"; }), "$ 45,00"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        EXPECT_EQ(Calcular(caso.datos), Todas(caso.sello));
    }
}

TEST_F(CalculoSelloTest, ModelsBefore1990TakeTheFixedValuationFrom2006) {
    struct Caso {
        int tipo;
        const char* tasacion;
        const char* sello;
    };
    // The typed 90000 would give 1350 at 1.5 %, so these results show that it is ignored. A
    // valuation of 3000 gives 45, 1500 gives 22,50 and 5000 gives 75. With no type the valuation
    // is 0, so the contract of 1000 is taxed; its 15 is then raised to the minimum of 50.
    for (const Caso& caso : {Caso{0, "$ 3000,00", "$ 45,00"}, Caso{6, "$ 1500,00", "$ 22,50"},
                             Caso{3, "$ 5000,00", "$ 75,00"}, Caso{-1, "$ 0,00", "$ 50,00"}}) {
        SCOPED_TRACE(caso.tipo);
        Datos_Sello d = Datos(15, "$ 90000,00", "1000");
        d.modanio = "1985";
        d.tipo = caso.tipo;
        const stamps::Calculo_Sello c = Calcular_Sello(program(), d);
        // The fixed valuation is optional, so its presence is asserted before it is dereferenced.
        ASSERT_TRUE(c.tasacion1990);
        EXPECT_EQ(Texto_Monto(*c.tasacion1990), caso.tasacion);
        ASSERT_TRUE(c.Aceptado());
        EXPECT_EQ(Mostradas(c.Importes()), Todas(caso.sello));
    }
    // Granted in 2005 the typed valuation is taxed.
    Datos_Sello d = Datos(15, "4000", "1000");
    // The model year is still before 1990; only the granting date differs, and 1.5 % of 4000 is
    // 60.
    d.modanio = "1985";
    d.fechaOtorgamiento = d.fechaPago = DateSerial(2005, 4, 20);
    const stamps::Calculo_Sello c = Calcular_Sello(program(), d);
    EXPECT_FALSE(c.tasacion1990);
    EXPECT_EQ(Mostradas(c.Importes()), Todas("$ 60,00"));
}

// The same act is followed from timely payment to late payment, then a moratorium and a full
// exemption. Its 1 % of 5000 is 50, and three pages at 2,50 add 7,50. The changes to d accumulate,
// so the order of the steps matters.
TEST_F(CalculoSelloTest, PagesDueDateInterestAndMoratorium) {
    Datos_Sello d = Datos(1, "", "5000");
    d.fojas = "3";
    d.fechaOtorgamiento = DateSerial(2006, 3, 3); // a Friday; 24/03 is a holiday
    // Counting weekdays from Monday the 6th and skipping the holiday, the 27th is the fifteenth.
    EXPECT_EQ(stamps::Vencimiento_Sello(program(), d.fechaOtorgamiento), DateSerial(2006, 3, 27));

    // The due date itself is still in time and bears no interest.
    d.fechaPago = DateSerial(2006, 3, 27);
    EXPECT_EQ(Calcular(d), (Cajas{"$ 50,00", "$ 7,50", "$ 0,00", "$ 57,50", "$ 0,00", "$ 57,50"}));

    // One day late. The 0,0575 is 0.1 % of 57,50, so interest falls on the pages as well as the
    // duty.
    d.fechaPago = DateSerial(2006, 3, 28);
    const stamps::Calculo_Sello c = Calcular_Sello(program(), d);
    // The interest of 0,0575 is charged, shown and declared at the cent.
    EXPECT_EQ(c.Importes().interes, Currency::FromUnits(600));
    EXPECT_EQ(Mostradas(c.Importes()),
              (Cajas{"$ 50,00", "$ 7,50", "$ 0,00", "$ 57,50", "$ 0,06", "$ 57,56"}));

    // The period contains the payment date, 28/03, and 100 % forgives the whole interest while the
    // subtotal stays.
    Moratoria(DateSerial(2006, 3, 1), DateSerial(2006, 4, 30), 100.0F);
    EXPECT_EQ(Calcular(d), (Cajas{"$ 50,00", "$ 7,50", "$ 0,00", "$ 57,50", "$ 0,00", "$ 57,50"}));

    // Fully exempt: nothing to pay, pages and interest included.
    d.exento = "100";
    EXPECT_EQ(Calcular(d), Todas("$ 0,00"));
}

TEST_F(CalculoSelloTest, TheStampOnAccountGoesAgainstTheDutyThenTheInterest) {
    // A duty of 100 granted on 20/12/2005, due on 10/01/2006 and paid five days later at 3 % a
    // day: an interest of 15.
    Tasa(2006, 1, 3.0, 31);
    // Act 19 takes no pages, so the 100 is the duty alone: 1 % of 10000.
    Datos_Sello d = Datos(19, "", "10000");
    d.fechaOtorgamiento = DateSerial(2005, 12, 20);
    EXPECT_EQ(stamps::Vencimiento_Sello(program(), d.fechaOtorgamiento), DateSerial(2006, 1, 10));
    d.fechaPago = DateSerial(2006, 1, 15);
    d.selloACuenta = true;
    // A ticked stamp on account is refused without a desk number, and Datos sets none.
    d.nroCaja = "3";
    struct Caso {
        const char* aCuenta;
        Cajas cajas;
    };
    // Of 110, 100 covers the duty and 10 comes off the interest of 15, leaving 5. With 120 the 20
    // left over exceeds the interest, and the total stops at 0 instead of going negative. With 40
    // the subtotal is 60, but interest remains 15, as it is worked out on the full duty and not on
    // what is left.
    for (const Caso& caso :
         {Caso{"110", {"$ 100,00", "$ 0,00", "$ 110,00", "$ 0,00", "$ 5,00", "$ 5,00"}},
          Caso{"120", {"$ 100,00", "$ 0,00", "$ 120,00", "$ 0,00", "$ 0,00", "$ 0,00"}},
          Caso{"$ 40,00", {"$ 100,00", "$ 0,00", "$ 40,00", "$ 60,00", "$ 15,00", "$ 75,00"}}}) {
        SCOPED_TRACE(caso.aCuenta);
        d.importeACuenta = caso.aCuenta;
        EXPECT_EQ(Calcular(d), caso.cajas);
    }
    // Without the tick the boxes of the stamp on account count for nothing.
    d.selloACuenta = false;
    // An amount that cannot be read proves the box is skipped, as it would be refused with the
    // tick on.
    d.importeACuenta = "abc";
    EXPECT_EQ(Calcular(d)[2], "$ 0,00");
}

TEST_F(CalculoSelloTest, ProductsAreDoublesTheBaseIsRoundedOnce) {
    const stamps::Calculo_Sello c = Calcular_Sello(program(), Datos(7, "", "1234,50"));
    // The notice about pages does not block the calculation, which is still accepted: act 7 takes
    // pages and none were entered.
    EXPECT_TRUE(c.avisoFojas);
    ASSERT_TRUE(c.Aceptado());
    // The duty 9,25875 reaches the minimum as 9,2588 and is charged at the cent.
    EXPECT_DOUBLE_EQ(c.Importes().sello, 9.26);
    // In ten-thousandths, 92600 is exactly 9,26; a subtotal left at four decimals would be 92588.
    EXPECT_EQ(c.Importes().subtotal, Currency::FromUnits(92600));
    EXPECT_EQ(Mostradas(c.Importes()), Todas("$ 9,26"));
}

// The slip's parts are at the cent and its totals add them: a duty and pages of half a cent each
// (10,125 and 5,125) showed 10,13 and 5,13 beside a subtotal of 15,25.
TEST_F(CalculoSelloTest, TheSlipsPartsAddUpToItsTotals) {
    Datos_Sello d = Datos(1, "", "1012,50"); // 1 % of 1012,50
    d.acto.conFojas = true;
    // d.acto is this test's own copy, so the new page amount affects no other case.
    d.acto.montoPorFoja = Currency::FromDouble(5.125);
    d.fojas = "1";
    const stamps::Calculo_Sello c = Calcular_Sello(program(), d);
    ASSERT_TRUE(c.Aceptado());
    const stamps::Importes_Sello& r = c.Importes();
    // Currency can hold fractions of a cent, so a value is at the cent only if rounding leaves it
    // unchanged.
    const auto centavos = [](Currency v) { return basic::RoundToCent(v) == v; };
    for (const Currency parte : {Currency::FromDouble(r.sello), Currency::FromDouble(r.fojas),
                                 r.aCuenta, r.subtotal, r.interes, r.total}) {
        EXPECT_TRUE(centavos(parte)) << parte.ToString();
    }
    // The duty and pages are doubles and are converted first, so the sum is compared in exact
    // decimal units.
    EXPECT_EQ(Currency::FromDouble(r.sello) + Currency::FromDouble(r.fojas) - r.aCuenta,
              r.subtotal);
    EXPECT_EQ(r.subtotal + r.interes, r.total);
    const Cajas cajas = Mostradas(r);
    // Both halves go to the even cent: 10,125 becomes 10,12 and 5,125 becomes 5,12. The subtotal
    // adds the rounded parts, giving 15,24.
    EXPECT_EQ(cajas[0], "$ 10,12");
    EXPECT_EQ(cajas[1], "$ 5,12");
    EXPECT_EQ(cajas[3], "$ 15,24");
}

TEST_F(CalculoSelloTest, RefusalsInTheirOrder) {
    const Date manana = DateSerial(2006, 4, 21);
    struct Caso {
        std::function<void(Datos_Sello&)> cambio;
        std::string texto;
        // Used by the cases that give no title of their own.
        std::string titulo = "Error";
    };
    // Where a case spoils two fields, the expected text shows which check comes first: brand
    // before contract, and payment date before granting date.
    const Caso casos[] = {
        {[](Datos_Sello& d) {
             d.descMarca.clear();
             d.pactado = "0";
         },
         "Debe ingresar la Descripción de la Marca"},
        {[](Datos_Sello& d) { d.descModelo.clear(); }, "Debe ingresar la Descripción del Modelo"},
        {[](Datos_Sello& d) {
             // A type of -1 is refused once elegir is off; with the catalogue choice left as Datos
             // has it, the same type is accepted and gets the minimum of 50.
             d.elegir = false;
             d.tipo = -1;
         },
         "Debe ingresar el Tipo de Vehículo"},
        {[](Datos_Sello& d) { d.pactado = "0"; }, "El Monto del Contrato es incorrecto"},
        {[](Datos_Sello& d) { d.pactado = "abc"; }, "El Monto del Contrato es incorrecto"},
        {[](Datos_Sello& d) { d.tasacion = "abc"; }, "El Monto de Tasación es incorrecto"},
        {[](Datos_Sello& d) { d.tasacion = "$ 0,00"; }, "El Monto de Tasación  es incorrecto"},
        {[](Datos_Sello& d) {
             d.acto = Acto(9);
             d.otorgantes = "0";
         },
         "El Nº de Otorgantes es incorrecto"},
        {[](Datos_Sello& d) {
             d.acto = Acto(9);
             // Grantors must be a whole number, so a readable decimal is refused just like zero.
             d.otorgantes = "1,5";
         },
         "El Nº de Otorgantes es incorrecto"},
        {[](Datos_Sello& d) { d.fojas = "x"; }, "El Nº de Fojas adicionales es incorrecto"},
        {[](Datos_Sello& d) { d.fojas = "-1"; }, "El Nº de Fojas adicionales es incorrecto"},
        {[](Datos_Sello& d) { d.fojas = "2,5"; }, "El Nº de Fojas adicionales es incorrecto"},
        {[](Datos_Sello& d) { d.exento = "abc"; }, "Debe ingresar un porcentaje válido", ""},
        {[&](Datos_Sello& d) { d.fechaPago = d.fechaOtorgamiento = manana; },
         "La fecha de de entrada es Posdatada ", "error"},
        {[&](Datos_Sello& d) { d.fechaOtorgamiento = manana; },
         "La fecha del otorgamiento es posdatada ", "error"},
        {[](Datos_Sello& d) {
             d.selloACuenta = true;
             d.importeACuenta = "";
         },
         "El importe del sello pagado fuera del registro es incorrecto"},
        {[](Datos_Sello& d) {
             d.selloACuenta = true;
             d.importeACuenta = "10";
         },
         "El Nº de Caja del sello pagado fuera del registro es incorrecto"},
        {[&](Datos_Sello& d) {
             d.selloACuenta = true;
             // Amount and desk are valid here so that the check of the date is reached.
             d.importeACuenta = "10";
             d.nroCaja = "4";
             d.fechaPagoACuenta = manana;
         },
         "La Fecha de Pago del Sello a cuenta es incorrecta"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.texto);
        // Rebuilt on each pass, so a case starts from accepted data and fails only for its own
        // change.
        Datos_Sello d = Datos(15, "10000", "8000");
        d.fojas = "1";
        caso.cambio(d);
        const stamps::Calculo_Sello c = Calcular_Sello(program(), d);
        ASSERT_FALSE(c.Aceptado());
        // Texts are compared whole, spaces included: an unreadable valuation and a zero one differ
        // only by a double space.
        EXPECT_EQ(c.Rechazo().texto, caso.texto);
        EXPECT_EQ(c.Rechazo().titulo, caso.titulo);
    }
    // A difference on a declared stamp has no cash desk.
    Datos_Sello d = Datos(15, "10000", "8000");
    d.fojas = "1";
    d.selloACuenta = true;
    d.pagadoFuera = false;
    d.importeACuenta = "$ 20,00";
    EXPECT_TRUE(Calcular_Sello(program(), d).Aceptado());
}

} // namespace
} // namespace stampstest

namespace stampstest {
namespace {

// Adds nothing to the fixture; it only gives the week tests their own suite name.
class SemanaTest : public SellosTest {};

TEST_F(SemanaTest, WeekKeyIsTheWeekNumberAndTheYearOfTheDay) {
    struct Caso {
        Date dia;
        const char* clave;
    };
    // The first two days are the Monday and Sunday of one week, so both of its ends count as
    // inside.
    for (const Caso& c :
         {Caso{DateSerial(2005, 1, 31), "5-2005"}, Caso{DateSerial(2005, 2, 6), "5-2005"},
          Caso{DateSerial(2005, 3, 21), "12-2005"}, Caso{DateSerial(2005, 12, 30), "52-2005"},
          Caso{DateSerial(2006, 1, 1), "52-2006"}}) {
        EXPECT_EQ(stamps::obtener_nro_sem_anio(program(), c.dia), c.clave)
            << basic::ToIsoText(c.dia);
    }
    // The last week of 2005 ends on 01/01/2006: that day takes its own year.
    // A day in no week, and a day in two overlapping weeks.
    Db().Execute("INSERT INTO Periodos (Nro_semana, Fecha_Desde, Fecha_Hasta) VALUES (99, ?, ?)",
                 {DateSerial(2006, 4, 19), DateSerial(2006, 4, 21)});
    // Week 99, added above, overlaps the ordinary week of 20/04/2006. Two matches are treated like
    // none: the message appears and neither week is picked.
    for (const Date dia : {DateSerial(2004, 6, 1), DateSerial(2006, 4, 20)}) {
        host.ExpectMessage("Semana no encontrada");
        EXPECT_EQ(stamps::obtener_nro_sem_anio(program(), dia), "");
    }
    EXPECT_EQ(host.Messages().back().title, "Quilvane");
}

} // namespace
} // namespace stampstest
