// The frame of the declaration screen: the week it opens on, the moves between weeks and between
// the rectifications of a week, what it shows of a declaration and which buttons it offers.

#include "DeclaracionFixture.h"
#include "support/Captions.h"

#include <gtest/gtest.h>

namespace ddjjtest {
namespace {

class PantallaTest : public DeclaracionTest {
protected:
    void Cabecera(int rect, int boleta, double importe, double otros, double intereses) {
        Db().Execute("INSERT INTO RNA_DDJJ_Cabecera (Nro_Semana, Fecha_Desde, Fecha_Hasta, "
                     "Rectificativa, Nro_Boleta, Importe_Recaudado, Otros_Pagos, Intereses, "
                     "Fecha_vto, Fecha_Pago, Cant_Cuotas_multas, cant_Certif, Cant_Can_planes) "
                     "VALUES (2, ?, ?, ?, ?, ?, ?, ?, ?, ?, 2, 1, 1)",
                     {DateSerial(2005, 1, 10), DateSerial(2005, 1, 16), rect, boleta, importe,
                      otros, intereses, DateSerial(2005, 1, 17), DateSerial(2005, 1, 18)});
    }
    // Which of the buttons that depend on the declaration are offered.
    std::string Botones() {
        auto& p = Pantalla();
        std::string b;
        b += p.Cmd_Generar.Visible() ? "G" : "-";
        b += p.Cmd_Generar_Rectificativa.Visible() ? "R" : "-";
        b += p.Fra_datos.Visible() ? "D" : "-";
        b += p.Fra_imprimir.Visible() && p.Cmd_Imprimir_f1126.Visible() ? "F" : "-";
        b += p.Fra_datos.Visible() && p.Fra_Rectificativa.Visible() ? "N" : "-";
        return b;
    }
};

TEST_F(PantallaTest, TheWeekOfTheReferenceDateAndWhenAFirstDeclarationIsOffered) {
    Semana(9, DateSerial(2005, 2, 28), DateSerial(2005, 3, 4)); // ends on a Friday
    struct Caso {
        Date hoy;
        bool mio;
        int clicsSiguiente;
        const char* semana;
        const char* botones;
    } casos[] = {
        {DateSerial(2005, 1, 15), false, 0, "2", "-----"}, // Saturday: Friday's week, in course
        {DateSerial(2005, 1, 16), true, 0, "2", "G----"},  // Sunday, with the switch
        {DateSerial(2005, 1, 16), true, 1, "3", "-----"},  // not begun, even with the switch
        {DateSerial(2005, 3, 4), false, 0, "9", "G----"},  // ends on the reference date
        {DateSerial(2005, 3, 4), false, 1, "9", "G----"},  // after the last week: it stays
    };
    for (const Caso& c : casos) {
        Hoy_Es(c.hoy);
        g().Semana_En_Curso_Habilitada = c.mio;
        declarations::Frm_Rendicion_Cuotas_etc pantalla(program());
        pantalla.Show();
        for (int i = 0; i < c.clicsSiguiente; ++i) {
            pantalla.UserClick(pantalla.Cmd_Semana_Siguiente);
        }
        EXPECT_EQ(pantalla.Lbl_Semana.Caption(), c.semana) << basic::ToIsoText(c.hoy);
        std::string botones;
        botones += pantalla.Cmd_Generar.Visible() ? "G" : "-";
        botones += pantalla.Cmd_Generar_Rectificativa.Visible() ? "R" : "-";
        botones += pantalla.Fra_datos.Visible() ? "D" : "-";
        botones += pantalla.Fra_imprimir.Visible() ? "F" : "-";
        botones += "-";
        EXPECT_EQ(botones, c.botones) << basic::ToIsoText(c.hoy);
        pantalla.Unload();
    }
    EXPECT_EQ(Contar("Parametros", "CodParametro = 4 AND Valor = '04/03/2005'"), 1);
}

TEST_F(PantallaTest, CaptionsBreakTheirLinesInsteadOfPaddingWithBlanks) {
    declarations::Frm_Rendicion_Cuotas_etc pantalla(program());
    declarations::Frm_Vista_Previa_Rendicion vista(program());
    EXPECT_EQ(testsupport::PaddedCaptions(pantalla), std::vector<std::string>{});
    EXPECT_EQ(testsupport::PaddedCaptions(vista), std::vector<std::string>{});
    EXPECT_EQ(vista.Label3.Caption(), "Verifique los datos antes de Aceptar.\r\n"
                                      "Si tiene dudas, o faltan ingresar pagos,  cancele");
}

TEST_F(PantallaTest, BrowsingTheRectificationsOfAWeek) {
    Cabecera(0, 55, 1000, 0, 0);
    Cabecera(1, 56, 234.5, 1000, 0);
    Cabecera(2, 57, 0, 234.5, 12.345);
    auto& p = Semana_2();
    EXPECT_EQ(p.Lbl_Rectificativa.Caption(), "2");
    EXPECT_EQ(Botones(), "-RDFN");
    EXPECT_EQ(p.Lbl_DDJJ.Caption(), " Nº de Boleta Depósito = 57 ");
    EXPECT_EQ(p.Lbl_importe.Caption(), "1234,50");
    EXPECT_EQ(p.Lbl_Otros_Pagos.Caption(), "1234,50");
    // The interest as the slip's barcode holds it: at the cent, half to even.
    EXPECT_EQ(p.Lbl_Intereses.Caption(), "12,34");
    EXPECT_EQ(p.Lbl_Total.Caption(), "12,34");
    EXPECT_EQ(p.Lbl_Cant.Caption(), "4");
    EXPECT_EQ(p.Lbl_Vto.Caption(), "17/01/2005");
    EXPECT_EQ(p.Lbl_Fecha_Pago.Caption(), "18/01/2005");

    p.UserClick(p.Cmd_rectificativa_ant);
    EXPECT_EQ(p.Lbl_Rectificativa.Caption(), "1");
    EXPECT_EQ(Botones(), "--D-N");
    p.UserClick(p.Cmd_rectificativa_ant);
    EXPECT_EQ(p.Lbl_Rectificativa.Caption(), "0");
    EXPECT_EQ(Botones(), "--D-N");
    EXPECT_EQ(p.Lbl_importe.Caption(), "1000,00");
    EXPECT_EQ(p.Lbl_Otros_Pagos.Caption(), "0,00");
    EXPECT_EQ(p.Lbl_Total.Caption(), "1000,00");
    p.UserClick(p.Cmd_rectificativa_ant);
    EXPECT_EQ(p.Lbl_Rectificativa.Caption(), "0");
    p.UserClick(p.Cmd_rectificativa_sig);
    p.UserClick(p.Cmd_rectificativa_sig);
    EXPECT_EQ(p.Lbl_Rectificativa.Caption(), "2");
    EXPECT_EQ(Botones(), "-RDFN");
    p.UserClick(p.Cmd_rectificativa_sig);
    EXPECT_EQ(p.Lbl_Rectificativa.Caption(), "2");

    // Back in the week, to another week and back again: the latest, with its detail form.
    p.UserClick(p.Cmd_rectificativa_ant);
    p.UserClick(p.Cmd_Semana_Siguiente);
    EXPECT_EQ(Botones(), "-----");
    p.UserClick(p.Cmd_Semana_anterior);
    EXPECT_EQ(p.Lbl_Rectificativa.Caption(), "2");
    EXPECT_EQ(Botones(), "-RDFN");
}

TEST_F(PantallaTest, AWeekWithOneDeclarationShowsNoRectifications) {
    Cabecera(0, 1, 1234.5, 0, 0);
    auto& p = Semana_2();
    EXPECT_EQ(Botones(), "-RDF-");
    EXPECT_EQ(p.Lbl_importe.Caption(), "1234,50");
    EXPECT_EQ(p.Lbl_Otros_Pagos.Caption(), "0,00");
}

// After "¿Cerrar DDJJ?" answered Sí, of a first declaration or a rectification, the focus is on
// the deposit slip, so that an Enter right after never starts a rectification.
TEST_F(PantallaTest, AClosedDeclarationLeavesTheFocusOnTheDepositSlip) {
    Cuota_Pagada("ABC123", 2005, 1, 100);
    auto& p = Semana_2();
    Generar();
    EXPECT_EQ(p.ActiveControl(), &p.Cmd_Imprimir);
    Cuota_Pagada("ABC123", 2005, 2, 30);
    Rectificar();
    EXPECT_EQ(p.ActiveControl(), &p.Cmd_Imprimir);
    EXPECT_EQ(Cabeceras().size(), 2u);
}

TEST_F(PantallaTest, OverlappingWeeksAndAMissingWeek) {
    Semana(99, DateSerial(2005, 1, 15), DateSerial(2005, 1, 21)); // overlaps weeks 2 and 3
    auto& p = Pantalla(); // today 17/01: weeks 3 and 99 hold it; the first in order is shown
    EXPECT_EQ(p.Lbl_Semana.Caption(), "99");
    p.UserClick(p.Cmd_Semana_anterior);
    host.ExpectMessage("no se pudo localizar la semana actual");
    p.UserClick(p.Cmd_semana_actual);
    EXPECT_EQ(host.Messages().back().icon, forms::MsgBoxIcon::Critical);
    EXPECT_EQ(p.Lbl_Semana.Caption(), "2");

    Hoy_Es(DateSerial(2006, 6, 1));
    declarations::Frm_Rendicion_Cuotas_etc sinSemana(program());
    host.ExpectMessage("Falta actualizar tabla de periodos");
    host.Guard([&] { sinSemana.Show(); });
    EXPECT_TRUE(host.Ended());
    EXPECT_EQ(host.Messages().back().title, "Error");
}

} // namespace
} // namespace ddjjtest
