// The splash: the regional checks, the date label, the countdown and its two buttons.

#include "core/Configuracion_Regional.h"
#include "core/Frm_Inicio.h"
#include "core/ShellFixture.h"
#include "platform/basic/Format.h"
#include "platform/forms/UserActions.h"

#include <gtest/gtest.h>

namespace {

using basic::DateTime;
using forms::MsgBoxIcon;
namespace ft = forms::user;

class InicioTest : public shelltest::ShellTest {
public:
    InicioTest() { AddClockRows("20/12/2006", "09:00:00"); }

    // Shows the splash as the main window does; `script` plays the clerk while it is shown.
    void Mostrar(const core::Configuracion_Regional& regional,
                 std::function<void(core::Frm_Inicio&)> script) {
        inicio_ = std::make_unique<core::Frm_Inicio>(program(), regional);
        host.WhenShown("Frm_Inicio", [script = std::move(script)](forms::Form& form) {
            script(dynamic_cast<core::Frm_Inicio&>(form));
        });
        host.Guard([this] { inicio_->ShowModal(); });
    }

    core::Configuracion_Regional_Fija es_AR{"%d/%m/%y", ","};

private:
    std::unique_ptr<core::Frm_Inicio> inicio_;
};

// The checks pass with day/month/year and "/" (two- or four-digit year) and a decimal comma;
// otherwise the program ends after the message that says which check failed.
struct Regional {
    const char* name;
    const char* datePattern;
    const char* decimal;
    const char* refusal; // nullptr: accepted
};

class InicioRegionalTest : public InicioTest, public ::testing::WithParamInterface<Regional> {};

TEST_P(InicioRegionalTest, ChecksDatesAndTheDecimalComma) {
    const Regional& c = GetParam();
    const core::Configuracion_Regional_Fija regional(c.datePattern, c.decimal);
    if (c.refusal != nullptr) {
        host.ExpectMessage(c.refusal);
    }
    bool shown = false;
    Mostrar(regional, [&shown](core::Frm_Inicio& inicio) {
        shown = true;
        ft::Click(inicio.Cmd_Salir);
    });
    EXPECT_TRUE(host.Ended());
    EXPECT_EQ(shown, c.refusal == nullptr);
    if (c.refusal != nullptr) {
        ASSERT_EQ(host.Messages().size(), 1U);
        EXPECT_EQ(host.Messages()[0].text, c.refusal);
        EXPECT_EQ(host.Messages()[0].icon, MsgBoxIcon::Critical);
        EXPECT_EQ(host.Messages()[0].title, "Error el el formato de fecha");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Configuraciones, InicioRegionalTest,
    ::testing::Values(Regional{"DiaMesAnioCorto", "%d/%m/%y", ",", nullptr},
                      Regional{"DiaMesAnioLargo", "%d/%m/%Y", ",", nullptr},
                      Regional{"MesPrimero", "%m/%d/%Y", ",", core::kMensajeFormatoFecha},
                      Regional{"AnioPrimero", "%Y/%m/%d", ",", core::kMensajeFormatoFecha},
                      Regional{"SeparadorGuion", "%d-%m-%Y", ",", core::kMensajeFormatoFecha},
                      Regional{"SeparadorPunto", "%d.%m.%Y", ",", core::kMensajeFormatoFecha},
                      Regional{"PuntoDecimal", "%d/%m/%y", ".", core::kMensajeComaDecimal},
                      // The date check comes first.
                      Regional{"AmbasMal", "%m/%d/%y", ".", core::kMensajeFormatoFecha}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InicioTest, TheProcessSettingIsReadFromTheEnvironmentLocale) {
    // A locale that is not installed counts as the system's default, which the office refuses.
    const char* saved = std::getenv("LC_ALL");
    const std::string previous = saved != nullptr ? saved : "";
    ::setenv("LC_ALL", "C", 1);
    const core::Configuracion_Regional_del_Proceso proceso;
    EXPECT_EQ(proceso.Fecha_Corta(2000, 12, 20), "12/20/00");
    EXPECT_EQ(proceso.Separador_Decimal(), ".");
    ::setenv("LC_ALL", "xx_NINGUNO.UTF-8", 1);
    EXPECT_FALSE(core::Fecha_Dia_Mes_Anio(proceso));
    EXPECT_FALSE(core::Coma_Decimal(proceso));
    if (saved != nullptr) {
        ::setenv("LC_ALL", previous.c_str(), 1);
    } else {
        ::unsetenv("LC_ALL");
    }
}

TEST_F(InicioTest, ShowsTodayWithItsDayNameAndCountsDownBeforeContinuing) {
    clock.now = DateTime(2006, 12, 20, 9, 30, 0); // a Wednesday
    std::vector<std::string> labels;
    std::vector<bool> continuar;
    std::string fecha;
    Mostrar(es_AR, [&](core::Frm_Inicio& inicio) {
        fecha = inicio.Lbl_Fecha.Caption();
        labels.push_back(inicio.Lbl_tiempo.Caption());
        continuar.push_back(inicio.Cmd_continuar.Enabled());
        for (int tick = 1; tick <= 7; ++tick) {
            ft::Tick(inicio.Timer1);
            labels.push_back(inicio.Lbl_tiempo.Caption());
            continuar.push_back(inicio.Cmd_continuar.Enabled());
        }
        EXPECT_FALSE(inicio.Timer1.Running());
        ft::Click(inicio.Cmd_continuar);
    });
    EXPECT_EQ(fecha, "Hoy es Miércoles 20/12/2006");
    // Before the first tick, then after ticks 1 to 7: 0 at the fifth, blank and enabled at the
    // sixth, and the seventh finds the timer stopped.
    EXPECT_EQ(labels, (std::vector<std::string>{"5", "4", "3", "2", "1", "0", "", ""}));
    EXPECT_EQ(continuar, (std::vector<bool>{false, false, false, false, false, false, true, true}));
    EXPECT_FALSE(host.Ended());
}

TEST_F(InicioTest, DayNamesFollowTheWeekFromSunday) {
    const std::vector<std::pair<int, std::string>> days = {{17, "Domingo"}, {18, "Lunes"},
                                                           {19, "Martes"},  {21, "Jueves"},
                                                           {22, "Viernes"}, {23, "Sabado"}};
    for (const auto& [day, name] : days) {
        program().Reloj().Fijar_Fecha_Cache(basic::DateSerial(2006, 12, day)); // answered without the database
        clock.now = DateTime(2006, 12, day, 9, 0, 0);
        std::string fecha;
        Mostrar(es_AR, [&fecha](core::Frm_Inicio& inicio) {
            fecha = inicio.Lbl_Fecha.Caption();
            inicio.Unload();
        });
        EXPECT_EQ(fecha, "Hoy es " + name + " " + basic::Format(clock.now, "dd/mm/yyyy"));
    }
}

TEST_F(InicioTest, EnterAfterTheCountdownContinues) {
    bool focused = false;
    Mostrar(es_AR, [&focused](core::Frm_Inicio& inicio) {
        for (int tick = 1; tick <= 6; ++tick) {
            ft::Tick(inicio.Timer1);
        }
        focused = inicio.Cmd_continuar.HasFocus();
        ft::PressEnter(inicio);
    });
    EXPECT_TRUE(focused);
    EXPECT_FALSE(host.Ended());
}

// During the countdown the focus is on "Salir", the only button enabled: an Enter pressed there
// to go on does not end the program, Escape does as "Salir".
TEST_F(InicioTest, EnterDuringTheCountdownDoesNotEndTheProgramEscapeDoes) {
    bool focused = false;
    bool stillShown = false;
    Mostrar(es_AR, [&](core::Frm_Inicio& inicio) {
        ft::Tick(inicio.Timer1);
        focused = inicio.Cmd_Salir.HasFocus();
        ft::PressEnter(inicio);
        stillShown = inicio.IsVisible() && !host.Ended();
        ft::PressEscape(inicio);
    });
    EXPECT_TRUE(focused);
    EXPECT_TRUE(stillShown);
    EXPECT_TRUE(host.Ended());
}

TEST_F(InicioTest, ContinuarIsRefusedDuringTheCountdownAndSalirEndsAtOnce) {
    bool stillShown = false;
    Mostrar(es_AR, [&stillShown](core::Frm_Inicio& inicio) {
        ft::Tick(inicio.Timer1);
        ft::Click(inicio.Cmd_continuar); // disabled: nothing happens
        stillShown = inicio.IsVisible();
        ft::Click(inicio.Cmd_Salir);
    });
    EXPECT_TRUE(stillShown);
    EXPECT_TRUE(host.Ended());
}

} // namespace
