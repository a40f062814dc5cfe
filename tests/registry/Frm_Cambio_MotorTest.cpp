// The engine-change report: a vehicle on the roll gets its new engine number, logged together;
// a plate that is not a vehicle's key plate or an empty engine number is refused.

#include "registry/Frm_Cambio_Motor.h"

#include "RegistryFixture.h"
#include "core/Reloj.h"
#include "platform/basic/Format.h"
#include "support/Commits.h"

#include <gtest/gtest.h>

namespace {

using namespace registrytest;
using registry::Frm_Cambio_Motor;

// Fixture for the engine-change form, which runs against three seeded vehicles. Denunciar fills in
// and accepts the form as a clerk would, and checks whether it closed. The tests then judge the
// outcome from the database, through Motor for the vehicle and Cambios_de_Motor for the log, as
// well as from the messages the host received.
class CambioMotorTest : public RegistryTest {
protected:
    // A0123456 is seeded only as a second value of DEF456, and BAJ001 carries an extra "V".
    // RefusalsWriteNothing expects both to be told as not registered, so changing either value
    // here changes what that test proves.
    CambioMotorTest() {
        Vehiculo("ABC123");
        Vehiculo("DEF456", "A0123456");
        Vehiculo("BAJ001", "", "V");
    }

    // Types both boxes, accepts, and checks that the form closed exactly when cierra is true. Any
    // message the form is to show must be announced to the host before this call.
    void Denunciar(const std::string& dominio, const std::string& motor, bool cierra) {
        Frm_Cambio_Motor form(program());
        Mostrar(form, [&](Frm_Cambio_Motor& f) {
            ft::Type(f.txtDominio, dominio);
            ft::Type(f.txtNroMotor, motor);
            ft::Click(f.Cmd_Aceptar);
            EXPECT_EQ(f.IsVisible(), !cierra) << dominio;
            // A refused form is still open at this point, so it is cancelled here and each call
            // ends with its form closed.
            if (f.IsVisible()) {
                ft::Click(f.Cmd_Cancelar);
            }
        });
    }

    std::string Motor(const std::string& dominio) {
        return Db()
            .Query("SELECT NroMotor FROM RNAVehiculos WHERE Dominio = ?", {dominio})
            .Get(0, "NroMotor")
            .AsText();
    }
};

// One commit, the clock's stamp in it: the log's time is the one stored, even half a minute
// after the clock's last stamp.
TEST_F(CambioMotorTest, TheNewEngineNumberIsLoggedAndStored) {
    core::Hora_Actual(program());
    // Serial counts in days, so 30.0 / 86400.0 moves the clock thirty seconds on from the stamp
    // just taken.
    clock.now = basic::Date(clock.now.Serial() + 30.0 / 86400.0);
    // Created after the seeding and the first Hora_Actual, so that the single commit expected
    // below is the one made by accepting the form.
    testsupport::Commits commits(Db());
    host.ExpectMessage("Operación Completada");
    // The plate goes in with spaces and small letters and is found as ABC123, while the engine
    // number must keep its small letters and inner space.
    Denunciar(" abc123 ", "mx-99 887", true);
    EXPECT_EQ(commits.Hechos(), 1);
    EXPECT_EQ(host.Messages().back().icon, forms::MsgBoxIcon::Information);
    EXPECT_EQ(Motor("ABC123"), "mx-99 887");
    const auto log = Db().Query("SELECT * FROM Cambios_de_Motor");
    ASSERT_EQ(log.rows.size(), 1U);
    EXPECT_EQ(log.Get(0, "Dominio").AsText(), "ABC123");
    EXPECT_EQ(log.Get(0, "NroMotor").AsText(), "mx-99 887");
    // Day and time sit in separate columns, so each is compared on its own.
    EXPECT_EQ(log.Get(0, "Fecha").AsDate(), basic::DateSerial(2025, 11, 14));
    EXPECT_EQ(basic::Format(log.Get(0, "hora").AsDate(), "hh:mm:ss"),
              Db().Query("SELECT Valor FROM Parametros WHERE CodParametro = 14")
                  .Get(0, "Valor")
                  .AsText());
}

TEST_F(CambioMotorTest, RefusalsWriteNothing) {
    struct Caso {
        const char* dominio;
        const char* motor;
        const char* texto;
        const char* titulo;
    };
    // The first four cases give a good number with a plate that must not be found: unknown,
    // DEF456's second value, BAJ001 and empty. The last gives a good plate with a number of two
    // spaces, which must count as empty.
    const Caso casos[] = {
        {"ZZZ999", "M1", "El Dominio ingresado no se encuentra registrado", "Dominio incorrecto"},
        {"A0123456", "M1", "El Dominio ingresado no se encuentra registrado", "Dominio incorrecto"},
        {"BAJ001", "M1", "El Dominio ingresado no se encuentra registrado", "Dominio incorrecto"},
        {"", "M1", "El Dominio ingresado no se encuentra registrado", "Dominio incorrecto"},
        {"ABC123", "  ", "El Nro de motor no puede ser vacio", "Error"},
    };
    for (const Caso& c : casos) {
        host.ExpectMessage(c.texto);
        Denunciar(c.dominio, c.motor, false);
        // ExpectMessage is given only the text, so the title is compared on the last message
        // received.
        EXPECT_EQ(host.Messages().back().title, c.titulo);
    }
    EXPECT_EQ(Db().Query("SELECT COUNT(*) AS n FROM Cambios_de_Motor").Get(0, "n").AsInt64(), 0);
    // ABC123 is the only findable plate among the cases, so it is the one row a refusal could have
    // overwritten.
    EXPECT_EQ(Motor("ABC123"), "");
}

TEST_F(CambioMotorTest, APlateOfNoFormIsToldWhenLeft) {
    Frm_Cambio_Motor form(program());
    host.ExpectMessage("El dominio no tiene forma correcta");
    Mostrar(form, [](Frm_Cambio_Motor& f) {
        // The plate is checked when its box loses the focus, so the box must hold the focus before
        // the move to txtNroDoc. The refusal then brings the focus back.
        f.txtDominio.SetFocus();
        ft::Type(f.txtDominio, "AB1");
        f.txtNroMotor.SetFocus();
        EXPECT_TRUE(f.txtDominio.HasFocus());
        // Emptied so that this test ends with no malformed plate in the box; the next test covers
        // Cancelar with one still there.
        f.txtDominio.SetText("");
        ft::Click(f.Cmd_Cancelar);
    });
}

TEST_F(CambioMotorTest, CancelarClosesWithAPlateOfNoFormInItsBox) {
    Frm_Cambio_Motor form(program());
    Mostrar(form, [](Frm_Cambio_Motor& f) {
        f.txtDominio.SetFocus();
        ft::Type(f.txtDominio, "AB1");
        ft::Click(f.Cmd_Cancelar); // no message expected: the host fails on one
        EXPECT_FALSE(f.IsLoaded());
    });
    EXPECT_TRUE(host.Verify());
}

// Escape leaves the form as its close box does, with a plate of no form in its box or a number
// typed: no message, nothing written.
TEST_F(CambioMotorTest, EscapeLeavesAsTheCloseBoxDoes) {
    // Each way out unloads its form, so every pass builds a new one.
    for (bool porEscape : {true, false}) {
        Frm_Cambio_Motor form(program());
        Mostrar(form, [porEscape](Frm_Cambio_Motor& f) {
            f.txtDominio.SetFocus();
            ft::Type(f.txtDominio, "AB1");
            if (porEscape) {
                ft::PressEscape(f);
            } else {
                ft::CloseBox(f);
            }
            EXPECT_FALSE(f.IsLoaded()) << porEscape;
            // Reached only when the check above has failed; it closes the form so that the next
            // pass does not start with this one still loaded.
            if (f.IsLoaded()) {
                f.Unload();
            }
        });
    }
    EXPECT_TRUE(host.Verify());
    EXPECT_EQ(Db().Query("SELECT COUNT(*) AS n FROM Cambios_de_Motor").Get(0, "n").AsInt64(), 0);
}

} // namespace
