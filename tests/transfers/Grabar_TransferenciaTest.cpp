// Aceptar on the transfer screen: the checks of the entry and of the addresses, the row written
// in a new transfer and in a modification, the fine of a late presentation raised or withdrawn,
// the co-owners' snapshot and the debt request offered.

#include "transfers/Frm_Transferencia2.h"

#include "TransferenciaFixture.h"
#include "core/Reloj.h"
#include "engine/Multa.h"
#include "support/Commits.h"

#include <gtest/gtest.h>

namespace {

using namespace transferstest;

class GrabarTest : public TransferenciaTest {
protected:
    // A new transfer of NUE001 entered completely and accepted; the request is answered No.
    void Alta(Date firma, Date presentacion,
              const std::function<void(Frm_Transferencia2&)>& antes = {}) {
        Abrir(2, "NUE001", [&](Frm_Transferencia2& f) {
            Completar(f, firma, presentacion);
            if (antes) {
                antes(f);
            }
            host.ExpectMessage("solicitud de deuda", MsgBoxResult::No);
            ft::Click(f.Cmd_Aceptar);
            EXPECT_EQ(g().Opcion_Actual, 1);
            EXPECT_EQ(f.Lbl_Cartel.Caption(), transfers::kConsultandoVehiculo);
            EXPECT_FALSE(f.Fra_aceptar_cancelar.Visible());
            EXPECT_FALSE(f.Fra_datos_contribuyente.Enabled());
        });
    }
    long Multas(const std::string& condicion = "1 = 1") {
        return Contar("RNADeuda", "Dominio = 'ABC123' AND Cuota >= 21 AND " + condicion);
    }
};

TEST_F(GrabarTest, ANewTransferIsStoredWithItsCoOwnersSnapshotAndOffersTheRequest) {
    Condomino("NUE001", 24, 30111222, 50);
    Condomino("NUE001", 24, 55, 50, true);
    Alta(DateSerial(2025, 10, 15), DateSerial(2025, 11, 14));
    const auto fila = Fila("NUE001");
    ASSERT_EQ(fila.rows.size(), 1U);
    EXPECT_EQ(fila.Get(0, "CodEstado").AsText(), "T");
    EXPECT_EQ(fila.Get(0, "CodDoc").AsInt64(), 24);
    EXPECT_EQ(fila.Get(0, "NroDoc").AsInt64(), 55);
    EXPECT_EQ(fila.Get(0, "Nombre_Nuevo_Duenio").AsText(), "LOPEZ, ANA");
    EXPECT_EQ(fila.Get(0, "modanio").AsInt64(), 2025);
    EXPECT_EQ(fila.Get(0, "FechaAlt").AsDate(), kHoy);
    EXPECT_EQ(fila.Get(0, "FechaEst").AsDate(), kHoy);
    EXPECT_FALSE(fila.Get(0, "Multa_generada").AsBool());
    EXPECT_EQ(fila.Get(0, "CodPostal1").AsInt64(), 9000);
    EXPECT_EQ(fila.Get(0, "codloc1").AsInt64(), 24);
    EXPECT_EQ(fila.Get(0, "CodCalle1").AsInt64(), 12);
    EXPECT_EQ(fila.Get(0, "CodBarrio1").AsInt64(), 3);
    EXPECT_EQ(fila.Get(0, "Direccion1").AsText(), "SAN MARTIN Nº 45");
    EXPECT_TRUE(fila.Get(0, "CodPostal2").IsNull());
    EXPECT_TRUE(fila.Get(0, "Direccion2").IsNull());
    // Exactly 30 days is in time: no fine, only the request's question.
    EXPECT_EQ(host.Messages().size(), 1U);
    EXPECT_EQ(Contar("RNADeuda"), 0);
    const auto instantanea =
        Db().Query("SELECT Fecha, hora FROM Operaciones_Condominos WHERE Dominio = 'NUE001'");
    ASSERT_EQ(instantanea.rows.size(), 2U);
    EXPECT_EQ(instantanea.Get(0, "Fecha").AsDate(), kHoy);
    EXPECT_EQ(instantanea.Get(0, "hora").AsText(), fila.Get(0, "HoraEst").AsText());
}

// The office worked until 18:00 and left the program open; at 08:00 the next day a new transfer
// is stored with no refusal and dated the new day. The same after a restart at 08:05.
TEST_F(GrabarTest, ATransferTheMorningAfterIsNotRefused) {
    const struct {
        const char* nombre;
        bool reinicio;
        Date ayer;
        int minuto;
        const char* dominio;
    } casos[] = {{"abierto", false, basic::DateAdd("d", -1, kHoy), 0, "NUE001"},
                 {"reinicio", true, kHoy, 5, "NUE002"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        host.ClearMessages();
        clock.now = basic::Date(c.ayer.Serial() + 0.75); // 18:00
        core::Hora_Actual(program());
        const Date hoy = basic::DateAdd("d", 1, c.ayer);
        clock.now = basic::Date(hoy.Serial() + (8 * 60 + c.minuto) / 1440.0);
        if (c.reinicio) {
            // The clock's part of a start.
            g().Iniciando = true;
            program().Reloj().Iniciar();
            g().Iniciando = false;
        }
        Abrir(2, c.dominio, [&](Frm_Transferencia2& f) {
            if (c.reinicio) {
                host.ExpectMessage("ya se encuentra registrado"); // stored by the first transfer
            }
            Completar(f, DateSerial(2025, 10, 15), DateSerial(2025, 11, 14));
            host.ExpectMessage("solicitud de deuda", MsgBoxResult::No);
            ft::Click(f.Cmd_Aceptar);
        });
        const auto fila = Fila(c.dominio);
        ASSERT_EQ(fila.rows.size(), 1U);
        EXPECT_EQ(fila.Get(0, "FechaEst").AsDate(), hoy);
        EXPECT_EQ(fila.Get(0, "HoraEst").AsDate(), basic::TimeSerial(8, c.minuto, 0));
    }
}

TEST_F(GrabarTest, APresentationAfterThirtyOneDaysIsFinedThenTheRequestIsOffered) {
    Abrir(2, "NUE001", [&](Frm_Transferencia2& f) {
        Completar(f, DateSerial(2025, 10, 14), kHoy);
        ft::SelectTab(f.Tabs_Vehiculos, 0);
        ft::Click(f.Opt_Radicacion);
        host.ExpectMessage(transfers::kCorrespondeMulta);
        host.ExpectMessage("solicitud de deuda", MsgBoxResult::Yes);
        host.ExpectMessage("La solicitud de deuda se agregó al remito");
        ft::Click(f.Cmd_Aceptar);
    });
    EXPECT_TRUE(Fila("NUE001").Get(0, "Multa_generada").AsBool());
    EXPECT_EQ(Fila("NUE001").Get(0, "CodEstado").AsText(), "R");
    const auto multa = Db().Query("SELECT * FROM RNADeuda WHERE Dominio = 'NUE001'");
    ASSERT_EQ(multa.rows.size(), 1U);
    EXPECT_EQ(multa.Get(0, "Cuota").AsInt64(), 21);
    EXPECT_EQ(multa.Get(0, "Marca_generacion").AsText(), "T");
    EXPECT_EQ(multa.Get(0, "FechaVto1").AsDate(), kHoy);
    EXPECT_EQ(viewer.shown.size(), 1U);
    EXPECT_EQ(host.Messages()[0].icon, forms::MsgBoxIcon::Information);
    // A move to another province asks for kind "B".
    EXPECT_EQ(Db().Query("SELECT Tipo_Solicitud FROM Solicitudes_Deuda")
                  .Get(0, "Tipo_Solicitud")
                  .AsText(),
              "B");
}

// The clerk said Yes to the request, and the request cannot be written: the new remittance of the
// day that would hold it is not left empty, the counter keeps its number, and the clerk is told.
TEST_F(GrabarTest, ARequestThatCannotBeWrittenLeavesNoEmptyRemittanceAndIsReported) {
    Db().Execute("INSERT INTO Parametros (CodParametro, Tipo, Valor, Descripcion) "
                 "VALUES (9, 'E', '41', 'Ultimo nro de remito utilizado')");
    Db().Execute("CREATE TRIGGER falla BEFORE INSERT ON Solicitudes_Deuda "
                 "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    Abrir(2, "NUE001", [&](Frm_Transferencia2& f) {
        Completar(f, DateSerial(2025, 10, 15), DateSerial(2025, 11, 14));
        host.ExpectMessage("solicitud de deuda", MsgBoxResult::Yes);
        host.ExpectMessage("disco lleno");
        ft::Click(f.Cmd_Aceptar);
    });
    EXPECT_EQ(host.Messages().back().icon, forms::MsgBoxIcon::Critical);
    EXPECT_EQ(Contar("Cab_Remitos_Solicitudes"), 0);
    EXPECT_EQ(Contar("Solicitudes_Deuda"), 0);
    EXPECT_EQ(Contar("Parametros", "CodParametro = 9 AND Valor = '41'"), 1);
    EXPECT_EQ(Db().TransactionLevel(), 0);
}

TEST_F(GrabarTest, AFineTheEngineCouldNotWriteLeavesTheTransferUnfined) {
    Db().Execute("DELETE FROM Parametros WHERE CodParametro = 2");
    Abrir(2, "NUE001", [&](Frm_Transferencia2& f) {
        Completar(f, DateSerial(2025, 10, 1), kHoy);
        host.ExpectMessage(transfers::kCorrespondeMulta);
        host.ExpectMessage("No se pudo encontrar nro de cuota");
        host.ExpectMessage("solicitud de deuda", MsgBoxResult::No);
        ft::Click(f.Cmd_Aceptar);
    });
    EXPECT_FALSE(Fila("NUE001").Get(0, "Multa_generada").AsBool());
    EXPECT_EQ(Contar("RNADeuda"), 0);
}

// A late new transfer is whole: the transfer, its co-owners and its fine are one commit, and the
// debt request a second stage after the question. A write of any of its tables that fails, or a
// stop of the program before the first commit, leaves nothing, shows the error alone (no notice
// of a fine that was not stored) and keeps the entry in its mode; the next
// Aceptar stores one transfer and one fine. A stop after the first commit (the request refused)
// leaves the transfer and its fine, out of entry mode; Modificar + Aceptar asks for the request
// again and stores it, raising nothing twice.
TEST_F(GrabarTest, ALateNewTransferIsWholeWhateverWriteFailsOrWhereTheProgramStops) {
    const struct {
        const char* nombre;
        const char* disparador; // a failing write, or nothing
        int commits;            // commits let through before the stop (with no failing write)
    } casos[] = {
        {"reloj", "BEFORE UPDATE ON Parametros", 0},
        {"transferencia", "BEFORE INSERT ON Transferencias_en_tramite", 0},
        {"instantanea", "BEFORE INSERT ON Operaciones_Condominos", 0},
        {"multa", "BEFORE INSERT ON RNADeuda", 0},
        {"impresion_de_la_multa", "BEFORE INSERT ON Tmp_Multa", 0},
        {"parada_antes_del_primer_commit", nullptr, 0},
        {"parada_tras_el_primer_commit", nullptr, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Db().ExecuteScript(
            "DELETE FROM Transferencias_en_tramite; DELETE FROM RNADeuda; "
            "DELETE FROM Operaciones_Condominos; DELETE FROM Solicitudes_Deuda; "
            "DELETE FROM Cab_Remitos_Solicitudes; DELETE FROM Condominos_transferencias; "
            "DELETE FROM RNAContribDG WHERE NroDoc = 55;");
        host.ClearMessages();
        viewer.shown.clear();
        const bool primeraEtapa = c.commits == 1;
        Abrir(2, "NUE001", [&](Frm_Transferencia2& f) {
            Completar(f, DateSerial(2025, 10, 1), kHoy);
            // Two co-owners entered in the editor's copy, so that the snapshot is written.
            Db().ExecuteScript("INSERT INTO TmpCondominos VALUES ('NUE001', 24, 30111222, 50, 0);"
                               "INSERT INTO TmpCondominos VALUES ('NUE001', 24, 55, 50, 1);");
            if (primeraEtapa) {
                host.ExpectMessage(transfers::kCorrespondeMulta);
                host.ExpectMessage("solicitud de deuda", MsgBoxResult::Yes);
                host.ExpectMessage(transfers::kSolicitudNoGrabada);
            } else {
                host.ExpectMessage("Error");
            }
            {
                const auto parada = testsupport::Fallar_o_Detener(Db(), c.disparador, c.commits);
                ft::Click(f.Cmd_Aceptar);
            }
            EXPECT_TRUE(host.Verify());
            EXPECT_EQ(Db().TransactionLevel(), 0);
            if (primeraEtapa) {
                EXPECT_EQ(Contar("Transferencias_en_tramite"), 1);
                EXPECT_EQ(Contar("RNADeuda", "Dominio = 'NUE001' AND Cuota >= 21"), 1);
                EXPECT_EQ(Contar("Solicitudes_Deuda"), 0);
                EXPECT_EQ(f.Lbl_Cartel.Caption(), transfers::kConsultandoVehiculo);
                // The way back: Modificar + Aceptar asks again, and raises no second fine.
                ft::Click(f.Cmd_Modificar);
            } else {
                EXPECT_EQ(host.Messages().size(), 1U);
                EXPECT_EQ(Contar("Transferencias_en_tramite"), 0);
                EXPECT_EQ(Contar("RNADeuda", "Dominio = 'NUE001' AND Cuota >= 21"), 0);
                EXPECT_EQ(Contar("Operaciones_Condominos"), 0);
                EXPECT_EQ(Contar("RNAContribDG", "NroDoc = 55"), 0);
                EXPECT_EQ(f.Lbl_Cartel.Caption(), transfers::kEnAlta);
                EXPECT_EQ(g().Opcion_Actual, 2);
                EXPECT_TRUE(viewer.shown.empty());
                if (c.disparador != nullptr) {
                    Db().Execute("DROP TRIGGER falla");
                }
                host.ExpectMessage(transfers::kCorrespondeMulta);
            }
            host.ExpectMessage("solicitud de deuda", MsgBoxResult::Yes);
            host.ExpectMessage("La solicitud de deuda se agregó al remito");
            ft::Click(f.Cmd_Aceptar);
            EXPECT_EQ(f.Lbl_Cartel.Caption(), transfers::kConsultandoVehiculo);
        });
        EXPECT_TRUE(host.Verify());
        EXPECT_EQ(Contar("Transferencias_en_tramite"), 1);
        EXPECT_TRUE(Fila("NUE001").Get(0, "Multa_generada").AsBool());
        EXPECT_EQ(Contar("RNADeuda", "Dominio = 'NUE001' AND Cuota >= 21"), 1);
        EXPECT_EQ(Contar("Operaciones_Condominos"), 2);
        EXPECT_EQ(Contar("RNAContribDG", "NroDoc = 55"), 1);
        EXPECT_EQ(Contar("Solicitudes_Deuda"), 1);
        EXPECT_EQ(viewer.shown.size(), 1U);
    }
}

TEST_F(GrabarTest, AModificationRaisesWithdrawsOrKeepsTheFineByTheDates) {
    const Date inicio = DateSerial(2025, 6, 1);
    const Date fin = DateSerial(2025, 6, 30);
    const struct {
        bool multada;
        Date firma;
        Date presentacion;
        bool moratoria;
        bool multaGenerada;
        long multas; // transfer fines of the plate afterwards (two "T" fines before if fined)
        bool retiroLogueado;
        bool mensaje;
    } casos[] = {
        // Moved back within 30 days: the first fine withdrawn, logged "B", no message.
        {true, DateSerial(2025, 10, 20), DateSerial(2025, 11, 10), false, false, 1, true, false},
        // Still late: nothing happens.
        {true, DateSerial(2025, 9, 1), DateSerial(2025, 11, 10), false, true, 2, false, false},
        // Late, fined, inside the moratorium: withdrawn.
        {true, DateSerial(2025, 4, 1), DateSerial(2025, 6, 20), true, false, 1, true, false},
        // Late without a fine: fined now.
        {false, DateSerial(2025, 9, 1), DateSerial(2025, 11, 10), false, true, 1, false, true},
    };
    for (const auto& c : casos) {
        Db().ExecuteScript("DELETE FROM Transferencias_en_tramite; DELETE FROM RNADeuda; "
                           "DELETE FROM RNAOperaciones_Deuda;");
        host.ClearMessages();
        g().Fecha_Inicio_Moratoria = c.moratoria ? inicio : DateSerial(1900, 1, 1);
        g().Fecha_Fin_Moratoria = c.moratoria ? fin : DateSerial(1900, 1, 1);
        Transferencia("ABC123", c.firma, c.presentacion, c.multada);
        if (c.multada) {
            Db().ExecuteScript(
                "INSERT INTO RNADeuda VALUES ('ABC123', 2025, 22, 150.5, '2025-11-10 00:00:00', "
                "'2025-11-10 00:00:00', 'T', NULL, '2025-11-10 00:00:00');"
                "INSERT INTO RNADeuda VALUES ('ABC123', 2025, 21, 150.5, '2025-11-01 00:00:00', "
                "'2025-11-01 00:00:00', 'T', NULL, '2025-11-01 00:00:00');");
        }
        if (c.mensaje) {
            host.ExpectMessage(transfers::kCorrespondeMulta);
        }
        host.ExpectMessage(kPreguntaSolicitud, MsgBoxResult::No);
        Abrir(1, "ABC123", [&](Frm_Transferencia2& f) {
            ft::Click(f.Cmd_Modificar);
            ft::Click(f.Cmd_Aceptar);
            EXPECT_EQ(g().Opcion_Actual, 1);
        });
        EXPECT_EQ(Fila("ABC123").Get(0, "Multa_generada").AsBool(), c.multaGenerada)
            << c.presentacion.Serial();
        EXPECT_EQ(Multas("Marca_generacion = 'T'"), c.multas) << c.presentacion.Serial();
        const auto diario = Db().Query("SELECT * FROM RNAOperaciones_Deuda");
        EXPECT_EQ(diario.rows.size(), c.retiroLogueado ? 1U : 0U) << c.presentacion.Serial();
        if (c.retiroLogueado && !diario.rows.empty()) {
            EXPECT_EQ(diario.Get(0, "CodMov").AsText(), "B");
            EXPECT_EQ(diario.Get(0, "Cuota").AsInt64(), 21);
            EXPECT_EQ(diario.Get(0, "Marca_generacion").AsText(), "T");
            EXPECT_EQ(diario.Get(0, "Fecha").AsDate(), kHoy);
            EXPECT_EQ(Multas("Cuota = 22"), 1);
        }
        // With no request of the plate in a remittance, a modification offers it again.
        EXPECT_EQ(Contar("Solicitudes_Deuda"), 0);
        EXPECT_EQ(host.Messages().size(), c.mensaje ? 2U : 1U);
    }
}

TEST_F(GrabarTest, AModificationReplacesThePreviousSnapshotAndClearsAnUntickedPostalAddress) {
    Transferencia("ABC123");
    Db().Execute("UPDATE Transferencias_en_tramite SET CodPostal2 = 9010, codloc2 = 101, "
                 "Direccion2 = 'X Nº 1'");
    Condomino("ABC123", 24, 20111222, 60, true);
    Condomino("ABC123", 24, 30111222, 40);
    Db().ExecuteScript(R"(
        INSERT INTO Operaciones_Condominos VALUES ('ABC123', 24, 20111222, 100, 1,
            '2025-11-10 00:00:00', '1899-12-30 09:15:30');
        INSERT INTO Operaciones_Condominos VALUES ('ABC123', 24, 20111222, 100, 1,
            '2025-11-10 00:00:00', '1899-12-30 09:15:31');
    )");
    Abrir(1, "ABC123", [&](Frm_Transferencia2& f) {
        ft::Click(f.Cmd_Modificar);
        ft::SelectTab(f.Tabs_Vehiculos, 4);
        ft::Click(f.Chk_Domicilio_Postal);
        host.ExpectMessage(kPreguntaSolicitud, MsgBoxResult::No);
        ft::Click(f.Cmd_Aceptar);
    });
    const auto fila = Fila("ABC123");
    EXPECT_TRUE(fila.Get(0, "CodPostal2").IsNull());
    EXPECT_TRUE(fila.Get(0, "Direccion2").IsNull());
    EXPECT_EQ(Contar("Transferencias_en_tramite"), 1);
    // The snapshot of 09:15:30 is replaced; the one a second later is another recording's.
    EXPECT_EQ(Contar("Operaciones_Condominos", "hora = '1899-12-30 09:15:30'"), 0);
    EXPECT_EQ(Contar("Operaciones_Condominos", "hora = '1899-12-30 09:15:31'"), 1);
    EXPECT_EQ(Contar("Operaciones_Condominos", "Fecha = '2025-11-14 00:00:00'"), 2);
    EXPECT_EQ(Contar("Operaciones_Condominos", "Titular = 1 AND Parte = 60"), 1);
}

TEST_F(GrabarTest, EachRefusalNamesItsFieldAndWritesNothing) {
    const struct {
        std::function<void(Frm_Transferencia2&)> romper;
        const char* mensaje;
    } casos[] = {
        {[](Frm_Transferencia2& f) { f.Dcbo_Documentos.SetBoundText("99"); },
         "El Tipo de documento no puede ser vacio ni incorrecto"},
        {[](Frm_Transferencia2& f) { f.txtNroDoc.SetText(""); },
         "El Nro de Documento no puede ser vacio"},
        {[](Frm_Transferencia2& f) { f.txtCodReg.SetText(""); }, "El Reg. no puede ser vacio"},
        {[](Frm_Transferencia2& f) { f.txtXTipo.SetText(""); },
         "No ha seleccionado marca y modelo"},
        {[](Frm_Transferencia2& f) { f.txtNroMotor.SetText(""); },
         "El Nro de motor no puede ser vacio"},
        {[](Frm_Transferencia2& f) { f.DTP_FechaAlta.UserSetChecked(false); },
         "Debe elegir una fecha (asegurese que tenga una tilde a su izquierda)"},
        {[](Frm_Transferencia2& f) { f.DTP_FechaAlta.SetValue(DateSerial(2025, 11, 15)); },
         "No puede elegir fechas posdatadas como fecha de alta"},
        {[](Frm_Transferencia2& f) { f.DTP_fecha_presentacion.SetValue(DateSerial(2025, 11, 15)); },
         "No puede elegir fechas posdatadas como fecha de presentación"},
        {[](Frm_Transferencia2& f) { f.txtCodMar.SetText(""); },
         "No ha seleccionado marca y modelo"},
        {[](Frm_Transferencia2& f) { f.txtModAnio.SetText(""); },
         "El Modelo año no puede ser vacio"},
        {[](Frm_Transferencia2& f) { f.DTP_Fecha_Operacion.SetValue(DateSerial(2025, 11, 13)); },
         "La fecha de Aprobación no puede ser Menor a la de Presentación"},
        {[](Frm_Transferencia2& f) { f.txtNombre.SetText(""); }, "El Nombre no puede ser vacio"},
        {[](Frm_Transferencia2& f) { f.txtModAnio.UserEdit("20a5", 4); },
         "El Modelo año debe ser un número entero"},
        {[](Frm_Transferencia2& f) { f.txtNroDoc.UserEdit("5-5", 3); },
         "El Nro de Documento debe ser un número entero"},
        {[](Frm_Transferencia2& f) { f.fiscal.txtCodPostal.SetText(""); },
         "No ha ingresado el código postal"},
        {[](Frm_Transferencia2& f) { f.fiscal.txtCodPostal.UserEdit("90x", 3); },
         "El código postal debe ser un número entero"},
    };
    for (const auto& c : casos) {
        host.ClearMessages();
        Abrir(2, "NUE001", [&](Frm_Transferencia2& f) {
            Completar(f, DateSerial(2025, 11, 1), kHoy);
            c.romper(f);
            host.ExpectMessage(c.mensaje);
            ft::Click(f.Cmd_Aceptar);
            EXPECT_EQ(g().Opcion_Actual, 2) << c.mensaje;
            EXPECT_TRUE(f.Fra_aceptar_cancelar.Visible()) << c.mensaje;
        });
        ASSERT_FALSE(host.Messages().empty());
        EXPECT_EQ(host.Messages()[0].title, "Error") << c.mensaje;
        EXPECT_EQ(host.Messages().size(), 1U) << c.mensaje;
        EXPECT_EQ(Contar("Transferencias_en_tramite"), 0) << c.mensaje;
    }
}

TEST_F(GrabarTest, TheAddressQuestionsFillTheBoxesOnYesAndStopOnNo) {
    // A house number with other characters is asked about; Yes makes it 0 and the address s/n.
    Alta(DateSerial(2025, 11, 1), kHoy, [&](Frm_Transferencia2& f) {
        f.fiscal.txtNroCalle.UserEdit("12A", 3);
        f.fiscal.txtNombreBarrio.SetText("");
        host.ExpectMessage("Ha dejado el nombre del barrio vacio", MsgBoxResult::Yes);
        host.ExpectMessage("Ha dejado el Número de casa vacio", MsgBoxResult::Yes);
    });
    EXPECT_EQ(Fila("NUE001").Get(0, "Direccion1").AsText(), "SAN MARTIN s/n");
    EXPECT_EQ(Fila("NUE001").Get(0, "NombreBarrio1").AsText(), "-");
    EXPECT_EQ(Fila("NUE001").Get(0, "NroCalle1").AsInt64(), 0);

    // Without a postal code the questions after it are not asked; a No stops the recording.
    Db().Execute("DELETE FROM Transferencias_en_tramite");
    Db().Execute("DELETE FROM RNAContribDG WHERE NroDoc = 55");
    host.ClearMessages();
    Abrir(2, "NUE001", [&](Frm_Transferencia2& f) {
        Completar(f, DateSerial(2025, 11, 1), kHoy);
        f.fiscal.txtCodPostal.SetText("");
        f.fiscal.TxtCalle.SetText("");
        f.fiscal.txtNroCalle.UserEdit("12A", 3);
        host.ExpectMessage("No ha ingresado el código postal");
        ft::Click(f.Cmd_Aceptar);
        EXPECT_EQ(host.Messages().size(), 1U);
        f.fiscal.txtCodPostal.SetText("9000");
        host.ExpectMessage("Ha dejado el Número de casa vacio", MsgBoxResult::Yes);
        host.ExpectMessage("Ha dejado La calle vacia", MsgBoxResult::No);
        ft::Click(f.Cmd_Aceptar);
        EXPECT_EQ(f.Tabs_Vehiculos.Tab(), 3);
        EXPECT_TRUE(f.fiscal.TxtCalle.HasFocus());
    });
    EXPECT_EQ(Contar("Transferencias_en_tramite"), 0);
}

} // namespace

namespace {

using namespace transferstest;

class UnaVezTest : public TransferenciaTest {
protected:
    static constexpr const char* kAgregada = "La solicitud de deuda se agregó al remito Nº ";
    static constexpr const char* kEnEspera = "ya tiene una solicitud de deuda en el remito Nº ";

    void Remito(int nro, Date fecha, bool respondido = false) {
        Db().Execute("INSERT INTO Cab_Remitos_Solicitudes VALUES (?, ?, ?, ?)",
                     {nro, fecha, fecha, respondido ? data::Value(fecha) : data::Value()});
    }
    void Solicitud(int nro, const std::string& dominio) {
        Db().Execute("INSERT INTO Solicitudes_Deuda VALUES (?, 1, ?, 'T', 1, NULL)",
                     {nro, dominio});
    }
    // A late new transfer of NUE001 entered; `solicitud` scripts what the request stage shows.
    void Alta_Tardia(const std::function<void()>& solicitud, bool titularConocido = false) {
        Abrir(2, "NUE001", [&](Frm_Transferencia2& f) {
            if (titularConocido) {
                host.ExpectMessage("El contribuyente ingresado ya se encuentra registrado");
            }
            Completar(f, DateSerial(2025, 10, 1), kHoy);
            host.ExpectMessage(transfers::kCorrespondeMulta);
            solicitud();
            ft::Click(f.Cmd_Aceptar);
        });
    }
    // Eliminar confirmed; `aviso`: the message expected after it.
    void Eliminar(const std::string& dominio, const std::string& aviso = {}) {
        Abrir(1, dominio, [&](Frm_Transferencia2& f) {
            host.ExpectMessage(transfers::kConfirmarEliminacion, MsgBoxResult::Yes);
            if (!aviso.empty()) {
                host.ExpectMessage(aviso);
            }
            ft::Click(f.Cmd_Eliminar);
        });
    }
};

// A late transfer entered, deleted and entered again: the deletion withdraws the fine it raised
// (logged "B" with the action's moment, the clerk told), and the new entry raises exactly one
// fine and, its request still waiting in today's remittance, queues none.
TEST_F(UnaVezTest, ALateTransferDeletedAndEnteredAgainIsFinedOnceAndQueuedOnce) {
    Alta_Tardia([&] {
        host.ExpectMessage(kPreguntaSolicitud, MsgBoxResult::Yes);
        host.ExpectMessage(std::string(kAgregada) + "1 del 14/11/2025.");
    });
    Eliminar("NUE001", "Se retiró también la multa Nº 21/2025");
    EXPECT_EQ(host.Messages().back().icon, forms::MsgBoxIcon::Information);
    EXPECT_EQ(Contar("Transferencias_en_tramite"), 0);
    EXPECT_EQ(Contar("RNADeuda"), 0);
    const auto diario = Db().Query("SELECT * FROM RNAOperaciones_Deuda");
    ASSERT_EQ(diario.rows.size(), 1U);
    EXPECT_EQ(diario.Get(0, "CodMov").AsText(), "B");
    EXPECT_EQ(diario.Get(0, "Cuota").AsInt64(), 21);
    EXPECT_EQ(diario.Get(0, "Marca_generacion").AsText(), "T");
    EXPECT_EQ(diario.Get(0, "Fecha").AsDate(), kHoy);

    Alta_Tardia([&] { host.ExpectMessage(std::string(kEnEspera) + "1 del 14/11/2025"); }, true);
    EXPECT_TRUE(host.Verify());
    EXPECT_EQ(Contar("RNADeuda", "Dominio = 'NUE001' AND Cuota >= 21"), 1);
    EXPECT_EQ(Contar("Solicitudes_Deuda"), 1);
}

// The deletion withdraws this transfer's owed fine only: an older transfer's fine still owed
// stays, and when this transfer's fine was paid (it cannot be told from an earlier one's) nothing
// is withdrawn. A write that fails leaves the transfer, its co-owners and its fine.
TEST_F(UnaVezTest, TheDeletionWithdrawsOnlyTheFineThisTransferRaisedAndOnlyWhole) {
    const struct {
        const char* nombre;
        const char* previo;     // rows of the plate's fines before the deletion
        const char* disparador; // a write made to fail
        long transferencias;    // afterwards
        const char* quedan;     // the owed fines afterwards
        const char* aviso;      // what the clerk is told after the confirmation
    } casos[] = {
        {"la_suya",
         "INSERT INTO RNADeuda VALUES ('ABC123', 2025, 21, 150.5, NULL, NULL, 'T', "
         "NULL, NULL); INSERT INTO RNADeuda VALUES ('ABC123', 2025, 22, 150.5, NULL, "
         "NULL, 'T', NULL, NULL);",
         nullptr, 0, "21", "Se retiró también la multa Nº 22/2025"},
        {"pagada",
         "INSERT INTO RNADeuda VALUES ('ABC123', 2025, 21, 150.5, NULL, NULL, 'T', "
         "NULL, NULL); INSERT INTO RNAPagos (TipoPago, Dominio, anio, Cuota) VALUES "
         "('M', 'ABC123', 2025, 22);",
         nullptr, 0, "21", ""},
        {"falla",
         "INSERT INTO RNADeuda VALUES ('ABC123', 2025, 22, 150.5, NULL, NULL, 'T', "
         "NULL, NULL);",
         "BEFORE INSERT ON RNAOperaciones_Deuda", 1, "22", "disco lleno"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Db().ExecuteScript("DELETE FROM Transferencias_en_tramite; DELETE FROM RNADeuda; "
                           "DELETE FROM RNAPagos; DELETE FROM RNAOperaciones_Deuda; "
                           "DELETE FROM Condominos_transferencias;");
        host.ClearMessages();
        Transferencia("ABC123", DateSerial(2025, 9, 1), DateSerial(2025, 11, 10), true);
        Condomino("ABC123", 24, 20111222, 100, true);
        Db().ExecuteScript(c.previo);
        if (c.disparador != nullptr) {
            testsupport::Fallar_o_Detener(Db(), c.disparador);
        }
        Eliminar("ABC123", c.aviso);
        if (c.disparador != nullptr) {
            Db().Execute("DROP TRIGGER falla");
        }
        EXPECT_TRUE(host.Verify());
        EXPECT_EQ(Contar("Transferencias_en_tramite"), c.transferencias);
        EXPECT_EQ(Contar("Condominos_transferencias"), c.transferencias);
        std::string quedan;
        for (const auto& fila : Db().Query("SELECT Cuota FROM RNADeuda ORDER BY Cuota").rows) {
            quedan += fila[0].AsText();
        }
        EXPECT_EQ(quedan, c.quedan);
    }
}

// Modificar offers the request only when none was stored for the plate since the transfer was
// presented, answered or not: a presentation date corrected forward past the remittance that
// holds the request, or an answer loaded since, offers none.
TEST_F(UnaVezTest, AModificationOffersNoRequestWhenOneWasStoredSinceThePresentation) {
    for (const bool respondido : {false, true}) {
        SCOPED_TRACE(respondido ? "respondida" : "en espera");
        Db().ExecuteScript("DELETE FROM Transferencias_en_tramite; DELETE FROM "
                           "Cab_Remitos_Solicitudes; DELETE FROM Solicitudes_Deuda;");
        host.ClearMessages();
        Transferencia("ABC123", DateSerial(2025, 11, 1), DateSerial(2025, 11, 7));
        Remito(3, DateSerial(2025, 11, 7), respondido);
        Solicitud(3, "ABC123");
        Abrir(1, "ABC123", [&](Frm_Transferencia2& f) {
            ft::Click(f.Cmd_Modificar);
            f.DTP_fecha_presentacion.SetValue(DateSerial(2025, 11, 12));
            f.DTP_Fecha_Operacion.SetValue(DateSerial(2025, 11, 12));
            ft::Click(f.Cmd_Aceptar);
            EXPECT_EQ(g().Opcion_Actual, 1);
        });
        EXPECT_TRUE(host.Messages().empty()) << host.Messages().front().text;
        EXPECT_EQ(Contar("Solicitudes_Deuda"), 1);
    }
}

// A request whose answer has been loaded no longer waits: the next new transfer of the plate
// offers a new one; while it waits (under the plate or the old plate), none.
TEST_F(UnaVezTest, ANewTransferOffersTheRequestOnlyWhenNoneWaits) {
    const struct {
        const char* dominio;
        bool respondido;
        bool ofrece;
    } casos[] = {{"NUE001", false, true}, {"NUE001", true, true}, {"M 123456", false, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.dominio) + (c.respondido ? " respondida" : ""));
        Db().ExecuteScript(
            "DELETE FROM Transferencias_en_tramite; DELETE FROM RNADeuda; DELETE "
            "FROM Cab_Remitos_Solicitudes; DELETE FROM Solicitudes_Deuda; DELETE "
            "FROM Parametros WHERE CodParametro = 9; DELETE FROM RNAContribDG WHERE NroDoc = 55;");
        host.ClearMessages();
        Remito(3, DateSerial(2025, 11, 7), c.respondido);
        Solicitud(3, c.dominio == std::string("NUE001") ? "OTRO01" : c.dominio);
        if (c.respondido) {
            Solicitud(3, "NUE001");
        }
        Abrir(2, "NUE001", [&](Frm_Transferencia2& f) {
            Completar(f, DateSerial(2025, 11, 1), kHoy);
            ft::SelectTab(f.Tabs_Vehiculos, 1);
            ft::Type(f.txtDominioVjo, "M 123456");
            if (c.ofrece) {
                host.ExpectMessage(kPreguntaSolicitud, MsgBoxResult::Yes);
                host.ExpectMessage(std::string(kAgregada) + "4 del 14/11/2025.");
            } else {
                host.ExpectMessage(std::string(kEnEspera) + "3 del 07/11/2025");
            }
            ft::Click(f.Cmd_Aceptar);
        });
        EXPECT_TRUE(host.Verify());
        EXPECT_EQ(Contar("Solicitudes_Deuda", "Nro_Remito = 4"), c.ofrece ? 1 : 0);
    }
}

} // namespace
