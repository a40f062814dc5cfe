// Payment of a fine for late formal duties: the boxes, the fine found and paid, the hand-made
// fine, the registration fine already paid, a fine paid once not offered by hand again, and the
// moratorium write-off.

#include "collection/Frm_Pagos_Multas_Cuotas.h"

#include "CobranzaFixture.h"

#include "core/Reloj.h"
#include "engine/Revertir_Pago.h"
#include "support/TrazaDeSentencias.h"

#include <gtest/gtest.h>

namespace {

using namespace cobranzatest;
using forms::MsgBoxIcon;
using forms::MsgBoxResult;
using Pantalla = collection::Frm_Pagos_Multas_Cuotas;

// Drives the fines screen through a scripted host and checks what is left in RNADeuda, the debt,
// and RNAPagos, the payments. A test seeds rows, opens the screen with Mostrar, searches with
// Buscar and, where it pays, clicks Cmd_Aceptar. A search ends on a fine found in the debt, on a
// hand-made fine if the question is answered Yes, or back at Fra_elegir. Messages are queued on
// host before the action that raises them, and Ultimo reads the last one shown. Today is fixed at
// 15/03/2020, so hand-made fines are recorded under 2020 whatever year was searched.
constexpr const char* kDominio = "ABC123";

class MultasTest : public CobranzaTest {
protected:
    MultasTest() {
        // The expected texts and dates rest on this day: the current year is 2020, and a stamp
        // date of 16/03/2020 is already in the future.
        Hoy_Es(DateSerial(2020, 3, 15));
        Agente();
        Padron(kDominio);
        // A test that needs a moratorium sets it up with Moratoria, which may also be called while
        // the screen is open.
        Sin_Moratoria();
    }

    // Sets the texts by code instead of typing them, so the search gets them exactly as given. An
    // empty year, which leaving the box would turn into the current one, reaches the search still
    // empty.
    static void Buscar(Pantalla& f, const std::string& dominio, const char* anio,
                       const char* cuota) {
        f.txtDominio.SetText(dominio);
        f.txtAnio.SetText(anio);
        f.txtCuota.SetText(cuota);
        f.Cmd_buscar.DoClick();
    }

    // Needs at least one message shown before, since back() on an empty list is undefined. It
    // returns a reference into the host's list, so copy the message if it must outlast later ones.
    const forms::ScriptedHost::Message& Ultimo() const { return host.Messages().back(); }

    // The growing table a statement reads whole ("SCAN [TABLE] T ..."), or "".
    std::string Recorrida(const std::string& sql) {
        // SQLite describes the plan without running the statement, so passing an INSERT or DELETE
        // here changes no rows. Column 3 holds the text of the plan step.
        data::Statement plan = Db().Prepare("EXPLAIN QUERY PLAN " + sql);
        while (plan.Step()) {
            std::string paso = plan.Column(3).AsText();
            // rfind with position 0 is a starts-with test. Steps that look rows up through an
            // index begin with SEARCH and are passed over.
            if (paso.rfind("SCAN ", 0) != 0) {
                continue;
            }
            // SQLite writes either "SCAN TABLE RNAPagos" or "SCAN RNAPagos" depending on its
            // version. Cutting 11 or 5 characters leaves the table name in front in both cases.
            paso = paso.substr(paso.rfind("SCAN TABLE ", 0) == 0 ? 11 : 5);
            // The name ends at the next space. If there is none, find gives npos and substr keeps
            // the whole rest.
            const std::string tabla = paso.substr(0, paso.find(' '));
            // A scan of some other table is accepted, and the loop goes on to the next step of the
            // plan.
            if (tabla == "RNAPagos" || tabla == "RNA_DDJJ_Detalle" || tabla == "RNADeuda") {
                return tabla;
            }
        }
        return "";
    }
};

TEST_F(MultasTest, TheBoxesCheckTheFineNumberWhenLeftAndTheSearchOnlyItsLowerBound) {
    Mostrar<Pantalla>([&](Pantalla& f) {
        // Leaving the box lets 21, 39 and an empty text through and refuses 40 and 99, so the
        // accepted numbers are tested up to 39.
        for (const auto& [numero, refusado] : std::vector<std::pair<const char*, bool>>{
                 {"40", true}, {"99", true}, {"21", false}, {"39", false}, {"", false}}) {
            f.txtCuota.SetText("");
            ft::Type(f.txtCuota, numero);
            // Queued before the focus moves, because the message is raised while the box is being
            // left.
            if (refusado) {
                host.ExpectMessage("El Nº de cuota es incorrecto, debe ser mayor o igual a 21");
            }
            // The result is not asserted here: for a refused number the move fails and the focus
            // stays in txtCuota, which the next check looks at.
            ft::Focus(f.txtAnio);
            EXPECT_EQ(f.txtCuota.HasFocus(), refusado) << numero;
            if (refusado) {
                EXPECT_EQ(Ultimo().title, "error");
                EXPECT_EQ(Ultimo().icon, MsgBoxIcon::Critical);
            }
        }
        f.txtCuota.SetText("21");
        // An empty year becomes the current one when the box is left.
        f.txtAnio.SetText("");
        // The current year is filled in on leaving the box, so the box must really have the focus
        // first. ASSERT stops the test if it does not.
        ASSERT_TRUE(ft::Focus(f.txtAnio));
        ft::Focus(f.txtCuota);
        EXPECT_EQ(f.txtAnio.Text(), "2020");

        // One box is wrong in each case and the others hold good values, so the message can only
        // come from that box. The last case, 20, is just below the lowest number accepted, 21.
        for (const auto& [dominio, anio, cuota, mensaje] :
             std::vector<std::tuple<const char*, const char*, const char*, const char*>>{
                 {"AB12", "2020", "21", "El dominio no tiene la forma correcto"},
                 {kDominio, "", "21", "El año no es correcto"},
                 {kDominio, "2020", "", "La cuota no es correcta"},
                 {kDominio, "2020", "20", "La cuota no es correcta"}}) {
            host.ExpectMessage(mensaje);
            Buscar(f, dominio, anio, cuota);
            EXPECT_EQ(Ultimo().title, "Error");
            EXPECT_TRUE(f.Fra_elegir.Visible());
        }
        // The last case left 20 in the box. An empty box is one that may be left without a
        // message.
        f.txtCuota.SetText("");
    });
}

TEST_F(MultasTest, APastedFineNumberGoesThroughTheDigitsRule) {
    Mostrar<Pantalla>([&](Pantalla& f) {
        f.txtCuota.SetText("");
        // A text with no digit in it leaves the box empty. Below, "-2-1" loses both dashes and
        // keeps its digits in order, which gives 21.
        ft::Paste(f.txtCuota, "-");
        EXPECT_EQ(f.txtCuota.Text(), "");
        ft::Paste(f.txtCuota, "-2-1");
        EXPECT_EQ(f.txtCuota.Text(), "21");
        f.txtCuota.SetText("");
    });
}

TEST_F(MultasTest, AFineFoundIsPaidRemovedAndGivenBackByTheUndo) {
    // Two fines are owed, so that paying number 22 can be seen to leave number 23 alone.
    Multa(kDominio, 2019, 22, 1234.5);
    Multa(kDominio, 2019, 23);
    Mostrar<Pantalla>([&](Pantalla& f) {
        // The blank and the small letters are dropped by the search: the fine is found, and the
        // payment below is stored under ABC123.
        Buscar(f, " abc123", "2019", "22");
        EXPECT_FALSE(f.Es_Multa_Manual());
        EXPECT_EQ(f.lbl_Total.Caption(), "1.234,50");
        EXPECT_TRUE(f.Label3.Visible());
        EXPECT_FALSE(f.Fra_elegir.Visible());
        EXPECT_EQ(f.Dbg_Pagar.RowCount(), 1);
        EXPECT_EQ(f.Dbg_Pagar.CellText(0, 4), "1.234,50");
        // Five days before today, so the FechaPago checked below can only come from this box and
        // not from the clock.
        f.DTP_FechaSello.SetValue(DateSerial(2020, 3, 10));
        ft::Click(f.Chk_Negativa_pago);
        ft::Click(f.Cmd_Aceptar);
        EXPECT_TRUE(f.Fra_elegir.Visible());
        // The refusal mark holds for one payment on this screen and is cleared by the acceptance.
        // The instalment receipts screen keeps it instead.
        EXPECT_FALSE(f.Chk_Negativa_pago.Checked());
    });
    const std::vector<Fila> pagos = Filas("RNAPagos");
    ASSERT_EQ(pagos.size(), 1U);
    const Fila& p = pagos[0];
    EXPECT_EQ(p.at("TipoPago").AsText(), "M");
    // Origin D marks a fine taken from the debt, while a hand-made one is stored with A. The undo
    // is given the same letter.
    EXPECT_EQ(p.at("origen").AsText(), "D");
    EXPECT_EQ(p.at("Dominio").AsText(), kDominio);
    EXPECT_EQ(p.at("anio").AsInteger(), 2019);
    EXPECT_EQ(p.at("Cuota").AsInteger(), 22);
    EXPECT_EQ(p.at("Impuesto").AsCurrency(), Pesos(1234.5));
    // A fine is stored without late interest, and below without a due date, which is null and not
    // some filler date.
    EXPECT_EQ(p.at("Interes_fuera_termino").AsCurrency(), Currency());
    EXPECT_EQ(p.at("FechaPago").AsDate(), DateSerial(2020, 3, 10));
    EXPECT_TRUE(p.at("FechaVto").IsNull());
    EXPECT_EQ(p.at("NroComprobante").AsLong(), 0);
    EXPECT_TRUE(p.at("Negativa_Pago").AsBool());
    EXPECT_EQ(Contar("RNADeuda", "Cuota = 22"), 0);
    EXPECT_EQ(Contar("RNADeuda", "Cuota = 23"), 1);

    // The undo finds the payment by plate, year, number and origin. It puts the debt row back with
    // its amount of 1234.50 and deletes the payment.
    EXPECT_TRUE(engine::Revertir_Pago(program(), core::Fecha_Hoy(program()),
                                      engine::Pago_a_Deshacer::Cuota_o_Multa(kDominio, 2019, 22),
                                      "D", true));
    EXPECT_EQ(Contar("RNADeuda", "Cuota = 22 AND Importe = 1234.5"), 1);
    EXPECT_EQ(Contar("RNAPagos"), 0);
}

TEST_F(MultasTest, AHandMadeFineIsPaidForTheCurrentYearAtTheFixedAmountRemovingNothing) {
    // Same number but another year: the search for 2019 must not take it, and neither the payment
    // nor its undo may touch it, so RNADeuda keeps one row to the end.
    Multa(kDominio, 2018, 23);
    Mostrar<Pantalla>([&](Pantalla& f) {
        // Only the start of the text is given here, as the whole of it is compared below. The
        // answer No goes back to the search boxes and stores nothing.
        host.ExpectMessage("No se ha encontrado Multa con los datos ingresados", MsgBoxResult::No);
        Buscar(f, kDominio, "2019", "23");
        // Taken as a copy, because Ultimo returns a reference into a list that later messages are
        // added to.
        const forms::ScriptedHost::Message pregunta = Ultimo();
        EXPECT_EQ(pregunta.text,
                  "No se ha encontrado Multa con los datos ingresados\r\nSi la multa fue hecha a "
                  "mano (Sólo en el caso de que el alta del vehículo se remita a Rentas) puede "
                  "elegir el botón <Si> para ingresar el pago\r\nElija <No> para buscar otra "
                  "multa");
        EXPECT_EQ(pregunta.title, "Multa no encontrada");
        EXPECT_EQ(pregunta.buttons, forms::MsgBoxButtons::YesNo);
        EXPECT_EQ(pregunta.icon, MsgBoxIcon::Question);
        EXPECT_EQ(pregunta.defaultButton, 1);
        EXPECT_TRUE(f.Fra_elegir.Visible());

        host.ExpectMessage("No se ha encontrado Multa", MsgBoxResult::Yes);
        Buscar(f, kDominio, "2019", "23");
        EXPECT_TRUE(f.Es_Multa_Manual());
        EXPECT_EQ(f.lbl_Total.Caption(), "26,00");
        // The search was for 2019, but the payment is recorded under the current year. The
        // reminder names 2020 so that the paper slip matches the stored row, by which the undo
        // later finds it.
        host.ExpectMessage("Recuerde indicar Año = 2020 y cuota = 23 en la boleta que hizo a mano");
        ft::Click(f.Cmd_Aceptar);
        EXPECT_EQ(Ultimo().icon, MsgBoxIcon::Information);
        EXPECT_EQ(Ultimo().title, "Quilvane");
    });
    const std::vector<Fila> pagos = Filas("RNAPagos");
    ASSERT_EQ(pagos.size(), 1U);
    // Origin A tells the later undo that no debt row was removed for this payment, so there is
    // none to give back.
    EXPECT_EQ(pagos[0].at("origen").AsText(), "A");
    EXPECT_EQ(pagos[0].at("TipoPago").AsText(), "M");
    EXPECT_EQ(pagos[0].at("anio").AsInteger(), 2020);
    EXPECT_EQ(pagos[0].at("Cuota").AsInteger(), 23);
    EXPECT_EQ(pagos[0].at("Impuesto").AsCurrency(), Pesos(26));
    EXPECT_EQ(Contar("RNADeuda"), 1);

    // The undo of a hand-made fine only deletes the payment.
    EXPECT_TRUE(engine::Revertir_Pago(program(), core::Fecha_Hoy(program()),
                                      engine::Pago_a_Deshacer::Cuota_o_Multa(kDominio, 2020, 23),
                                      "A", true));
    EXPECT_EQ(Contar("RNAPagos"), 0);
    EXPECT_EQ(Contar("RNADeuda"), 1);
}

TEST_F(MultasTest, AnUndeclaredPaymentOfTheRegistrationFineLeavesNothingToPayByHand) {
    // The fine already paid has another year and another number than the one searched below. It
    // still blocks the hand-made route, so the notice comes in place of the Yes/No question.
    Multa_Pagada(kDominio, 2017, 21);
    Mostrar<Pantalla>([&](Pantalla& f) {
        host.ExpectMessage("Ya existe un pago por alta de ese vehículo");
        Buscar(f, kDominio, "2019", "25");
        EXPECT_EQ(Ultimo().icon, MsgBoxIcon::Critical);
        EXPECT_EQ(Ultimo().title, "Quilvane");
        EXPECT_TRUE(f.Fra_elegir.Visible());
    });
}

// A fine paid once, by hand or found in the debt, is not offered by hand again: searched again
// (with the boxes as they were, or with the year the hand-made slip was given) it names the
// payment that stands and stores nothing; another fine number is offered as before.
TEST_F(MultasTest, AFinePaidOnceIsNotOfferedByHandAgain) {
    Multa(kDominio, 2019, 22);
    Mostrar<Pantalla>([&](Pantalla& f) {
        Buscar(f, kDominio, "2019", "22");
        // Set once for both payments: the screen keeps the date after the first acceptance, so the
        // hand-made fine 23 is also paid on 10/03/2020, as its notice below says.
        f.DTP_FechaSello.SetValue(DateSerial(2020, 3, 10));
        ft::Click(f.Cmd_Aceptar);
        host.ExpectMessage("No se ha encontrado Multa", MsgBoxResult::Yes);
        Buscar(f, kDominio, "2019", "23");
        host.ExpectMessage("Recuerde indicar Año = 2020 y cuota = 23");
        ft::Click(f.Cmd_Aceptar);

        struct Caso {
            const char* anio;
            const char* cuota;
            const char* aviso; // nothing: the hand-made fine is offered
        };
        // The first search asks for 2019 and is answered with the payment of 2020, since a
        // hand-made fine would be stored under the current year. Fine 22 was taken from the debt
        // and is found under its own year, 2019. Number 24 has no payment and is offered.
        for (const Caso& c : std::vector<Caso>{
                 {"2019", "23",
                  "Ya existe un pago de la multa Nº 23 del año 2020 de ese vehículo, con fecha de "
                  "pago 10/03/2020"},
                 {"2020", "23", "Ya existe un pago de la multa Nº 23 del año 2020"},
                 {"2019", "22",
                  "Ya existe un pago de la multa Nº 22 del año 2019 de ese vehículo, con fecha de "
                  "pago 10/03/2020"},
                 {"2019", "24", nullptr}}) {
            if (c.aviso != nullptr) {
                host.ExpectMessage(c.aviso);
            } else {
                // Answered No, so the offer stores nothing and the count of two payments at the
                // end still holds.
                host.ExpectMessage("No se ha encontrado Multa", MsgBoxResult::No);
            }
            Buscar(f, kDominio, c.anio, c.cuota);
            // The icon tells the two outcomes apart: Critical for the notice that a payment
            // stands, Question for the offer of a hand-made fine.
            EXPECT_EQ(Ultimo().icon,
                      c.aviso != nullptr ? MsgBoxIcon::Critical : MsgBoxIcon::Question)
                << c.anio << "/" << c.cuota;
            EXPECT_TRUE(f.Fra_elegir.Visible());
            EXPECT_FALSE(f.Es_Multa_Manual());
        }
    });
    EXPECT_EQ(Contar("RNAPagos"), 2);
}

// What stands as the fine's payment: a collection pending or in a closed weekly declaration;
// a refusal to pay, a declaration still being prepared or another plate's payment does not. The
// look reads neither table whole.
TEST_F(MultasTest, APaymentPendingOrDeclaredIsFoundThroughThePlateIndexes) {
    const Date pagada = DateSerial(2020, 2, 20);
    struct Caso {
        const char* que;
        // Chooses which of the two inserts below is used. The week number goes only into
        // RNA_DDJJ_Detalle and is ignored for a row of RNAPagos.
        const char* tabla;
        const char* dominio;
        int semana;   // of a declared row; -1 while the declaration is being prepared
        int negativa; // a refusal to pay
        const char* aviso;
    };
    // The search is the same in every case, 2020 and 23, and no debt is seeded. Whether the notice
    // or the question comes depends only on the one payment row inserted.
    const std::vector<Caso> casos = {
        {"pending", "RNAPagos", kDominio, 0, 0,
         "Ya existe un pago de la multa Nº 23 del año 2020 de ese vehículo, con fecha de pago "
         "20/02/2020"},
        {"declared", "RNA_DDJJ_Detalle", kDominio, 9, 0,
         "Ya existe un pago de la multa Nº 23 del año 2020 de ese vehículo, con fecha de pago "
         "20/02/2020, rendido en una Declaración Jurada"},
        {"refused", "RNAPagos", kDominio, 0, 1, nullptr},
        {"declared refused", "RNA_DDJJ_Detalle", kDominio, 9, 1, nullptr},
        {"being declared", "RNA_DDJJ_Detalle", kDominio, -1, 0, nullptr},
        {"other plate", "RNAPagos", "XYZ789", 0, 0, nullptr},
    };
    Mostrar<Pantalla>([&](Pantalla& f) {
        for (const Caso& c : casos) {
            // Both tables are emptied so that a payment left by the case before cannot answer for
            // this one.
            Db().Execute("DELETE FROM RNAPagos");
            Db().Execute("DELETE FROM RNA_DDJJ_Detalle");
            if (std::string(c.tabla) == "RNAPagos") {
                Db().Execute("INSERT INTO RNAPagos (TipoPago, Dominio, anio, Cuota, FechaPago, "
                             "origen, Negativa_Pago) VALUES ('M', ?, 2020, 23, ?, 'A', ?)",
                             {c.dominio, pagada, c.negativa});
            } else {
                // Cobrado is the opposite of the refusal: 1 - 0 stores a collected row and 1 - 1
                // an uncollected one.
                Db().Execute("INSERT INTO RNA_DDJJ_Detalle (Nro_Semana, Tipo_Deuda, Dominio, "
                             "anio, Cuota, Importe, FechaPago, Cobrado, Negativa_Pago) VALUES "
                             "(?, 'M', ?, 2020, 23, 26, ?, ?, ?)",
                             {c.semana, c.dominio, pagada, 1 - c.negativa, c.negativa});
            }
            if (c.aviso != nullptr) {
                host.ExpectMessage(c.aviso);
            } else {
                host.ExpectMessage("No se ha encontrado Multa", MsgBoxResult::No);
            }
            // Declared outside the block so that the copied texts outlive the trace. The plans are
            // asked for only after it has ended, so the EXPLAIN statements are not mixed with
            // those of the search.
            std::vector<std::string> sentencias;
            {
                testsupport::TrazaDeSentencias traza(Db());
                Buscar(f, kDominio, "2020", "23");
                for (const auto& e : traza.ejecuciones) {
                    sentencias.push_back(e.sql);
                }
            }
            EXPECT_TRUE(f.Fra_elegir.Visible()) << c.que;
            for (const std::string& sql : sentencias) {
                EXPECT_EQ(Recorrida(sql), "") << c.que << ": " << sql;
            }
        }
    });
    // This is the row of the last case, the other plate's. No search in the loop stored a payment
    // of its own.
    EXPECT_EQ(Contar("RNAPagos"), 1);
}

TEST_F(MultasTest, TheMoratoriumCondonesTheFineOnlyInsideItsWindow) {
    Multa(kDominio, 2019, 21);
    // The window opens on 1 April, after today, so the first acceptance below must be refused
    // although the percentage is 100.
    Moratoria(100.0F, DateSerial(2020, 4, 1), DateSerial(2020, 6, 30));
    Mostrar<Pantalla>([&](Pantalla& f) {
        Buscar(f, kDominio, "2019", "21");
        ft::Click(f.Chk_Moratoria);
        // Ticking the box raises nothing: the window is checked on acceptance. The refusal leaves
        // the found fine on screen and its debt in place, so the user can correct and accept
        // again.
        host.ExpectMessage("No está vigente ninguna moratoria");
        ft::Click(f.Cmd_Aceptar);
        EXPECT_EQ(Ultimo().icon, MsgBoxIcon::Critical);
        EXPECT_TRUE(f.Fra_encontrados.Visible());
        EXPECT_EQ(Contar("RNADeuda"), 1);

        // A payment date after today is refused before anything else.
        Moratoria(100.0F, DateSerial(2020, 3, 1), DateSerial(2020, 6, 30));
        // This date lies inside the new window, so the refusal can only be due to its being one
        // day after today.
        f.DTP_FechaSello.SetValue(DateSerial(2020, 3, 16));
        host.ExpectMessage("La fecha de pago no puede ser mayor a la Fecha Actual");
        ft::Click(f.Cmd_Aceptar);
        EXPECT_EQ(Contar("RNADeuda"), 1);

        // Today itself is allowed. The box has stayed ticked since the first attempt, and the
        // acceptance sees the window changed while the screen was open.
        f.DTP_FechaSello.SetValue(DateSerial(2020, 3, 15));
        ft::Click(f.Cmd_Aceptar);
        EXPECT_TRUE(f.Fra_elegir.Visible());
    });
    // A condoned fine leaves the debt without being a payment, so no row appears in RNAPagos, nor
    // in RNAOperaciones_Deuda.
    EXPECT_EQ(Contar("RNADeuda"), 0);
    EXPECT_EQ(Contar("RNAPagos"), 0);
    EXPECT_EQ(Contar("RNAOperaciones_Deuda"), 0);
}

TEST_F(MultasTest, TheMoratoriumOnAHandMadeFineLooksForTheFineOfTheCurrentYear) {
    Moratoria(100.0F, DateSerial(2020, 3, 1), DateSerial(2020, 6, 30));
    // Owed for 2020, while the searches below ask for 2019. Both numbers are therefore not found
    // and go through the hand-made route.
    Multa(kDominio, 2020, 24);
    Mostrar<Pantalla>([&](Pantalla& f) {
        // Number 25 is not owed in 2020 either, so its write-off fails with a message and changes
        // nothing. Number 24 is owed, so the same steps remove it without one.
        for (const char* cuota : {"25", "24"}) {
            host.ExpectMessage("No se ha encontrado Multa", MsgBoxResult::Yes);
            Buscar(f, kDominio, "2019", cuota);
            ASSERT_TRUE(f.Es_Multa_Manual());
            // A click toggles the box, so it is clicked only when clear. Otherwise a tick kept
            // from the first round would be taken off.
            if (f.Chk_Moratoria.Value() == forms::vbUnchecked) {
                ft::Click(f.Chk_Moratoria);
            }
            if (std::string(cuota) == "25") {
                host.ExpectMessage("No se encontro registro de deuda, no se pudo dar de baja la "
                                   "cuota 25 año 2020");
            }
            ft::Click(f.Cmd_Aceptar);
            EXPECT_TRUE(f.Fra_elegir.Visible());
        }
    });
    EXPECT_EQ(Contar("RNADeuda"), 0);
    EXPECT_EQ(Contar("RNAPagos"), 0);
}

TEST_F(MultasTest, AFinePaidMeanwhileIsNotRecordedTwice) {
    Multa(kDominio, 2019, 21);
    Mostrar<Pantalla>([&](Pantalla& f) {
        Buscar(f, kDominio, "2019", "21");
        // Stands for someone else paying the fine between the search and the acceptance: the
        // screen still shows it, but its debt row is gone.
        Db().Execute("DELETE FROM RNADeuda");
        // The payment depends on the debt row being removed. With no row to remove, the message is
        // shown, nothing is recorded and the screen goes back to the search.
        host.ExpectMessage("no se pudo dar de baja la cuota 21 año 2019\r\nNo se registró el pago");
        ft::Click(f.Cmd_Aceptar);
        EXPECT_TRUE(f.Fra_elegir.Visible());
    });
    EXPECT_EQ(Contar("RNAPagos"), 0);
}

} // namespace
