#include "core/Reloj.h"

#include "core/ShellFixture.h"
#include "platform/data/DbError.h"
#include "support/Commits.h"

#include <gtest/gtest.h>

namespace {

using basic::DateSerial;
using basic::DateTime;
using basic::TimeSerial;

class RelojTest : public shelltest::ShellTest {
protected:
    RelojTest() { AddClockRows("20/12/2006", "10:00:00"); }

    // After start-up: a refusal asks again instead of ending the program.
    void Running() { g().Iniciando = false; }
    // The clock shows `before` until `messages` refusals have been shown, then `after`.
    void CorrectAfter(std::size_t messages, basic::Date before, basic::Date after) {
        clock.script = [this, messages, before, after] {
            return host.Messages().size() < messages ? before : after;
        };
    }
};

TEST_F(RelojTest, FirstCallOfADayStoresTheDateAndLaterCallsSpareTheDatabase) {
    Running();
    clock.now = DateTime(2006, 12, 21, 8, 30, 0);
    EXPECT_EQ(core::Fecha_Hoy(program()), DateSerial(2006, 12, 21));
    EXPECT_EQ(Parametro(4), "21/12/2006");
    EXPECT_EQ(program().Reloj().Fecha_Cache(), DateSerial(2006, 12, 21));

    // Same day: answered from memory, the connection is not even opened.
    program().DataEnvironment1().Connection1().Close();
    clock.now = DateTime(2006, 12, 21, 23, 59, 59);
    EXPECT_EQ(core::Fecha_Hoy(program()), DateSerial(2006, 12, 21));
    EXPECT_FALSE(program().DataEnvironment1().Connection1().IsOpen());

    // Past midnight with the program still open: the new date is stored once.
    clock.now = DateTime(2006, 12, 22, 0, 0, 5);
    EXPECT_EQ(core::Fecha_Hoy(program()), DateSerial(2006, 12, 22));
    EXPECT_EQ(Parametro(4), "22/12/2006");
}

TEST_F(RelojTest, ReadsTheStoredDateEvenWhenTheCacheHoldsAnother) {
    program().Reloj().Fijar_Fecha_Cache(DateSerial(2001, 1, 1));
    EXPECT_EQ(core::Leer_Ultima_Fecha(program()), DateSerial(2006, 12, 20));
}

// While the program starts, either refusal shows its message and ends the program; what was
// stored stays as it was.
struct StartRefusal {
    const char* name;
    basic::Date now;
    bool viaFecha; // call Fecha_Hoy (else Hora_Actual)
    const char* text;
    forms::MsgBoxIcon icon;
    const char* title;
};

class RelojStartRefusalTest : public RelojTest,
                              public ::testing::WithParamInterface<StartRefusal> {};

TEST_P(RelojStartRefusalTest, EndsTheProgramAfterItsMessage) {
    const StartRefusal& c = GetParam();
    g().Iniciando = true;
    clock.now = c.now;
    host.ExpectMessage(c.text);
    EXPECT_THROW(c.viaFecha ? core::Fecha_Hoy(program()) : core::Hora_Actual(program()),
                 forms::ProgramEnd);
    EXPECT_TRUE(host.Ended());
    ASSERT_EQ(host.Messages().size(), 1U);
    EXPECT_EQ(host.Messages()[0].text, c.text);
    EXPECT_EQ(host.Messages()[0].icon, c.icon);
    EXPECT_EQ(host.Messages()[0].title, c.title);
    EXPECT_EQ(Parametro(4), "20/12/2006");
    EXPECT_EQ(Parametro(14), "10:00:00");
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RelojStartRefusalTest,
    ::testing::Values(
        StartRefusal{"FechaUnDiaAtras", DateTime(2006, 12, 19, 11, 0, 0), true,
                     core::kMensajeFechaAtrasada, forms::MsgBoxIcon::Critical, "Error"},
        // Hora_Actual on an earlier day goes through Fecha_Hoy and its message.
        StartRefusal{"HoraEnUnDiaAnterior", DateTime(2006, 12, 19, 11, 0, 0), false,
                     core::kMensajeFechaAtrasada, forms::MsgBoxIcon::Critical, "Error"},
        StartRefusal{"HoraAtrasadaElMismoDia", DateTime(2006, 12, 20, 9, 59, 59), false,
                     core::kMensajeHoraAtrasada, forms::MsgBoxIcon::None, "Quilvane"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RelojTest, AfterStartUpTheDateRefusalRepeatsUntilTheClockIsCorrected) {
    Running();
    EXPECT_EQ(core::Fecha_Hoy(program()), DateSerial(2006, 12, 20));
    CorrectAfter(3, DateTime(2006, 12, 19, 10, 0, 0), DateTime(2006, 12, 20, 10, 5, 0));
    for (int i = 0; i < 3; ++i) {
        host.ExpectMessage(core::kMensajeFechaAtrasada);
    }
    EXPECT_EQ(core::Fecha_Hoy(program()), DateSerial(2006, 12, 20));
    EXPECT_EQ(host.Messages().size(), 3U);
    EXPECT_FALSE(host.Ended());
    EXPECT_EQ(Parametro(4), "20/12/2006");
}

TEST_F(RelojTest, TheCachedDateIsAlsoAFloorForTheDate) {
    // The stored row was put back by hand, the cache still remembers the 22nd.
    Running();
    clock.now = DateTime(2006, 12, 22, 9, 0, 0);
    core::Fecha_Hoy(program());
    Db().Execute("UPDATE Parametros SET Valor = '01/01/2006' WHERE CodParametro = 4");
    CorrectAfter(1, DateTime(2006, 12, 21, 9, 0, 0), DateTime(2006, 12, 23, 9, 0, 0));
    host.ExpectMessage(core::kMensajeFechaAtrasada);
    EXPECT_EQ(core::Fecha_Hoy(program()), DateSerial(2006, 12, 23));
}

TEST_F(RelojTest, AfterStartUpTheTimeRefusalRepeatsWhileTheDateIsUnaffected) {
    Running();
    CorrectAfter(2, DateTime(2006, 12, 20, 9, 0, 0), DateTime(2006, 12, 20, 10, 0, 30));
    host.ExpectMessage(core::kMensajeHoraAtrasada);
    host.ExpectMessage(core::kMensajeHoraAtrasada);
    EXPECT_EQ(core::Hora_Actual(program()), TimeSerial(10, 0, 30));
    EXPECT_EQ(Parametro(14), "10:00:30");

    // A time earlier than the one just stored: Fecha_Hoy still answers.
    clock.script = nullptr;
    clock.now = DateTime(2006, 12, 20, 10, 0, 10);
    EXPECT_EQ(core::Fecha_Hoy(program()), DateSerial(2006, 12, 20));
    EXPECT_TRUE(host.Messages().size() == 2U);
}

// A reading stores the time at most once a minute; the time kept in memory meanwhile still refuses
// a clock set back below it.
TEST_F(RelojTest, TheTimeIsStoredAtMostOnceAMinuteAndTheReadingInMemoryStillGuards) {
    Running();
    testsupport::Commits commits(Db());
    const struct {
        basic::Date now;
        const char* stored;
        int commits;
    } lecturas[] = {
        {DateTime(2006, 12, 20, 10, 5, 0), "10:05:00", 1},
        {DateTime(2006, 12, 20, 10, 5, 40), "10:05:00", 1},
        {DateTime(2006, 12, 20, 10, 5, 59), "10:05:00", 1},
        {DateTime(2006, 12, 20, 10, 6, 0), "10:06:00", 2},
    };
    for (const auto& l : lecturas) {
        clock.now = l.now;
        EXPECT_EQ(core::Hora_Actual(program()), l.now.TimePart());
        EXPECT_EQ(Parametro(14), l.stored);
        EXPECT_EQ(commits.Hechos(), l.commits);
    }

    clock.now = DateTime(2006, 12, 20, 10, 6, 30);
    core::Hora_Actual(program());
    EXPECT_EQ(Parametro(14), "10:06:00");
    // Set back below the reading in memory, though not below the stored time: refused.
    CorrectAfter(1, DateTime(2006, 12, 20, 10, 6, 10), DateTime(2006, 12, 20, 10, 6, 45));
    host.ExpectMessage(core::kMensajeHoraAtrasada);
    EXPECT_EQ(core::Hora_Actual(program()), TimeSerial(10, 6, 45));
    EXPECT_EQ(commits.Hechos(), 2);

    // A new day's first reading stores its date and its time in one commit.
    clock.script = nullptr;
    clock.now = DateTime(2006, 12, 21, 7, 0, 0);
    core::Hora_Actual(program());
    EXPECT_EQ(commits.Hechos(), 3);
    EXPECT_EQ(Parametro(4), "21/12/2006");
    EXPECT_EQ(Parametro(14), "07:00:00");
}

// The office worked until 18:00 and left the program open; the next morning the first reading
// (a screen asking for the date) stores the new day's date with its time, so the day's later
// readings are not held to yesterday's 18:00. The same after a restart, and a clock set back
// below the morning's reading is still refused.
TEST_F(RelojTest, ANewDaysFirstReadingStoresItsDateWithItsTime) {
    Running();
    clock.now = DateTime(2006, 12, 20, 18, 0, 0);
    core::Hora_Actual(program());
    ASSERT_EQ(Parametro(14), "18:00:00");

    testsupport::Commits commits(Db());
    clock.now = DateTime(2006, 12, 21, 8, 0, 0);
    EXPECT_EQ(core::Fecha_Hoy(program()), DateSerial(2006, 12, 21));
    EXPECT_EQ(commits.Hechos(), 1);
    EXPECT_EQ(Parametro(4), "21/12/2006");
    EXPECT_EQ(Parametro(14), "08:00:00");
    clock.now = DateTime(2006, 12, 21, 8, 0, 30);
    EXPECT_EQ(core::Hora_Actual(program()), TimeSerial(8, 0, 30));
    EXPECT_EQ(program().Reloj().Leer_Momento().Hora, TimeSerial(8, 0, 30));

    // Closed and started again at 08:05.
    program().Reloj().Olvidar();
    g().Iniciando = true;
    clock.now = DateTime(2006, 12, 21, 8, 5, 0);
    EXPECT_EQ(core::Hora_Actual(program()), TimeSerial(8, 5, 0));
    EXPECT_EQ(core::Fecha_Hoy(program()), DateSerial(2006, 12, 21));
    Running();
    EXPECT_TRUE(host.Messages().empty());

    CorrectAfter(1, DateTime(2006, 12, 21, 8, 4, 0), DateTime(2006, 12, 21, 8, 6, 0));
    host.ExpectMessage(core::kMensajeHoraAtrasada);
    EXPECT_EQ(core::Hora_Actual(program()), TimeSerial(8, 6, 0));
}

TEST_F(RelojTest, TheTimeRefusalComparesWithTheDayTakenWhenTheCallBegan) {
    // Moving the clock to a later day while refused does not open the new day: the time of day
    // has to pass the stored one.
    Running();
    clock.script = [this] {
        switch (host.Messages().size()) {
        case 0:
            return DateTime(2006, 12, 20, 9, 0, 0);
        case 1:
            return DateTime(2006, 12, 21, 9, 30, 0);
        default:
            return DateTime(2006, 12, 21, 10, 30, 0);
        }
    };
    host.ExpectMessage(core::kMensajeHoraAtrasada);
    host.ExpectMessage(core::kMensajeHoraAtrasada);
    EXPECT_EQ(core::Hora_Actual(program()), TimeSerial(10, 30, 0));
    EXPECT_EQ(Parametro(4), "20/12/2006");
    EXPECT_EQ(Parametro(14), "10:30:00");
}

TEST_F(RelojTest, EqualTimesPassAndANewDayAcceptsAnyTime) {
    Running();
    clock.now = DateTime(2006, 12, 20, 10, 0, 0);
    EXPECT_EQ(core::Hora_Actual(program()), TimeSerial(10, 0, 0));
    EXPECT_EQ(core::Hora_Actual(program()), TimeSerial(10, 0, 0));

    clock.now = DateTime(2006, 12, 21, 7, 15, 0);
    EXPECT_EQ(core::Hora_Actual(program()), TimeSerial(7, 15, 0));
    EXPECT_EQ(Parametro(4), "21/12/2006");
    EXPECT_EQ(Parametro(14), "07:15:00");
    EXPECT_EQ(program().Reloj().Fecha_Cache(), DateSerial(2006, 12, 21));
}

TEST_F(RelojTest, MissingClockRowsFailWithAnErrorThatNamesTheRow) {
    Running();
    Db().Execute("DELETE FROM Parametros");
    for (auto* call : {&core::Fecha_Hoy, &core::Hora_Actual}) {
        try {
            call(program());
            ADD_FAILURE() << "the guard worked without its row";
        } catch (const data::DbError& error) {
            EXPECT_EQ(error.Number(), data::errors::kNoCurrentRecord);
            EXPECT_NE(std::string(error.what()).find("Parametros"), std::string::npos);
        }
    }
    EXPECT_TRUE(core::Leer_Ultima_Fecha(program()).IsZero());
    EXPECT_EQ(Parametro(4), "<none>");
}

} // namespace
