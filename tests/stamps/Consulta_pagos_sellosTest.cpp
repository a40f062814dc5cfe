// The stamp-duty query: the week list, the three modes and their lists, the refusals, the help,
// the print of the whole work table and its report, from the menu item through the scripted host.

#include "FormulariosFixture.h"
#include "Foto.h"

#include "platform/qt/FormView.h"
#include "platform/qt/ReportPdf.h"
#include "stamps/Consulta_Sellos.h"
#include "stamps/Frm_Consulta_pagos_sellos.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace stampstest {
namespace {

using stamps::Frm_Consulta_pagos_sellos;

constexpr const char* kTituloImpresion = "Impresión de la Consulta Visualizada";

class ConsultaSellosTest : public FormulariosTest {
protected:
    ConsultaSellosTest() {
        // Unpaid: one calculated months before, one of an act the act list does not have.
        Boleta(1, "ABC123", false, DateSerial(2004, 10, 1), DateSerial(2004, 10, 5), 100, 0);
        Boleta(2, "XYZ789", false, DateSerial(2005, 1, 3), DateSerial(2005, 1, 5), 50, 0, 0, 77);
        // Paid on the week's first and last day (one with a stamp paid on account), and the day
        // after.
        Boleta(3, "ABC123", true, DateSerial(2005, 1, 20), kDesde, 200, 0, 80);
        Boleta(4, "0KM", true, DateSerial(2005, 1, 20), kHasta, 300, 0, 0, 19);
        Boleta(5, "123ABC", true, DateSerial(2005, 1, 20), DateSerial(2005, 2, 7), 400, 0);
        Db().Execute("UPDATE RNAPagos_Sellos SET Nro_CeroOcho = '000123', Tipo_CeroOcho = '08' "
                     "WHERE Nro_Boleta = 3");
        // The week's declared rows (the first declaration and a rectification), a provisional
        // row of a rectification being prepared, and a row of another week.
        Declarado(5, kDesde, 1, 1, 10, "ABC123");
        Declarado(5, kDesde, 0, 2, 11, "QWE456");
        Declarado(-1, kDesde, 2, 3, 12, "ABC123");
        Declarado(6, DateSerial(2005, 2, 7), 0, 1, 13, "ABC123", 7);
    }

    void Declarado(int semana, Date desde, int rect, int orden, int boleta,
                   const std::string& dominio, int acto = 15) {
        Db().Execute("INSERT INTO RNA_DDJJ_Sellos_Det (Nro_Semana, Fecha_Desde, Rectificativa, "
                     "Nro_Detalle, Nro_Boleta, Dominio, Nro_sello, Con_sello_a_Cuenta, "
                     "Nro_sem_anio_diferencia, Imp_Total_a_Pagar, Fecha_Pago, Nro_Boleta_Sellos) "
                     "VALUES (?, ?, ?, ?, 900, ?, ?, '-', '5-2005', 75, ?, ?)",
                     {semana, desde, rect, orden, dominio, acto, desde, boleta});
    }

    // Opens the screen from its menu item; `guion` plays the clerk, then Salir.
    void Con_Consulta(const std::function<void(Frm_Consulta_pagos_sellos&)>& guion) {
        host.WhenShown("Frm_Consulta_pagos_sellos", [guion](forms::Form& form) {
            auto& f = dynamic_cast<Frm_Consulta_pagos_sellos&>(form);
            guion(f);
            if (f.IsLoaded()) {
                ft::Click(f.Cmd_Salir);
            }
        });
        ft::Click(Principal().Mnu_Consulta_Sello);
    }
    static void Elegir_Semana(Frm_Consulta_pagos_sellos& f, Date desde) {
        for (std::size_t i = 0; i < f.Semanas().size(); ++i) {
            if (f.Semanas()[i].Fecha_Desde == desde) {
                ft::SelectRow(f.Dbg_Periodos, static_cast<int>(i));
            }
        }
    }
    static void Por_Dominio(Frm_Consulta_pagos_sellos& f, const std::string& texto) {
        ft::Click(f.Opt_x_Dominio);
        ft::Focus(f.txtDominio);
        f.txtDominio.UserSelect(0, forms::CharCount(f.txtDominio.Text()));
        ft::TypeKeys(f, texto);
        ft::Click(f.Cmd_Aplicar);
    }

    // A grid's column by its heading, one text per row.
    static std::vector<std::string> Columna(const forms::Grid& grid, const std::string& titulo) {
        std::vector<std::string> valores;
        for (int c = 0; c < grid.ColumnCount(); ++c) {
            if (grid.Column(c).caption == titulo) {
                for (int r = 0; r < grid.RowCount(); ++r) {
                    valores.push_back(grid.CellText(r, c));
                }
            }
        }
        return valores;
    }
    using Textos = std::vector<std::string>;

    // The work table: kind and slip number of each row, in table order.
    std::string Tabla() {
        const data::QueryResult r =
            Db().Query("SELECT Tipo_Consulta, Nro_Boleta FROM Tmp_Consulta_Sellos ORDER BY rowid");
        std::string filas;
        for (std::size_t i = 0; i < r.rows.size(); ++i) {
            filas += r.Get(i, "Tipo_Consulta").AsText() + r.Get(i, "Nro_Boleta").AsText() + " ";
        }
        return filas;
    }
};

TEST_F(ConsultaSellosTest, TheSetUpListsTheWeeksBegunByTodayAndEmptiesTheWorkTable) {
    Db().Execute("INSERT INTO Tmp_Consulta_Sellos (Tipo_Consulta, Nro_Boleta) VALUES ('N', 99)");
    Con_Consulta([this](Frm_Consulta_pagos_sellos& f) {
        EXPECT_EQ(f.Caption(), "Consulta de Sellos");
        EXPECT_EQ(f.Tabs_Consulta.Tab(), 0);
        EXPECT_TRUE(f.Opt_x_Semana.Value());
        EXPECT_TRUE(f.Fra_x_Semana.Visible());
        EXPECT_FALSE(f.Fra_x_Dominio.Visible());
        EXPECT_FALSE(f.Fra_x_tipo.Visible());
        EXPECT_EQ(f.DbC_Tipos_Actos.BoundText(), "1");
        // Today, 20/04/2006, is in week 16 of 2006: listed last and current, no later week.
        ASSERT_FALSE(f.Semanas().empty());
        EXPECT_EQ(f.Semanas().back().Fecha_Desde, DateSerial(2006, 4, 17));
        EXPECT_EQ(f.Dbg_Periodos.Row(), f.Dbg_Periodos.RowCount() - 1);
        EXPECT_EQ(f.Dbg_Periodos.CellText(f.Dbg_Periodos.Row(), 0), "16");
        ft::SelectRow(f.Dbg_Periodos, 3);
        ft::Click(f.Cmd_Semana_Actual);
        EXPECT_EQ(f.Dbg_Periodos.Row(), f.Dbg_Periodos.RowCount() - 1);
        EXPECT_EQ(Tabla(), "");
        // Nothing to print before Aplicar, whatever an earlier opening left.
        ft::SelectTab(f.Tabs_Consulta, 3);
        host.ExpectMessage("No hay nada que imprimir");
        ft::Click(f.Command1(2));
        EXPECT_EQ(host.Messages().back().icon, forms::MsgBoxIcon::Information);
        EXPECT_TRUE(viewer.shown.empty());
        // The help, on the first result tab only.
        EXPECT_FALSE(f.Cmd_Help(1).Visible());
        ft::SelectTab(f.Tabs_Consulta, 1);
        host.ExpectMessage("-Los sellos que figuran en <Sellos aún no pagados> \r\n  se mostrarán "
                           "independientes de la semana seleccionada");
        ft::Click(f.Cmd_Help(0));
        EXPECT_EQ(host.Messages().back().title, "Ayuda");
        EXPECT_EQ(host.Messages().back().icon, forms::MsgBoxIcon::None);
    });
}

TEST_F(ConsultaSellosTest, AWeekListsItsPaymentsItsDeclaredRowsAndEveryUnpaidSlip) {
    Con_Consulta([this](Frm_Consulta_pagos_sellos& f) {
        Elegir_Semana(f, kDesde);
        ft::Click(f.Cmd_Aplicar);
        EXPECT_EQ(f.Tabs_Consulta.Tab(), 1);
        const std::string tabla = Tabla();
        // Paid slips of the week first, then every unpaid slip, then the declared rows;
        // the slip of act 77 is in the table but in no list.
        EXPECT_EQ(tabla, "P3 P4 N1 N2 d11 d10 ");
        EXPECT_EQ(Columna(f.Dbg_No_Pagos_sellos, "Nro_Boleta"), (Textos{"1"}));
        EXPECT_EQ(Columna(f.Dbg_En_Pagos_sellos, "Nro_Boleta"), (Textos{"3", "4"}));
        EXPECT_EQ(Columna(f.Dbg_En_Pagos_sellos, "Con_Sello_a_Cuenta"),
                  (Textos{"Pagado Fuera Registro", ""}));
        EXPECT_EQ(Columna(f.Dbg_En_Pagos_sellos, "Comprobante_Asociado"),
                  (Textos{"08 Nº 000123", " Nº "}));
        EXPECT_EQ(Columna(f.Dbg_En_Pagos_sellos, "Tipo_Sello"),
                  (Textos{"15 - Transferencia", "19 - 0 Km"}));
        EXPECT_EQ(Columna(f.Dbg_En_Pagos_sellos, "Fecha_Pago"),
                  (Textos{"31/01/2005", "06/02/2005"}));
        // Declared rows by order number, whatever their declaration.
        EXPECT_EQ(Columna(f.Dbg_En_ddjj_sellos, "Nro_Boleta"), (Textos{"10", "11"}));
        EXPECT_EQ(Columna(f.Dbg_En_ddjj_sellos, "En_DDJJ"), (Textos{"5-2005Rect 1", "5-2005 "}));
        EXPECT_EQ(Columna(f.Dbg_En_ddjj_sellos, "Nro_Orden"), (Textos{"1", "2"}));
        EXPECT_EQ(f.Dbg_No_Pagos_sellos.ColumnCount(), 21);
        EXPECT_EQ(f.Dbg_En_Pagos_sellos.ColumnCount(), 21);
        EXPECT_EQ(f.Dbg_En_ddjj_sellos.ColumnCount(), 22);
        EXPECT_TRUE(Columna(f.Dbg_En_ddjj_sellos, "Nro_sem_anio").empty());
        // The same criterion again gives the same rows.
        ft::SelectTab(f.Tabs_Consulta, 0);
        ft::Click(f.Cmd_Aplicar);
        EXPECT_EQ(Tabla(), tabla);
    });
}

TEST_F(ConsultaSellosTest, APlateOrAnActListsEverySlipAndDeclaredRowThatBearsIt) {
    struct Caso {
        const char* escrito;
        const char* tabla;
    };
    Con_Consulta([this](Frm_Consulta_pagos_sellos& f) {
        for (const Caso& c : {Caso{"abc123 ", "N1 P3 d10 d13 "}, Caso{"0km", "P4 "},
                              Caso{"123abc", "P5 "}, Caso{"zzz999", ""}}) {
            ft::SelectTab(f.Tabs_Consulta, 0);
            Por_Dominio(f, c.escrito);
            EXPECT_EQ(Tabla(), c.tabla) << c.escrito;
            EXPECT_EQ(f.Tabs_Consulta.Tab(), 1) << c.escrito;
        }
        // The box shows capitals and takes eight characters at most.
        ft::SelectTab(f.Tabs_Consulta, 0);
        ft::Focus(f.txtDominio);
        f.txtDominio.UserSelect(0, forms::CharCount(f.txtDominio.Text()));
        ft::TypeKeys(f, "añb1234567");
        EXPECT_EQ(f.txtDominio.Text(), "AÑB12345");

        // By act: paid or not, declared in any week.
        ft::Click(f.Opt_Tipo_acto);
        EXPECT_FALSE(f.Fra_x_Dominio.Visible());
        EXPECT_TRUE(f.Fra_x_tipo.Visible());
        ft::Choose(f.DbC_Tipos_Actos, "Transferencia de dominio");
        ft::Click(f.Cmd_Aplicar);
        EXPECT_EQ(Tabla(), "N1 P3 P5 d11 d10 ");
        f.DbC_Tipos_Actos.SetBoundText("7");
        ft::SelectTab(f.Tabs_Consulta, 0);
        ft::Click(f.Cmd_Aplicar);
        EXPECT_EQ(Tabla(), "d13 ");
        // Back to the plate: what was typed is still there.
        ft::SelectTab(f.Tabs_Consulta, 0);
        ft::Click(f.Opt_x_Dominio);
        EXPECT_EQ(f.txtDominio.Text(), "AÑB12345");
    });
}

// The query's rows are the screen's own: a query commits nothing to the database file.
TEST_F(ConsultaSellosTest, AQueryWritesNothingToTheDatabaseFile) {
    Con_Consulta([this](Frm_Consulta_pagos_sellos& f) {
        const std::string antes = testsupport::FileBytes(program().DatabaseFile());
        Por_Dominio(f, "abc123");
        EXPECT_EQ(Tabla(), "N1 P3 d10 d13 ");
        EXPECT_EQ(testsupport::FileBytes(program().DatabaseFile()), antes);
    });
}

TEST_F(ConsultaSellosTest, RefusalsSayWhatIsMissing) {
    Con_Consulta([this](Frm_Consulta_pagos_sellos& f) {
        Elegir_Semana(f, kDesde);
        ft::Click(f.Cmd_Aplicar);
        const std::string tabla = Tabla();

        // No act chosen: the table stays as it was.
        ft::SelectTab(f.Tabs_Consulta, 0);
        ft::Click(f.Opt_Tipo_acto);
        f.DbC_Tipos_Actos.SetBoundText("999");
        host.ExpectMessage("Debe seleccionar un tipo de acto");
        ft::Click(f.Cmd_Aplicar);
        EXPECT_EQ(host.Messages().back().title, "Error");
        EXPECT_EQ(Tabla(), tabla);

        // A text that is no plate empties the table and the lists.
        for (const char* escrito : {"ABC12", "AB 12", ""}) {
            ft::SelectTab(f.Tabs_Consulta, 0);
            host.ExpectMessage("El dominio es incorrecto");
            Por_Dominio(f, escrito);
            EXPECT_EQ(host.Messages().back().title, "Error");
            EXPECT_EQ(host.Messages().back().icon, forms::MsgBoxIcon::Critical);
            EXPECT_EQ(f.Tabs_Consulta.Tab(), 0);
            EXPECT_EQ(Tabla(), "");
            EXPECT_EQ(f.Dbg_No_Pagos_sellos.RowCount(), 0);
            EXPECT_EQ(f.Dbg_En_ddjj_sellos.RowCount(), 0);
        }
        ft::SelectTab(f.Tabs_Consulta, 1);
        host.ExpectMessage("No hay nada que imprimir");
        ft::Click(f.Command1(0));
    });

    // No week begun by today.
    Hoy_Es(DateSerial(2004, 12, 1));
    Con_Consulta([this](Frm_Consulta_pagos_sellos& f) {
        EXPECT_EQ(f.Dbg_Periodos.RowCount(), 0);
        host.ExpectMessage("Debe seleccionar una semana");
        ft::Click(f.Cmd_Aplicar);
        EXPECT_EQ(Tabla(), "");
    });
}

TEST_F(ConsultaSellosTest, ThePrintReportsTheWholeTableWhicheverTab) {
    Con_Consulta([](Frm_Consulta_pagos_sellos& f) {
        Elegir_Semana(f, kDesde);
        ft::Click(f.Cmd_Aplicar);
        ft::SelectTab(f.Tabs_Consulta, 3);
        ft::Click(f.Command1(2));
        ft::SelectTab(f.Tabs_Consulta, 1);
        ft::Click(f.Command1(0));
    });
    ASSERT_EQ(viewer.shown.size(), 2u);
    EXPECT_EQ(viewer.shown[0].title, kTituloImpresion);
    const reports::Document& doc = *viewer.shown[0].document;
    ASSERT_FALSE(doc.pages.empty());
    const reports::Page& pagina = doc.pages[0];
    for (const char* texto :
         {"Consulta de Sellos", "Sellos aún no Pagados", "Sellos Pagados aún no en D.D.J.J.",
          "Sellos en D.D.J.J.", "ABC123", "QWE456", "Transferencia", "31/01/2005", "000123"}) {
        EXPECT_NE(pagina.FindText(texto), nullptr) << texto;
    }
    EXPECT_EQ(viewer.shown[1].document->pages.size(), doc.pages.size());

    const QString carpeta = QStringLiteral(TRUMANE_BINARY_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    QString error;
    ASSERT_TRUE(qtview::WriteReportPdf(doc, carpeta + "/Consulta_Sellos.pdf", &error))
        << error.toStdString();
    EXPECT_GT(QFileInfo(carpeta + "/Consulta_Sellos.pdf").size(), 1000);
}

// Every field of the work table is placed on the report, and the receipt's every field on its.
TEST_F(ConsultaSellosTest, TheTemplatesPlaceEveryFieldOfTheirWorkTables) {
    struct Caso {
        const char* plantilla;
        const char* tabla;
    };
    for (const Caso& c : {Caso{"Consulta_Sellos.json", "Tmp_Consulta_Sellos"},
                          Caso{"Rec_Disk.json", "Tmp_Recibo_diskette"}}) {
        std::ifstream in(std::string(TRUMANE_SOURCE_DIR "/reports/") + c.plantilla);
        std::stringstream texto;
        texto << in.rdbuf();
        const data::QueryResult campos =
            Db().Query(std::string("SELECT * FROM ") + c.tabla + " LIMIT 0");
        ASSERT_GT(campos.columns.size(), 5u);
        for (const std::string& nombre : campos.columns) {
            const bool puesto =
                texto.str().find("\"field\": \"" + std::string(c.tabla) + "." + nombre + "\"") !=
                    std::string::npos ||
                texto.str().find("\"field\": \"" + nombre + "\"") != std::string::npos ||
                texto.str().find("\"field\":\"" + std::string(c.tabla) + "." + nombre + "\"") !=
                    std::string::npos;
            EXPECT_TRUE(puesto) << c.plantilla << ": " << nombre;
        }
    }
}

TEST_F(ConsultaSellosTest, TheScreenOnTheScreen) {
    Frm_Consulta_pagos_sellos form(program());
    form.Show();
    Foto(form);
    Elegir_Semana(form, kDesde);
    ft::Click(form.Cmd_Aplicar);
    ft::SelectTab(form.Tabs_Consulta, 2);
    Foto(form, "Frm_Consulta_pagos_sellos_Pagados");
    ft::SelectTab(form.Tabs_Consulta, 0);
    ft::Click(form.Opt_x_Dominio);
    ft::TypeKeys(form, "abc123");
    EXPECT_TRUE(form.Fra_x_Dominio.Visible());
    Foto(form, "Frm_Consulta_pagos_sellos_Dominio");
}

} // namespace
} // namespace stampstest
