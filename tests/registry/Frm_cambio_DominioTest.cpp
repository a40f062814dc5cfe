// The plate correction: its refusals, the rename and the swap with the undo of the undeclared
// payments, the log row, and a failure half-way that leaves every row as it was.

#include "registry/Frm_cambio_Dominio.h"

#include "VehiculoFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace registrytest;
using forms::MsgBoxIcon;
using registry::Frm_cambio_Dominio;

// Most tests store payments with Pago, run one correction through Corregir and compare the tables
// before and after. Estado gives a quick picture of the plates, Contar and Filas look at single
// rows, and the log table is checked apart because Estado leaves it out.
class CambioDominioTest : public VehiculoTest {
protected:
    CambioDominioTest() {
        // Stores AAA111, the plate most tests correct. The checks below rely on what comes with
        // it: engine number MOT-1, two rows in Condominos and one debt of 100.
        Vehiculo_Guardado();
        Vehiculo("BBB222");
        // BBB222 gets rows of its own so that a swap has something to move in both directions. Its
        // debt is 90 against the 100 of AAA111, which shows afterwards whose debt went where.
        Db().ExecuteScript(R"(
            INSERT INTO RNAUbicacion (Dominio, CodPostal) VALUES ('BBB222', 9000);
            INSERT INTO Condominos VALUES ('BBB222', 24, 40111222, 100, 1);
            INSERT INTO RNADeuda VALUES ('BBB222', 2025, 6, 90, '2025-11-10 00:00:00',
                '2025-11-17 00:00:00', 'A', NULL, '2025-10-05 00:00:00');
        )");
        Vehiculo("DEF456", "CCC333"); // CCC333 only another vehicle's other plate
        Vehiculo("BAJ001", "", "V");
        Vehiculo("BAJ002", "", "V");
    }

    // The type tells an instalment (D), a fine (M) or a certificate (C). The origin decides what
    // the undo does: a "D" payment came from the debt and goes back to it, an "A" payment was
    // typed in and is deleted. The values are bound in the order of the SQL columns, with the type
    // before the plate, not in the order of the parameters.
    void Pago(const std::string& dominio, const char* tipo, int anio, int cuota,
              const std::string& origen, long long comprobante = 0) {
        Db().Execute("INSERT INTO RNAPagos (Fechaoperacion, TipoPago, Dominio, anio, Cuota, "
                     "Impuesto, FechaPago, FechaVto, NroComprobante, origen) VALUES "
                     "('2025-11-12 00:00:00', ?, ?, ?, ?, 80, '2025-11-12 00:00:00', "
                     "'2025-09-10 00:00:00', ?, ?)",
                     {tipo, dominio, anio, cuota, comprobante, origen});
    }

    // Types both plates and presses Aceptar; `despues` looks at the form afterwards (still up
    // after a refusal), which is then left with Cancelar.
    void Corregir(const std::string& erroneo, const std::string& correcto,
                  const std::function<void(Frm_cambio_Dominio&)>& despues = {}) {
        Frm_cambio_Dominio form(program());
        Mostrar(form, [&](Frm_cambio_Dominio& f) {
            ft::Type(f.txtDominio, erroneo);
            ft::Type(f.txtDominio_Correcto, correcto);
            ft::Click(f.Cmd_Aceptar);
            // An empty std::function throws when called, and the default argument is empty.
            if (despues) {
                despues(f);
            }
            // A completed correction has already closed the form, so Cancelar is pressed just when
            // it is still up.
            if (f.IsVisible()) {
                ft::Click(f.Cmd_Cancelar);
            }
        });
    }

    // Row order is part of the result. An UPDATE keeps the rowid, so a renamed plate stays in its
    // place, while a debt put back by the undo is a new row and comes last.
    std::string Dominios(const std::string& tabla) {
        std::string texto;
        const auto filas = Filas("SELECT Dominio FROM " + tabla + " ORDER BY rowid");
        for (std::size_t i = 0; i < filas.rows.size(); ++i) {
            texto += filas.Get(i, "Dominio").AsText() + " ";
        }
        return texto;
    }

    // Every plate of the tables a correction moves, as one text.
    std::string Estado() {
        // Shows plates and their order, not the other columns: a changed amount would go unnoticed
        // here. A table without rows still gets its line, as RNAUbicacion_Postal does in the
        // rename test.
        std::string texto;
        for (const char* tabla : {"RNAVehiculos", "RNAUbicacion", "RNAUbicacion_Postal",
                                  "Condominos", "RNADeuda", "RNAPagos"}) {
            texto += std::string(tabla) + ": " + Dominios(tabla) + "\n";
        }
        return texto;
    }
};

// The plates are compared without blanks and in capitals, so " aaa111" equals "AAA111 ", yet the
// boxes keep the blanks. With both plates struck off, the erroneous one is named. CCC333 counts as
// unregistered because it is merely the other plate of DEF456.
TEST_F(CambioDominioTest, RefusalsWriteNothingAndKeepTheBoxesAsTyped) {
    struct Caso {
        const char* erroneo;
        const char* correcto;
        const char* texto;
        const char* titulo;
    };
    const Caso casos[] = {
        {"AA111", "CCC333", "El dominio 'Erróneo' no tiene forma correcta", "Error"},
        {"AAA111", "CC333", "El dominio 'Correcto' no tiene forma correcta", "Error"},
        {" aaa111", "AAA111 ", "Los dominios no pueden ser iguales", "Error"},
        {"BAJ001", "BAJ002", "El Dominio 'Erróneo' ha sido Dado de Baja", "Dominio dado de baja"},
        {"AAA111", "baj002", "El Dominio 'Correcto' ha sido Dado de Baja", "Dominio dado de baja"},
        {"CCC333", "DDD444", "El Dominio 'Erróneo' Ingresado no se encuentra registrado", "Error"},
    };
    const std::string antes = Estado();
    for (const Caso& c : casos) {
        host.ExpectMessage(c.texto);
        Corregir(c.erroneo, c.correcto, [&](Frm_cambio_Dominio& f) {
            EXPECT_TRUE(f.IsVisible()) << c.texto;
            EXPECT_EQ(f.txtDominio.Text(), basic::UCase(c.erroneo));
            EXPECT_EQ(f.txtDominio_Correcto.Text(), basic::UCase(c.correcto));
        });
        const auto& m = host.Messages().back();
        EXPECT_EQ(m.text, c.texto);
        EXPECT_EQ(m.title, c.titulo);
        EXPECT_EQ(m.icon, MsgBoxIcon::Critical);
    }
    // One message for each case: a refusal ends the check, so a second fault in the same pair is
    // not reported.
    EXPECT_EQ(host.Messages().size(), std::size(casos));
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(Contar("RNAOperaciones_Modif_Dominio"), 0);
}

// Three payments with three outcomes: the instalment returns to the debt, the fine is deleted, the
// certificate stays. CCC333 may be the correct plate although DEF456 has it as its other plate,
// and it is typed in small letters with blanks to show that the stored plate has neither.
TEST_F(CambioDominioTest, ARenameMovesThePlateAndUndoesItsUndeclaredPayments) {
    Pago("AAA111", "D", 2025, 5, "D");
    Pago("AAA111", "M", 2025, 21, "A");
    Pago("AAA111", "C", 2025, 0, "C", 777);
    // This row is what makes the log say that the plate appeared in a declaration, even with week
    // number -1. The correction does not rename it, as the count further down shows.
    Db().Execute("INSERT INTO RNA_DDJJ_Detalle (Nro_Semana, Dominio, anio, Cuota) "
                 "VALUES (-1, 'AAA111', 2025, 4)");
    // Queued once: two payments are undone, but the clerk is told once for the plate.
    host.ExpectMessage(registry::kPagosDeshechos);
    bool cerrado = false;
    // Read inside the lambda, because the form is destroyed when Corregir returns.
    Corregir("AAA111", " ccc333 ", [&](Frm_cambio_Dominio& f) { cerrado = !f.IsVisible(); });
    EXPECT_TRUE(cerrado);
    const auto& m = host.Messages().back();
    EXPECT_EQ(m.icon, MsgBoxIcon::Information);
    EXPECT_EQ(host.Messages().size(), 1U);

    EXPECT_EQ(Estado(), "RNAVehiculos: CCC333 BBB222 DEF456 BAJ001 BAJ002 \n"
                        "RNAUbicacion: CCC333 BBB222 \n"
                        "RNAUbicacion_Postal: \n"
                        "Condominos: CCC333 CCC333 BBB222 \n"
                        "RNADeuda: CCC333 BBB222 CCC333 \n"
                        "RNAPagos: AAA111 \n");
    // The instalment paid from the debt is debt of the correct plate again; the fine typed from
    // its original is gone; the certificate payment stays under the erroneous plate.
    EXPECT_EQ(Contar("RNADeuda", "Dominio = 'CCC333' AND Anio = 2025 AND Cuota = 5"), 1);
    EXPECT_EQ(Contar("RNAPagos", "TipoPago = 'C'"), 1);
    EXPECT_EQ(Contar("RNA_DDJJ_Detalle", "Dominio = 'AAA111'"), 1);

    const auto log = Filas("SELECT * FROM RNAOperaciones_Modif_Dominio");
    ASSERT_EQ(log.rows.size(), 1U);
    EXPECT_EQ(log.Get(0, "CodMov").AsText(), "M");
    EXPECT_EQ(log.Get(0, "Dominio_Antes").AsText(), "AAA111");
    EXPECT_EQ(log.Get(0, "Dominio_Despues").AsText(), "CCC333");
    // "C" marks a plain rename; the swap test expects "I" in the same column.
    EXPECT_EQ(log.Get(0, "Marca_operacion").AsText(), "C");
    EXPECT_TRUE(log.Get(0, "Figuraba_en_DDJJ").AsBool());
    EXPECT_EQ(log.Get(0, "Fecha").AsDate(), DateSerial(2025, 11, 14));
}

// Both vehicles have a payment for the same instalment, 2025/5, but with different origins. After
// the swap it must be a debt of BBB222, where the "D" payment of AAA111 ends up, and of nobody
// else.
TEST_F(CambioDominioTest, ASwapExchangesThePlatesAndUndoesThePaymentsOfBoth) {
    Pago("AAA111", "D", 2025, 5, "D");
    Pago("BBB222", "D", 2025, 5, "A");
    // Only the correct plate is in a declaration here, and the log must still report it: either of
    // the two is enough.
    Db().Execute("INSERT INTO RNA_DDJJ_Detalle (Nro_Semana, Dominio, anio, Cuota) "
                 "VALUES (46, 'BBB222', 2025, 4)");
    const std::string pregunta = "El Dominio 'Correcto' se encuentra Registrado.\r\n¿Desea "
                                 "Intercambiar los Dominios?\r\no prefiere cancelar y verificar "
                                 "los datos";

    // Cancel (the default) closes the form with nothing written.
    const std::string antes = Estado();
    // The cancelled run comes first and must leave the data untouched, since the accepted run
    // below starts from the same rows.
    host.ExpectMessage(pregunta, MsgBoxResult::Cancel);
    Corregir("AAA111", "BBB222");
    const auto& q = host.Messages().back();
    EXPECT_EQ(q.text, pregunta);
    EXPECT_EQ(q.title, "Dominio 'Correcto' Registrado");
    EXPECT_EQ(q.buttons, forms::MsgBoxButtons::OKCancel);
    EXPECT_EQ(q.icon, MsgBoxIcon::Question);
    // Buttons count from 0, so 1 is Cancel: a hasty Enter does not swap anything.
    EXPECT_EQ(q.defaultButton, 1);
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(Contar("RNAOperaciones_Modif_Dominio"), 0);

    host.ExpectMessage(pregunta, MsgBoxResult::OK);
    // Expected twice, once for each plate that had payments undone.
    host.ExpectMessage(registry::kPagosDeshechos);
    host.ExpectMessage(registry::kPagosDeshechos);
    Corregir("AAA111", "BBB222");
    // The engine number tells the vehicles apart once the plates have changed hands: MOT-1 came in
    // as AAA111, and the vehicle without one as BBB222.
    EXPECT_EQ(Contar("RNAVehiculos", "Dominio = 'BBB222' AND NroMotor = 'MOT-1'"), 1);
    EXPECT_EQ(Contar("RNAVehiculos", "Dominio = 'AAA111' AND NroMotor IS NULL"), 1);
    EXPECT_EQ(Contar("Condominos", "Dominio = 'BBB222'"), 2);
    EXPECT_EQ(Contar("Condominos", "Dominio = 'AAA111' AND NroDoc = 40111222"), 1);
    EXPECT_EQ(Contar("RNADeuda", "Dominio = 'BBB222' AND Importe = 100"), 1);
    EXPECT_EQ(Contar("RNADeuda", "Dominio = 'AAA111' AND Importe = 90"), 1);
    // AAA111's instalment payment is debt of BBB222 again; BBB222's typed payment is gone.
    EXPECT_EQ(Contar("RNADeuda", "Dominio = 'BBB222' AND Cuota = 5"), 1);
    EXPECT_EQ(Contar("RNADeuda", "Dominio = 'AAA111' AND Cuota = 5"), 0);
    EXPECT_EQ(Contar("RNAPagos"), 0);
    // Two plates cannot trade places by direct renames without their rows mixing, so one set needs
    // an interim plate. A row left under ZZZZZZ would belong to no vehicle.
    for (const char* tabla : {"RNAVehiculos", "RNAUbicacion", "Condominos", "RNADeuda"}) {
        EXPECT_EQ(Contar(tabla, "Dominio = 'ZZZZZZ'"), 0) << tabla;
    }
    const auto log = Filas("SELECT * FROM RNAOperaciones_Modif_Dominio");
    ASSERT_EQ(log.rows.size(), 1U);
    EXPECT_EQ(log.Get(0, "Dominio_Antes").AsText(), "AAA111");
    EXPECT_EQ(log.Get(0, "Dominio_Despues").AsText(), "BBB222");
    EXPECT_EQ(log.Get(0, "Marca_operacion").AsText(), "I");
    EXPECT_TRUE(log.Get(0, "Figuraba_en_DDJJ").AsBool());
}

// The first payment could be restored, the second has the unknown origin X9. One such payment
// stops the whole correction, so the good one must stay a payment as well, and the message names
// the year, instalment and origin the clerk has to look for.
TEST_F(CambioDominioTest, APaymentTheUndoCannotRestoreRefusesTheCorrection) {
    Pago("AAA111", "D", 2025, 5, "D");
    Pago("AAA111", "D", 2024, 3, "X9");
    const std::string antes = Estado();
    const std::string texto =
        "error en el origen del pago: Dominio = 'AAA111' and Anio = 2024 and Cuota = 3 origen: X9";
    host.ExpectMessage(texto);
    Corregir("AAA111", "CCC333", [](Frm_cambio_Dominio& f) { EXPECT_TRUE(f.IsVisible()); });
    EXPECT_EQ(host.Messages().back().text, texto);
    EXPECT_EQ(host.Messages().back().icon, MsgBoxIcon::Critical);
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(Contar("RNAOperaciones_Modif_Dominio"), 0);
}

// RAISE(ABORT) takes back just the failing statement in SQLite. The earlier steps, including the
// undone payment and the first rename, return only if the whole correction is one transaction,
// which is what the checks at the end prove.
TEST_F(CambioDominioTest, AFailureHalfWayThroughASwapLeavesEveryRowAsItWas) {
    Pago("AAA111", "D", 2025, 5, "D");
    // The second rename (BBB222 into AAA111) fails on the debt.
    Db().Execute("CREATE TRIGGER falla BEFORE UPDATE ON RNADeuda WHEN NEW.Dominio = 'AAA111' "
                 "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    // Taken after the payment is stored, so the comparison covers that row too.
    const std::string antes = Estado();
    // Part of the text is enough to match an expected message; this one is the swap question,
    // answered with OK. The next is the trigger's own text, which has to reach the clerk.
    host.ExpectMessage("Registrado", MsgBoxResult::OK);
    host.ExpectMessage("disco lleno");
    Corregir("AAA111", "BBB222");
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(Contar("RNAOperaciones_Modif_Dominio"), 0);
    EXPECT_EQ(Contar("RNAPagos", "Dominio = 'AAA111'"), 1);
}

// Help is pressed with both boxes empty, so it must not depend on typed plates, and the form stays
// up for the Cancelar that follows.
TEST_F(CambioDominioTest, TheHelpRecommendsAConsultationFirst) {
    Frm_cambio_Dominio form(program());
    host.ExpectMessage("Se le recomienda");
    Mostrar(form, [](Frm_cambio_Dominio& f) {
        EXPECT_EQ(f.Caption(), "Cambio de Dominio (x Error en el Alta)");
        EXPECT_FALSE(f.ControlBox());
        ft::Click(f.Cmd_Help);
        ft::Click(f.Cmd_Cancelar);
    });
    const auto& m = host.Messages().back();
    EXPECT_EQ(m.title, "Ayuda");
    EXPECT_EQ(m.icon, MsgBoxIcon::Information);
    EXPECT_EQ(m.text, "Se le recomienda que antes de efectuar una Modificación\r\n"
                      "Efectúe e imprima una Consulta del o de los Dominios Involucrados\r\n"
                      "A fin de poder Comparar el Antes y después\r\n"
                      ", Como así también saber que pagos fueron 'deshechos' y que deban ser "
                      "cargados\r\n");
}

} // namespace
