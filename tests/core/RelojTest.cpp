#include "core/Reloj.h"

#include "core/ShellFixture.h"
#include "platform/data/DbError.h"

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
    EXPECT_EQ(g().Fecha_Cache, DateSerial(2006, 12, 21));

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
    g().Fecha_Cache = DateSerial(2001, 1, 1);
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

// While the messages are held (writes under way) nobody can answer a refusal: it is kept and
// shown once the hold is over, the call ends the action instead of asking again, and nothing is
// stored.
TEST_F(RelojTest, UnderHeldMessagesARefusalIsShownOnceAndEndsTheAction) {
    Running();
    const struct {
        const char* name;
        basic::Date now;
        bool viaFecha;
        const char* text;
    } casos[] = {
        {"fecha", DateTime(2006, 12, 19, 11, 0, 0), true, core::kMensajeFechaAtrasada},
        {"hora", DateTime(2006, 12, 20, 9, 0, 0), false, core::kMensajeHoraAtrasada},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        host.ClearMessages();
        // A clock refused again and again stops the case instead of hanging it.
        int lecturas = 0;
        clock.script = [&] {
            if (++lecturas > 50) {
                throw std::runtime_error("el reloj sigue atrasado");
            }
            return c.now;
        };
        host.ExpectMessage(c.text);
        const auto guardia = c.viaFecha ? &core::Fecha_Hoy : &core::Hora_Actual;
        EXPECT_THROW(host.WithMessagesHeld([&] { guardia(program()); }), forms::ActionEnded);
        EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{c.text});
        EXPECT_FALSE(host.Ended());
        EXPECT_EQ(Parametro(4), "20/12/2006");
        EXPECT_EQ(Parametro(14), "10:00:00");
    }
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
    EXPECT_EQ(g().Fecha_Cache, DateSerial(2006, 12, 21));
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
