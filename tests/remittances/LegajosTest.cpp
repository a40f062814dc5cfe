// The dossier forms: the shared panel, the sending's snapshot, the reception's tolerance and
// restoration, the return's cancellation of a reception of the week.

#include "remittances/Frm_Devolucion_Legajos.h"
#include "remittances/Frm_Envio_Legajos.h"
#include "remittances/Frm_Recepcion_Legajos.h"

#include "RemitosFixture.h"
#include "platform/basic/Format.h"
#include "support/Commits.h"

#include <gtest/gtest.h>

namespace {

using namespace remitostest;
using namespace remittances;

// The dates in these tests are measured from Friday 23/12/2005. Each test seeds the tables
// directly or through a form, drives the forms with queued messages and then checks the rows left
// behind.
class LegajosTest : public RemitosTest {
protected:
    LegajosTest() {
        Hoy_Es(DateSerial(2005, 12, 23)); // a Friday
        // The tolerance between sending and restoring is read from parameter 17 as text and counts
        // working days; one test rewrites it case by case.
        Db().Execute("INSERT INTO Parametros (CodParametro, Tipo, Valor, Descripcion) VALUES "
                     "(17, 'E', '5', 'Periodo de Tolerancia')");
        // The week runs from Monday 19 to Sunday 25. A return needs the one period that holds
        // today, both to recognise a reception of the same week and to be recorded at all.
        Db().Execute("INSERT INTO Periodos VALUES (51, ?, ?)",
                     {DateSerial(2005, 12, 19), DateSerial(2005, 12, 25)});
    }

    // The engine number and the registration date are fixed because the snapshot tests look for
    // these very values. State "V" makes the forms treat the plate as off the roll even though its
    // row exists.
    void Vehiculo(const std::string& dominio, const std::string& estado = "A",
                  bool sinCondominos = false) {
        Db().Execute("INSERT INTO RNAVehiculos (Dominio, CodDoc, NroDoc, CodReg, NroMotor, "
                     "CodEstado, FechaAlt, codmar, codmod, modanio, Sin_Condominos) VALUES "
                     "(?, 21, 111, '7', 'MOTOR1', ?, ?, 101, 1, 2004, ?)",
                     {dominio, estado, DateSerial(2004, 5, 3), sinCondominos});
    }
    // The table name is joined into the text because SQL parameters can stand for values but not
    // for names. It serves both the home and the postal address tables.
    void Domicilio(const char* tabla, const std::string& dominio, const std::string& direccion) {
        Db().Execute(
            "INSERT INTO " + std::string(tabla) +
                " (Dominio, CodPostal, codloc, Piso, Direccion) VALUES (?, 9000, 24, '3', ?)",
            {dominio, direccion});
    }
    // The values go in by position, so the table's column order matters. The share is 33.3, which
    // the snapshot test checks within a range, not for equality.
    void Condomino(const std::string& dominio, int nroDoc) {
        Db().Execute("INSERT INTO Condominos VALUES (?, 21, ?, 33.3, 0)", {dominio, nroDoc});
    }
    // Counts the rows returned, so queries must yield one row per match. A COUNT(*) would give 1
    // whatever the total.
    long Cuenta(const std::string& sql, const std::vector<data::Value>& p = {}) {
        return static_cast<long>(Db().Query(sql, p).rows.size());
    }

    // Plate, Continuar, then the panel: date, registry, city (own province) and Aceptar.
    template <class F>
    void Cargar(F& f, const std::string& dominio, Date fecha, const std::string& registro,
                const std::string& ciudad = "CIUDAD") {
        f.txtDominio.SetText(dominio);
        ft::Click(f.Cmd_Continuar);
        // A hidden panel means the plate was refused at Continuar. Going on would press Aceptar on
        // a panel that never opened.
        if (!f.Fra_Datos.Visible()) {
            return;
        }
        // Filled in after Continuar, since that step can itself load the panel with the data of an
        // earlier reception.
        ft::PickDate(f.DTP_Fecha_Pedido, fecha);
        f.Txt_Registro_Nacional.SetText(registro);
        f.Txt_Ciudad.SetText(ciudad);
        ft::Click(f.Cmd_Aceptar);
    }
    // The form type must be named by the caller and the script's type is deduced. A failed ASSERT
    // inside a script returns from the script alone, so Cmd_Salir is still clicked.
    template <class F, class Script> void Abrir(Script clerk) {
        F form(program());
        Mostrar(form, [&](F& f) {
            clerk(f);
            ft::Click(f.Cmd_Salir);
        });
    }
    void Enviar(const std::string& dominio, Date fecha) {
        host.ExpectMessage("Operación Finalizada");
        Abrir<Frm_Envio_Legajos>([&](Frm_Envio_Legajos& f) { Cargar(f, dominio, fecha, "12"); });
    }
    // A reception from registry 12 dated today, completed.
    void Recibir(const std::string& dominio) {
        // Covers a reception without other notices. If the dossier's data will be restored, the
        // caller must queue that notice first, because it is shown before the closing message.
        host.ExpectMessage("Operación Finalizada");
        Abrir<Frm_Recepcion_Legajos>(
            [&](Frm_Recepcion_Legajos& f) { Cargar(f, dominio, Hoy(), "12"); });
    }
    // A movement of the plate recorded by the form, minutes after it opened: one commit, which
    // stamps the clock with the row's time.
    template <class F> void Un_Commit_con_el_Sello(const char* dominio, const std::string& tabla) {
        host.ExpectMessage("Operación Finalizada");
        Abrir<F>([&](F& f) {
            // A day is 1440 minutes, so this moves the clock two minutes on while the form is
            // open. A time taken when the form opened would then differ from the expected one.
            clock.now = Date(clock.now.Serial() + 2.0 / 1440.0);
            // Created after the form has opened, so the count covers just the recording of the
            // movement.
            testsupport::Commits commits(Db());
            Cargar(f, dominio, Hoy(), "12");
            EXPECT_EQ(commits.Hechos(), 1) << tabla;
        });
        const auto fila = Db().Query("SELECT hora FROM " + tabla + " WHERE Dominio = ?", {dominio});
        ASSERT_EQ(fila.rows.size(), 1u) << tabla;
        EXPECT_EQ(basic::Format(fila.Get(0, "hora").AsDate(), "hh:mm:ss"),
                  basic::Format(clock.now, "hh:mm:ss"))
            << tabla;
        // Parameter 14 must hold the same time as the row. Together with the single commit, this
        // means that neither can be stored without the other.
        EXPECT_EQ(Cuenta("SELECT 1 FROM Parametros WHERE CodParametro = 14 AND Valor = ?",
                         {basic::Format(clock.now, "hh:mm:ss")}),
                  1)
            << tabla;
    }

    // The state of the first dossier movement recorded: "R" received, "E" restored.
    std::string Estado_Recepcion() {
        // There is no ORDER BY, so tests that use this keep a single movement in the table.
        return Db()
            .Query("SELECT EstadoOperacion FROM Recep_Devol_de_legajos")
            .Get(0, "EstadoOperacion")
            .AsText();
    }
};

TEST_F(LegajosTest, ElPanelValidaConLosTextosDeCadaFormulario) {
    Abrir<Frm_Recepcion_Legajos>([&](Frm_Recepcion_Legajos& f) {
        EXPECT_EQ(f.Caption(), "Informe de Recepción de Legajos");
        // Typed in lower case; the row checked at the end must hold "ABC123".
        ft::Type(f.txtDominio, "abc123");
        ft::PressEnter(f);
        ASSERT_TRUE(f.Fra_Datos.Visible());
        EXPECT_FALSE(f.txtDominio.Enabled());
        // The keystroke filter drops the letter, leaving "12". SetText does not go through that
        // filter, which is how the later "1x" reaches the check made by Aceptar.
        ft::Type(f.Txt_Registro_Nacional, "1a2");
        EXPECT_EQ(f.Txt_Registro_Nacional.Text(), "12");
        // One day after today, the nearest date that must be refused.
        ft::PickDate(f.DTP_Fecha_Pedido, DateSerial(2005, 12, 24));
        host.ExpectMessage("La fecha no puede ser posdatada");
        ft::Click(f.Cmd_Aceptar);
        ft::PickDate(f.DTP_Fecha_Pedido, Hoy());
        f.Txt_Registro_Nacional.SetText("1x"); // pasted: not a number
        host.ExpectMessage("Debe ingresar desde que registro nacional se Recibe");
        ft::Click(f.Cmd_Aceptar);
        f.Txt_Registro_Nacional.SetText("12");
        // Blanks alone count as empty, yet a real city keeps its surrounding blanks: " SALTA " is
        // stored exactly so.
        f.Txt_Ciudad.SetText("   ");
        host.ExpectMessage("Debe ingresar desde que ciudad se recibe");
        ft::Click(f.Cmd_Aceptar);
        f.Txt_Ciudad.SetText(" SALTA ");
        ft::Click(f.Opt_otra_Pcia);
        EXPECT_TRUE(f.Fra_Pcia.Visible());
        host.ExpectMessage("Debe ingresar desde que provincia se Recibe");
        ft::Click(f.Cmd_Aceptar);
        // Typing the home province under "other province" is corrected when the field loses the
        // focus: the option goes back to the home province, the text is emptied and its frame
        // hidden. Focusing the city is what triggers it.
        ft::Type(f.Txt_Provincia, "la orvel");
        ft::Focus(f.Txt_Ciudad);
        EXPECT_TRUE(f.Opt_La_Orvel.Value());
        EXPECT_EQ(f.Txt_Provincia.Text(), "");
        EXPECT_FALSE(f.Fra_Pcia.Visible());
        // Cancelling unlocks the plate but keeps what was typed, so Continuar and Aceptar can
        // finish below without entering the city or the registry again.
        ft::Click(f.Cmd_Cancelar);
        EXPECT_TRUE(f.txtDominio.Enabled());
        EXPECT_EQ(f.Txt_Ciudad.Text(), " SALTA ");
        ft::Click(f.Cmd_Continuar);
        host.ExpectMessage("Operación Finalizada");
        ft::Click(f.Cmd_Aceptar);
        EXPECT_EQ(f.txtDominio.Text(), "");
        EXPECT_TRUE(f.Cmd_Continuar.Visible());
    });
    const auto r = Db().Query("SELECT * FROM Recep_Devol_de_legajos");
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.Get(0, "Dominio").AsText(), "ABC123");
    EXPECT_EQ(r.Get(0, "Ciudad").AsText(), " SALTA ");
    // The typed text was cleared, so the stored name comes from the chosen option, with its own
    // capitals.
    EXPECT_EQ(r.Get(0, "Provincia").AsText(), "La Orvel");
    EXPECT_EQ(r.Get(0, "Nro_registro").AsInt64(), 12);
    EXPECT_EQ(r.Get(0, "EstadoOperacion").AsText(), "R");

    Abrir<Frm_Envio_Legajos>([&](Frm_Envio_Legajos& f) {
        EXPECT_EQ(f.Caption(), "Informe de Envío de Legajos");
        host.ExpectMessage("El Dominio no es correcto");
        // Refused at Continuar, so the helper stops there and the empty registry is never
        // examined.
        Cargar(f, "12", Hoy(), "");
        Transferencia("TRF123");
        host.ExpectMessage("Este vehículo posee una transferencia en trámite");
        Cargar(f, "TRF123", Hoy(), "");
        EXPECT_FALSE(f.Fra_Datos.Visible());
    });
    Abrir<Frm_Devolucion_Legajos>([&](Frm_Devolucion_Legajos& f) {
        EXPECT_EQ(f.Caption(), "Informe de Devolucion de Legajos ");
        ft::Type(f.txtDominio, "XYZ789");
        ft::Click(f.Cmd_Continuar);
        // A return says where the dossier goes, while a reception says where it comes from; the
        // shared panel must use the wording of its form.
        host.ExpectMessage("Debe ingresar a que registro nacional se envía");
        ft::Click(f.Cmd_Aceptar);
        ft::Click(f.Cmd_Cancelar);
    });
}

// Sends three kinds of plate: one on the roll with addresses and co-owners, one in state "V", and
// one flagged as having no co-owners despite a row that says otherwise.
TEST_F(LegajosTest, ElEnvioGuardaLaFotoYSacaAlVehiculoConSusCondominos) {
    Vehiculo("AAA111");
    Domicilio("RNAUbicacion", "AAA111", "CALLE 1");
    Domicilio("RNAUbicacion_Postal", "AAA111", "CASILLA 9");
    Condomino("AAA111", 1);
    Condomino("AAA111", 2);
    Condomino("AAA111", 3);
    Vehiculo("VVV111", "V");
    Vehiculo("SSS111", "A", true); // no co-owners by its flag: its rows are not looked at
    Condomino("SSS111", 9);
    // The leading blank must not matter: the vehicle is found and the sending stored under
    // "AAA111".
    Enviar(" AAA111", Hoy());
    Enviar("VVV111", Hoy());
    Enviar("SSS111", Hoy());
    EXPECT_EQ(Cuenta("SELECT 1 FROM Condominos WHERE Dominio = 'SSS111'"), 1);
    // Removed by hand once its survival is proved, so that the count over the whole table below
    // can expect zero.
    Db().Execute("DELETE FROM Condominos WHERE Dominio = 'SSS111'");

    EXPECT_EQ(Cuenta("SELECT 1 FROM RNAVehiculos WHERE Dominio = 'AAA111'"), 0);
    EXPECT_EQ(Cuenta("SELECT 1 FROM RNAUbicacion"), 0);
    EXPECT_EQ(Cuenta("SELECT 1 FROM RNAUbicacion_Postal"), 0);
    EXPECT_EQ(Cuenta("SELECT 1 FROM Condominos"), 0);
    // The three co-owners were moved here, not just deleted, as a later reception has to put them
    // back.
    EXPECT_EQ(Cuenta("SELECT 1 FROM Condominos_Legajos_Enviados WHERE Dominio = 'AAA111' AND "
                     "CodDoc = 21 AND Parte > 33.2 AND Parte < 33.4"),
              3);
    const auto e = Db().Query("SELECT * FROM Envios_de_legajos ORDER BY rowid");
    ASSERT_EQ(e.rows.size(), 3u);
    EXPECT_EQ(e.Get(0, "Dominio").AsText(), "AAA111");
    EXPECT_TRUE(e.Get(0, "Registrado").AsBool());
    EXPECT_EQ(e.Get(0, "NroMotor").AsText(), "MOTOR1");
    EXPECT_EQ(e.Get(0, "FechaAlt").AsDate(), DateSerial(2004, 5, 3));
    EXPECT_EQ(e.Get(0, "Direccion").AsText(), "CALLE 1");
    EXPECT_TRUE(e.Get(0, "ConDomPostal").AsBool());
    EXPECT_EQ(e.Get(0, "Direccion2").AsText(), "CASILLA 9");
    EXPECT_EQ(e.Get(0, "Fecha").AsDate(), Hoy());
    // A plate off the roll ("V" counts as off): the defaults, "0" in the text fields.
    EXPECT_FALSE(e.Get(1, "Registrado").AsBool());
    // The text "0" is not used throughout: Dpto stays empty and the registration date null.
    EXPECT_EQ(e.Get(1, "CodReg").AsText(), "0");
    EXPECT_EQ(e.Get(1, "Piso2").AsText(), "0");
    EXPECT_EQ(e.Get(1, "Dpto").AsText(), "");
    EXPECT_TRUE(e.Get(1, "FechaAlt").IsNull());
    EXPECT_TRUE(e.Get(1, "Sin_Condominos").AsBool());
    // Sending a plate that counts as off the roll leaves its vehicle row alone, as the sending
    // holds no snapshot to bring it back from.
    EXPECT_EQ(Cuenta("SELECT 1 FROM RNAVehiculos WHERE Dominio = 'VVV111'"), 1);
}

// Three different plates are used because the helper expects exactly one row per plate, and
// receptions and returns share a table.
TEST_F(LegajosTest, CadaMovimientoEsUnCommitQueSellaElReloj) {
    Vehiculo("AAA111");
    Un_Commit_con_el_Sello<Frm_Envio_Legajos>("AAA111", "Envios_de_legajos");
    Un_Commit_con_el_Sello<Frm_Recepcion_Legajos>("BBB222", "Recep_Devol_de_legajos");
    Un_Commit_con_el_Sello<Frm_Devolucion_Legajos>("CCC333", "Recep_Devol_de_legajos");
}

// November has 30 days, so from 23/11 to 23/12 are 30 days and from 24/11 are 29. BBB222 also has
// a sending from October, which must not hide its recent one.
TEST_F(LegajosTest, UnEnvioDeHace29DiasRechazaYUnoDe30No) {
    Db().Execute("INSERT INTO Envios_de_legajos (Dominio, Fecha, Registrado) VALUES "
                 "('AAA111', ?, 0), ('BBB222', ?, 0), ('BBB222', ?, 0)",
                 {DateSerial(2005, 11, 23), DateSerial(2005, 10, 1), DateSerial(2005, 11, 24)});
    Enviar("AAA111", Hoy()); // 30 days
    Abrir<Frm_Envio_Legajos>([&](Frm_Envio_Legajos& f) {
        host.ExpectMessage("Ya hay un envío de legajo para este dominio. Si éste volvió, debe "
                           "cargar primero la recepción del legajo");
        Cargar(f, "BBB222", Hoy(), "12"); // its last sending, 29 days ago
    });
    // The three seeded rows plus the one accepted sending of AAA111.
    EXPECT_EQ(Cuenta("SELECT 1 FROM Envios_de_legajos"), 4);
}

TEST_F(LegajosTest, LaRecepcionRestauraSoloDesdeElLimiteDeTolerancia) {
    Vehiculo("AAA111");
    Domicilio("RNAUbicacion", "AAA111", "CALLE 1");
    Condomino("AAA111", 1);
    Condomino("AAA111", 2);
    Condomino("AAA111", 3);
    // Five working days after Monday 12 are 13, 14, 15, 16 and 19, so the limit falls on Monday
    // 19.
    Hoy_Es(DateSerial(2005, 12, 12)); // Monday
    Enviar("AAA111", Hoy());
    Domicilio("RNAUbicacion_Postal", "AAA111", "POSTAL DE HOY"); // kept: no postal snapshot
    Hoy_Es(DateSerial(2005, 12, 16));                            // Friday: before the limit
    Recibir("AAA111");
    EXPECT_EQ(Estado_Recepcion(), "R");
    EXPECT_EQ(Cuenta("SELECT 1 FROM Envios_de_legajos"), 1);

    Hoy_Es(DateSerial(2005, 12, 19)); // next Monday: the limit; the same registry 3 days later
    // The messages belong to two clicks on Aceptar. The first announces the recovery and is then
    // refused for the recent reception from registry 12; the second announces it again and
    // completes. The notice counts calendar days, 19 - 12 = 7, although the limit counts working
    // days.
    host.ExpectMessage(
        "El legajo de este vehículo fue enviado hace 7 dias. Se recuperarán sus datos");
    host.ExpectMessage(
        "Usted recientemente ha cargado una Recepción de legajos para este vehículo");
    host.ExpectMessage("El legajo de este vehículo fue enviado hace 7 dias");
    host.ExpectMessage("Operación Finalizada");
    Abrir<Frm_Recepcion_Legajos>([&](Frm_Recepcion_Legajos& f) {
        Cargar(f, "AAA111", Hoy(), "12");
        EXPECT_TRUE(f.Fra_Datos.Visible());    // refused: the panel stays
        f.Txt_Registro_Nacional.SetText("13"); // another registry replaces it
        ft::Click(f.Cmd_Aceptar);
    });
    // One row remains: the reception from registry 13 took the place of the one recorded on the
    // 16th, and its state is now "E".
    const auto r = Db().Query("SELECT * FROM Recep_Devol_de_legajos");
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.Get(0, "EstadoOperacion").AsText(), "E");
    EXPECT_EQ(r.Get(0, "Nro_registro").AsInt64(), 13);
    // The sending and its co-owner snapshot are used up by the restoration, so they cannot be
    // applied a second time.
    EXPECT_EQ(Cuenta("SELECT 1 FROM Envios_de_legajos"), 0);
    EXPECT_EQ(Cuenta("SELECT 1 FROM RNAVehiculos WHERE Dominio = 'AAA111' AND NroMotor = 'MOTOR1'"),
              1);
    EXPECT_EQ(Cuenta("SELECT 1 FROM RNAUbicacion WHERE Direccion = 'CALLE 1'"), 1);
    EXPECT_EQ(Cuenta("SELECT 1 FROM RNAUbicacion_Postal WHERE Direccion = 'POSTAL DE HOY'"), 1);
    EXPECT_EQ(Cuenta("SELECT 1 FROM Condominos WHERE Dominio = 'AAA111'"), 3);
    EXPECT_EQ(Cuenta("SELECT 1 FROM Condominos_Legajos_Enviados"), 0);
}

// With 5 days from Monday 12 the limit is the 19th. A holiday on Wednesday 14 leaves 13, 15, 16,
// 19 and 20, moving it to the 20th. With 0 days the sending day itself already restores.
TEST_F(LegajosTest, ElLimiteCuentaDiasHabilesYFeriados) {
    struct Caso {
        const char* tolerancia;
        bool feriado;
        Date recepcion;
        const char* estado;
    } casos[] = {
        {"5", false, DateSerial(2005, 12, 16), "R"}, {"5", false, DateSerial(2005, 12, 19), "E"},
        {"5", true, DateSerial(2005, 12, 19), "R"},  {"5", true, DateSerial(2005, 12, 20), "E"},
        {"0", false, DateSerial(2005, 12, 12), "E"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tolerancia) + (c.feriado ? " feriado " : " ") +
                     std::to_string(c.recepcion.Serial()));
        // The cases share the database, so a sending, reception or holiday from the previous one
        // would change the result.
        Db().Execute("DELETE FROM Envios_de_legajos");
        Db().Execute("DELETE FROM Recep_Devol_de_legajos");
        Db().Execute("DELETE FROM Feriados");
        Db().Execute("UPDATE Parametros SET Valor = ? WHERE CodParametro = 17", {c.tolerancia});
        if (c.feriado) {
            Db().Execute("INSERT INTO Feriados (FechaFer) VALUES (?)", {DateSerial(2005, 12, 14)});
        }
        // Written directly, without the form, as a registered vehicle with no co-owners and no
        // postal address. That leaves the dates as the only thing that varies.
        Db().Execute("INSERT INTO Envios_de_legajos (Dominio, Fecha_Pedido, Fecha, Registrado, "
                     "Sin_Condominos, ConDomPostal, Dentro_Pcia, Ciudad, Nro_registro) VALUES "
                     "('AAA111', ?, ?, 1, 1, 0, 1, 'CIUDAD', 7)",
                     {DateSerial(2005, 12, 12), DateSerial(2005, 12, 12)});
        Hoy_Es(c.recepcion);
        // The conversion to std::string makes this compare the text; two char pointers would
        // compare addresses. The notice given is only the end of the full message.
        if (std::string(c.estado) == "E") {
            host.ExpectMessage("Se recuperarán sus datos");
        }
        Recibir("AAA111");
        EXPECT_EQ(Estado_Recepcion(), c.estado);
    }
}

// Nineteen days pass, well beyond the limit, and still nothing is restored: the sending was stored
// as not registered, so it has no vehicle data. It also stays in its table.
TEST_F(LegajosTest, UnEnvioDeUnaPatenteFueraDelPadronSoloRegistraLaRecepcion) {
    Hoy_Es(DateSerial(2005, 12, 1));
    Enviar("ZZZ999", Hoy());
    Hoy_Es(DateSerial(2005, 12, 20));
    Recibir("ZZZ999");
    EXPECT_EQ(Estado_Recepcion(), "R");
    EXPECT_EQ(Cuenta("SELECT 1 FROM Envios_de_legajos"), 1);
    EXPECT_EQ(Cuenta("SELECT 1 FROM RNAVehiculos"), 0);
}

TEST_F(LegajosTest, LaDevolucionCancelaUnaRecepcionDeEstaSemana) {
    // Both receptions are recorded today and differ in the requested date alone, so that date
    // decides whether one belongs to this week. The 19th, the first day of the period, counts as
    // inside.
    auto recepcion = [&](const char* dominio, Date pedido) {
        Db().Execute("INSERT INTO Recep_Devol_de_legajos (Dominio, EstadoOperacion, Ciudad, "
                     "Provincia, Dentro_Pcia, Nro_registro, Fecha_Pedido, Fecha, TipoMovimiento) "
                     "VALUES (?, 'E', 'SALTA', 'Salta', 0, 44, ?, ?, 'R')",
                     {dominio, pedido, Hoy()});
    };
    recepcion("AAA111", DateSerial(2005, 12, 19)); // this week
    recepcion("BBB222", DateSerial(2005, 12, 16)); // recorded this week, dated before it
    Vehiculo("AAA111");
    Abrir<Frm_Devolucion_Legajos>([&](Frm_Devolucion_Legajos& f) {
        ft::Type(f.txtDominio, "AAA111");
        ft::Click(f.Cmd_Continuar);
        // Continuar found the reception of this week and loaded its city, province and registry,
        // so the return can be accepted without typing.
        EXPECT_EQ(f.Txt_Ciudad.Text(), "SALTA");
        EXPECT_FALSE(f.Opt_La_Orvel.Value());
        EXPECT_EQ(f.Txt_Provincia.Text(), "Salta");
        EXPECT_EQ(f.Txt_Registro_Nacional.Text(), "44");
        host.ExpectMessage("Operación Finalizada");
        ft::Click(f.Cmd_Aceptar);
        host.ExpectMessage("Operación Finalizada");
        // The reception dated the 16th falls before the week's start, so this return is added as a
        // movement of its own and the reception stays.
        Cargar(f, "BBB222", Hoy(), "44");
    });
    // The cancellation deletes the reception and records no return for it, which is why the table
    // ends with a single "D" row, that of BBB222.
    EXPECT_EQ(Cuenta("SELECT 1 FROM Recep_Devol_de_legajos WHERE Dominio = 'AAA111'"), 0);
    // Cancelling a reception must not take the vehicle off the roll.
    EXPECT_EQ(Cuenta("SELECT 1 FROM RNAVehiculos WHERE Dominio = 'AAA111'"), 1);
    EXPECT_EQ(Cuenta("SELECT 1 FROM Recep_Devol_de_legajos WHERE Dominio = 'BBB222'"), 2);
    EXPECT_EQ(Cuenta("SELECT 1 FROM Recep_Devol_de_legajos WHERE TipoMovimiento = 'D'"), 1);
}

// The same registry is refused at 3 days and accepted at 4, while another registry is accepted
// even on the same day.
TEST_F(LegajosTest, LaDevolucionReciente) {
    auto devolucion = [&](const char* dominio, int registro, Date fecha) {
        Db().Execute("INSERT INTO Recep_Devol_de_legajos (Dominio, Nro_registro, Fecha, "
                     "TipoMovimiento) VALUES (?, ?, ?, 'D')",
                     {dominio, registro, fecha});
    };
    devolucion("AAA111", 12, DateSerial(2005, 12, 20)); // 3 days ago, same registry
    devolucion("BBB222", 12, DateSerial(2005, 12, 19)); // 4 days ago
    devolucion("CCC333", 99, Hoy());                    // another registry, today
    Abrir<Frm_Devolucion_Legajos>([&](Frm_Devolucion_Legajos& f) {
        host.ExpectMessage("Usted recientemente ha cargado una devolución de legajos para este "
                           "vehículo");
        Cargar(f, "AAA111", Hoy(), "12");
        // Leaves the refused entry and unlocks the plate before the next one is tried.
        ft::Click(f.Cmd_Cancelar);
        f.txtDominio.SetText("");
        for (const char* dominio : {"BBB222", "CCC333"}) {
            host.ExpectMessage("Operación Finalizada");
            Cargar(f, dominio, Hoy(), "12");
        }
    });
    // Two new returns and still three rows in total: each accepted return replaced the plate's
    // earlier one, and the refused AAA111 kept its row of the 20th.
    EXPECT_EQ(Cuenta("SELECT 1 FROM Recep_Devol_de_legajos WHERE Fecha = ?", {Hoy()}), 2);
    EXPECT_EQ(Cuenta("SELECT 1 FROM Recep_Devol_de_legajos"), 3);

    // No single week holds today: nothing is written.
    Db().Execute("DELETE FROM Periodos");
    Abrir<Frm_Devolucion_Legajos>([&](Frm_Devolucion_Legajos& f) {
        host.ExpectMessage("Falta actualizar tabla de periodos");
        Cargar(f, "DDD444", Hoy(), "12");
    });
    // The refusal comes after Aceptar, so the count has to confirm that no part of the movement
    // was stored.
    EXPECT_EQ(Cuenta("SELECT 1 FROM Recep_Devol_de_legajos"), 3);
}

} // namespace
