// The fee declaration screen: what its frame shows of a week's declarations, the first
// declaration of a week and its rectifications through the shared preview, and the refusals
// that keep a declaration from being stored with a wrong number.

#include "RendicionFixture.h"

#include "fees/Rendicion_Tasas.h"

#include <gtest/gtest.h>

namespace tasastest {
namespace {

using V = std::vector<std::string>;

TEST_F(RendicionTest, TheFrameShowsTheWeeksAmountsAndTheTotalWithTwoDecimals) {
    // The header is stored before the screen reaches week 5, so the first reading already finds
    // it. The arguments are the rectification, the deposit slip, the amount collected, the earlier
    // payments and the interest: 100 + 0 + 0,50 gives the total of 100,50.
    Cabecera(0, 10, 100, 0, 0.5);
    auto& p = Semana5();
    EXPECT_EQ(p.Lbl_DDJJ.Caption(), " Nº de Boleta Depósito = 10 ");
    EXPECT_EQ(p.Lbl_importe.Caption(), "100,00");
    EXPECT_EQ(p.Lbl_Otros_Pagos.Caption(), "0,00");
    EXPECT_EQ(p.Lbl_Intereses.Caption(), "0,50");
    EXPECT_EQ(p.Lbl_Total.Caption(), "100,50");
    EXPECT_EQ(p.Label5.Caption(), "Cant. de Tasas a adjuntar:");
    EXPECT_FALSE(p.Fra_Rectificativa.Visible());
    // A week that already has its first declaration can only be rectified, so the two buttons swap
    // places.
    EXPECT_FALSE(p.Cmd_Generar.Visible());
    EXPECT_TRUE(p.Cmd_Generar_Rectificativa.Visible());
}

TEST_F(RendicionTest, EachHeaderCarriesTheEarlierDeclarationsSoNothingIsSummedTwice) {
    // Totals 300, 400 and 450: each Otros_Pagos already holds what came before it.
    Cabecera(0, 10, 300, 0);
    Cabecera(1, 11, 100, 300);
    Cabecera(2, 12, 50, 400);
    auto& p = Semana5();
    EXPECT_EQ(p.Lbl_Rectificativa.Caption(), "2");
    EXPECT_EQ(p.Lbl_importe.Caption(), "450,00"); // not 750
    EXPECT_EQ(p.Lbl_Otros_Pagos.Caption(), "400,00");
    // The amount shown is the header's own 50 plus the 400 declared before; taking those 400 off
    // again leaves 50 to deposit.
    EXPECT_EQ(p.Lbl_Total.Caption(), "50,00");
    const declarations::Semana s{5, DateSerial(2005, 1, 31), DateSerial(2005, 2, 6)};
    // The sum up to a rectification is that header's amount plus its Otros_Pagos: 300 + 0 for the
    // first and 100 + 300 for the next. Asking for 9, which doesn't exist, gives the latest one,
    // 50 + 400, and a week without declarations gives 0.
    EXPECT_EQ(p.Sumatoria_de_Otros_Pagos(s.numero, s.desde, 0), Pesos(300));
    EXPECT_EQ(p.Sumatoria_de_Otros_Pagos(s.numero, s.desde, 1), Pesos(400));
    EXPECT_EQ(p.Sumatoria_de_Otros_Pagos(s.numero, s.desde, 9), Pesos(450));
    EXPECT_EQ(p.Sumatoria_de_Otros_Pagos(6, DateSerial(2005, 2, 7), 0), Pesos(0));
    // Browsing back to the first declaration: its own amounts, only the deposit slip offered.
    p.UserClick(p.Cmd_rectificativa_ant);
    p.UserClick(p.Cmd_rectificativa_ant);
    EXPECT_EQ(p.Lbl_Rectificativa.Caption(), "0");
    EXPECT_EQ(p.Lbl_importe.Caption(), "300,00");
    // Only the latest declaration can be rectified, so going back to an older one withdraws the
    // button.
    EXPECT_FALSE(p.Cmd_Generar_Rectificativa.Visible());
    EXPECT_FALSE(p.Cmd_Imprimir_f1126.Visible());
    EXPECT_TRUE(p.Cmd_Imprimir.Visible());
}

TEST_F(RendicionTest, AWeekendTakesFridaysWeekAndAMissingWeekEndsTheProgram) {
    Hoy_Es(DateSerial(2005, 2, 5)); // Saturday: Friday's week 5, still running
    {
        fees::Frm_Tasas_Rendicion p(program());
        p.Show();
        EXPECT_EQ(p.Lbl_Semana.Caption(), "5");
        // The date used for the declaration is moved back to Friday the 4th along with the week.
        // Week 5 runs until Sunday the 6th, so it can't be declared yet.
        EXPECT_EQ(p.Fecha_Hoy_Rendicion(), DateSerial(2005, 2, 4));
        EXPECT_FALSE(p.Cmd_Generar.Visible());
        p.Unload();
    }
    Hoy_Es(DateSerial(2006, 6, 1));
    fees::Frm_Tasas_Rendicion sinSemana(program());
    host.ExpectMessage("Falta actualizar tabla de periodos");
    // Guard contains the end of the program that the form asks for, so the test can carry on and
    // check that it was requested.
    host.Guard([&] { sinSemana.Show(); });
    EXPECT_TRUE(host.Ended());
    EXPECT_EQ(host.Messages().back().title, "Error");
}

TEST_F(RendicionTest, TheFirstDeclarationTakesThePaidSlipsOfTheWeekAndLeavesTheUnpaidOne) {
    // Slip 45 is stored before 40 and 41 on purpose: the preview and the detail have to come out
    // ordered by slip number, not by the order of entry.
    Boleta(45, 1234.5);
    Boleta(40, 5);
    Boleta(41, 100);
    Boleta(42, 70, "5-2005", false);
    Boleta(43, 80, "6-2005"); // another week
    Boleta(44, 90, "5-2004"); // another year's week 5
    // A provisional row, marked by week -1 and the zero date, as an interrupted run would leave
    // it. It has to be discarded before the new rows are gathered, or it would turn up as a fourth
    // slip.
    Db().Execute("INSERT INTO Tasas_DDJJ_Detalle (Nro_Semana, Fecha_Desde, Nro_Detalle, "
                 "Nro_Boleta, Nro_Recibo) VALUES (-1, ?, 9, -1, 'VIEJA')",
                 {DateSerial(1899, 12, 30)});
    auto& p = Semana5();
    ASSERT_TRUE(p.Cmd_Generar.Visible());
    // The preview opens inside the click, so its answer has to be prepared beforehand.
    Responder_Vista(true, "Frm_Vista_Previa_Rendicion_Tasas");
    p.UserClick(p.Cmd_Generar);

    ASSERT_EQ(vistas.size(), 1u);
    const Vista& v = vistas[0];
    EXPECT_EQ(v.titulo, "Vista Previa de la Rendicion de Tasas");
    EXPECT_EQ(v.cantidad, "3");
    // 5 + 100 + 1234,50. The unpaid slip and those of week 6 and of 2004 are left out of both the
    // count and the total.
    EXPECT_EQ(v.total, "1339,50");
    V importes, recibos;
    for (const Fila& f : v.filas) {
        importes.push_back(f.at("IMPORTE").AsText());
        recibos.push_back(f.at("NRO_DE_RECIBO").AsText());
        EXPECT_EQ(f.at("TIPO_DE_ACTO").AsText(), "19 - 0KM Factura");
        EXPECT_EQ(f.at("Sub_NRO").AsLong(), 1);
    }
    EXPECT_EQ(importes, (V{"$ 05,00", "$ 100,00", "$ 1234,50"}));
    EXPECT_EQ(recibos, (V{"40", "41", "45"}));
    EXPECT_EQ(v.filas[2].at("TOTAL").AsText(), "1234,5");
    // The preview's working table is emptied once the preview is over; the rows checked above were
    // captured while it was open.
    EXPECT_EQ(Contar("Vista_previa_DDJJ_Sellos"), 0);

    const std::vector<Fila> detalle = Detalles();
    ASSERT_EQ(detalle.size(), 3u);
    for (std::size_t i = 0; i < detalle.size(); ++i) {
        const Fila& d = detalle[i];
        EXPECT_EQ(d.at("Nro_Semana").AsLong(), 5);
        EXPECT_EQ(d.at("Fecha_Desde").AsDate(), DateSerial(2005, 1, 31));
        EXPECT_EQ(d.at("Rectificativa").AsLong(), 0);
        EXPECT_EQ(d.at("Nro_Detalle").AsLong(), static_cast<long>(i + 1));
        // Nro_Boleta is the number of the deposit slip, shared by the rows of the declaration. The
        // number of the fee slip itself is in Nro_Boleta_Tasa.
        EXPECT_EQ(d.at("Nro_Boleta").AsLong(), 1);
    }
    EXPECT_EQ(detalle[2].at("Nro_Boleta_Tasa").AsLong(), 45);
    EXPECT_EQ(detalle[2].at("Nro_Recibo").AsText(), "45");
    EXPECT_EQ(detalle[2].at("Imp_Pagado").AsCurrency(), Pesos(1234.5));
    EXPECT_EQ(detalle[2].at("Nro_sem_anio").AsText(), "5-2005");

    const std::vector<Fila> cab = Cabeceras();
    ASSERT_EQ(cab.size(), 1u);
    EXPECT_EQ(cab[0].at("Nro_Boleta").AsLong(), 1);
    EXPECT_EQ(cab[0].at("NroAgTasa").AsLong(), kAgente);
    EXPECT_EQ(cab[0].at("Cant_Pagos").AsLong(), 3);
    EXPECT_EQ(cab[0].at("Importe_Recaudado").AsCurrency(), Pesos(1339.5));
    EXPECT_EQ(cab[0].at("Otros_Pagos").AsCurrency(), Pesos(0));
    EXPECT_EQ(cab[0].at("Intereses").AsCurrency(), Pesos(0)); // generated on the due date
    // Week 5 ends on Sunday 6 February and falls due on the Monday after it.
    EXPECT_EQ(cab[0].at("Fecha_Vto").AsDate(), DateSerial(2005, 2, 7));
    EXPECT_EQ(cab[0].at("Fecha_Pago").AsDate(), DateSerial(2005, 2, 7));
    EXPECT_EQ(cab[0].at("Fecha_Generacion").AsDate(), DateSerial(2005, 2, 7));
    EXPECT_FALSE(cab[0].at("Marca_Cerrada").AsBool());
    EXPECT_EQ(Contador(), "1"); // created with the first deposit slip

    // The declared slips left the table; the unpaid slip and the other keys stay.
    EXPECT_EQ(Filas("SELECT group_concat(Nro_Boleta) AS n FROM (SELECT Nro_Boleta FROM "
                    "Tasas_Pagos ORDER BY Nro_Boleta)")[0]
                  .at("n")
                  .AsText(),
              "42,43,44");
    EXPECT_EQ(p.Lbl_DDJJ.Caption(), " Nº de Boleta Depósito = 1 ");
    EXPECT_EQ(p.Lbl_Cant.Caption(), "3");
    EXPECT_TRUE(p.Cmd_Generar_Rectificativa.Visible());
}

TEST_F(RendicionTest, ACancelledPreviewLeavesEverythingAsItWasAndUsesNoNumber) {
    Boleta(40, 5);
    Boleta(41, 7);
    Db().Execute("INSERT INTO Parametros VALUES (19, 'E', '8', 'Ultimo Nº de Boleta')");
    auto& p = Semana5();
    // A snapshot taken before the preview; comparing it whole catches a change in any of the data
    // it covers, not just in the tables a case thinks of.
    const std::string antes = Estado();
    Generar(false);
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(Contar("Tasas_DDJJ_Detalle", "Nro_Semana = -1"), 0);
    EXPECT_TRUE(p.Cmd_Generar.Visible());
    Generar(true);
    ASSERT_EQ(vistas.size(), 2u);
    // Both previews total 12. Had the cancelled one left its provisional rows behind, the second
    // would have counted them again.
    EXPECT_EQ(vistas[1].total, vistas[0].total);
    // From 8 to 9: the cancelled attempt took no number, so the deposit slips have no gap.
    EXPECT_EQ(Contador(), "9");
    // A rectification refused in its preview changes nothing either.
    Boleta(46, 50);
    const std::string declarada = Estado();
    Rectificar(false);
    EXPECT_EQ(Estado(), declarada);
}

// After "¿Cerrar DDJJ?" answered Sí, of a first declaration or a rectification, the focus is on
// the deposit slip, so that an Enter right after never starts a rectification.
TEST_F(RendicionTest, AClosedDeclarationLeavesTheFocusOnTheDepositSlip) {
    Boleta(40, 5);
    auto& p = Semana5();
    Generar();
    // Compared by address: the active control has to be this very button, not just another one of
    // its kind.
    EXPECT_EQ(p.ActiveControl(), &p.Cmd_Imprimir);
    Boleta(46, 50);
    Rectificar();
    EXPECT_EQ(p.ActiveControl(), &p.Cmd_Imprimir);
    EXPECT_EQ(Cabeceras().size(), 2u);
}

TEST_F(RendicionTest, InterestIsChargedOnlyWhenTheDeclarationIsLate) {
    // The rates have to be loaded because this declaration is late; the tests that declare on the
    // due date don't load them.
    Tasas_de_Interes(2005);
    Boleta(40, 1000);
    Hoy_Es(DateSerial(2005, 2, 9)); // two days after the due date
    // On 9 February the screen opens on the week after the one to be declared, so it has to go one
    // back.
    Pantalla().UserClick(Pantalla().Cmd_Semana_anterior);
    Generar();
    const Fila cab = Cabeceras().at(0);
    EXPECT_EQ(cab.at("Fecha_Generacion").AsDate(), DateSerial(2005, 2, 9));
    // Only the sign is checked, since the amount depends on the rates loaded. The payment date
    // stays on the due date even though the declaration was generated two days later.
    EXPECT_GT(cab.at("Intereses").AsCurrency(), Pesos(0));
    EXPECT_EQ(cab.at("Fecha_Pago").AsDate(), DateSerial(2005, 2, 7));
}

TEST_F(RendicionTest, ARectificationRepeatsTheLatestDeclarationAndDepositsOnlyTheDifference) {
    // The header's 300 matches its three rows, 100 + 150 + 50. The two new slips add 100, so the
    // rectification declares 400 in all and deposits only those 100.
    Cabecera(0, 7, 300, 0);
    Detalle(0, 1, 7, 100, 30);
    Detalle(0, 2, 7, 150, 31);
    Detalle(0, 3, 7, 50, 32);
    Boleta(60, 50);
    Boleta(61, 50);
    Db().Execute("INSERT INTO Parametros VALUES (19, 'E', '7', 'Ultimo Nº de Boleta')");
    auto& p = Semana5();
    Rectificar();
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].filas.size(), 5u);
    EXPECT_EQ(vistas[0].total, "400,00");
    EXPECT_EQ(vistas[0].cantidad, "5");
    V recibos;
    for (const Fila& f : vistas[0].filas) {
        recibos.push_back(f.at("NRO_DE_RECIBO").AsText());
    }
    EXPECT_EQ(recibos, (V{"30", "31", "32", "60", "61"}));

    const std::vector<Fila> cab = Cabeceras();
    ASSERT_EQ(cab.size(), 2u);
    EXPECT_EQ(cab[0].at("Importe_Recaudado").AsCurrency(), Pesos(300)); // untouched
    EXPECT_EQ(cab[1].at("Rectificativa").AsLong(), 1);
    EXPECT_EQ(cab[1].at("Nro_Boleta").AsLong(), 8);
    EXPECT_EQ(cab[1].at("Otros_Pagos").AsCurrency(), Pesos(300));
    EXPECT_EQ(cab[1].at("Importe_Recaudado").AsCurrency(), Pesos(100));
    // The count covers the five slips declared, while the amount beside it is only the difference
    // to deposit.
    EXPECT_EQ(cab[1].at("Cant_Pagos").AsLong(), 5);
    const std::vector<Fila> detalle = Detalles();
    ASSERT_EQ(detalle.size(), 5u);
    for (std::size_t i = 0; i < detalle.size(); ++i) {
        // The earlier rows pass to the new rectification and its deposit slip instead of being
        // copied: five rows remain, not eight, and they are numbered again from 1.
        EXPECT_EQ(detalle[i].at("Rectificativa").AsLong(), 1);
        EXPECT_EQ(detalle[i].at("Nro_Detalle").AsLong(), static_cast<long>(i + 1));
        EXPECT_EQ(detalle[i].at("Nro_Boleta").AsLong(), 8);
    }
    EXPECT_EQ(detalle[1].at("Nro_Boleta_Tasa").AsLong(), 31); // carried over unchanged
    EXPECT_EQ(detalle[1].at("Imp_Pagado").AsCurrency(), Pesos(150));
    EXPECT_EQ(detalle[4].at("Nro_Boleta_Tasa").AsLong(), 61);
    EXPECT_EQ(Contar("Tasas_Pagos"), 0);
    EXPECT_EQ(p.Lbl_Rectificativa.Caption(), "1");
    EXPECT_TRUE(p.Fra_Rectificativa.Visible());
    EXPECT_EQ(p.Lbl_importe.Caption(), "400,00");

    // Two more: totals 450 and 470 deposit 50 and 20 on what was declared before.
    struct Caso {
        double pago;
        double otros, importe;
    } casos[] = {{50, 400, 50}, {20, 450, 20}};
    // Raised before use, so the slips are 71 and 72, clear of the numbers already declared.
    int numero = 70;
    for (const Caso& c : casos) {
        Boleta(++numero, c.pago);
        Rectificar();
        const Fila ultima = Cabeceras().back();
        EXPECT_EQ(ultima.at("Otros_Pagos").AsCurrency(), Pesos(c.otros));
        EXPECT_EQ(ultima.at("Importe_Recaudado").AsCurrency(), Pesos(c.importe));
    }
    // Five rows and the two added since. All seven belong to the latest rectification, so the
    // older headers keep their amounts but no longer have detail rows.
    EXPECT_EQ(Contar("Tasas_DDJJ_Detalle"), 7);
    EXPECT_EQ(Contar("Tasas_DDJJ_Detalle", "Rectificativa = 3"), 7);
    // Nothing paid since: the rectification repeats the rows and deposits nothing.
    Rectificar();
    EXPECT_EQ(Cabeceras().back().at("Importe_Recaudado").AsCurrency(), Pesos(0));
    EXPECT_EQ(Cabeceras().back().at("Intereses").AsCurrency(), Pesos(0));
}

TEST_F(RendicionTest, AWeekCrossingTheYearEndDeclaresTheSlipsKeyedWithEitherYear) {
    // A week that begins in one year and ends in the next gives two keys, in order of year; one
    // that lies within a single year gives just one.
    EXPECT_EQ(fees::Claves_Semana({53, DateSerial(2008, 12, 29), DateSerial(2009, 1, 4)}),
              (V{"53-2008", "53-2009"}));
    EXPECT_EQ(fees::Claves_Semana({5, DateSerial(2005, 1, 31), DateSerial(2005, 2, 6)}),
              (V{"5-2005"}));
    Boleta(80, 10, "53-2008", true, DateSerial(2008, 12, 30));
    Boleta(81, 20, "53-2009", true, DateSerial(2009, 1, 2));
    Boleta(82, 30, "53-2007", true, DateSerial(2007, 12, 30));
    // A slip of week 53 of 2009 (28/12/2009 to 03/01/2010) shares the key "53-2009".
    Boleta(83, 40, "53-2009", true, DateSerial(2009, 12, 30));
    // That later week takes only its own days' slip.
    const fees::Recopilacion_Tasas siguiente = fees::Recopilar_Tasas(
        program(), {53, DateSerial(2009, 12, 28), DateSerial(2010, 1, 3)}, std::nullopt);
    EXPECT_EQ(siguiente.boletas, (std::vector<std::int32_t>{83}));
    // Gathering the slips leaves provisional rows behind. They are cleared here so that the
    // declaration made next through the screen starts without them.
    fees::Descartar_Provisorias(program());
    Hoy_Es(DateSerial(2009, 1, 5));
    auto& p = Pantalla();
    p.UserClick(p.Cmd_Semana_anterior);
    ASSERT_EQ(p.Lbl_desde.Caption(), "29/12/2008");
    Generar();
    const std::vector<Fila> detalle = Detalles();
    ASSERT_EQ(detalle.size(), 2u);
    EXPECT_EQ(detalle[1].at("Nro_sem_anio").AsText(), "53-2009");
    // Slips 82 and 83 remain: one has a key of another year, and the other has the right key but a
    // date outside the week.
    EXPECT_EQ(Contar("Tasas_Pagos"), 2); // the other years' slips stay
    EXPECT_EQ(Cabeceras()[0].at("Fecha_Desde").AsDate(), DateSerial(2008, 12, 29));
}

TEST_F(RendicionTest, ABrokenCounterOrTheLastRectificationIsRefusedBeforeAnythingIsWritten) {
    Boleta(40, 5);
    // Two rows for code 19 make it impossible to tell which number is the last, so no deposit slip
    // may be numbered from them.
    Db().Execute("INSERT INTO Parametros VALUES (19, 'E', '3', 'Ultimo'), (19, 'E', '4', 'Otro')");
    auto& p = Semana5();
    const std::string antes = Estado();
    host.QueueAnswer(forms::MsgBoxResult::OK); // the counter's own message
    p.UserClick(p.Cmd_Generar);
    EXPECT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(Contar("Tasas_DDJJ_Detalle", "Nro_Semana = -1"), 0);

    // One row is left, so the counter is sound again and the next refusal can only come from the
    // rectification number.
    Db().Execute("DELETE FROM Parametros WHERE CodParametro = 19 AND Valor = '4'");
    Cabecera(0, 1, 5, 0);
    Cabecera(255, 2, 0, 5);
    // Leaving the week and coming back makes the screen read the headers that were stored behind
    // its back.
    p.UserClick(p.Cmd_Semana_Siguiente);
    p.UserClick(p.Cmd_Semana_anterior);
    ASSERT_EQ(p.Lbl_Rectificativa.Caption(), "255");
    const std::string declarada = Estado();
    // 255 is the last rectification accepted; a next one would be 256. The refusal comes before
    // any preview, so the snapshot has to be identical.
    host.ExpectMessage(declarations::kMensajeDemasiadasRectificativas);
    p.UserClick(p.Cmd_Generar_Rectificativa);
    EXPECT_EQ(Estado(), declarada);
}

} // namespace
} // namespace tasastest
