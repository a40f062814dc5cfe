#include "engine/Intereses.h"

#include "EngineFixture.h"

#include "core/Procedimientos_de_inicio.h"

#include <gtest/gtest.h>

namespace {

using namespace enginetest;

class InteresesTest : public EngineTest {
protected:
    InteresesTest() { Hoy_Es(DateSerial(2006, 12, 20)); }

    Currency Interes(Date vto, Date pago, Currency importe) {
        return engine::Calcular_Intereses(program(), vto, pago, importe);
    }
    void EsperarFaltaTasa(int anio, int mes) {
        host.ExpectMessage("OJO !!! Falta registro en tabla Tasas\r\nAño: " + std::to_string(anio) +
                           "\r\nMes: " + std::to_string(mes) +
                           "\r\nNO PUEDE CALCULARSE INTERESES.");
    }
    void Moratoria(Date inicio, Date fin, float porcentaje = 100.0F) {
        g().Fecha_Inicio_Moratoria = inicio;
        g().Fecha_Fin_Moratoria = fin;
        g().Porcentaje_Condonacion = porcentaje;
    }
};

TEST_F(InteresesTest, APaymentNotAfterTheDueDateOwesNothingAndReadsNoRate) {
    // Tasas is empty: any lookup would show the missing-rate message.
    const Date vto = DateSerial(2005, 3, 10);
    EXPECT_EQ(Interes(vto, vto, 100), Currency(0));
    EXPECT_EQ(Interes(vto, DateSerial(2005, 3, 1), 100), Currency(0));
    EXPECT_EQ(Interes(vto, DateSerial(2004, 12, 31), 100), Currency(0));
}

TEST_F(InteresesTest, WithinOneMonthTheDaysBetweenAreChargedWithAOneCentMinimum) {
    Tasa(2005, 3, 0.1, 31);
    Tasa(2005, 4, 0.0, 30);
    struct Caso {
        Date vto;
        Date pago;
        Currency importe;
        Currency interes;
    };
    const Caso casos[] = {
        {DateSerial(2005, 3, 10), DateSerial(2005, 3, 25), 100, Pesos(1.5)},
        {DateSerial(2005, 3, 1), DateSerial(2005, 3, 31), Pesos(1234.56), Pesos(37.0368)},
        // A result that rounds to 0 is one cent; an amount of 0 owes nothing.
        {DateSerial(2005, 4, 10), DateSerial(2005, 4, 25), 100, Pesos(0.01)},
        {DateSerial(2005, 3, 10), DateSerial(2005, 3, 11), Pesos(0.0001), Pesos(0.01)},
        {DateSerial(2005, 3, 10), DateSerial(2005, 3, 25), 0, Currency(0)},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Interes(c.vto, c.pago, c.importe), c.interes)
            << basic::ToIsoText(c.vto) << " -> " << basic::ToIsoText(c.pago);
    }
}

TEST_F(InteresesTest, AcrossMonthsEachMonthChargesItsDaysAtItsOwnRate) {
    Tasa(2004, 12, 0.1, 31);
    Tasa(2005, 1, 0.1, 31);
    Tasa(2005, 2, 0.2, 28);
    Tasa(2005, 3, 5.0, 31);
    // 10 January to 5 February: 22 days of January and 4 of February.
    EXPECT_EQ(Interes(DateSerial(2005, 1, 10), DateSerial(2005, 2, 5), 1000), Currency(30));
    // 31 December to 1 February: 1 day of December, all of January, no day of February.
    Tasa(2006, 1, 0.2, 31);
    Tasa(2006, 2, 9.0, 28);
    Tasa(2005, 12, 0.1, 31);
    EXPECT_EQ(Interes(DateSerial(2005, 12, 31), DateSerial(2006, 2, 1), 1000), Currency(63));
    // 10 January to 3 March: 22 days at 0.1, 28 at 0.2, 2 at 5.
    EXPECT_EQ(Interes(DateSerial(2005, 1, 10), DateSerial(2005, 3, 3), 100), Pesos(17.8));
}

TEST_F(InteresesTest, TheRunningSumOfSeveralMonthsIsKeptInSinglePrecision) {
    // 0.1 x 22 + 0.1 x 4 summed in single precision is 2.60000014..., not 2.6.
    Tasa(2005, 1, 0.1, 31);
    Tasa(2005, 2, 0.1, 28);
    struct Caso {
        Currency importe;
        Currency interes;
    };
    const Caso casos[] = {
        {1000, Pesos(26.0)},
        {100000, Pesos(2600.0001)},          // in double precision: 2600.0000
        {Pesos(99999.99), Pesos(2599.9999)}, // in double precision: 2599.9997
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Interes(DateSerial(2005, 1, 10), DateSerial(2005, 2, 5), c.importe), c.interes)
            << c.importe.ToString();
    }
}

TEST_F(InteresesTest, AMissingRateOfTheCurrentMonthOrLaterIsTheLatestMonthOfTheTable) {
    Hoy_Es(DateSerial(2005, 2, 20));
    // The latest month is January 2005, although December 2004 was stored after it.
    Tasa(2005, 1, 0.1, 31);
    Tasa(2004, 12, 0.3, 31);
    // Due this month, paid this month: January's rate.
    EXPECT_EQ(Interes(DateSerial(2005, 2, 5), DateSerial(2005, 2, 15), 1000), Currency(10));
    // Due this month, paid next month: this month takes January's rate and its 31 days
    // (27 days), next month January's rate (9 days).
    EXPECT_EQ(Interes(DateSerial(2005, 2, 5), DateSerial(2005, 3, 10), 1000), Currency(36));
    // Due in January, paid in April: February (this month), March and April (to come) take
    // January's row: 22 + 31 + 31 + 14 days at 0.1.
    EXPECT_EQ(Interes(DateSerial(2005, 1, 10), DateSerial(2005, 4, 15), 1000), Currency(98));
}

TEST_F(InteresesTest, AMissingPastRateIsReportedAndTheInterestIsZero) {
    Hoy_Es(DateSerial(2005, 2, 20));
    Tasa(2004, 1, 0.1, 31);
    Tasa(2004, 3, 0.1, 31);
    Tasa(2005, 1, 0.1, 31);
    struct Caso {
        Date vto;
        Date pago;
        int anio;
        int mes;
    };
    const Caso casos[] = {
        {DateSerial(2004, 6, 10), DateSerial(2004, 6, 20), 2004, 6}, // the due month
        {DateSerial(2004, 6, 10), DateSerial(2005, 1, 20), 2004, 6},
        {DateSerial(2004, 1, 10), DateSerial(2004, 3, 5), 2004, 2}, // a month between
        {DateSerial(2004, 1, 10), DateSerial(2004, 2, 5), 2004, 2}, // the payment month
        // A due month after the current one is not the current month: reported too.
        {DateSerial(2005, 3, 10), DateSerial(2005, 3, 20), 2005, 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(basic::ToIsoText(c.vto) + " -> " + basic::ToIsoText(c.pago));
        EsperarFaltaTasa(c.anio, c.mes);
        EXPECT_EQ(Interes(c.vto, c.pago, 1000), Currency(0));
        host.Verify();
        EXPECT_EQ(host.Messages().back().title, "Error en el calculo de intereses");
        EXPECT_EQ(host.Messages().back().icon, forms::MsgBoxIcon::Critical);
    }
}

TEST_F(InteresesTest, AnEmptyRateTableReportsTheMonthEvenWhenItIsTheCurrentOne) {
    Hoy_Es(DateSerial(2005, 2, 20));
    EsperarFaltaTasa(2005, 2);
    EXPECT_EQ(Interes(DateSerial(2005, 2, 5), DateSerial(2005, 2, 15), 1000), Currency(0));
}

TEST_F(InteresesTest, DefaultMoratoriumSettingsPutEveryDateInside) {
    core::Cargar_Parametros_Moratoria(program()); // no rows stored: the defaults
    EXPECT_EQ(g().Porcentaje_Condonacion, 100.0F);
    const Date vto = DateSerial(1995, 1, 10);
    for (const Date pago :
         {DateSerial(1900, 1, 1), DateSerial(2006, 12, 20), DateSerial(2150, 12, 21)}) {
        EXPECT_TRUE(engine::Pago_en_Moratoria(program(), vto, pago)) << basic::ToIsoText(pago);
    }
    EXPECT_FALSE(engine::Pago_en_Moratoria(program(), vto, DateSerial(2150, 12, 22)));
    EXPECT_FALSE(engine::Pago_en_Moratoria(program(), vto, DateSerial(1899, 12, 31)));
}

TEST_F(InteresesTest, APaymentIsInTheMoratoriumWithinItsDaysOnceItHasBegun) {
    Moratoria(DateSerial(2006, 3, 1), DateSerial(2006, 12, 31));
    struct Caso {
        Date hoy;
        Date pago;
        bool dentro;
    };
    const Caso casos[] = {
        {DateSerial(2006, 5, 1), DateSerial(2006, 3, 1), true},
        {DateSerial(2006, 5, 1), DateSerial(2006, 12, 31), true},
        {DateSerial(2006, 5, 1), DateSerial(2006, 2, 28), false},
        {DateSerial(2006, 5, 1), DateSerial(2007, 1, 1), false},
        {DateSerial(2006, 3, 1), DateSerial(2006, 4, 1), true},
        // The payment date is inside but the moratorium has not begun yet.
        {DateSerial(2006, 2, 28), DateSerial(2006, 4, 1), false},
    };
    for (const Caso& c : casos) {
        Hoy_Es(c.hoy);
        // The due date is not looked at.
        EXPECT_EQ(engine::Pago_en_Moratoria(program(), DateSerial(2030, 1, 1), c.pago), c.dentro)
            << basic::ToIsoText(c.hoy) << " " << basic::ToIsoText(c.pago);
    }
}

TEST_F(InteresesTest, InsideTheMoratoriumOldVehiclesOweNoInterest) {
    Hoy_Es(DateSerial(2006, 5, 1));
    Moratoria(DateSerial(1900, 1, 1), DateSerial(2150, 12, 21));
    Tasa(1983, 6, 0.1, 30);
    Tasa(1990, 6, 0.1, 30);
    Tasa(2006, 4, 0.1, 30);
    struct Caso {
        Date vto;
        std::int16_t modelo;
        Currency interes; // paid 15 days after the due date: 15 in full
    };
    const Caso casos[] = {
        {DateSerial(2006, 4, 10), 1980, 0},
        {DateSerial(2006, 4, 10), 1983, 0},
        {DateSerial(1990, 6, 10), 1983, 0},
        {DateSerial(2006, 4, 10), 1984, 15},
        // A model year 0 owes no interest only on debts due up to 1983.
        {DateSerial(1983, 6, 10), 0, 0},
        {DateSerial(1990, 6, 10), 0, 15},
        {DateSerial(2006, 4, 10), 0, 15},
    };
    for (const Caso& c : casos) {
        const Date pago(c.vto.Serial() + 15);
        EXPECT_EQ(engine::Intereses_con_Moratoria(program(), c.vto, pago, 1000, c.modelo),
                  c.interes)
            << basic::ToIsoText(c.vto) << " modelo " << c.modelo;
    }
}

TEST_F(InteresesTest, OutsideTheMoratoriumOldVehiclesOweTheFullInterest) {
    Moratoria(DateSerial(2006, 3, 1), DateSerial(2006, 12, 31));
    Tasa(2006, 2, 0.1, 28);
    Tasa(2006, 4, 0.1, 30);
    Tasa(2007, 1, 0.1, 31);
    struct Caso {
        const char* nombre;
        Date hoy;
        Date vto;
    };
    const Caso casos[] = {
        {"pagada antes del comienzo", DateSerial(2006, 5, 1), DateSerial(2006, 2, 5)},
        {"vencida después del fin", DateSerial(2006, 5, 1), DateSerial(2007, 1, 10)},
        {"la moratoria todavía no empezó", DateSerial(2006, 2, 28), DateSerial(2006, 4, 10)},
    };
    for (const Caso& c : casos) {
        Hoy_Es(c.hoy);
        const Date pago(c.vto.Serial() + 10);
        EXPECT_EQ(engine::Intereses_con_Moratoria(program(), c.vto, pago, 1000, 1980), Currency(10))
            << c.nombre;
    }
}

TEST_F(InteresesTest, TheCollectedInterestForgivesTheMoratoriumsPercentage) {
    Hoy_Es(DateSerial(2006, 5, 1));
    Tasa(2006, 4, 0.1, 30);
    const Date vto = DateSerial(2006, 4, 10);
    const Date pago = DateSerial(2006, 4, 20);
    const Currency importe = Pesos(123456.78); // 1234.5678 of interest
    struct Caso {
        Date inicio;
        float porcentaje;
        std::int16_t modelo;
        Currency interes;
    };
    const Caso casos[] = {
        {DateSerial(2006, 1, 1), 0.0F, 1990, Pesos(1234.5678)},
        {DateSerial(2006, 1, 1), 50.0F, 1990, Pesos(617.2839)},
        {DateSerial(2006, 1, 1), 100.0F, 1990, 0},
        // The interest times (100 - 30), then divided by 100: 864.19746, so 864.1975; a
        // single-precision fraction 0.7 (0.69999999) would give 864.1974.
        {DateSerial(2006, 1, 1), 30.0F, 1990, Pesos(864.1975)},
        {DateSerial(2006, 1, 1), 0.0F, 1980, 0},
        // Paid before the moratorium began: the full interest whatever the percentage.
        {DateSerial(2006, 4, 21), 100.0F, 1980, Pesos(1234.5678)},
    };
    for (const Caso& c : casos) {
        Moratoria(c.inicio, DateSerial(2006, 12, 31), c.porcentaje);
        EXPECT_EQ(engine::Intereses_a_Cobrar(program(), vto, pago, importe, c.modelo), c.interes)
            << "desde " << basic::ToIsoText(c.inicio) << " condona " << c.porcentaje << " modelo "
            << c.modelo;
    }
}

TEST_F(InteresesTest, TheModelYearOfAPlateIsThatOfItsExactRow) {
    Vehiculo("ABC123", DateSerial(2005, 3, 15), 1995, "4", "A", "1", "1", "X123456");
    Vehiculo("DEF456", DateSerial(2001, 3, 15), 1980, "4", "A", "1", "1", "", "V");
    Vehiculo("GHI789", DateSerial(2001, 3, 15), std::nullopt);
    struct Caso {
        const char* dominio;
        std::int16_t modelo;
    };
    const Caso casos[] = {{"ABC123", 1995}, {"DEF456", 1980}, {"GHI789", 0},     {"ZZZ999", 0},
                          {"ABC123 ", 0},   {"X123456", 0},   {"' OR 1=1 --", 0}};
    for (const Caso& c : casos) {
        EXPECT_EQ(engine::Modelo_Anio_Dominio(program(), c.dominio), c.modelo) << c.dominio;
    }
}

} // namespace
