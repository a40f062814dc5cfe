// The finalisation of a stored transfer in progress: the roll rewritten for the new owner (or the
// vehicle moved out of the province), the finished transfer logged, and the refusals that write
// nothing.

#include "CierreFixture.h"

#include "transfers/Controlar_Deuda_Dominio.h"
#include "transfers/Finalizar_Transferencia.h"
#include "transfers/Frm_Transferencia2.h"

namespace finalizar_transferencia_test {

namespace {

using namespace cierretest;

constexpr const char* kPlaca = "AAA111";
constexpr const char* kConfirmar = "¿Está seguro de querer dar por finalizado este trámite ?\r\n "
                                   "Una vez Finalizado no se podrán hacer Modificaciones";
constexpr const char* kFinalizado = "Trámite Finalizado";

// Each test starts with AAA111 on the roll and no transfer on file; the test stores the transfer
// it needs and then calls Finalizar, which works from the stored rows.
class Finalizar_TransferenciaTest : public CierreTest {
protected:
    Finalizar_TransferenciaTest() {
        // The roll as the previous owner left it: vehicle, addresses, two co-owners.
        Vehiculo(kPlaca);
        Ubicacion(kPlaca);
        Postal(kPlaca);
        // The former co-owners have numbers that differ from those added in Con_Condominos_y_Pago,
        // so a test can tell replaced rows from rows left behind.
        Condomino(kPlaca, 20111222, 50, true);
        Condomino(kPlaca, 20333444, 50, false);
    }

    // The new owner with a co-owner, and a payment taken today, which clears the plate ("P").
    void Con_Condominos_y_Pago(const Transferencia& t) {
        // Stores the transfer as it stands at this moment, so changes to t must be made before the
        // call. The parts added next are 60 and 40, which make up 100.
        Guardar(t);
        Condomino_Transferencia(t.dominio, t.nroDoc, 60, true);
        // Stored with Titular as NULL, not false. On the roll it must read as false, which the
        // main transfer test checks.
        Condomino_Transferencia(t.dominio, 30777666, 40, data::Value());
        Pago(t.dominio, Hoy());
    }

    bool Finalizar(const std::string& dominio = kPlaca) {
        return transfers::Finalizar_Transferencia(pantalla, program(), dominio);
    }

    // Roll, log and transfer rows of the plate, as one text, to show nothing changed.
    std::string Estado() {
        // Writes one line per row, the table name followed by its values. Tests take it before and
        // after a refusal and compare; a change in a table not listed, such as RNAPagos, would not
        // show.
        std::string s;
        for (const char* tabla :
             {"RNAVehiculos", "RNAUbicacion", "RNAUbicacion_Postal", "Condominos",
              "Operaciones_Condominos", "RNAOperaciones_Transferencias",
              "Transferencias_en_tramite", "Condominos_transferencias", "RNAContribDG"}) {
            for (const auto& fila : Filas(std::string("SELECT * FROM ") + tabla).rows) {
                s += tabla;
                for (const data::Value& v : fila) {
                    s += "|" + v.AsText();
                }
                s += "\n";
            }
        }
        return s;
    }

    // The time of day expected on the log row and on the co-owner snapshot, both of which must
    // also carry today's date.
    const Date hora = basic::TimeSerial(12, 0, 0);
    // Built before the constructor body runs, and after the base class that holds host, so the
    // reference it receives is already valid.
    forms::Form pantalla{host, "Frm_Transferencia2"};
};

TEST_F(Finalizar_TransferenciaTest, ATransferRewritesTheRollForTheNewOwnerAndIsLogged) {
    Transferencia t = Tramite();
    // The other plate of the vehicle; after finalising it must be found in Nuevodom on the roll.
    t.viejo = "M0123456";
    Con_Condominos_y_Pago(t);
    host.ExpectMessage(kConfirmar, MsgBoxResult::Yes);
    host.ExpectMessage(kFinalizado);
    EXPECT_TRUE(Finalizar());

    ASSERT_EQ(host.Messages().size(), 2U);
    EXPECT_EQ(host.Messages()[0].title, "Confirmar Finalización de tramite");
    EXPECT_EQ(host.Messages()[0].icon, forms::MsgBoxIcon::Question);
    EXPECT_EQ(host.Messages()[0].defaultButton, 1);
    EXPECT_EQ(host.Messages()[1].icon, forms::MsgBoxIcon::Information);

    const auto v = Filas("SELECT * FROM RNAVehiculos");
    // One row proves that the vehicle was rewritten in place or replaced, not added beside the old
    // one. It also guards the reads of row 0 below.
    ASSERT_EQ(v.rows.size(), 1U);
    EXPECT_EQ(v.Get(0, "NroDoc").AsInt64(), t.nroDoc);
    EXPECT_EQ(v.Get(0, "NroMotor").AsText(), "MOT-9");
    EXPECT_EQ(v.Get(0, "CodEstado").AsText(), "T");
    EXPECT_EQ(v.Get(0, "CodRA").AsText(), "A");
    // The roll and the log hold these two dates the other way round. Here FechaAlt is the day of
    // finalising and FechaEst the date of the operation; in the log row checked below, FechaAlt is
    // the operation and FechaEst today.
    EXPECT_EQ(v.Get(0, "FechaAlt").AsDate(), Hoy());
    EXPECT_EQ(v.Get(0, "FechaEst").AsDate(), t.operacion);
    EXPECT_EQ(v.Get(0, "Nuevodom").AsText(), "M0123456");
    EXPECT_EQ(v.Get(0, "modanio").AsInt64(), 2004);
    EXPECT_FALSE(v.Get(0, "Sin_Condominos").AsBool());

    EXPECT_EQ(Filas("SELECT nombre FROM RNAContribDG WHERE NroDoc = ?", {t.nroDoc})
                  .Get(0, "nombre")
                  .AsText(),
              "GOMEZ, ANA");
    const auto c = Filas("SELECT NroDoc, Parte, Titular FROM Condominos ORDER BY NroDoc");
    // Two rows, the lower number being 30777666, means that 20111222 and 20333444 are gone: the
    // former co-owners are replaced, not merged with the new ones.
    ASSERT_EQ(c.rows.size(), 2U);
    EXPECT_EQ(c.Get(0, "NroDoc").AsInt64(), 30777666);
    EXPECT_FALSE(c.Get(0, "Titular").AsBool());
    EXPECT_TRUE(c.Get(1, "Titular").AsBool());
    // The snapshot has one row per new co-owner, stamped with the same date and time as the log
    // row, which ties the two together.
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM Operaciones_Condominos WHERE Fecha = ? AND hora = ?",
                     {Hoy(), hora}),
              2);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM Condominos_transferencias"), 0);

    EXPECT_EQ(Filas("SELECT Direccion FROM RNAUbicacion").Get(0, "Direccion").AsText(),
              "MITRE Nº 456");
    const auto postal = Filas("SELECT * FROM RNAUbicacion_Postal");
    ASSERT_EQ(postal.rows.size(), 1U);
    EXPECT_EQ(postal.Get(0, "Direccion").AsText(), "RUTA 3 s/n");
    EXPECT_TRUE(postal.Get(0, "Piso").IsNull());

    const auto log = Filas("SELECT * FROM RNAOperaciones_Transferencias");
    ASSERT_EQ(log.rows.size(), 1U);
    EXPECT_EQ(log.Get(0, "Fecha").AsDate(), Hoy());
    EXPECT_EQ(log.Get(0, "hora").AsDate(), hora);
    EXPECT_EQ(log.Get(0, "CodMov").AsText(), "T");
    EXPECT_EQ(log.Get(0, "FechaAlt").AsDate(), t.operacion);
    EXPECT_EQ(log.Get(0, "FechaEst").AsDate(), Hoy());
    EXPECT_EQ(log.Get(0, "Fecha_Presentacion").AsDate(), t.presentacion);
    EXPECT_EQ(log.Get(0, "Direccion1").AsText(), "MITRE Nº 456");
    EXPECT_EQ(log.Get(0, "Direccion2").AsText(), "RUTA 3 s/n");
    // The letter given by the debt clearance is kept in the log; today's payment gave "P".
    EXPECT_EQ(log.Get(0, "Marca_Finalizado").AsText(), "P");
    // The transfer in progress is consumed. Finalising the plate again would find no stored
    // transfer, the case that RefusalsWriteNothing shows with CCC333.
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM Transferencias_en_tramite"), 0);
}

TEST_F(Finalizar_TransferenciaTest, TheTransferScreensButtonFinalisesAndClosesIt) {
    Transferencia t = Tramite();
    Con_Condominos_y_Pago(t);
    // The screen receives no plate as an argument: the mode and the plate reach it through this
    // shared state, so both are set before it is built and shown.
    g().Opcion_Actual = 1;
    g().Dominio_Actual = t.dominio;
    transfers::Frm_Transferencia2 f(program());
    // This box belongs to the opening of the screen, so it is queued before Show; the two boxes of
    // the finalisation are queued later, just before the click.
    host.ExpectMessage("Vehículo ya registrado");
    host.Guard([&] { f.Show(); });
    ASSERT_TRUE(f.IsLoaded());
    EXPECT_TRUE(f.Cmd_Final_tramite.Visible());
    host.ExpectMessage(kConfirmar, MsgBoxResult::Yes);
    host.ExpectMessage(kFinalizado);
    ft::Click(f.Cmd_Final_tramite);
    // Success closes the screen as well as storing the result. The counts below confirm that the
    // button did the same work as the direct call: transfer gone, one log row.
    EXPECT_FALSE(f.IsLoaded());
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM Transferencias_en_tramite"), 0);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM RNAOperaciones_Transferencias"), 1);
}

TEST_F(Finalizar_TransferenciaTest, AMoveOfARollVehicleTakesItOutOfTheRoll) {
    Transferencia t = Tramite();
    t.estado = "R";
    Con_Condominos_y_Pago(t);
    host.ExpectMessage(kConfirmar, MsgBoxResult::Yes);
    host.ExpectMessage(kFinalizado);
    EXPECT_TRUE(Finalizar());
    // Operaciones_Condominos is in the list too: a move that takes the vehicle off the roll leaves
    // no co-owner snapshot, whereas a plain transfer writes one.
    for (const char* tabla :
         {"RNAVehiculos", "RNAUbicacion", "RNAUbicacion_Postal", "Condominos",
          "Condominos_transferencias", "Transferencias_en_tramite", "Operaciones_Condominos"}) {
        EXPECT_EQ(Contar(std::string("SELECT COUNT(*) FROM ") + tabla), 0) << tabla;
    }
    // The previous owner stays; the new one is not written.
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM RNAContribDG WHERE NroDoc = 20111222"), 1);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM RNAContribDG WHERE NroDoc = ?", {t.nroDoc}), 0);
    const auto log = Filas("SELECT CodMov, CodEstado FROM RNAOperaciones_Transferencias");
    ASSERT_EQ(log.rows.size(), 1U);
    EXPECT_EQ(log.Get(0, "CodMov").AsText(), "R");
}

TEST_F(Finalizar_TransferenciaTest, AMoveOffTheRollAddsTheVehicleMarkedR) {
    Transferencia t = Tramite();
    // The fixture puts only AAA111 on the roll, so this plate is unknown there. The same kind "R"
    // that removes a vehicle already on the roll must then add it, with its co-owners and address.
    t.dominio = "BBB222";
    t.estado = "R";
    Con_Condominos_y_Pago(t);
    host.ExpectMessage(kConfirmar, MsgBoxResult::Yes);
    host.ExpectMessage(kFinalizado);
    EXPECT_TRUE(Finalizar("BBB222"));
    const auto v = Filas("SELECT CodEstado, CodRA FROM RNAVehiculos WHERE Dominio = 'BBB222'");
    ASSERT_EQ(v.rows.size(), 1U);
    EXPECT_EQ(v.Get(0, "CodEstado").AsText(), "R");
    EXPECT_EQ(v.Get(0, "CodRA").AsText(), "A");
    // Counted by plate because the rows of AAA111 stay on the roll and a count of the whole table
    // would include them.
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM Condominos WHERE Dominio = 'BBB222'"), 2);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM RNAUbicacion WHERE Dominio = 'BBB222'"), 1);
    EXPECT_EQ(Filas("SELECT CodMov FROM RNAOperaciones_Transferencias").Get(0, "CodMov").AsText(),
              "R");
}

TEST_F(Finalizar_TransferenciaTest, TheStoredKindIsFinalisedAsTheScreenShowsIt) {
    // Only "R" shows and finalises as a move out of the province; an empty or unknown kind shows
    // "Tranferencia" and is finalised as one: the vehicle stays on the roll for the new owner.
    struct Caso {
        const char* dominio;
        // A data::Value rather than text, so that NULL and the empty string are two separate
        // cases. The lower-case "r" shows that the comparison is case-sensitive.
        data::Value estado;
        const char* letra;
    } casos[] = {
        {"CAS001", data::Value(), "T"},    {"CAS002", data::Value(""), "T"},
        {"CAS003", data::Value("X"), "T"}, {"CAS004", data::Value("r"), "T"},
        {"CAS005", data::Value("T"), "T"}, {"CAS006", data::Value("R"), "R"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dominio);
        // Every plate is put on the roll first, so the outcomes can be told apart: "R" removes the
        // row, and the other kinds keep it with the new owner's number.
        Vehiculo(c.dominio);
        Transferencia t = Tramite();
        t.dominio = c.dominio;
        Con_Condominos_y_Pago(t);
        // Changes the stored row after saving, so the finalisation reads exactly the value of the
        // case, NULL included.
        Db().Execute("UPDATE Transferencias_en_tramite SET CodEstado = ? WHERE Dominio = ?",
                     {c.estado, c.dominio});
        host.ExpectMessage(kConfirmar, MsgBoxResult::Yes);
        host.ExpectMessage(kFinalizado);
        EXPECT_TRUE(Finalizar(c.dominio));
        const auto v =
            Filas("SELECT CodEstado, NroDoc FROM RNAVehiculos WHERE Dominio = ?", {c.dominio});
        if (std::string(c.letra) == "R") {
            EXPECT_TRUE(v.rows.empty());
        } else {
            ASSERT_EQ(v.rows.size(), 1U);
            EXPECT_EQ(v.Get(0, "CodEstado").AsText(), "T");
            EXPECT_EQ(v.Get(0, "NroDoc").AsInt64(), t.nroDoc);
        }
        // Filtered by plate, since the log rows of earlier turns of the loop are still there.
        EXPECT_EQ(
            Filas("SELECT CodMov FROM RNAOperaciones_Transferencias WHERE Dominio = ?", {c.dominio})
                .Get(0, "CodMov")
                .AsText(),
            c.letra);
    }
}

TEST_F(Finalizar_TransferenciaTest, WithoutCoOwnersOrPostalAddressThePreviousOnesGo) {
    Transferencia t = Tramite();
    t.sinCondominos = true;
    t.postal = false;
    Guardar(t);
    // The payment is added by hand because Con_Condominos_y_Pago would also store co-owners, which
    // this transfer must not have.
    Pago(kPlaca, Hoy());
    host.ExpectMessage(kConfirmar, MsgBoxResult::Yes);
    host.ExpectMessage(kFinalizado);
    EXPECT_TRUE(Finalizar());
    // The two co-owners and the postal address stored by the fixture's constructor must disappear
    // even though the transfer brings nothing to put in their place.
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM Condominos"), 0);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM RNAUbicacion_Postal"), 0);
    EXPECT_TRUE(Filas("SELECT Sin_Condominos FROM RNAVehiculos").Get(0, "Sin_Condominos").AsBool());
    const auto log = Filas("SELECT * FROM RNAOperaciones_Transferencias");
    EXPECT_TRUE(log.Get(0, "Sin_Condominos").AsBool());
    EXPECT_TRUE(log.Get(0, "CodPostal2").IsNull());
}

TEST_F(Finalizar_TransferenciaTest, ALatePresentationWithAnUnpaidFineIsRefused) {
    struct {
        // Days from the signature to the presentation. With 30 the unpaid fine does not matter and
        // the final question is reached; with 31 the fine stops the transfer before that question.
        int dias;
        bool refusada;
    } const casos[] = {{30, false}, {31, true}};
    for (const auto& c : casos) {
        Db().Execute("DELETE FROM Transferencias_en_tramite");
        Transferencia t = Tramite();
        // Forty days back leaves both presentations in the past: 10 days ago in the first case, 9
        // in the second.
        t.firma = basic::DateAdd("d", -40, Hoy());
        t.presentacion = basic::DateAdd("d", c.dias, t.firma);
        Guardar(t);
        Multa_Impaga(kPlaca, 22, "B");
        // A payment 40 days old still clears the plate, so the debt window is not counted from
        // today here. Without it the first case would stop at the clearance and never reach the
        // question.
        Pago(kPlaca, t.firma);
        host.ClearMessages();
        if (c.refusada) {
            host.ExpectMessage(transfers::kMultaImpaga);
        } else {
            // Answered with No, so the permitted case also returns false and writes nothing; what
            // tells the two cases apart is which box appears.
            host.ExpectMessage(kConfirmar, MsgBoxResult::No);
        }
        const std::string antes = Estado();
        EXPECT_FALSE(Finalizar()) << c.dias;
        ASSERT_EQ(host.Messages().size(), 1U) << c.dias;
        if (c.refusada) {
            EXPECT_EQ(host.Messages()[0].icon, forms::MsgBoxIcon::Critical);
        }
        EXPECT_EQ(Estado(), antes);
        // The fine and the payment are removed so that they do not pile up for the next turn; the
        // transfer itself is deleted at the top of the loop.
        Db().Execute("DELETE FROM RNADeuda");
        Db().Execute("DELETE FROM RNAPagos");
    }
}

TEST_F(Finalizar_TransferenciaTest, RefusalsWriteNothing) {
    // Nothing known of the plate's debt: the clearance's box, no question.
    Guardar(Tramite());
    // Taken after the transfer is stored, so the comparison covers what the finalisation does and
    // not the preparation.
    const std::string antes = Estado();
    host.ExpectMessage("Debe solicitar el informe de la deuda a Rentas");
    EXPECT_FALSE(Finalizar());
    EXPECT_EQ(Estado(), antes);

    // No stored transfer of the plate.
    host.ClearMessages();
    host.ExpectMessage("Error");
    EXPECT_FALSE(Finalizar("CCC333"));
    // Expected texts are matched in part, as with the shortened clearance text above, so the whole
    // text is compared here to rule out a longer message that merely contains "Error".
    EXPECT_EQ(host.Messages().at(0).text, "Error");
    EXPECT_EQ(Estado(), antes);
}

// A transfer stored without its certification or presentation date (older data) is refused with a
// message that names the missing date, before any other check; nothing is written.
TEST_F(Finalizar_TransferenciaTest, AStoredTransferWithoutOneOfItsDatesIsRefusedNamingIt) {
    const struct {
        const char* nulas;
        const char* texto;
    } casos[] = {
        {"Fecha_Ultima_Certif_Firma = NULL",
         "No se puede finalizar el trámite: falta la Fecha Ultima Certificación de Firma.\r\n"
         "Ingrésela con Modificar y vuelva a finalizarlo."},
        {"Fecha_Presentacion = NULL",
         "No se puede finalizar el trámite: falta la Fecha de Presentación.\r\n"
         "Ingrésela con Modificar y vuelva a finalizarlo."},
        {"Fecha_Ultima_Certif_Firma = NULL, Fecha_Presentacion = NULL",
         "No se puede finalizar el trámite: faltan la Fecha Ultima Certificación de Firma y la "
         "Fecha de Presentación.\r\nIngréselas con Modificar y vuelva a finalizarlo."},
    };
    Con_Condominos_y_Pago(Tramite()); // cleared of debt: only the dates stop it
    for (const auto& c : casos) {
        // Puts both dates back before each case; otherwise the NULL left by the previous one would
        // remain and the message would name two dates instead of one.
        Db().Execute("UPDATE Transferencias_en_tramite SET Fecha_Ultima_Certif_Firma = ?, "
                     "Fecha_Presentacion = ?",
                     {Tramite().firma, Tramite().presentacion});
        // Joined into the statement because it names the columns to set, and column names cannot
        // be bound as parameters.
        Db().Execute(std::string("UPDATE Transferencias_en_tramite SET ") + c.nulas);
        const std::string antes = Estado();
        host.ClearMessages();
        host.ExpectMessage(c.texto);
        EXPECT_FALSE(Finalizar()) << c.nulas;
        ASSERT_EQ(host.Messages().size(), 1U) << c.nulas;
        EXPECT_EQ(host.Messages()[0].text, c.texto);
        EXPECT_EQ(host.Messages()[0].icon, forms::MsgBoxIcon::Critical);
        EXPECT_EQ(host.Messages()[0].title, "Error");
        EXPECT_EQ(Estado(), antes);
    }
}

TEST_F(Finalizar_TransferenciaTest, AFailureWhileWritingLeavesRollLogAndTransferUnchanged) {
    Con_Condominos_y_Pago(Tramite());
    // The trigger makes the log insert fail once the clerk has confirmed. Anything already written
    // to the roll by then has to be undone, so the whole finalisation must stand or fall as one
    // transaction.
    Db().ExecuteScript("CREATE TRIGGER falla BEFORE INSERT ON RNAOperaciones_Transferencias "
                       "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END;");
    const std::string antes = Estado();
    host.ExpectMessage(kConfirmar, MsgBoxResult::Yes);
    // The failure reaches the caller as an exception instead of a false result, and no closing
    // message is queued because none may be shown.
    EXPECT_ANY_THROW(Finalizar());
    EXPECT_EQ(Estado(), antes);
}

} // namespace

} // namespace finalizar_transferencia_test
