// The deregistration screen driven as a clerk: the plate stage and its refusals, a completed
// deregistration of a vehicle on the roll and of a plate off it, and the late deregistration held
// until its fine is paid.

#include "CierreFixture.h"

#include "core/Reloj.h"
#include "transfers/Controlar_Deuda_Dominio.h"
#include "transfers/Frm_Bajas.h"

#include "support/Commits.h"

#include <functional>
#include <optional>

namespace frm_bajas_test {

namespace {

using namespace cierretest;
using transfers::Frm_Bajas;

constexpr const char* kPlaca = "AAA111";
constexpr const char* kConfirmar = "¿Está seguro de querer dar de baja el Vehículo ingresado ?\r\n "
                                   "Una vez dado de baja no se podrá recuperar";
constexpr const char* kMulta1 =
    "Han pasado más de 30 días desde la baja a la fecha de presentación "
    "de la DDJJ. Corresponde Multa";
constexpr const char* kMulta2 =
    "La baja no puede finalizarse hasta que se registre el pago de la multa";
constexpr const char* kAgregada = "La solicitud de deuda se agregó al remito Nº 1 del 21/12/2005.";
constexpr const char* kEnEspera =
    "Este Vehículo ya tiene una solicitud de deuda en el remito Nº 1 del 21/12/2005, que aún no "
    "fue respondido. No se agrega otra.";

class Frm_BajasTest : public CierreTest {
protected:
    // Opens the screen as its menu item does; `clerk` plays the person, and a screen left open
    // is closed.
    void Abrir(const std::function<void(Frm_Bajas&)>& clerk) {
        Frm_Bajas pantalla(program());
        host.WhenShown("Frm_Bajas", [&](forms::Form& form) {
            auto& f = dynamic_cast<Frm_Bajas&>(form);
            clerk(f);
            if (f.IsVisible()) {
                f.Unload();
            }
        });
        host.Guard([&] { pantalla.ShowModal(); });
    }

    // The plate stage passed with the plate (and the engine number, when given).
    static void Continuar(Frm_Bajas& f, const std::string& dominio, const std::string& motor = "") {
        ft::Type(f.txtDominio, dominio);
        if (!motor.empty()) {
            ft::Type(f.txtNroMotor, motor);
        }
        ft::Click(f.Cmd_Continuar);
    }

    static void Fechas(Frm_Bajas& f, Date baja, Date presentacion) {
        ft::PickDate(f.DTP_Fecha_Operacion, baja);
        ft::PickDate(f.DTP_fecha_presentacion, presentacion);
    }

    void En_Padron() {
        Vehiculo(kPlaca, std::string("M0123456"));
        Ubicacion(kPlaca);
        Postal(kPlaca);
        Condomino(kPlaca, 20111222, 100, true);
    }

    long Filas_de(const char* tabla) {
        return Contar(std::string("SELECT COUNT(*) FROM ") + tabla);
    }
};

TEST_F(Frm_BajasTest, ThePlateStageRefusesWhatItCannotCheck) {
    Vehiculo(kPlaca);
    struct {
        const char* dominio;
        const char* motor;
        const char* mensaje;
    } const casos[] = {
        {"AB12", "", "El dominio ingresado no tiene la forma adecuada"},
        {"ZZZ999", "",
         "El Dominio Ingresado no se encuentra registrado, Debe cargar el Nro de motor"},
        {kPlaca, "mot-1", "El Nro de motor no coincide con el registrado"},
    };
    for (const auto& c : casos) {
        host.ClearMessages();
        host.ExpectMessage(c.mensaje);
        Abrir([&](Frm_Bajas& f) {
            Continuar(f, c.dominio, c.motor);
            EXPECT_TRUE(f.Cmd_Continuar.Visible()) << c.dominio;
            EXPECT_FALSE(f.Cmd_Aceptar.Visible()) << c.dominio;
            EXPECT_TRUE(f.txtDominio.Enabled()) << c.dominio;
        });
        ASSERT_EQ(host.Messages().size(), 1U) << c.dominio;
        EXPECT_EQ(host.Messages()[0].title, "Error");
        EXPECT_EQ(host.Messages()[0].icon, forms::MsgBoxIcon::Critical);
    }
}

TEST_F(Frm_BajasTest, APlateFoundAsTheOtherPlateIsRecovered) {
    Vehiculo(kPlaca, std::string("M0123456"));
    host.ExpectMessage("Recuperando Dominio Nuevo ...");
    Abrir([&](Frm_Bajas& f) {
        Continuar(f, "m0123456");
        EXPECT_EQ(f.txtDominio.Text(), kPlaca);
        EXPECT_EQ(f.txtNroMotor.Text(), "MOT-1");
        EXPECT_EQ(f.Lbl_Cartel.Caption(), "Dominio Registrado");
        EXPECT_EQ(f.Baja_Nuevodom, "M0123456");
        EXPECT_FALSE(f.txtDominio.Enabled());
        EXPECT_TRUE(f.Cmd_Aceptar.Visible());
        EXPECT_TRUE(f.Cmd_Cancelar.Visible());
        EXPECT_FALSE(f.Cmd_Salir.Visible());
    });
}

TEST_F(Frm_BajasTest, ATheftOfARollVehicleIsLoggedAndTheVehicleLeavesTheRoll) {
    En_Padron();
    Db().Execute("UPDATE RNAUbicacion SET Piso = NULL, Dpto = ''");
    Pago("M0123456", Hoy()); // taken under the other plate: the plate is cleared
    host.ExpectMessage(kConfirmar, MsgBoxResult::Yes);
    host.ExpectMessage("Trámite Finalizado");
    Abrir([&](Frm_Bajas& f) {
        Continuar(f, " aaa111", "MOT-1");
        Fechas(f, DateSerial(2005, 12, 1), DateSerial(2005, 12, 15));
        ft::Click(f.Opt_Robo);
        ft::Click(f.Cmd_Aceptar);
        EXPECT_FALSE(f.IsVisible());
    });
    EXPECT_EQ(host.Messages()[0].title, "Confirmar Finalización de tramite");
    EXPECT_EQ(host.Messages()[0].defaultButton, 1);
    const auto log = Filas("SELECT * FROM RNAOperaciones_Vehiculos");
    ASSERT_EQ(log.rows.size(), 1U);
    EXPECT_EQ(log.Get(0, "CodMov").AsText(), "V");
    EXPECT_EQ(log.Get(0, "Dominio").AsText(), kPlaca);
    EXPECT_EQ(log.Get(0, "Fecha").AsDate(), Hoy());
    EXPECT_EQ(log.Get(0, "FechaAlt").AsDate(), DateSerial(2005, 12, 1));
    EXPECT_EQ(log.Get(0, "Fecha_Presentacion").AsDate(), DateSerial(2005, 12, 15));
    EXPECT_EQ(log.Get(0, "NroDoc").AsInt64(), 20111222);
    EXPECT_EQ(log.Get(0, "nombre").AsText(), "PEREZ, JUAN");
    EXPECT_EQ(log.Get(0, "Nuevodom").AsText(), "M0123456");
    EXPECT_EQ(log.Get(0, "Direccion").AsText(), "SAN MARTIN Nº 1234");
    EXPECT_EQ(log.Get(0, "Piso").AsText(), "0");
    EXPECT_EQ(log.Get(0, "Dpto").AsText(), " ");
    EXPECT_EQ(log.Get(0, "Genero_cargos").AsText(), " ");
    EXPECT_TRUE(log.Get(0, "Con_dom_postal").AsBool());
    const auto robo = Filas("SELECT * FROM Bajas_x_Robo");
    ASSERT_EQ(robo.rows.size(), 1U);
    EXPECT_EQ(robo.Get(0, "hora").AsText(), log.Get(0, "hora").AsText());
    for (const char* tabla :
         {"RNAVehiculos", "RNAUbicacion", "RNAUbicacion_Postal", "Condominos"}) {
        EXPECT_EQ(Filas_de(tabla), 0) << tabla;
    }
    EXPECT_EQ(Filas_de("RNAContribDG"), 1);
}

// The office worked until 18:00 and left the program open; at 08:00 the next day the clerk opens
// the screen and deregisters: nothing is refused, and the journal carries the new day. The same
// when the program was closed and is started again at 08:05.
TEST_F(Frm_BajasTest, ADeregistrationTheMorningAfterIsNotRefused) {
    const struct {
        const char* nombre;
        bool reinicio;
        int dia; // the day of December 2005 the office worked until 18:00
        int minuto;
    } casos[] = {{"abierto", false, 21, 0}, {"reinicio", true, 23, 5}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Db().Execute("DELETE FROM RNAOperaciones_Vehiculos");
        host.ClearMessages();
        clock.now = basic::DateTime(2005, 12, c.dia, 18, 0, 0);
        core::Hora_Actual(program());
        clock.now = basic::DateTime(2005, 12, c.dia + 1, 8, c.minuto, 0);
        if (c.reinicio) {
            // The clock's part of a start.
            g().Iniciando = true;
            program().Reloj().Iniciar();
            g().Iniciando = false;
        }
        En_Padron();
        Respuesta(kPlaca, DateSerial(2005, 12, c.dia + 1), true); // nothing owed
        host.ExpectMessage(kConfirmar, MsgBoxResult::Yes);
        host.ExpectMessage("Trámite Finalizado");
        Abrir([&](Frm_Bajas& f) {
            Continuar(f, kPlaca, "MOT-1");
            Fechas(f, DateSerial(2005, 12, 1), DateSerial(2005, 12, 15));
            ft::Click(f.Cmd_Aceptar);
        });
        EXPECT_EQ(host.Messages().size(), 2U);
        const auto log = Filas("SELECT Fecha, hora FROM RNAOperaciones_Vehiculos");
        ASSERT_EQ(log.rows.size(), 1U);
        EXPECT_EQ(log.Get(0, "Fecha").AsDate(), DateSerial(2005, 12, c.dia + 1));
        EXPECT_EQ(log.Get(0, "hora").AsDate(), basic::TimeSerial(8, c.minuto, 0));
    }
}

TEST_F(Frm_BajasTest, AMissingOwnerOrAddressStopsBeforeAnythingIsWritten) {
    struct {
        const char* borrar;
        const char* mensaje;
    } const casos[] = {{"DELETE FROM RNAContribDG", "no se pudo encontrar contribuyente"},
                       {"DELETE FROM RNAUbicacion", "no se pudo encontrar Domicilio"}};
    for (const auto& c : casos) {
        Db().ExecuteScript("DELETE FROM RNAVehiculos; DELETE FROM RNAUbicacion; "
                           "DELETE FROM RNAUbicacion_Postal; DELETE FROM Condominos;");
        En_Padron();
        Pago(kPlaca, Hoy());
        Db().Execute(c.borrar);
        host.ClearMessages();
        host.ExpectMessage(kConfirmar, MsgBoxResult::Yes);
        host.ExpectMessage(c.mensaje);
        Abrir([&](Frm_Bajas& f) {
            Continuar(f, kPlaca);
            ft::Click(f.Cmd_Aceptar);
            EXPECT_TRUE(f.IsVisible());
        });
        EXPECT_EQ(host.Messages().back().title, "error");
        EXPECT_EQ(Filas_de("RNAOperaciones_Vehiculos"), 0);
        EXPECT_EQ(Filas_de("RNAVehiculos"), 1);
    }
}

TEST_F(Frm_BajasTest, ALateDeregistrationWaitsForItsFineAndCompletesOnceItIsPaid) {
    En_Padron();
    Respuesta(kPlaca, Hoy(), true); // the tax office answered: nothing owed
    const Date baja = DateSerial(2005, 3, 1);
    const Date presentacion = DateSerial(2005, 4, 1);

    // First press: the fine, the held row, the clearance, and no confirmation.
    host.ExpectMessage(kMulta1);
    host.ExpectMessage(kMulta2);
    Abrir([&](Frm_Bajas& f) {
        Continuar(f, kPlaca);
        Fechas(f, baja, presentacion);
        ft::Click(f.Cmd_Aceptar);
        // Second press: the fine just raised is unpaid.
        host.ExpectMessage(transfers::kMultaImpaga);
        ft::Click(f.Cmd_Aceptar);
    });
    ASSERT_EQ(host.Messages().size(), 3U);
    EXPECT_EQ(host.Messages()[0].title, "Multa");
    EXPECT_EQ(host.Messages()[1].title, "Multa");
    ASSERT_EQ(viewer.shown.size(), 1U);
    const auto multa = Filas("SELECT * FROM RNADeuda");
    ASSERT_EQ(multa.rows.size(), 1U);
    EXPECT_EQ(multa.Get(0, "Marca_generacion").AsText(), "B");
    EXPECT_EQ(multa.Get(0, "Cuota").AsInt64(), 21);
    EXPECT_EQ(multa.Get(0, "FechaVto1").AsDate(), Hoy());
    EXPECT_EQ(Filas("SELECT nombre FROM Tmp_Multa").Get(0, "nombre").AsText(), "PEREZ, JUAN");
    const auto retenida = Filas("SELECT * FROM Bajas_No_Finalizadas");
    ASSERT_EQ(retenida.rows.size(), 1U);
    EXPECT_EQ(retenida.Get(0, "NroMotor").AsText(), "MOT-1");
    EXPECT_EQ(retenida.Get(0, "Fecha_Baja").AsDate(), baja);
    EXPECT_EQ(Filas_de("RNAOperaciones_Vehiculos"), 0);
    EXPECT_EQ(Filas_de("RNAVehiculos"), 1);

    // The fine is paid; typing the plate again recalls the held deregistration.
    Db().Execute("DELETE FROM RNADeuda");
    host.ClearMessages();
    host.ExpectMessage(kConfirmar, MsgBoxResult::Yes);
    host.ExpectMessage("Trámite Finalizado");
    Abrir([&](Frm_Bajas& f) {
        ft::Type(f.txtDominio, kPlaca);
        ft::Focus(f.txtNroMotor);
        EXPECT_EQ(f.txtNroMotor.Text(), "MOT-1");
        EXPECT_EQ(f.DTP_Fecha_Operacion.ShownDate(), baja);
        EXPECT_EQ(f.DTP_fecha_presentacion.ShownDate(), presentacion);
        ft::Click(f.Cmd_Continuar);
        ft::Click(f.Cmd_Aceptar);
    });
    EXPECT_EQ(host.Messages().size(), 2U);
    EXPECT_EQ(viewer.shown.size(), 1U);
    EXPECT_EQ(Filas_de("Bajas_No_Finalizadas"), 0);
    EXPECT_EQ(Filas_de("RNAOperaciones_Vehiculos"), 1);
    EXPECT_EQ(Filas_de("RNAVehiculos"), 0);
}

// The fine of a late deregistration and the hold that waits for its payment are one commit: a
// write of either made to fail, or a stop before the commit, leaves neither and shows the error
// alone (no notice of a fine that was not stored), and the clerk's next press raises exactly one
// fine with its hold.
TEST_F(Frm_BajasTest, ALateDeregistrationsFineAndHoldStandOrFallTogether) {
    En_Padron();
    Respuesta(kPlaca, Hoy(), true);
    const struct {
        const char* nombre;
        const char* disparador; // a failing write, or nothing: a stop before the commit
    } casos[] = {
        {"reloj", "BEFORE UPDATE ON Parametros"},
        {"multa", "BEFORE INSERT ON RNADeuda"},
        {"impresion_de_la_multa", "BEFORE INSERT ON Tmp_Multa"},
        {"retencion", "BEFORE INSERT ON Bajas_No_Finalizadas"},
        {"parada", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Db().ExecuteScript("DELETE FROM RNADeuda; DELETE FROM Bajas_No_Finalizadas;");
        host.ClearMessages();
        viewer.shown.clear();
        Abrir([&](Frm_Bajas& f) {
            Continuar(f, kPlaca);
            Fechas(f, DateSerial(2005, 3, 1), DateSerial(2005, 4, 1));
            host.ExpectMessage("Error");
            {
                const auto parada = testsupport::Fallar_o_Detener(Db(), c.disparador);
                ft::Click(f.Cmd_Aceptar);
            }
            EXPECT_TRUE(host.Verify());
            EXPECT_EQ(host.Messages().size(), 1U);
            EXPECT_EQ(Filas_de("RNADeuda"), 0);
            EXPECT_EQ(Filas_de("Bajas_No_Finalizadas"), 0);
            EXPECT_TRUE(viewer.shown.empty());
            if (c.disparador != nullptr) {
                Db().Execute("DROP TRIGGER falla");
            }
            host.ExpectMessage(kMulta1);
            host.ExpectMessage(kMulta2);
            ft::Click(f.Cmd_Aceptar);
            host.ExpectMessage(transfers::kMultaImpaga);
            ft::Click(f.Cmd_Aceptar);
        });
        EXPECT_TRUE(host.Verify());
        EXPECT_EQ(Filas_de("RNADeuda"), 1);
        EXPECT_EQ(Filas_de("Bajas_No_Finalizadas"), 1);
        EXPECT_EQ(viewer.shown.size(), 1U);
    }
}

// The debt request is a stage of its own after the fine and its hold: when its write fails, or
// the program stops after the fine's commit, the fine and the hold stay, the clerk is told, and
// the next press offers the request again (once it is in a remittance, no more).
TEST_F(Frm_BajasTest, ARequestNotWrittenAfterTheFineIsOfferedAgainByTheNextPress) {
    En_Padron(); // nothing is known of the plate's debt: the clearance offers the request
    for (const char* disparador :
         {"BEFORE INSERT ON Solicitudes_Deuda", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(disparador != nullptr ? "falla" : "parada");
        Db().ExecuteScript("DELETE FROM RNADeuda; DELETE FROM Bajas_No_Finalizadas;"
                           "DELETE FROM Solicitudes_Deuda; DELETE FROM Cab_Remitos_Solicitudes;");
        host.ClearMessages();
        Abrir([&](Frm_Bajas& f) {
            Continuar(f, kPlaca);
            Fechas(f, DateSerial(2005, 3, 1), DateSerial(2005, 4, 1));
            host.ExpectMessage(kMulta1);
            host.ExpectMessage(kMulta2);
            host.ExpectMessage("¿Deséa crear una solicitud de deuda", MsgBoxResult::Yes);
            host.ExpectMessage(transfers::kSolicitudNoGrabadaBaja);
            {
                const auto parada = testsupport::Fallar_o_Detener(Db(), disparador, 1);
                ft::Click(f.Cmd_Aceptar);
            }
            EXPECT_TRUE(host.Verify());
            EXPECT_EQ(Filas_de("RNADeuda"), 1);
            EXPECT_EQ(Filas_de("Bajas_No_Finalizadas"), 1);
            EXPECT_EQ(Filas_de("Solicitudes_Deuda"), 0);
            // The retry that fails too is said as plainly; the one after it stores the request.
            if (disparador != nullptr) {
                host.ExpectMessage(transfers::kMultaImpaga);
                host.ExpectMessage("¿Deséa crear una solicitud de deuda", MsgBoxResult::Yes);
                host.ExpectMessage(transfers::kSolicitudNoGrabadaBaja);
                ft::Click(f.Cmd_Aceptar);
                EXPECT_TRUE(host.Verify());
                EXPECT_EQ(Filas_de("Solicitudes_Deuda"), 0);
                Db().Execute("DROP TRIGGER falla");
            }
            host.ExpectMessage(transfers::kMultaImpaga);
            host.ExpectMessage("¿Deséa crear una solicitud de deuda", MsgBoxResult::Yes);
            host.ExpectMessage(kAgregada);
            ft::Click(f.Cmd_Aceptar);
            host.ExpectMessage(transfers::kMultaImpaga);
            host.ExpectMessage(kEnEspera);
            ft::Click(f.Cmd_Aceptar);
        });
        EXPECT_TRUE(host.Verify());
        EXPECT_EQ(Filas_de("RNADeuda"), 1);
        EXPECT_EQ(Filas_de("Bajas_No_Finalizadas"), 1);
        EXPECT_EQ(Filas_de("Solicitudes_Deuda"), 1);
    }
}

// A deregistration of which nothing is known, pressed again after Yes: the second press names
// the remittance the plate waits in and adds nothing; once that remittance's answer is loaded
// (none for the plate), the plate no longer waits and the request is offered again.
TEST_F(Frm_BajasTest, ADeregistrationPressedTwiceQueuesThePlateOnce) {
    En_Padron();
    Abrir([&](Frm_Bajas& f) {
        Continuar(f, kPlaca);
        host.ExpectMessage("¿Deséa crear una solicitud de deuda", MsgBoxResult::Yes);
        host.ExpectMessage(kAgregada);
        ft::Click(f.Cmd_Aceptar);
        EXPECT_TRUE(host.Verify());
        host.ExpectMessage(kEnEspera);
        ft::Click(f.Cmd_Aceptar);
        EXPECT_TRUE(host.Verify());
        EXPECT_TRUE(f.IsVisible());
        EXPECT_EQ(host.Messages().back().buttons, forms::MsgBoxButtons::OKOnly);
        EXPECT_EQ(host.Messages().back().icon, forms::MsgBoxIcon::Information);
        EXPECT_EQ(Filas_de("Solicitudes_Deuda"), 1);

        Db().Execute("UPDATE Cab_Remitos_Solicitudes SET Fecha_Emision_Diskette = ?, "
                     "Fecha_Proceso_Diskette = ?",
                     {Hoy(), Hoy()});
        host.ExpectMessage("¿Deséa crear una solicitud de deuda", MsgBoxResult::No);
        ft::Click(f.Cmd_Aceptar);
    });
    EXPECT_TRUE(host.Verify());
    EXPECT_EQ(Filas_de("Solicitudes_Deuda"), 1);
    EXPECT_EQ(Filas_de("RNAOperaciones_Vehiculos"), 0);
}

// A request that cannot be stored is said plainly on every press, not only the first.
TEST_F(Frm_BajasTest, ARequestThatCannotBeStoredIsSaidPlainlyOnEveryPress) {
    En_Padron();
    Db().Execute("CREATE TRIGGER falla BEFORE INSERT ON Solicitudes_Deuda "
                 "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    Abrir([&](Frm_Bajas& f) {
        Continuar(f, kPlaca);
        for (int vez = 0; vez < 2; ++vez) {
            host.ExpectMessage("¿Deséa crear una solicitud de deuda", MsgBoxResult::Yes);
            host.ExpectMessage(transfers::kSolicitudNoCreada);
            ft::Click(f.Cmd_Aceptar);
            EXPECT_TRUE(host.Verify()) << vez;
        }
    });
    EXPECT_EQ(host.Messages().back().icon, forms::MsgBoxIcon::Critical);
    EXPECT_NE(host.Messages().back().text.find("disco lleno"), std::string::npos);
    EXPECT_EQ(Filas_de("Solicitudes_Deuda"), 0);
}

TEST_F(Frm_BajasTest, ALateOffTheRollPlateIsFinedWithoutOwnerAndLoggedAlone) {
    // Nothing known of the debt: the first press also offers the debt request.
    host.ExpectMessage(kMulta1);
    host.ExpectMessage(kMulta2);
    host.ExpectMessage("¿Deséa crear una solicitud de deuda", MsgBoxResult::Yes);
    host.ExpectMessage("La solicitud de deuda se agregó al remito");
    Abrir([&](Frm_Bajas& f) {
        Continuar(f, "ZZZ999", "MOTOR LIBRE");
        EXPECT_EQ(f.Lbl_Cartel.Caption(), "Dominio No Registrado");
        Fechas(f, DateSerial(2005, 10, 1), DateSerial(2005, 11, 15));
        ft::Click(f.Opt_Robo);
        ft::Click(f.Cmd_Aceptar);
    });
    const auto tmp = Filas("SELECT * FROM Tmp_Multa");
    ASSERT_EQ(tmp.rows.size(), 1U);
    EXPECT_EQ(tmp.Get(0, "nombre").AsText(), "****");
    EXPECT_EQ(tmp.Get(0, "CodDoc").AsInt64(), 0);
    EXPECT_EQ(tmp.Get(0, "Marca").AsText(), "****");
    EXPECT_EQ(tmp.Get(0, "NroMotor").AsText(), "MOTOR LIBRE");
    EXPECT_EQ(
        Filas("SELECT Tipo_Solicitud FROM Solicitudes_Deuda").Get(0, "Tipo_Solicitud").AsText(),
        "B");

    // Paid, and the request answered with no debt: the deregistration completes.
    Db().Execute("DELETE FROM RNADeuda");
    Respuesta("ZZZ999", Hoy(), true);
    host.ClearMessages();
    host.ExpectMessage(kConfirmar, MsgBoxResult::Yes);
    host.ExpectMessage("Trámite Finalizado");
    Abrir([&](Frm_Bajas& f) {
        ft::Type(f.txtDominio, "ZZZ999");
        ft::Click(f.Cmd_Continuar);
        ft::Click(f.Opt_Robo);
        ft::Click(f.Cmd_Aceptar);
    });
    const auto log = Filas("SELECT * FROM RNAOperaciones_Vehiculos");
    ASSERT_EQ(log.rows.size(), 1U);
    EXPECT_EQ(log.Get(0, "NroMotor").AsText(), "MOTOR LIBRE");
    EXPECT_EQ(log.Get(0, "Dpto").AsText(), " ");
    EXPECT_TRUE(log.Get(0, "CodDoc").IsNull());
    EXPECT_TRUE(log.Get(0, "nombre").IsNull());
    EXPECT_EQ(Filas_de("Bajas_x_Robo"), 0);
    EXPECT_EQ(Filas_de("Bajas_No_Finalizadas"), 0);
}

TEST_F(Frm_BajasTest, AFineTheRoutineDidNotWriteHoldsNothingAndEndsThePress) {
    Vehiculo(kPlaca, {}, "MOT-1", 24, 20111222, 999); // a make the fine cannot name
    Ubicacion(kPlaca);
    host.ExpectMessage(kMulta1);
    host.ExpectMessage("No se pudo encontrar la marca");
    Abrir([&](Frm_Bajas& f) {
        Continuar(f, kPlaca);
        Fechas(f, DateSerial(2005, 10, 1), DateSerial(2005, 11, 15));
        ft::Click(f.Cmd_Aceptar);
        EXPECT_TRUE(f.IsVisible());
    });
    EXPECT_EQ(host.Messages().size(), 2U);
    EXPECT_EQ(Filas_de("Bajas_No_Finalizadas"), 0);
    EXPECT_EQ(Filas_de("RNADeuda"), 0);
}

TEST_F(Frm_BajasTest, TheMoratoriumCoversALateDeregistration) {
    En_Padron();
    Pago(kPlaca, Hoy());
    g().Fecha_Inicio_Moratoria = DateSerial(2005, 12, 31);
    g().Fecha_Fin_Moratoria = DateSerial(2006, 3, 31);
    host.ExpectMessage(kConfirmar, MsgBoxResult::No);
    Abrir([&](Frm_Bajas& f) {
        Continuar(f, kPlaca);
        Fechas(f, DateSerial(2005, 10, 1), DateSerial(2005, 11, 15));
        ft::Click(f.Cmd_Aceptar);
    });
    EXPECT_EQ(Filas_de("RNADeuda"), 0);
    EXPECT_EQ(Filas_de("Bajas_No_Finalizadas"), 0);
    EXPECT_EQ(Filas_de("RNAVehiculos"), 1);
}

TEST_F(Frm_BajasTest, CancelAndExitCloseWithNothingWritten) {
    En_Padron();
    Abrir([&](Frm_Bajas& f) {
        ft::Click(f.Cmd_Salir);
        EXPECT_FALSE(f.IsVisible());
    });
    Abrir([&](Frm_Bajas& f) {
        Continuar(f, kPlaca);
        ft::Click(f.Cmd_Cancelar);
        EXPECT_FALSE(f.IsVisible());
    });
    // Escape in the second stage, where Salir is hidden, is Cancelar.
    Abrir([&](Frm_Bajas& f) {
        Continuar(f, kPlaca);
        ft::PressEscape(f);
        EXPECT_FALSE(f.IsVisible());
    });
    EXPECT_EQ(Filas_de("RNAVehiculos"), 1);
    EXPECT_EQ(Filas_de("RNAOperaciones_Vehiculos"), 0);
}

// Enter in the plate box continues; the focus is then on the first box of the next stage, not on
// a button, and a second Enter deregisters nothing.
TEST_F(Frm_BajasTest, EnterContinuesToTheFirstBoxAndNeverDeregisters) {
    En_Padron();
    Abrir([&](Frm_Bajas& f) {
        ft::Type(f.txtDominio, kPlaca);
        ft::PressEnter(f);
        ASSERT_FALSE(f.Cmd_Continuar.Visible());
        ASSERT_NE(f.ActiveControl(), nullptr);
        EXPECT_NE(f.ActiveControl()->Kind(), forms::ControlKind::CommandButton)
            << f.ActiveControl()->Name();
        ft::PressEnter(f);
        EXPECT_TRUE(f.IsVisible());
    });
    EXPECT_EQ(Filas_de("RNAVehiculos"), 1);
    EXPECT_EQ(Filas_de("RNAOperaciones_Vehiculos"), 0);
}

// Enter in the plate box leaves the box before it continues, as a click on "Continuar >>>" does:
// a held deregistration of a plate off the roll comes back with its engine number, so it is not
// refused for want of one, and the focus waits in the first box to type in.
TEST_F(Frm_BajasTest, EnterLeavesThePlateBoxSoAHeldEntryComesBackBeforeItContinues) {
    Db().Execute("INSERT INTO Bajas_No_Finalizadas VALUES ('ZZZ999', 'MOT-9', "
                 "'2005-03-01 00:00:00', '2005-04-01 00:00:00')");
    Abrir([&](Frm_Bajas& f) {
        ft::Type(f.txtDominio, "ZZZ999");
        ft::PressEnter(f);
        EXPECT_FALSE(f.Cmd_Continuar.Visible());
        EXPECT_EQ(f.Lbl_Cartel.Caption(), "Dominio No Registrado");
        EXPECT_EQ(f.txtNroMotor.Text(), "MOT-9");
        EXPECT_EQ(f.DTP_Fecha_Operacion.ShownDate(), DateSerial(2005, 3, 1));
        EXPECT_EQ(f.ActiveControl(), &f.txtNroMotor);
    });
    EXPECT_TRUE(host.Messages().empty());
}

} // namespace

} // namespace frm_bajas_test
