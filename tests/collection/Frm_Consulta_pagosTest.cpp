// The payments query screen: opened from its menu item, its first state, the three ways of
// asking, every refusal with its text, icon and title, the year box, the grids, the help box and
// the printed report (its pages and one PDF); drawn once by the Qt view.

#include "collection/Frm_Consulta_pagos.h"

#include "CobranzaFixture.h"

#include "app/Ventana_Principal.h"

#include "core/Configuracion_Regional.h"
#include "core/Frm_Principal.h"
#include "platform/qt/ReportPdf.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace consulta_pagos_test {

namespace {

using namespace cobranzatest;
using collection::Frm_Consulta_pagos;
using forms::MsgBoxIcon;
using Pantalla = Frm_Consulta_pagos;

constexpr const char* kDominio = "ABC123";
// The program's own title, which a message box given none shows.
constexpr const char* kTitulo = "Quilvane";

class ConsultaPantallaTest : public CobranzaTest {
protected:
    ConsultaPantallaTest() {
        Hoy_Es(DateSerial(2005, 3, 16));
        Agente();
        Padron(kDominio);
        Sin_Moratoria();
        Tasas(2004, 2005);
        // Weeks 5 and 11 have begun (11 holds today); week 12 has not.
        Semana(5, DateSerial(2005, 1, 31), DateSerial(2005, 2, 6));
        Semana(11, DateSerial(2005, 3, 14), DateSerial(2005, 3, 20));
        Semana(12, DateSerial(2005, 3, 21), DateSerial(2005, 3, 27));
    }

    void Semana(int nro, Date desde, Date hasta) {
        Db().Execute("INSERT INTO Periodos (Nro_semana, Fecha_Desde, Fecha_Hasta) VALUES (?, ?, ?)",
                     {nro, desde, hasta});
    }
    // The generation date is what places an item in a week. Fines are numbered above 6 and have no
    // due dates of their own here: number 21 takes those of instalment 6.
    void Generada(const std::string& dominio, int anio, int cuota, double importe, Date dia) {
        Db().Execute("INSERT INTO RNADeuda (Dominio, Anio, Cuota, Importe, FechaVto1, FechaVto2, "
                     "Fecha_Generacion) VALUES (?, ?, ?, ?, ?, ?, ?)",
                     {dominio, anio, cuota, importe, Vto1(anio, std::min(cuota, 6)),
                      Vto2(anio, std::min(cuota, 6)), dia});
    }
    // One item of each kind on the plate, all of them listed by a query of week 11.
    void Uno_de_Cada() {
        // Generated on 14 and 15 March, inside week 11 and well after week 5, which ends on 6
        // February.
        Generada(kDominio, 2005, 1, 1234.5, DateSerial(2005, 3, 14));
        Generada(kDominio, 2004, 21, 150, DateSerial(2005, 3, 15));
        Db().Execute("INSERT INTO RNACertificados (Dominio, Nro_Certificado, Impuesto, interes, "
                     "Fecha_vto) VALUES (?, 9001, 500, 20, ?)",
                     {kDominio, DateSerial(2005, 4, 1)});
        Db().Execute("INSERT INTO RNACanPlanes (Dominio, Resolanio, Resolnro, Cuota, Importe, "
                     "Interes_Financiacion, Interes_fuera_termino, Fecha_vto, Fecha_Pago) "
                     "VALUES (?, 2004, 45, 999, 800, 30, 4, ?, ?)",
                     {kDominio, DateSerial(2005, 4, 10), DateSerial(2005, 3, 1)});
        Pago p;
        p.tipo = "P";
        p.dominio = kDominio;
        p.cuota = 999;
        p.impuesto = 800;
        p.fechaPago = DateSerial(2005, 3, 15);
        p.fechaVto = DateSerial(2005, 4, 10);
        // A plan's voucher is the resolution's year followed by its number: 2004 and 45 give
        // 200445. This is what ties the payment to the plan inserted above.
        p.nroComprobante = 200445;
        p.origen = "P";
        Pagado(p);
        // Has no condition, so it marks every payment in the table; call this helper before adding
        // others that should stay unmarked.
        Db().Execute("UPDATE RNAPagos SET Negativa_Pago = 1");
    }

    // Opens the screen from its menu item; `durante` plays the clerk, then Exit closes it.
    void Abrir(const std::function<void(Pantalla&)>& durante) {
        // A fixed date format and decimal comma are handed to the main window, so the texts
        // expected below do not hang on the settings of the machine.
        core::Configuracion_Regional_Fija regional{"%d/%m/%y", ","};
        const std::unique_ptr<core::Frm_Principal> principal =
            app::Crear_Ventana_Principal(program(), regional);
        principal->Load();
        Sin_Moratoria();
        EXPECT_TRUE(principal->mnuConsulta_pagos_y_otros.Enabled());
        // The clerk's checks run inside the callback. Without this flag, a menu item that opened
        // nothing would let the case pass with none of them made.
        bool mostrada = false;
        host.WhenShown("Frm_Consulta_pagos", [&](forms::Form& form) {
            auto& f = dynamic_cast<Pantalla&>(form);
            mostrada = true;
            durante(f);
            if (f.IsLoaded()) {
                // The clerk may have left another tab in front, so the first one is chosen before
                // Exit is pressed.
                ft::SelectTab(f.Tabs_Consulta, 0);
                ft::Click(f.Cmd_Salir);
            }
        });
        ft::Click(principal->mnuConsulta_pagos_y_otros);
        EXPECT_TRUE(mostrada);
    }

    // A query that succeeds moves to the results, so the first tab has to be chosen again before
    // the next one.
    static void Aplicar(Pantalla& f) {
        ft::SelectTab(f.Tabs_Consulta, 0);
        ft::Click(f.Cmd_Aplicar);
    }
    // The plate is typed, not set, so that the box's own turning into capitals takes part.
    static void Por_Dominio(Pantalla& f, const std::string& dominio) {
        ft::SelectTab(f.Tabs_Consulta, 0);
        ft::Click(f.Opt_x_Dominio);
        f.txtDominio.SetText("");
        ft::Type(f.txtDominio, dominio);
    }
    // Kind 0 is a certificate and kind 1 a plan's resolution. The kind is chosen before the number
    // is typed because a change of kind empties the number box. Without a year, the year box keeps
    // what the screen put there, 2005 on this fixture's day.
    static void Por_Comprobante(Pantalla& f, int tipo, const std::string& nro,
                                const std::string& anio = "") {
        ft::SelectTab(f.Tabs_Consulta, 0);
        ft::Click(f.Opt_x_Tipo_Comprobante);
        ft::Choose(f.Cbo_Tipo_comprob, tipo);
        f.Txt_nro.SetText("");
        ft::Type(f.Txt_nro, nro);
        if (!anio.empty()) {
            f.Txt_Anio.SetText("");
            ft::Type(f.Txt_Anio, anio);
        }
    }

    static std::vector<std::string> Columna(const forms::Grid& grilla, int columna) {
        std::vector<std::string> textos;
        for (int fila = 0; fila < grilla.RowCount(); ++fila) {
            textos.push_back(grilla.CellText(fila, columna));
        }
        return textos;
    }

    const forms::ScriptedHost::Message& Ultimo() const { return host.Messages().back(); }
};

TEST_F(ConsultaPantallaTest, OpensOnTheLatestWeekBegunAndShowsAndPrintsAWeeksItems) {
    Uno_de_Cada();
    // A row left over from an earlier session: opening the screen has to clear it, as the empty
    // table checked below shows.
    Db().Execute("INSERT INTO Tmp_Consulta (Dominio, Tipo) VALUES ('VIEJO', 'D')");
    Abrir([&](Pantalla& f) {
        EXPECT_EQ(f.Caption(), "Consulta de Cuotas, Multas, Certificados y Can. Planes");
        EXPECT_EQ(f.Tabs_Consulta.Tab(), 0);
        EXPECT_TRUE(f.Opt_x_Semana.Value());
        EXPECT_TRUE(f.Fra_x_Semana.Visible());
        EXPECT_FALSE(f.Fra_x_Dominio.Visible());
        EXPECT_FALSE(f.Fra_x_tipo.Visible());
        // Week 12 starts on 21 March, after the clock's 16 March, so it is not offered.
        EXPECT_EQ(Columna(f.Dbg_Periodos, 0), (std::vector<std::string>{"5", "11"}));
        EXPECT_EQ(f.Dbg_Periodos.CellText(1, 1), "14/03/2005");
        // Rows count from 0, so row 1 is week 11, the last one begun.
        EXPECT_EQ(f.Dbg_Periodos.Row(), 1);
        EXPECT_EQ(f.Cbo_Tipo_comprob.ListIndex(), 0);
        EXPECT_FALSE(f.Txt_Anio.Visible());
        EXPECT_EQ(f.lbl_Comprobante.Caption(), "Nº Certificado");
        EXPECT_EQ(Contar("Tmp_Consulta"), 0);

        // Week 5 lists no instalment of week 11; "Ir a Semana Actual" goes back to week 11.
        ft::SelectRow(f.Dbg_Periodos, 0);
        Aplicar(f);
        EXPECT_EQ(f.Dbg_cuotas.RowCount(), 0);
        ft::SelectTab(f.Tabs_Consulta, 0);
        ft::Click(f.Cmd_Semana_Actual);
        EXPECT_EQ(f.Dbg_Periodos.Row(), 1);
        Aplicar(f);

        EXPECT_EQ(f.Tabs_Consulta.Tab(), 1);
        // The fine is generated in the same week but goes to its own grid, so one instalment is
        // left here.
        ASSERT_EQ(f.Dbg_cuotas.RowCount(), 1);
        EXPECT_EQ(f.Dbg_cuotas.Column(3).caption, "'Pagado?'");
        EXPECT_EQ(f.Dbg_cuotas.CellText(0, 3), "No");
        EXPECT_EQ(f.Dbg_cuotas.CellText(0, 4), "DEUDA");
        EXPECT_EQ(f.Dbg_cuotas.CellText(0, 6), "$ 1.234,50");
        EXPECT_EQ(f.Dbg_cuotas.CellText(0, 9), "10/01/2005");
        EXPECT_EQ(f.Dbg_multas.RowCount(), 1);
        EXPECT_EQ(f.Dbg_cert.RowCount(), 1);
        // The plan held by fax and its refused payment are two rows of the same resolution, told
        // apart by where each is found and by the comment.
        ASSERT_EQ(f.Dbg_canplanes.RowCount(), 2);
        EXPECT_EQ(Columna(f.Dbg_canplanes, 5), (std::vector<std::string>{"X FAX", "NEGATIVA"}));
        EXPECT_EQ(Columna(f.Dbg_canplanes, 12), (std::vector<std::string>{"", "Negativa Pago"}));
        Captura(f);

        // Any of the four buttons prints every row of the answer.
        ft::SelectTab(f.Tabs_Consulta, 3);
        ft::Click(f.Command1(2));
    });
    ASSERT_EQ(viewer.shown.size(), 1U);
    EXPECT_EQ(viewer.shown[0].title, "Impresión de la Consulta Visualizada");
    const std::vector<std::string> textos = Textos(*viewer.shown[0].document);
    // Whole text items are compared, not parts of them: the amount is printed as 1.234,50, without
    // the $ sign the grid shows.
    for (const char* esperado : {"Periodo: 11 - 2005", "Cuotas", "Multas", "Certificados",
                                 "Cancelaciones de Planes", "1.234,50", "Negativa Pago"}) {
        EXPECT_NE(std::find(textos.begin(), textos.end(), esperado), textos.end()) << esperado;
    }
    const QString pdf = QStringLiteral(TRUMANE_BINARY_DIR "/screenshots/Consulta.pdf");
    QString error;
    ASSERT_TRUE(qtview::WriteReportPdf(*viewer.shown[0].document, pdf, &error))
        << error.toStdString();
    QFile archivo(pdf);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    // The first five bytes are the signature of a PDF: they show that one was written, not what
    // its pages hold.
    EXPECT_TRUE(archivo.read(5) == "%PDF-");
}

TEST_F(ConsultaPantallaTest, APlateOrAVoucherQueryFindsItsItems) {
    Uno_de_Cada();
    Abrir([&](Pantalla& f) {
        Por_Dominio(f, "abc123");
        EXPECT_TRUE(f.Fra_x_Dominio.Visible());
        EXPECT_FALSE(f.Fra_x_Semana.Visible());
        EXPECT_EQ(f.txtDominio.Text(), "ABC123");
        Aplicar(f);
        // The instalment, the fine, the certificate, the plan and the plan's payment. A plate
        // query takes no account of the week.
        EXPECT_EQ(Contar("Tmp_Consulta"), 5);
        EXPECT_EQ(Contar("Tmp_Consulta", "Consulta_x = 'Dominio: ABC123'"), 5);

        // "045" and "45" are the same resolution: the held plan and its payment.
        Por_Comprobante(f, 1, "045", "2004");
        EXPECT_EQ(f.lbl_Comprobante.Caption(), "Nº Resolución");
        Aplicar(f);
        EXPECT_EQ(Contar("Tmp_Consulta"), 2);
        // The number is compared by value but described as it was typed, with its leading zero.
        EXPECT_EQ(Contar("Tmp_Consulta", "Consulta_x = 'Cancelacion de Plan Nº 045-2004'"), 2);
        EXPECT_EQ(f.Dbg_canplanes.RowCount(), 2);
        // The period grid kept its week while another way was shown.
        EXPECT_EQ(f.Dbg_Periodos.Row(), 1);
    });
}

TEST_F(ConsultaPantallaTest, TheVoucherKindSetsItsBoxes) {
    Abrir([&](Pantalla& f) {
        ft::Click(f.Opt_x_Tipo_Comprobante);
        ft::Type(f.Txt_nro, "12a3");
        // The letter is dropped as it is typed, and the digits around it stay.
        EXPECT_EQ(f.Txt_nro.Text(), "123");
        ft::Choose(f.Cbo_Tipo_comprob, 1);
        EXPECT_TRUE(f.Txt_Anio.Visible());
        // Choosing a resolution offers the clock's year.
        EXPECT_EQ(f.Txt_Anio.Text(), "2005");
        // A certificate's number means nothing as a resolution's, so a change of kind empties the
        // box; the way back to certificates below does the same.
        EXPECT_EQ(f.Txt_nro.Text(), "");
        ft::Type(f.Txt_nro, "77");
        ft::Choose(f.Cbo_Tipo_comprob, 0);
        EXPECT_FALSE(f.Txt_Anio.Visible());
        EXPECT_EQ(f.lbl_Comprobante.Caption(), "Nº Certificado");
        EXPECT_EQ(f.Txt_nro.Text(), "");
    });
}

TEST_F(ConsultaPantallaTest, ARefusedQueryKeepsTheAnswerShown) {
    Uno_de_Cada();
    // The vehicle is asked for by its new plate, NEW001, and its state V is what gets it refused
    // as withdrawn.
    Db().Execute("INSERT INTO RNAVehiculos (Dominio, Nuevodom, CodEstado) VALUES ('OLD001', "
                 "'NEW001', 'V')");
    struct Caso {
        std::function<void(Pantalla&)> elegir;
        const char* texto;
        MsgBoxIcon icono;
        const char* titulo;
        // Set for the oversized number alone, after which the number box must have the focus.
        bool focoEnNumero = false;
    };
    const Caso casos[] = {
        {[](Pantalla& f) { Por_Comprobante(f, 1, "1234567"); },
         "El Nº de Resolución es demasiado grande", MsgBoxIcon::Critical, "Error", true},
        {[](Pantalla& f) { Por_Comprobante(f, 0, ""); }, "El de Comprobante es inválido",
         MsgBoxIcon::None, kTitulo},
        {[](Pantalla& f) { Por_Comprobante(f, 1, ""); }, "El de Resolución es inválido",
         MsgBoxIcon::None, kTitulo},
        {[](Pantalla& f) {
             // The year is emptied after the helper has run, because choosing the kind fills it
             // in.
             Por_Comprobante(f, 1, "45");
             f.Txt_Anio.SetText("");
         },
         "El año de Resolución es inválido", MsgBoxIcon::None, kTitulo},
        {[](Pantalla& f) { Por_Dominio(f, "new001"); },
         "El Vehículo ingresado ha sido Dado de Baja", MsgBoxIcon::Information,
         "Dominio dado de baja"},
    };
    Abrir([&](Pantalla& f) {
        // A good query of week 11 comes first, so that there is an answer for the refusals to
        // leave alone.
        Aplicar(f);
        const std::int64_t filas = Contar("Tmp_Consulta");
        // With an empty answer the comparisons below would hold whatever a refusal did.
        ASSERT_GT(filas, 0);
        for (const Caso& caso : casos) {
            caso.elegir(f);
            host.ExpectMessage(caso.texto);
            // Pressed without leaving the box, so the year box's own rule does not run first.
            f.Cmd_Aplicar.Click();
            EXPECT_EQ(Ultimo().text, caso.texto);
            EXPECT_EQ(Ultimo().icon, caso.icono) << caso.texto;
            EXPECT_EQ(Ultimo().title, caso.titulo) << caso.texto;
            // A query that goes through would have moved to tab 1.
            EXPECT_EQ(f.Tabs_Consulta.Tab(), 0) << caso.texto;
            EXPECT_EQ(Contar("Tmp_Consulta"), filas) << caso.texto;
            // Each row carries the description of its query, so this also catches an answer
            // replaced by another with the same number of rows.
            EXPECT_EQ(Contar("Tmp_Consulta", "Consulta_x = 'Periodo: 11 - 2005'"), filas);
            if (caso.focoEnNumero) {
                EXPECT_TRUE(f.Txt_nro.HasFocus());
            }
        }
    });
}

TEST_F(ConsultaPantallaTest, WithNoWeekBegunAPeriodQueryGathersNothing) {
    // Deleted before the screen opens, since the period grid is already filled by the time the
    // clerk sees it.
    Db().Execute("DELETE FROM Periodos");
    Uno_de_Cada();
    Abrir([&](Pantalla& f) {
        EXPECT_EQ(f.Dbg_Periodos.RowCount(), 0);
        host.ExpectMessage("Falta actualizar tabla de periodos");
        Aplicar(f);
        EXPECT_EQ(Ultimo().icon, MsgBoxIcon::Critical);
        // The refusal comes before anything is gathered, although the items of the plate are in
        // the tables.
        EXPECT_EQ(Contar("Tmp_Consulta"), 0);
        // A plate needs no week.
        Por_Dominio(f, kDominio);
        Aplicar(f);
        // The same five items as with weeks on file.
        EXPECT_EQ(Contar("Tmp_Consulta"), 5);
    });
}

TEST_F(ConsultaPantallaTest, TheYearBoxCompletesAndChecksTheYear) {
    Hoy_Es(DateSerial(2020, 6, 1));
    struct Caso {
        const char* escrito;
        const char* queda;
        bool aceptado;
    };
    // An empty box takes the clock's year. One or two digits are completed: 5 gives 2005 and 19
    // gives 2019, but 20 gives 1920 although the clock says 2020. The full year must then lie
    // between 1900 and the clock's year: 1899 and 100 fall short, and 2021 is still to come.
    const Caso casos[] = {{"", "2020", true},      {"5", "2005", true},    {"19", "2019", true},
                          {"20", "1920", true},    {"99", "1999", true},   {"100", "100", false},
                          {"1899", "1899", false}, {"2021", "2021", false}};
    Abrir([&](Pantalla& f) {
        ft::Click(f.Opt_x_Tipo_Comprobante);
        ft::Choose(f.Cbo_Tipo_comprob, 1);
        for (const Caso& caso : casos) {
            f.Txt_Anio.SetText("");
            ft::Type(f.Txt_Anio, caso.escrito);
            if (!caso.aceptado) {
                host.ExpectMessage("El Año es incorrecto");
            }
            // Moving to the number box is what makes the year box complete and check its text.
            ft::Click(f.Txt_nro);
            EXPECT_EQ(f.Txt_Anio.Text(), caso.queda) << caso.escrito;
            if (!caso.aceptado) {
                EXPECT_EQ(Ultimo().icon, MsgBoxIcon::Critical);
                EXPECT_EQ(Ultimo().title, "error");
                // A refused year stays as typed and holds the focus in its box.
                EXPECT_TRUE(f.Txt_Anio.HasFocus()) << caso.escrito;
                // A valid year lets the focus leave, so the next case, or the Exit at the end,
                // does not meet the same refusal again.
                f.Txt_Anio.SetText("2020");
            }
        }
    });
}

TEST_F(ConsultaPantallaTest, NothingToPrintBeforeAQueryAndTheHelpBox) {
    Abrir([&](Pantalla& f) {
        // Opening the screen empties the answer table, so before the first query the print button
        // has no rows to work on.
        host.ExpectMessage("No hay nada que imprimir");
        ft::SelectTab(f.Tabs_Consulta, 1);
        ft::Click(f.Command1(0));
        EXPECT_EQ(Ultimo().icon, MsgBoxIcon::Information);
        EXPECT_EQ(Ultimo().title, kTitulo);

        // Just a part of the text is announced here; the whole of it, line breaks included, is
        // compared below.
        host.ExpectMessage("Ubicado en");
        ft::SelectTab(f.Tabs_Consulta, 4);
        ft::Click(f.Cmd_Help(3));
        EXPECT_EQ(Ultimo().title, "Ayuda");
        EXPECT_EQ(Ultimo().icon, MsgBoxIcon::None);
        EXPECT_EQ(Ultimo().text,
                  "-Los mensajes en la Columna <Ubicado en> significan:\r\n"
                  "  DEUDA: Cuotas o Multa generada e impaga\r\n"
                  "  PAGADO: Se ha ingresado el pago, pero aún no se ha rendido en DDJJ\r\n"
                  "  X FAX: Certificados o Can. Planes cargados ya sea por fax, como originales "
                  "sin deuda\r\n"
                  "  REMITO: Certificados o Can. Planes recibidos por Remito (ver Nº en columna "
                  "Comentarios)\r\n"
                  "  DDJJ: Declarado en Declaración Jurada (ver Periodo en columna Comentarios)");
    });
    // The refused print must not have opened the viewer with an empty report.
    EXPECT_TRUE(viewer.shown.empty());
}

} // namespace

} // namespace consulta_pagos_test
