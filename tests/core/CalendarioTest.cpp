#include "core/Calendario.h"

#include "support/ProgramFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

using basic::Date;
using basic::DateSerial;

class CalendarioTest : public testsupport::ProgramTest {
protected:
    void Feriados(std::initializer_list<Date> dias) {
        for (const Date dia : dias) {
            Db().Execute("INSERT INTO Feriados (FechaFer) VALUES (?)", {data::Value(dia)});
        }
    }
    void Semana(int numero, Date desde, Date hasta) {
        Db().Execute("INSERT INTO Periodos (Nro_semana, Fecha_Desde, Fecha_Hasta) VALUES (?, ?, ?)",
                     {numero, data::Value(desde), data::Value(hasta)});
    }
};

TEST_F(CalendarioTest, NonWorkingDaysFollowTheFixedListUpTo1996AndTheTableAfter) {
    // The table is not consulted up to 1996, and the fixed list is not used after it.
    Feriados({DateSerial(1996, 7, 9), DateSerial(1997, 3, 24), DateSerial(1998, 6, 20)});
    struct Caso {
        Date dia;
        bool inhabil;
    };
    const std::vector<Caso> casos = {
        {DateSerial(1995, 6, 9), true},    // Friday, 9 June of the fixed list
        {DateSerial(1995, 7, 10), false},  // Monday, 10 July (the list has 10 June)
        {DateSerial(1996, 7, 9), false},   // Tuesday; the table's row does not count in 1996
        {DateSerial(1996, 12, 31), true},  // Tuesday of the fixed list
        {DateSerial(1996, 5, 1), true},    // Wednesday of the fixed list
        {DateSerial(1996, 8, 16), false},  // Friday
        {DateSerial(1996, 8, 17), true},   // Saturday (and of the list)
        {DateSerial(1997, 12, 25), false}, // Thursday: the list no longer counts
        {DateSerial(1997, 3, 24), true},   // Monday of the table
        {DateSerial(1997, 3, 25), false},  // Tuesday
        {DateSerial(2005, 3, 19), true},   // Saturday
        {DateSerial(2005, 3, 20), true},   // Sunday
        {DateSerial(2005, 3, 21), false},  // Monday
        {DateSerial(1998, 6, 20), true},   // Saturday that is also a holiday
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(core::Es_Dia_Inhabil(program(), caso.dia), caso.inhabil)
            << basic::ToIsoText(caso.dia);
    }
}

TEST_F(CalendarioTest, ChristmasAfter1996CountsOnlyWhenTheTableHoldsIt) {
    EXPECT_FALSE(core::Es_Dia_Inhabil(program(), DateSerial(1997, 12, 25)));
    Feriados({DateSerial(1997, 12, 25)});
    EXPECT_TRUE(core::Es_Dia_Inhabil(program(), DateSerial(1997, 12, 25)));
    // A time of day does not hide the holiday.
    EXPECT_TRUE(core::Es_Dia_Inhabil(program(), basic::DateTime(1997, 12, 25, 15, 30, 0)));
}

TEST_F(CalendarioTest, NextAndPreviousWorkingDayNeverAnswerTheDayItself) {
    Feriados({DateSerial(2005, 3, 28), DateSerial(2005, 4, 1), DateSerial(1997, 1, 1)});
    struct Caso {
        Date dia;
        Date proximo;
        Date anterior;
    };
    const std::vector<Caso> casos = {
        // Friday: the Monday; Thursday before.
        {DateSerial(2005, 3, 18), DateSerial(2005, 3, 21), DateSerial(2005, 3, 17)},
        // Friday before a holiday Monday: the Tuesday.
        {DateSerial(2005, 3, 25), DateSerial(2005, 3, 29), DateSerial(2005, 3, 24)},
        // A working Tuesday: the Wednesday; backwards over the holiday Monday to the Friday.
        {DateSerial(2005, 3, 29), DateSerial(2005, 3, 30), DateSerial(2005, 3, 25)},
        // Monday after a holiday Friday: backwards to the Thursday.
        {DateSerial(2005, 4, 4), DateSerial(2005, 4, 5), DateSerial(2005, 3, 31)},
        // Across the change of rule: 31/12/1996 of the list, 01/01/1997 of the table.
        {DateSerial(1996, 12, 30), DateSerial(1997, 1, 2), DateSerial(1996, 12, 27)},
        {DateSerial(1997, 1, 2), DateSerial(1997, 1, 3), DateSerial(1996, 12, 30)},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(basic::ToIsoText(caso.dia));
        EXPECT_EQ(core::Proximo_Dia_Habil(program(), caso.dia), caso.proximo);
        EXPECT_EQ(core::Anterior_Dia_Habil(program(), caso.dia), caso.anterior);
    }
    // The results are whole days.
    EXPECT_EQ(core::Proximo_Dia_Habil(program(), basic::DateTime(2005, 3, 18, 17, 0, 0)),
              DateSerial(2005, 3, 21));
}

TEST_F(CalendarioTest, AddingWorkingDaysCountsOnlyWorkingDays) {
    Feriados({DateSerial(2005, 3, 24), DateSerial(2005, 3, 25), DateSerial(2006, 1, 2)});
    struct Caso {
        Date desde;
        std::int16_t dias;
        Date resultado;
    };
    const std::vector<Caso> casos = {
        {DateSerial(2005, 3, 20), 0, DateSerial(2005, 3, 20)},  // Sunday, unchanged
        {DateSerial(2005, 3, 20), -3, DateSerial(2005, 3, 20)}, // negative, unchanged
        {DateSerial(2005, 3, 10), 2, DateSerial(2005, 3, 14)},  // Thursday + 2: Monday
        {DateSerial(2005, 3, 19), 1, DateSerial(2005, 3, 21)},  // Saturday + 1: Monday
        {DateSerial(2005, 3, 22), 3, DateSerial(2005, 3, 29)},  // over Thursday and Friday off
        {DateSerial(2005, 12, 29), 2, DateSerial(2006, 1, 3)},  // over the year end
        {DateSerial(2005, 3, 1), 10, DateSerial(2005, 3, 15)},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(core::Sumar_Dias_Habiles(program(), caso.desde, caso.dias), caso.resultado)
            << basic::ToIsoText(caso.desde) << " + " << caso.dias;
    }
    // One working day is the next working day.
    EXPECT_EQ(core::Sumar_Dias_Habiles(program(), DateSerial(2005, 3, 23), 1),
              core::Proximo_Dia_Habil(program(), DateSerial(2005, 3, 23)));
}

TEST_F(CalendarioTest, AddingAYearOfWorkingDaysAcrossTheTable) {
    // 2005: 260 weekdays, less the three holidays that fall on weekdays.
    Feriados({DateSerial(2005, 5, 25), DateSerial(2005, 7, 9), DateSerial(2005, 12, 8),
              DateSerial(2005, 12, 26)});
    EXPECT_EQ(core::Sumar_Dias_Habiles(program(), DateSerial(2004, 12, 31), 257),
              DateSerial(2005, 12, 30));
}

TEST_F(CalendarioTest, WeekStartNeedsExactlyOneWeek) {
    Semana(99, DateSerial(2005, 3, 25), DateSerial(2005, 4, 2)); // overlaps week 12
    Semana(11, DateSerial(2005, 3, 14), DateSerial(2005, 3, 20));
    Semana(12, DateSerial(2005, 3, 21), DateSerial(2005, 3, 27));
    struct Caso {
        Date dia;
        Date inicio;
    };
    const std::vector<Caso> casos = {
        {DateSerial(2005, 3, 14), DateSerial(2005, 3, 14)}, // on Fecha_Desde
        {DateSerial(2005, 3, 20), DateSerial(2005, 3, 14)}, // on Fecha_Hasta
        {basic::DateTime(2005, 3, 20, 18, 0, 0), DateSerial(2005, 3, 14)},
        {DateSerial(2005, 3, 22), DateSerial(2005, 3, 21)},
        {DateSerial(2005, 3, 26), Date()}, // two weeks hold it
        {DateSerial(2005, 4, 1), DateSerial(2005, 3, 25)},
        {DateSerial(2005, 3, 13), Date()}, // no week
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(core::Inicio_Semana(program(), caso.dia), caso.inicio)
            << basic::ToIsoText(caso.dia);
    }
}

TEST_F(CalendarioTest, DeclarationFallsDueOnTheFirstWorkingDayAfterTheEarliestWeek) {
    Semana(99, DateSerial(2005, 3, 25), DateSerial(2005, 4, 2)); // overlaps week 12
    Semana(11, DateSerial(2005, 3, 14), DateSerial(2005, 3, 20));
    Semana(12, DateSerial(2005, 3, 21), DateSerial(2005, 3, 27));
    Feriados({DateSerial(2005, 3, 21)});
    struct Caso {
        Date dia;
        Date vencimiento;
    };
    const std::vector<Caso> casos = {
        // Week 11 ends on Sunday 20; Monday 21 is a holiday.
        {DateSerial(2005, 3, 16), DateSerial(2005, 3, 22)},
        {DateSerial(2005, 3, 20), DateSerial(2005, 3, 22)},
        // Week 12 (the earlier of the two that hold the 26th) ends on Sunday 27.
        {DateSerial(2005, 3, 26), DateSerial(2005, 3, 28)},
        // Only week 99 holds the 1st of April; it ends on Saturday 2.
        {DateSerial(2005, 4, 1), DateSerial(2005, 4, 4)},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(core::Vencimiento_DDJJ_Semana(program(), caso.dia), caso.vencimiento)
            << basic::ToIsoText(caso.dia);
    }
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(CalendarioTest, DeclarationWithoutAWeekTellsThatTheWeeksAreMissing) {
    Semana(11, DateSerial(2005, 3, 14), DateSerial(2005, 3, 20));
    host.ExpectMessage("Falta actualizar tabla periodos");
    EXPECT_EQ(core::Vencimiento_DDJJ_Semana(program(), DateSerial(2005, 3, 21)), Date());
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.Messages()[0].title, "error");
    EXPECT_EQ(host.Messages()[0].icon, forms::MsgBoxIcon::Critical);
    // The start of a week is asked silently.
    EXPECT_EQ(core::Inicio_Semana(program(), DateSerial(2005, 3, 21)), Date());
    EXPECT_EQ(host.Messages().size(), 1u);
}

} // namespace
