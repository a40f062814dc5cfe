// A week's first declaration from the screen: what it gathers from each source, the preview,
// and the closing or the refusal.

#include "DeclaracionFixture.h"

#include "declarations/DDJJ_Vehiculos.h"
#include "engine/Intereses.h"

#include <gtest/gtest.h>

#include <functional>

namespace ddjjtest {
namespace {

using V = std::vector<std::string>;

// Tests fill the source tables around week 2 of 2005 (10 to 16 January), click through the
// declaration screen, and then compare the captured preview, the stored header and detail rows,
// what is left in the sources, and the slip counter. Answers to previews and messages are scripted
// before the click, because the click runs the whole dialogue before it returns. Semana_Completa
// is a shared data set: its 5 payments, 7 preview lines and 8 declared rows are counted again in
// several tests, so a new item there changes their expected numbers. The failure tests check the
// reverse, that a closing stores everything or nothing.
class PrimeraDeclaracionTest : public DeclaracionTest {
protected:
    // A week holding an item of every source, and what lies just outside it.
    void Semana_Completa() {
        // Of the five payments stored here, three are collected inside the week and make up the
        // declared amount: 100,00 + 50,02 + 200,00 = 350,02. The other two are the one dated after
        // the week and the refused fine.
        Cuota_Pagada("ABC123", 2005, 1, 100, DateSerial(2005, 1, 10)); // first day
        Pago b;
        b.cuota = 2;
        // Both values of this payment lie on half a cent. Rounding halves upwards would give 50,01
        // + 0,02 and a subtotal of 150,03, so the expected 150,02 pins the rounding to even.
        b.impuesto = Value(50.005);            // to the even cent: 50,00
        b.interesFuera = Value(0.015);         // 0,02
        b.fechaPago = DateSerial(2005, 1, 16); // last day
        Pagar(b);
        Cuota_Pagada("ABC123", 2005, 3, 70, DateSerial(2005, 1, 17)); // the day after
        Pago multa;
        multa.tipo = "M";
        multa.dominio = "XYZ999";
        multa.cuota = 21;
        multa.impuesto = Value(30.0);
        // A refused payment is declared as a row but not collected: its 30,00 enters no total, and
        // the preview shows a dash for the amount.
        multa.negativa = Value(true);
        Pagar(multa);
        Pago plan;
        plan.tipo = "P";
        plan.dominio = "DEF456";
        plan.anio = 2004;
        plan.cuota = 999;
        plan.impuesto = Value(200.0);
        // The 16 digits 2004000000012345 are stored as 20040000000123, and the preview prints them
        // as 2004-0000000123, with a dash after the year.
        plan.comprobante = Value(2004000000012345LL); // kept to its first 14 characters
        Pagar(plan);
        Certificado("GHI789", 555, 80, 5);
        Plan("JKL012", 2004, 57, 999, 300);
        Respuesta("C", "MNO345", "777", 0, true); // no debt: not declared
        Respuesta("C", "MNO345", "778", 40, false);
        Respuesta("P", "PQR678", "2004000099", 60, true); // declared whatever it states
    }
};

// Follows the same items through each place they must reach or leave: preview, header, detail
// rows, source tables and screen. The figures have to agree with each other, so a change in how
// one item is counted usually shows up in more than one block below.
TEST_F(PrimeraDeclaracionTest, TheWeeksSourcesAreDeclaredAndLeaveTheirTables) {
    Semana_Completa();
    Semana_2();
    ASSERT_TRUE(Pantalla().Cmd_Generar.Visible());
    Generar();

    ASSERT_EQ(vistas.size(), 1u);
    // Eight rows give seven lines because the two instalments of ABC123 share one, with their
    // periods joined and their amounts added. The second field is S for a refused payment and N
    // otherwise, and the refused one comes last although it was gathered third.
    EXPECT_EQ(
        vistas[0].lineas,
        (V{"1|N|GHI789|555||0|NO COBRADO ", "2|N|MNO345|778||0|NO COBRADO ",
           "3|N|ABC123||1/2005-2/2005|150,02|150,02 ", "4|N|DEF456|2004-0000000123|999|200|200,00 ",
           "5|N|JKL012|2004-57|999|0|NO COBRADO ", "6|N|PQR678|2004-000099||0|NO COBRADO ",
           "7|S|XYZ999||21/2005|-|NEGATIVA "}));
    EXPECT_EQ(vistas[0].total, "350,02");
    // The 3 collected rows are the two instalments and the plan DEF456. The 5 uncollected ones are
    // GHI789, JKL012, MNO345, PQR678 and the refused XYZ999, and 3 + 5 gives the 8 vouchers to
    // attach.
    EXPECT_EQ(vistas[0].pagadas, "3");
    EXPECT_EQ(vistas[0].vencidas, "5");
    EXPECT_EQ(vistas[0].adjuntar, "8");

    const std::vector<Fila> cabeceras = Cabeceras();
    ASSERT_EQ(cabeceras.size(), 1u);
    const Fila& c = cabeceras[0];
    EXPECT_EQ(c.at("Nro_Boleta").AsLong(), 1);
    EXPECT_EQ(c.at("Rectificativa").AsLong(), 0);
    EXPECT_EQ(c.at("NroAgVehiculos").AsLong(), kAgente);
    EXPECT_EQ(c.at("Nro_Semana").AsLong(), 2);
    EXPECT_EQ(c.at("Fecha_Desde").AsDate(), DateSerial(2005, 1, 10));
    EXPECT_EQ(c.at("Fecha_Hasta").AsDate(), DateSerial(2005, 1, 16));
    EXPECT_EQ(c.at("cant_pagos").AsLong(), 3);
    EXPECT_EQ(c.at("Importe_Recaudado").AsCurrency(), Pesos(350.02));
    // These three counts split the same 8 rows as 3 + 3 + 2. Only two rows have type C, so one row
    // of type P is counted under cant_Certif and not under Cant_Can_planes.
    EXPECT_EQ(c.at("Cant_Cuotas_multas").AsLong(), 3);
    EXPECT_EQ(c.at("cant_Certif").AsLong(), 3);
    EXPECT_EQ(c.at("Cant_Can_planes").AsLong(), 2);
    EXPECT_EQ(c.at("Cant_no_Cobradas").AsLong(), 5);
    EXPECT_EQ(c.at("Otros_Pagos").AsCurrency(), Currency(0));
    EXPECT_EQ(c.at("Intereses").AsCurrency(), Currency(0)); // closed on the due date
    EXPECT_EQ(c.at("Fecha_vto").AsDate(), DateSerial(2005, 1, 17));
    EXPECT_EQ(c.at("Fecha_Pago").AsDate(), DateSerial(2005, 1, 17));
    EXPECT_EQ(c.at("Fecha_Generacion").AsDate(), DateSerial(2005, 1, 17));
    EXPECT_EQ(c.at("Hora_Generacion").AsDate(), basic::TimeSerial(10, 0, 0));
    EXPECT_FALSE(c.at("Marca_Cerrada").AsBool());
    EXPECT_FALSE(c.at("Con_modif_dominio").AsBool());
    EXPECT_EQ(c.at("nro_orden_modif").AsLong(), 0);

    // The rows in the order gathered: payments, certificates, plans, answers "C", answers "P".
    std::vector<std::string> filas;
    // Each row is flattened to one string, so that a single comparison checks numbering, type,
    // plate, voucher and both flags, and a failure prints the whole list. An empty voucher leaves
    // two spaces in a row, as in the ABC123 rows.
    for (const Fila& d : Detalle()) {
        EXPECT_EQ(d.at("Nro_Boleta").AsLong(), 1);
        EXPECT_EQ(d.at("Nro_Semana").AsLong(), 2);
        EXPECT_EQ(d.at("Fecha_Desde").AsDate(), DateSerial(2005, 1, 10));
        filas.push_back(d.at("Nro_Detalle").AsText() + " " + d.at("Tipo_Deuda").AsText() + " " +
                        d.at("Dominio").AsText() + " " + d.at("NroComprobante").AsText() + " " +
                        (d.at("Cobrado").AsBool() ? "cobrado" : "no") +
                        (d.at("Negativa_Pago").AsBool() ? " negativa" : ""));
    }
    EXPECT_EQ(filas, (V{"1 D ABC123  cobrado", "2 D ABC123  cobrado", "3 M XYZ999  no negativa",
                        "4 P DEF456 20040000000123 cobrado", "5 C GHI789 555 no",
                        "6 P JKL012 200457 no", "7 C MNO345 778 no", "8 P PQR678 2004000099 no"}));
    // Importe holds the 50,00 without the interest of 0,02, which is present only in the totals
    // checked above.
    EXPECT_EQ(Detalle("Nro_Detalle = 2")[0].at("Importe").AsCurrency(), Pesos(50));
    EXPECT_EQ(Detalle("Nro_Detalle = 6")[0].at("anio").AsLong(), 2004);

    // Only the payment of the day after stays; the no-debt answer is deleted although not
    // declared.
    EXPECT_EQ(Contar("RNAPagos"), 1);
    EXPECT_EQ(Contar("RNAPagos", "Cuota = 3"), 1);
    // The three counts are not negative, so one sum of 0 proves that each table is empty.
    EXPECT_EQ(Contar("RNACertificados") + Contar("RNACanPlanes") + Contar("Remitos_Respondidos"),
              0);
    EXPECT_EQ(Contar("Vista_previa_DDJJ"), 0);
    // The counter holds the last slip number given out: 1 after the first closing, and an empty
    // text while no declaration has been closed.
    EXPECT_EQ(Contador_Boletas(), "1");

    // The screen shows the declaration and no longer offers a first one.
    EXPECT_FALSE(Pantalla().Cmd_Generar.Visible());
    EXPECT_TRUE(Pantalla().Cmd_Generar_Rectificativa.Visible());
    EXPECT_EQ(Pantalla().Lbl_DDJJ.Caption(), " Nº de Boleta Depósito = 1 ");
    EXPECT_EQ(Pantalla().Lbl_importe.Caption(), "350,02");
    EXPECT_EQ(Pantalla().Lbl_Cant.Caption(), "8");
}

// The preview is opened twice over the same data. The first pass answers No and cancels, the
// second answers No and then Yes, so the second result also proves that the first pass left
// nothing behind.
TEST_F(PrimeraDeclaracionTest, NoThenCancelUndoesNoThenYesCloses) {
    Semana_Completa();
    Semana_2();
    int mostradas = 0;
    // The handler runs while the preview is open, inside the click on Cmd_Generar, and again for
    // the second click. It captures mostradas by reference to tell the two passes apart.
    host.WhenShown("Frm_Vista_Previa_Rendicion", [&](forms::Form& f) {
        auto& v = dynamic_cast<declarations::Frm_Vista_Previa_Rendicion&>(f);
        ++mostradas;
        EXPECT_EQ(v.DataGrid1.RowCount(), 7);
        // The answer has to be queued before the click, since the click itself raises the
        // question.
        host.ExpectMessage("¿Que no faltan pagos?", forms::MsgBoxResult::No);
        v.UserClick(v.Cmd_Aceptar);
        EXPECT_TRUE(v.IsLoaded()); // No leaves the preview open
        const auto& pregunta = host.Messages().back();
        EXPECT_EQ(pregunta.title, "¿Cerrar DDJJ?");
        EXPECT_EQ(pregunta.text, "¿Está seguro de que los datos son correctos?\r\n¿Que no faltan "
                                 "pagos?\r\n¿Que la cantidad de comprobantes concuerda?");
        EXPECT_EQ(pregunta.icon, forms::MsgBoxIcon::Question);
        EXPECT_EQ(pregunta.buttons, forms::MsgBoxButtons::YesNo);
        EXPECT_EQ(pregunta.defaultButton, 1); // Enter answers No
        if (mostradas == 1) {
            v.UserClick(v.Cmd_Cancelar);
        } else {
            host.ExpectMessage("¿Está seguro", forms::MsgBoxResult::Yes);
            v.UserClick(v.Cmd_Aceptar);
        }
    });
    Pantalla().UserClick(Pantalla().Cmd_Generar);
    EXPECT_EQ(Contar("RNA_DDJJ_Detalle") + Contar("RNA_DDJJ_Cabecera"), 0);
    // All five payments are still there, including the four that were in the preview: the sources
    // are emptied by the closing and not by the gathering.
    EXPECT_EQ(Contar("RNAPagos"), 5);
    EXPECT_EQ(Contador_Boletas(), "");
    EXPECT_TRUE(Pantalla().Cmd_Generar.Visible());

    Pantalla().UserClick(Pantalla().Cmd_Generar); // gathers the same again, and closes
    EXPECT_EQ(mostradas, 2);
    EXPECT_EQ(Contar("RNA_DDJJ_Cabecera"), 1);
    // The rows carry slip number 1, so the cancelled attempt used up no number.
    EXPECT_EQ(Contar("RNA_DDJJ_Detalle", "Nro_Boleta = 1"), 8);
}

// Only the cleaning can change the row count here, because week 2 has no items of its own to
// declare. Of the four rows stored, the three leftovers go and the one from 2004 remains.
TEST_F(PrimeraDeclaracionTest, LeftoversOfEarlierAttemptsGoOtherYearsStay) {
    const auto fila = [this](int semana, Date desde, int boleta) {
        Db().Execute("INSERT INTO RNA_DDJJ_Detalle (Nro_Semana, Fecha_Desde, Rectificativa, "
                     "Nro_Detalle, Nro_Boleta, Dominio, Tipo_Deuda, Cobrado, Negativa_Pago) "
                     "VALUES (?, ?, 0, 1, ?, 'OLD001', 'D', 1, 0)",
                     {semana, desde, boleta});
    };
    fila(-1, Date(), -1);                 // provisional
    fila(5, DateSerial(2005, 1, 31), -1); // numbered -1
    fila(2, DateSerial(2005, 1, 10), 9);  // the week's rows without their header
    // This row has the same week number as the one being declared, and only its Fecha_Desde tells
    // them apart. A cleaning by Nro_Semana alone would delete a declaration of another year.
    fila(2, DateSerial(2004, 1, 5), 3);   // week 2 of 2004, declared
    Semana_2();
    Generar(false);
    EXPECT_EQ(Contar("RNA_DDJJ_Detalle"), 1);
    EXPECT_EQ(Contar("RNA_DDJJ_Detalle", "Fecha_Desde = ?", {DateSerial(2004, 1, 5)}), 1);
}

// Guards the upper bound of the date range in each source. A comparison with the last day at
// midnight would lose the items of 18:00, and one that admits the next midnight would take those
// of the 17th too early.
TEST_F(PrimeraDeclaracionTest, ATimeOfDayOnTheLastDayIsInsideTheWeek) {
    // Each source holds an item at 18:00 of the week's last day, declared and deleted, and one at
    // the first instant of the day after, left for the next week.
    struct Fuente {
        const char* tabla;
        std::function<void(const std::string&, Date)> agregar;
    };
    // The order matters: it is the order in which the sources are gathered, so the plates of the
    // detail rows can be compared directly with declarados. Remitos_Respondidos appears twice
    // because its answers C and P are gathered separately.
    const Fuente fuentes[] = {
        {"RNAPagos", [this](const std::string& d, Date f) { Cuota_Pagada(d, 2005, 1, 100, f); }},
        {"RNACertificados",
         [this](const std::string& d, Date f) { Certificado(d, 555, 80, 5, f); }},
        {"RNACanPlanes", [this](const std::string& d, Date f) { Plan(d, 2004, 57, 999, 300, f); }},
        {"Remitos_Respondidos",
         [this](const std::string& d, Date f) { Respuesta("C", d, "778", 40, false, f); }},
        {"Remitos_Respondidos",
         [this](const std::string& d, Date f) { Respuesta("P", d, "2004000099", 60, true, f); }},
    };
    // A date serial counts days, so adding 0.75 gives 18:00 of the same day.
    const Date ultimoDia(DateSerial(2005, 1, 16).Serial() + 0.75);
    const Date diaSiguiente = DateSerial(2005, 1, 17);
    std::vector<std::string> declarados;
    for (std::size_t i = 0; i < std::size(fuentes); ++i) {
        // The index makes each plate unique, ULT000 to ULT004, and the prefix lets the counts
        // below separate the items of the last day from those of the day after.
        declarados.push_back("ULT00" + std::to_string(i));
        fuentes[i].agregar(declarados.back(), ultimoDia);
        fuentes[i].agregar("SIG00" + std::to_string(i), diaSiguiente);
    }
    Semana_2();
    Generar();

    std::vector<std::string> detalle;
    for (const Fila& d : Detalle()) {
        detalle.push_back(d.at("Dominio").AsText());
    }
    EXPECT_EQ(detalle, declarados);
    for (const Fuente& f : fuentes) {
        SCOPED_TRACE(f.tabla);
        EXPECT_EQ(Contar(f.tabla, "Dominio LIKE 'ULT%'"), 0);
        // The check is for more than 0 and not for exactly 1, since Remitos_Respondidos keeps two
        // items, one for each kind of answer.
        EXPECT_GT(Contar(f.tabla, "Dominio LIKE 'SIG%'"), 0);
    }
}

// A week without items still gets a preview and a header, both with zeros. The total reads 0 in
// the preview but 0,00 on the screen.
TEST_F(PrimeraDeclaracionTest, AnEmptyWeekIsDeclaredWithNothing) {
    Semana_2();
    Generar();
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_TRUE(vistas[0].lineas.empty());
    EXPECT_EQ(vistas[0].total, "0");
    // The three texts are joined and not added: 000 means that each of them is 0.
    EXPECT_EQ(vistas[0].pagadas + vistas[0].vencidas + vistas[0].adjuntar, "000");
    ASSERT_EQ(Cabeceras().size(), 1u);
    EXPECT_EQ(Cabeceras()[0].at("Importe_Recaudado").AsCurrency(), Currency(0));
    EXPECT_EQ(Pantalla().Lbl_Total.Caption(), "0,00");
}

// Week 2 is closed before week 1, which shows that slip numbers follow the order of closing and
// not the order of the weeks.
TEST_F(PrimeraDeclaracionTest, ClosedOnASaturdayOwesTheFridaysInterestAndNumbersOnwards) {
    // The interest rates must be loaded before the closing, which needs them for the days after
    // the due date.
    Tasas_2005();
    Hoy_Es(DateSerial(2005, 1, 22), 9); // Saturday: the reference date is Friday 21/01
    Cuota_Pagada("ABC123", 2005, 1, 1000, DateSerial(2005, 1, 12));
    Pantalla().UserClick(Pantalla().Cmd_Semana_anterior);
    EXPECT_EQ(Pantalla().Lbl_Semana.Caption(), "2");
    Generar();
    Pantalla().UserClick(Pantalla().Cmd_Semana_anterior); // week 1, empty
    Generar();
    const std::vector<Fila> cabeceras = Cabeceras();
    ASSERT_EQ(cabeceras.size(), 2u);
    // The headers come back by week, so index 0 is week 1 with slip 2 and index 1 is week 2 with
    // slip 1.
    EXPECT_EQ(cabeceras[0].at("Nro_Semana").AsLong(), 1);
    EXPECT_EQ(cabeceras[0].at("Nro_Boleta").AsLong(), 2);
    EXPECT_EQ(cabeceras[1].at("Nro_Boleta").AsLong(), 1);
    EXPECT_EQ(cabeceras[1].at("Fecha_Generacion").AsDate(), DateSerial(2005, 1, 21));
    // Interest runs on the 1000 collected from the due date, Monday the 17th, to the reference
    // date, Friday the 21st. The expected value comes from the same engine function, so this test
    // checks the dates and the base amount passed to it, not the formula.
    const Currency intereses = engine::Calcular_Intereses(program(), DateSerial(2005, 1, 17),
                                                          DateSerial(2005, 1, 21), Currency(1000));
    // Without this check the comparison below would also pass if both sides were 0, for example
    // with no rate found.
    EXPECT_GT(intereses, Currency(0));
    EXPECT_EQ(cabeceras[1].at("Intereses").AsCurrency(), intereses);
    EXPECT_EQ(Contador_Boletas(), "2");
}

TEST_F(PrimeraDeclaracionTest, WithoutASlipNumberNothingIsStored) {
    // Two rows with code 6 make the slip counter ambiguous. The closing must stop with a message,
    // pick neither 7 nor 9, and leave both values as they are.
    Db().Execute("INSERT INTO Parametros (CodParametro, Tipo, Valor, Descripcion) VALUES "
                 "(6, 'E', '7', 'a'), (6, 'E', '9', 'b')");
    Cuota_Pagada("ABC123", 2005, 1, 100);
    Semana_2();
    Responder_Vista(true, "registros con el código 6");
    Pantalla().UserClick(Pantalla().Cmd_Generar);
    EXPECT_EQ(Contar("RNA_DDJJ_Cabecera") + Contar("RNA_DDJJ_Detalle"), 0);
    EXPECT_EQ(Contar("RNAPagos"), 1);
    EXPECT_EQ(Contar("Parametros", "CodParametro = 6 AND Valor IN ('7', '9')"), 2);
    EXPECT_TRUE(Pantalla().Cmd_Generar.Visible());
}

// SQLite's RAISE(ABORT) undoes only the statement that failed and leaves the transaction open, so
// the unchanged tables below show that the closing rolls back the rest itself.
TEST_F(PrimeraDeclaracionTest, AClosingThatFailsHalfWayStoresNothing) {
    Semana_Completa();
    // The trigger fires for each deleted row, so it needs at least one certificate in the table;
    // Semana_Completa provides GHI789.
    Db().Execute("CREATE TRIGGER falla BEFORE DELETE ON RNACertificados "
                 "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    Semana_2();
    Responder_Vista(true, "disco lleno");
    Pantalla().UserClick(Pantalla().Cmd_Generar);
    EXPECT_EQ(Contar("RNA_DDJJ_Cabecera") + Contar("RNA_DDJJ_Detalle"), 0);
    EXPECT_EQ(Contar("RNAPagos"), 5);
    EXPECT_EQ(Contador_Boletas(), "");
    // An open transaction or a busy indicator left behind would affect whatever the clerk does
    // next on the same connection and screen.
    EXPECT_EQ(Db().TransactionLevel(), 0);
    EXPECT_FALSE(host.Busy());
}

// The refusal comes before the preview: no provisional row is written, and the declaration screen
// remains the only form shown.
TEST_F(PrimeraDeclaracionTest, AWeekBeyondTheLimitOfADeclarationIsRefusedBeforeAnyWrite) {
    // The recursive query counts from 1 to 32768 and stores one payment for each number in a
    // single statement, which is far quicker than as many separate inserts.
    Db().Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32768) "
                 "INSERT INTO RNAPagos (TipoPago, Dominio, anio, Cuota, Impuesto, FechaPago) "
                 "SELECT 'D', 'ABC123', 2005, 1, 1, ? FROM n",
                 {DateSerial(2005, 1, 11)});
    Semana_2();
    host.ExpectMessage(declarations::kMensajeDemasiadosRenglones);
    Pantalla().UserClick(Pantalla().Cmd_Generar);
    EXPECT_EQ(Contar("RNA_DDJJ_Detalle") + Contar("Vista_previa_DDJJ"), 0);
    EXPECT_EQ(host.ShownForms(), (V{"Frm_Rendicion_Cuotas_etc"}));
}

} // namespace
} // namespace ddjjtest
