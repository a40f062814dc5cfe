// The remittance screen: which remittance it opens, its numbering, navigation, the edit panel's
// checks and the renumbering of the requests.

#include "remittances/Frm_Solicitudes_Deuda.h"
#include "remittances/Remitos.h"

#include "RemitosFixture.h"
#include "support/Commits.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace remitostest;
using forms::MsgBoxResult;
using remittances::Frm_Solicitudes_Deuda;

// Drives the remittance screen as a clerk would and compares what it shows with what the database
// holds afterwards. A test first seeds the counter, remittances and requests through the base
// fixture, then runs a script on the open screen, and finally reads the rows back. Each opening
// builds a new form, so only the database and the fixture's clock carry over from one to the next.
// Some tests also file requests through the function other screens use, because both ways must
// number remittances alike. Expected messages are queued before the step that raises them.
class SolicitudesTest : public RemitosTest {
protected:
    // Opens the screen, runs the clerk's script and leaves it.
    template <class Script> void Abrir(Script clerk) {
        Frm_Solicitudes_Deuda form(program());
        Mostrar(form, [&](Frm_Solicitudes_Deuda& f) {
            clerk(f);
            if (f.IsLoaded()) {
                ft::Click(f.Cmd_Salir);
            }
        });
    }
    void Agregar(Frm_Solicitudes_Deuda& f, const std::string& dominio,
                 forms::OptionButton Frm_Solicitudes_Deuda::*opcion = nullptr) {
        ft::Click(f.Cmd_Agregar_Solicitud);
        ft::Type(f.txtDominio, dominio);
        if (opcion) {
            ft::Click(f.*opcion);
        }
        ft::Click(f.Cmd_Aceptar);
    }
};

TEST_F(SolicitudesTest, LaPrimeraVezCreaElContadorYElRemitoUno) {
    Abrir([&](Frm_Solicitudes_Deuda& f) {
        // With neither a counter nor a remittance stored, opening the screen is enough to create
        // both; no button is pressed.
        EXPECT_EQ(f.Lbl_Nro_remito.Caption(), "1");
        EXPECT_EQ(f.lbl_Fecha.Caption(), "20/12/2005");
        EXPECT_EQ(f.Lbl_Cartel.Caption(), "No Impreso");
        EXPECT_TRUE(f.Cmd_re_impresion.Visible());
        EXPECT_TRUE(f.Cmd_Agregar_Solicitud.Visible());
        // The new remittance holds no request yet, so adding is offered but modifying is not.
        EXPECT_FALSE(f.Cmd_Modificar.Visible());
    });
    EXPECT_EQ(ValorContador(), "1");
    // Opening again the same day shows the same remittance.
    Abrir([&](Frm_Solicitudes_Deuda& f) { EXPECT_EQ(f.Lbl_Nro_remito.Caption(), "1"); });
    EXPECT_EQ(ValorContador(), "1");
}

TEST_F(SolicitudesTest, SinRemitosElPrimeroEsUnoCualquieraSeaElContador) {
    // A counter without any stored remittance is not followed: numbering starts at 1 and the
    // counter is written back from 57 to 1.
    Contador("57");
    Abrir([&](Frm_Solicitudes_Deuda& f) { EXPECT_EQ(f.Lbl_Nro_remito.Caption(), "1"); });
    EXPECT_EQ(ValorContador(), "1");
}

TEST_F(SolicitudesTest, AbreElMayorNumeroDeHoyYNumeraSiguiendoAlContador) {
    Contador("8");
    // Two remittances share today's date, number 7 already printed and number 8 not. The screen
    // must pick the higher one and create nothing.
    Remito(7, Hoy(), Hoy());
    Remito(8, Hoy());
    Abrir([&](Frm_Solicitudes_Deuda& f) { EXPECT_EQ(f.Lbl_Nro_remito.Caption(), "8"); });
    // A later day opens number 9.
    Hoy_Es(DateSerial(2005, 12, 21));
    Abrir([&](Frm_Solicitudes_Deuda& f) { EXPECT_EQ(f.Lbl_Nro_remito.Caption(), "9"); });
    EXPECT_EQ(ValorContador(), "9");
}

TEST_F(SolicitudesTest, SinFilaDeContadorElRemitoNuevoSigueAlMayorGuardado) {
    // Remittances of earlier days exist, the counter row (code 9) does not: whether the screen
    // opens or another screen files a debt request, today's new remittance is number 4 and the
    // earlier ones keep their requests.
    const std::function<void()> vias[] = {
        [&] {
            Abrir([&](Frm_Solicitudes_Deuda& f) { EXPECT_EQ(f.Lbl_Nro_remito.Caption(), "4"); });
        },
        [&] {
            const auto lugar =
                remittances::Agregar_Solicitud_Remito_de_Hoy(program(), {"NUE001", 'T', true, {}});
            ASSERT_TRUE(lugar);
            EXPECT_EQ(lugar->Nro_Remito, 4);
            EXPECT_EQ(lugar->Nro_Orden, 1);
        },
    };
    // Number 2 is missing on purpose: counting the rows would give 3, a number already taken,
    // while following the highest gives 4.
    Remito(1, DateSerial(2005, 12, 1), DateSerial(2005, 12, 1));
    Remito(3, DateSerial(2005, 12, 5), DateSerial(2005, 12, 5));
    Solicitud(1, 1, "ABC123");
    for (const auto& via : vias) {
        // Each round must start without the counter and without remittance 4. If the first round's
        // remittance stayed, the second would find one for today and never choose a number.
        Db().Execute("DELETE FROM Parametros WHERE CodParametro = 9");
        Db().Execute("DELETE FROM Cab_Remitos_Solicitudes WHERE Nro_Remito = 4");
        via();
        EXPECT_EQ(ValorContador(), "4");
        EXPECT_EQ(Cabecera(4).Get(0, "Fecha_Emision_Remito").AsDate(), Hoy());
        // Had numbering restarted at 1, remittance 1 would show a second header or a changed list
        // of requests.
        EXPECT_EQ(Solicitudes(1), (std::vector<std::string>{"1:ABC123:A"}));
        EXPECT_EQ(Db().Query("SELECT COUNT(*) FROM Cab_Remitos_Solicitudes WHERE Nro_Remito = 1")
                      .rows[0][0]
                      .AsInt64(),
                  1);
    }
}

TEST_F(SolicitudesTest, UnContadorFaltanteOAtrasadoNoRepiteUnRemitoGuardado) {
    // Remittances 1 to 5 of earlier days; the counter row missing or left at 3: today's new
    // remittance is number 6, never a second 4.
    for (int nro = 1; nro <= 5; ++nro) {
        Remito(nro, DateSerial(2005, 12, nro), DateSerial(2005, 12, nro));
    }
    // The empty text stands for a missing counter row; "3" is a counter that lags behind
    // remittance 5. Following the lagging counter alone would give 4, which is taken.
    for (const char* contador : {"", "3"}) {
        SCOPED_TRACE(contador);
        Db().Execute("DELETE FROM Parametros WHERE CodParametro = 9");
        // Removes the remittance the previous round created; otherwise the second round would just
        // reopen it.
        Db().Execute("DELETE FROM Cab_Remitos_Solicitudes WHERE Nro_Remito > 5");
        if (*contador != '\0') {
            Contador(contador);
        }
        Abrir([&](Frm_Solicitudes_Deuda& f) { EXPECT_EQ(f.Lbl_Nro_remito.Caption(), "6"); });
        EXPECT_EQ(ValorContador(), "6");
        EXPECT_EQ(Cabecera(6).Get(0, "Fecha_Emision_Remito").AsDate(), Hoy());
        // Five seeded headers plus one: the opening added exactly one remittance.
        EXPECT_EQ(Db().Query("SELECT COUNT(*) FROM Cab_Remitos_Solicitudes").rows[0][0].AsInt64(),
                  6);
    }
}

TEST_F(SolicitudesTest, UnaCabeceraQueNoSePuedeGuardarNoGastaSuNumero) {
    // Today's new remittance cannot be written: the counter keeps 8 whether the screen opens or
    // another screen files a debt request, and the next opening takes number 9.
    const std::function<void()> vias[] = {
        [&] {
            host.ExpectMessage("disco lleno");
            Frm_Solicitudes_Deuda form(program());
            // The script unloads the form itself, so this way does not use Abrir, which would
            // finish through Cmd_Salir.
            Mostrar(form, [&](Frm_Solicitudes_Deuda& f) { f.Unload(); });
        },
        [&] {
            EXPECT_ANY_THROW(
                remittances::Agregar_Solicitud_Remito_de_Hoy(program(), {"NUE001", 'T', true, {}}));
        },
    };
    Contador("8");
    Remito(8, DateSerial(2005, 12, 19), DateSerial(2005, 12, 19));
    // The trigger rejects only the header insert. The counter can still be written, so it keeps 8
    // only if its change is undone or never made when the header fails.
    Db().Execute("CREATE TRIGGER Falla_Remito BEFORE INSERT ON Cab_Remitos_Solicitudes "
                 "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    for (const auto& via : vias) {
        via();
        EXPECT_EQ(ValorContador(), "8");
        // A transaction left open would take in the writes of the next round, so its level must be
        // back to 0 after either failure.
        EXPECT_EQ(Db().TransactionLevel(), 0);
    }
    Db().Execute("DROP TRIGGER Falla_Remito");
    // Two failed attempts came before, yet the number is 9 and not 11: neither of them used one
    // up.
    Abrir([&](Frm_Solicitudes_Deuda& f) { EXPECT_EQ(f.Lbl_Nro_remito.Caption(), "9"); });
    EXPECT_EQ(ValorContador(), "9");
    EXPECT_TRUE(host.Verify());
}

TEST_F(SolicitudesTest, NavegacionYProximoDiaHabil) {
    Hoy_Es(DateSerial(2005, 12, 16)); // a Friday
    Contador("2");
    Remito(1, DateSerial(2005, 12, 15), DateSerial(2005, 12, 15));
    Remito(2, Hoy());
    Abrir([&](Frm_Solicitudes_Deuda& f) {
        ft::Click(f.Cmd_Anterior);
        EXPECT_EQ(f.Lbl_Nro_remito.Caption(), "1");
        EXPECT_EQ(f.lbl_Fecha.Caption(), "15/12/2005");
        EXPECT_EQ(f.Lbl_Cartel.Caption(), "Impreso");
        EXPECT_FALSE(f.Fra_Botones_abm.Visible()); // an earlier day's remittance is not edited
        EXPECT_TRUE(f.Cmd_Abrir_archivo.Visible());
        ft::Click(f.Cmd_Anterior); // nothing before 1
        EXPECT_EQ(f.Lbl_Nro_remito.Caption(), "1");

        // The shown remittance is of Thursday 15/12, but the next working day is counted from
        // today, Friday 16/12. That skips the weekend and creates number 3 for Monday 19/12.
        ft::Click(f.Cmd_Mañana);
        EXPECT_EQ(f.Lbl_Nro_remito.Caption(), "3");
        EXPECT_EQ(f.lbl_Fecha.Caption(), "19/12/2005"); // Monday
        EXPECT_FALSE(f.Cmd_re_impresion.Visible());
        EXPECT_FALSE(f.Cmd_Abrir_archivo.Visible());
        Agregar(f, "ABC123");
        EXPECT_FALSE(f.Cmd_re_impresion.Visible()); // never printable before its day
        // A second press finds Monday's remittance already stored and shows it again instead of
        // creating number 4.
        ft::Click(f.Cmd_Mañana);
        EXPECT_EQ(f.Lbl_Nro_remito.Caption(), "3");
        ft::Click(f.Cmd_Siguiente); // nothing after the highest
        EXPECT_EQ(f.Lbl_Nro_remito.Caption(), "3");
        // Goes to today's remittance, number 2, and not to the highest number, which is now 3.
        ft::Click(f.Cmd_ultimo);
        EXPECT_EQ(f.Lbl_Nro_remito.Caption(), "2");
        EXPECT_TRUE(f.Cmd_re_impresion.Visible());
    });
    // The request was stored in the remittance being shown, Monday's, and not in today's.
    EXPECT_EQ(Solicitudes(3), (std::vector<std::string>{"1:ABC123:A"}));
}

// Adding and deleting treat the remittance differently. A deletion leaves the order numbers and
// the printed state alone, whereas an addition closes the gaps and clears the diskette dates,
// because what was printed no longer matches the list.
TEST_F(SolicitudesTest, UnaAltaRenumeraYVuelveANoImpreso) {
    Contador("1");
    Remito(1, Hoy(), Hoy());
    Solicitud(1, 1, "AAA111");
    Solicitud(1, 2, "BBB222");
    // Order 3 is skipped so that a gap exists even before the deletion.
    Solicitud(1, 4, "CCC333");
    Abrir([&](Frm_Solicitudes_Deuda& f) {
        EXPECT_EQ(f.Lbl_Cartel.Caption(), "Impreso");
        EXPECT_EQ(f.Dbg_Visor.RowCount(), 3);
        // Deleting keeps the gap and the state.
        ft::SelectRow(f.Dbg_Visor, 0);
        host.ExpectMessage("¿Está seguro de querer eliminar el registro seleccionado?",
                           MsgBoxResult::Yes);
        ft::Click(f.Cmd_Eliminar);
        EXPECT_EQ(Solicitudes(1), (std::vector<std::string>{"2:BBB222:A", "4:CCC333:A"}));
        EXPECT_FALSE(Cabecera(1).Get(0, "Fecha_Emision_Diskette").IsNull());
        // The plate is stored trimmed and in capitals, as DDD444. The remaining orders 2 and 4
        // become 1 and 2, and the new request takes 3.
        Agregar(f, " ddd444 ");
        EXPECT_EQ(f.Lbl_Cartel.Caption(), "No Impreso");
        EXPECT_EQ(f.Dbg_Visor.RowCount(), 3);
    });
    EXPECT_EQ(Solicitudes(1), (std::vector<std::string>{"1:BBB222:A", "2:CCC333:A", "3:DDD444:A"}));
    EXPECT_TRUE(Cabecera(1).Get(0, "Fecha_Emision_Diskette").IsNull());
    EXPECT_TRUE(Cabecera(1).Get(0, "Fecha_Proceso_Diskette").IsNull());
}

// Walks one open panel through its rejections in turn. A rejected entry leaves the panel open with
// what was typed, so later steps change only the field at fault and press Cmd_Aceptar again.
TEST_F(SolicitudesTest, ElPanelRechazaConSusMensajesSinGuardarNada) {
    Contador("1");
    Remito(1, Hoy());
    Abrir([&](Frm_Solicitudes_Deuda& f) {
        Agregar(f, "ABC123");
        // The same plate and kind again.
        host.ExpectMessage("Error, la solicitud ingresada ya existe para el remito Actual\r\n"
                           "Corrija o Cancele");
        // The comparison is made on the plate in capitals, so "abc123" repeats ABC123.
        Agregar(f, "abc123");
        EXPECT_TRUE(f.Fra_Agregar.Visible());
        // A transfer without a transfer in progress.
        host.ExpectMessage("Antes de solicitar deuda para una transferencia usted debe cargar la "
                           "transferencia en trámite");
        ft::Click(f.Option_transferencia);
        ft::Click(f.Cmd_Aceptar);
        // Stores the missing transfer while the panel is still open; the next Cmd_Aceptar gets
        // past that check and reaches the question about the waiting request.
        Transferencia("ABC123");
        // Its request of kind A still waits in this remittance: asked, and Yes adds it.
        host.ExpectMessage("El dominio ABC123 ya tiene una solicitud de deuda en el remito Nº 1",
                           MsgBoxResult::Yes);
        ft::Click(f.Cmd_Aceptar);
        EXPECT_FALSE(f.Fra_Agregar.Visible());

        ft::Click(f.Cmd_Agregar_Solicitud);
        host.ExpectMessage("No ha ingresado el dominio");
        ft::Click(f.Cmd_Aceptar);
        ft::Type(f.txtDominio, "XYZ789");
        ft::Click(f.Option_baja);
        EXPECT_TRUE(f.DTP_Fecha_baja.Visible());
        // The date control is visible but unticked, which counts as no date entered.
        ft::SetTick(f.DTP_Fecha_baja, false);
        host.ExpectMessage("Ha elegido la opción Baja Impositiva, pero no ha ingresado la fecha de "
                           "baja");
        ft::Click(f.Cmd_Aceptar);
        ft::Click(f.Option_Otros);
        EXPECT_FALSE(f.DTP_Fecha_baja.Visible());
        EXPECT_TRUE(f.Check_inexistencia_deuda.Checked());
        // The box was ticked under this option, so this click clears it and brings up the
        // rejection.
        ft::Click(f.Check_inexistencia_deuda);
        host.ExpectMessage("Ha elegido la opción <<Otros trámites>> pero no ha marcado <<Cert. "
                           "de Inexistencia de deuda>>");
        ft::Click(f.Cmd_Aceptar);
        ft::Click(f.Cmd_Cancelar);
        EXPECT_TRUE(f.Fra_Visor.Visible());

        ft::Click(f.Cmd_Agregar_Solicitud);
        host.ExpectMessage("El dominio ingresado no posee forma correcta");
        // The malformed plate is reported when the focus leaves the box for the option, without
        // pressing Cmd_Aceptar, and the focus returns to the box.
        ft::Type(f.txtDominio, "12");
        ft::Click(f.Option_baja);
        EXPECT_TRUE(f.txtDominio.HasFocus());
        // Emptied first so that moving to Cmd_Cancelar does not report the malformed plate a
        // second time.
        f.txtDominio.SetText("");
        ft::Click(f.Cmd_Cancelar);
    });
    EXPECT_EQ(Solicitudes(1), (std::vector<std::string>{"1:ABC123:A", "2:ABC123:T"}));
    // Questions have their own icon; every other message of this test must use the critical one.
    for (const auto& m : host.Messages()) {
        if (m.icon != forms::MsgBoxIcon::Question) {
            EXPECT_EQ(m.icon, forms::MsgBoxIcon::Critical) << m.text;
        }
    }
}

TEST_F(SolicitudesTest, UnaCorreccionConservaSuOrdenYGuardaLaFechaDeBajaSoloParaB) {
    Contador("1");
    Remito(1, Hoy());
    Solicitud(1, 1, "AAA111", "B", true, DateSerial(2005, 12, 1));
    Solicitud(1, 2, "BBB222", "O", true);
    Abrir([&](Frm_Solicitudes_Deuda& f) {
        // Modifying loads the stored request into the panel, including the date that only kind B
        // keeps.
        ft::SelectRow(f.Dbg_Visor, 0);
        ft::Click(f.Cmd_Modificar);
        EXPECT_TRUE(f.Option_baja.Value());
        EXPECT_EQ(f.DTP_Fecha_baja.Value(), DateSerial(2005, 12, 1));
        EXPECT_TRUE(f.Check_inexistencia_deuda.Checked());
        ft::Click(f.Cmd_Aceptar); // unchanged: not a duplicate of itself
        ft::SelectRow(f.Dbg_Visor, 0);
        ft::Click(f.Cmd_Modificar);
        // Changing from B to A must clear the stored date as well as the kind; the last check of
        // the test reads it back as null.
        ft::Click(f.Option_Alta);
        ft::Click(f.Cmd_Aceptar);
        // Another request removed meanwhile.
        ft::SelectRow(f.Dbg_Visor, 1);
        ft::Click(f.Cmd_Modificar);
        // Deletes the row behind the open panel, so the update finds nothing to change. The screen
        // must report that instead of storing the request again.
        Db().Execute("DELETE FROM Solicitudes_Deuda WHERE Nro_Orden = 2");
        host.ExpectMessage("error al intentar modificar");
        ft::Click(f.Cmd_Aceptar);
        ft::Click(f.Cmd_Cancelar);
    });
    // The corrected request keeps order 1, and the one deleted meanwhile has not come back.
    EXPECT_EQ(Solicitudes(1), (std::vector<std::string>{"1:AAA111:A"}));
    EXPECT_TRUE(
        Db().Query("SELECT Fecha_Baja FROM Solicitudes_Deuda").Get(0, "Fecha_Baja").IsNull());
}

TEST_F(SolicitudesTest, LaSolicitudDeOtraPantallaVaAlRemitoDeHoyNoImpreso) {
    using remittances::Agregar_Solicitud_Remito_de_Hoy;
    // No remittance yet: remittance 1 of today, with the request and the clock's stamp in one
    // commit.
    testsupport::Commits commits(Db());
    auto lugar = Agregar_Solicitud_Remito_de_Hoy(program(), {" ABC123 ", 'T', true, {}});
    EXPECT_EQ(commits.Hechos(), 1);
    ASSERT_TRUE(lugar);
    EXPECT_EQ(lugar->Nro_Remito, 1);
    EXPECT_EQ(lugar->Nro_Orden, 1);
    lugar = Agregar_Solicitud_Remito_de_Hoy(program(), {"DEF456", 'B', true, {}});
    EXPECT_EQ(lugar->Nro_Orden, 2);
    EXPECT_EQ(Solicitudes(1), (std::vector<std::string>{"1:ABC123:T", "2:DEF456:B"}));
    // Once printed, a further remittance of today takes the request.
    Db().Execute("UPDATE Cab_Remitos_Solicitudes SET Fecha_Emision_Diskette = ?", {Hoy()});
    // Order numbers belong to a remittance, so the first request of number 2 starts again at 1.
    lugar = Agregar_Solicitud_Remito_de_Hoy(program(), {"GHI789", 'T', true, {}});
    EXPECT_EQ(lugar->Nro_Remito, 2);
    EXPECT_EQ(lugar->Nro_Orden, 1);
    EXPECT_EQ(Cabecera(2).Get(0, "Fecha_Emision_Remito").AsDate(), Hoy());
    EXPECT_EQ(ValorContador(), "2");
    // The screen opens on it.
    Abrir([&](Frm_Solicitudes_Deuda& f) { EXPECT_EQ(f.Lbl_Nro_remito.Caption(), "2"); });
}

} // namespace

namespace {

// "Agregar Solicitud" for a plate whose request still waits for its answer (in another
// remittance, or in this one under another kind) names the remittance and asks, No the default:
// No leaves the edit panel as typed and stores nothing; Yes adds it. A plate whose request was
// answered is added without a question.
TEST_F(SolicitudesTest, AgregarParaUnDominioQueEsperaPreguntaAntes) {
    Contador("2");
    Remito(1, DateSerial(2005, 12, 19), DateSerial(2005, 12, 19));
    Remito(2, Hoy());
    Solicitud(1, 1, "AAA111", "T", true);
    // BBB222 waits in today's own remittance under kind T. Adding it as kind A is therefore not a
    // duplicate, but it still has to ask.
    Solicitud(2, 1, "BBB222", "T", true);
    // Remittance 3 has its last date filled in, unlike remittance 1, and that is what marks it as
    // answered.
    Db().Execute("INSERT INTO Cab_Remitos_Solicitudes VALUES (3, ?, ?, ?)",
                 {DateSerial(2005, 12, 16), DateSerial(2005, 12, 16), DateSerial(2005, 12, 19)});
    Solicitud(3, 1, "CCC333", "T", true);
    constexpr const char* kPregunta =
        "El dominio AAA111 ya tiene una solicitud de deuda en el remito Nº 1 del 19/12/2005, que "
        "aún no fue respondido.\r\n¿Deséa agregar otra solicitud para este dominio?";
    Abrir([&](Frm_Solicitudes_Deuda& f) {
        EXPECT_EQ(f.Lbl_Nro_remito.Caption(), "2");
        // Two questions about AAA111 are answered differently: No here, and Yes further down once
        // the panel has been cancelled and opened again.
        host.ExpectMessage(kPregunta, MsgBoxResult::No);
        Agregar(f, "AAA111");
        EXPECT_TRUE(host.Verify());
        // Buttons are counted from 0, so 1 is the second of Yes and No. Pressing Enter by habit
        // therefore adds nothing.
        EXPECT_EQ(host.Messages().back().defaultButton, 1);
        EXPECT_EQ(host.Messages().back().buttons, forms::MsgBoxButtons::YesNo);
        EXPECT_TRUE(f.Fra_Agregar.Visible());
        EXPECT_EQ(f.txtDominio.Text(), "AAA111");
        ft::Click(f.Cmd_Cancelar);

        host.ExpectMessage("El dominio BBB222 ya tiene una solicitud de deuda en el remito Nº 2 "
                           "del 20/12/2005",
                           MsgBoxResult::Yes);
        Agregar(f, "BBB222");
        host.ExpectMessage(kPregunta, MsgBoxResult::Yes);
        Agregar(f, "AAA111");
        // No question is queued for CCC333, whose only earlier request was already answered.
        Agregar(f, "CCC333");
    });
    EXPECT_TRUE(host.Verify());
    // The refused attempt for AAA111 left no row and no gap: the three accepted requests take
    // orders 2 to 4 in the sequence they were added.
    EXPECT_EQ(Solicitudes(2),
              (std::vector<std::string>{"1:BBB222:T", "2:BBB222:A", "3:AAA111:A", "4:CCC333:A"}));
}

} // namespace
