// The report of the week's news: the receipt row, the lines of every section in their order with
// their headers and texts, and the printed page with its PDF.

#include "diskettes/Informe_Semanal.h"
#include "DiskettesFixture.h"

#include "platform/basic/Conversion.h"
#include "platform/basic/Date.h"
#include "platform/basic/Text.h"
#include "platform/qt/ReportPdf.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

using namespace diskettes;
using basic::DateSerial;
using basic::TimeSerial;

// Fills the movement tables with one week's cases, runs the news report once and reads back its
// two work tables, the printed page and a PDF made from it. The helpers insert rows around `dia`
// (07/12/2005), inside the week 05/12 to 11/12, and tests pass other dates to fall outside it. The
// report writes its lines to a table in section order, and Filas reads them in that same order, so
// both text and sequence are compared. An empty week is run as well, to show that the receipt does
// not depend on movements.
class InformeTest : public diskettetest::DiskettesTest {
protected:
    // The movement code decides the section: the default "A" lands under Altas, while "V" lands
    // under Bajas.
    void Alta(const char* dominio, basic::Date fecha, basic::Date hora, const char* codMov = "A") {
        Db().Execute("INSERT INTO RNAOperaciones_Vehiculos (Fecha, hora, CodMov, Dominio) "
                     "VALUES (?, ?, ?, ?)",
                     {fecha, hora, codMov, dominio});
    }
    // A null `marca` is stored as a database NULL, not as an empty text, to reach the
    // unknown-operation wording.
    void Cambio(const char* antes, const char* despues, const char* marca, basic::Date fecha,
                basic::Date hora = TimeSerial(12, 0, 0)) {
        Db().Execute("INSERT INTO RNAOperaciones_Modif_Dominio (Fecha, hora, Dominio_Antes, "
                     "Dominio_Despues, Marca_operacion) VALUES (?, ?, ?, ?, ?)",
                     {fecha, hora, antes, despues, marca == nullptr ? data::Value() : marca});
    }
    // The table name is joined into the SQL because a name cannot be bound as a parameter. A null
    // `tipo` leaves out the TipoMovimiento column and its value together, keeping columns and
    // parameters equal in number. The province is padded with blanks on purpose: the expected
    // lines show it trimmed.
    void Legajo(const char* tabla, const char* dominio, const char* tipo, const std::string& ciudad,
                const data::Value& pedido) {
        Db().Execute(std::string("INSERT INTO ") + tabla +
                         " (Dominio, Nro_registro, Ciudad, Provincia, Fecha_Pedido, Fecha, hora" +
                         (tipo ? ", TipoMovimiento" : "") +
                         ") VALUES (?, 4, ?, ' CORDOBA ', ?, ?, ?" + (tipo ? ", ?" : "") + ")",
                     tipo ? std::vector<data::Value>{dominio, ciudad, pedido, dia, hora, tipo}
                          : std::vector<data::Value>{dominio, ciudad, pedido, dia, hora});
    }
    // Ordering by rowid gives the lines in the order they were inserted. Sorting by Cod_orden
    // would hide a section written out of turn.
    std::vector<std::string> Filas() {
        std::vector<std::string> filas;
        const data::QueryResult r =
            Db().Query("SELECT * FROM Tmp_Recibo_diskette_B ORDER BY rowid");
        for (std::size_t i = 0; i < r.rows.size(); ++i) {
            filas.push_back(r.Get(i, "Cod_orden").AsText() + "|" +
                            r.Get(i, "Texto_Cabecera").AsText() + "|" +
                            r.Get(i, "Renglon").AsText());
        }
        return filas;
    }

    const Semana semana{49, DateSerial(2005, 12, 5), DateSerial(2005, 12, 11)};
    const basic::Date dia = DateSerial(2005, 12, 7);
    const basic::Date hora = TimeSerial(9, 0, 0);
};

TEST_F(InformeTest, EverySectionInItsOrderWithItsHeaderAndLines) {
    // Registrations and the corrections that followed them.
    Alta("AAA111", dia, hora);
    Cambio("AAA111", "QQQ111", "C", DateSerial(2005, 12, 8));
    Alta("BBB222", dia, hora);
    Cambio("BBB222", "QQQ222", "I", DateSerial(2005, 12, 8));
    Alta("CCC333", dia, hora);
    Cambio("CCC333", "QQQ333", nullptr, DateSerial(2005, 12, 8));
    Alta("DDD444", dia, hora);
    // The correction is dated 12/12, one day after the week ends, so DDD444 is listed with no
    // remark.
    Cambio("DDD444", "QQQ444", "C", DateSerial(2005, 12, 12)); // another week
    Alta("EEE555", dia, hora);
    // The change at 10:00 follows the 09:00 registration of the same day, so that line gets the
    // remark. The plate is registered again on 09/12, after the change, and this second line stays
    // plain.
    Cambio("EEE555", "EEE556", "C", dia, TimeSerial(10, 0, 0));
    Alta("EEE555", DateSerial(2005, 12, 9), hora);
    Alta("EEE555", DateSerial(2005, 12, 14), hora); // after the week: changes nothing
    Alta("OUT000", DateSerial(2005, 12, 4), hora);  // before the week
    // Deregistrations, transfers and moves.
    Alta("FFF666", dia, hora, "V");
    Alta("GGG777", dia, hora, "V");
    // The theft is dated 2004, far outside the week, and still marks FFF666 as stolen; GGG777 has
    // no such row and is reported as definitive.
    Db().Execute("INSERT INTO Bajas_x_Robo (Dominio, Fecha) VALUES ('FFF666', ?)",
                 {DateSerial(2004, 1, 1)});
    // R is inserted before T, yet the transfer section is expected first, so the order comes from
    // the report and not from the table.
    Db().Execute("INSERT INTO RNAOperaciones_Transferencias (Fecha, hora, CodMov, Dominio) VALUES "
                 "(?, ?, 'R', 'III999'), (?, ?, 'T', 'HHH888')",
                 {dia, hora, dia, hora});
    // Dossiers, engine changes and transfers in progress.
    Legajo("Envios_de_legajos", "JJJ000", nullptr, "CORDOBA", DateSerial(2005, 12, 5));
    // Without a request date the line ends right after "en la Fecha ", trailing blank included.
    Legajo("Recep_Devol_de_legajos", "JJJ111", "R", "SALTA", data::Value());
    // The city alone, at 120 letters, is longer than the 100 characters a line keeps, so this row
    // checks the cut.
    Legajo("Recep_Devol_de_legajos", "JJJ222", "D", std::string(120, 'L'), DateSerial(2005, 12, 6));
    Db().Execute("INSERT INTO Cambios_de_Motor VALUES (?, ?, 'KKK000', 'M9')", {dia, hora});
    // LLL000 has no operation date and gets no approval text; MMM000 shows 02/12/2005, although
    // that date lies before the week.
    Db().Execute("INSERT INTO Transferencias_en_tramite (Dominio, FechaEst, HoraEst, CodEstado, "
                 "Fecha_operacion) VALUES ('LLL000', ?, ?, 'T', NULL), ('MMM000', ?, ?, 'R', ?)",
                 {dia, hora, dia, hora, DateSerial(2005, 12, 2)});

    Informe_de_Novedades(program(), 4321, semana, TimeSerial(10, 20, 30),
                         "49-2005 Rectificativa 1");

    const std::string largo = "JJJ222 al Registro Nº 4 de " + std::string(120, 'L');
    // The codes run 1, 3, 2, 4, 5, 12, 13, 7, 8: sections follow the report's own sequence, not
    // the numeric order of Cod_orden.
    EXPECT_EQ(Filas(),
              (std::vector<std::string>{
                  "1|Altas|AAA111 que después fue Cambiado por QQQ111",
                  "1|Altas|BBB222 que después fue Intercambiado con QQQ222",
                  "1|Altas|CCC333 Operacion desconocida",
                  "1|Altas|DDD444",
                  "1|Altas|EEE555 que después fue Cambiado por EEE556",
                  "1|Altas|EEE555",
                  "3|Bajas|FFF666 - x Robo o Urto",
                  "3|Bajas|GGG777 - Definitiva",
                  "2|Transferencias|HHH888",
                  "4|Radicaciones a otra Provincia|III999",
                  "5|Envios de Legajos|JJJ000 al Registro Nº 4 de CORDOBA, CORDOBA en la "
                  "Fecha 05/12/2005",
                  "12|Recepción de Legajos|JJJ111 desde el Registro Nº 4 de SALTA, CORDOBA "
                  "en la Fecha ",
                  "13|Devolución de Legajos|" + basic::Left(largo, 100),
                  "7|Cambios de Nº de Motor|KKK000 - Nº Motor M9",
                  "8|Tranf. y Radicaciones a Otras Pcias en Trámite|LLL000 - Transferencia",
                  "8|Tranf. y Radicaciones a Otras Pcias en Trámite|MMM000 - Radicación - "
                  "Fecha de Aprobación 02/12/2005",
              }));
    const data::QueryResult recibo = Db().Query("SELECT * FROM Tmp_Recibo_diskette");
    // Later reads take row 0, so a second receipt row would go unnoticed without this check.
    ASSERT_EQ(recibo.rows.size(), 1u);
    EXPECT_EQ(recibo.Get(0, "Nro_Control").AsInt64(), 4321);
    EXPECT_EQ(recibo.Get(0, "Nro_Semana").AsInt64(), 49);
    EXPECT_EQ(recibo.Get(0, "CodDoc").AsInt64(), 30);
    EXPECT_EQ(basic::CStr(recibo.Get(0, "Fecha_Generacion").AsDate()), "15/12/2005");
    EXPECT_EQ(basic::CStr(recibo.Get(0, "Hora_Generacion").AsDate()), "10:20:30");
    // All 16 lines listed above must carry the receipt's control number, which is what ties the
    // two tables together.
    EXPECT_EQ(Db().Query("SELECT COUNT(*) AS n FROM Tmp_Recibo_diskette_B WHERE Nro_Control = 4321")
                  .Get(0, "n")
                  .AsInt64(),
              16);

    // The page: the receipt with its control number, each section under its header.
    ASSERT_EQ(viewer.shown.size(), 1u);
    // The document still belongs to the viewer; this is a reference to it, used for the page
    // checks and again for the PDF.
    const reports::Document& doc = *viewer.shown[0].document;
    ASSERT_FALSE(doc.pages.empty());
    const reports::Page& pagina = doc.pages[0];
    EXPECT_NE(pagina.FindText("4321"), nullptr);
    EXPECT_NE(pagina.FindText("49-2005 Rectificativa 1"), nullptr);
    EXPECT_NE(pagina.FindText("05/12/2005"), nullptr);
    EXPECT_NE(pagina.FindText("Altas"), nullptr);
    EXPECT_NE(pagina.FindText("Bajas"), nullptr);
    EXPECT_NE(pagina.FindText("FFF666 - x Robo o Urto"), nullptr);
    EXPECT_NE(pagina.FindText("MMM000 - Radicación - Fecha de Aprobación 02/12/2005"), nullptr);

    // The macro must expand to a string literal, because the folder name is appended by literal
    // concatenation at compile time.
    const std::filesystem::path carpeta = TRUMANE_BINARY_DIR "/screenshots";
    std::filesystem::create_directories(carpeta);
    const std::string pdf = (carpeta / "Inf_disk.pdf").string();
    ASSERT_TRUE(qtview::WriteReportPdf(doc, QString::fromStdString(pdf)));
    std::ifstream in(pdf, std::ios::binary);
    // Sized to five bytes beforehand because read fills an existing buffer; "%PDF-" is the
    // signature that opens a PDF file.
    std::string cabecera(5, '\0');
    in.read(cabecera.data(), 5);
    EXPECT_EQ(cabecera, "%PDF-");
    // Needs the pdfinfo tool on the machine: a missing command gives a non-zero status and fails
    // the test just as an unreadable PDF does. The quotes keep a path with blanks in one piece.
    EXPECT_EQ(std::system(("pdfinfo '" + pdf + "' > /dev/null 2>&1").c_str()), 0);
}

TEST_F(InformeTest, AWeekWithoutMovementsStillPrintsTheReceipt) {
    Informe_de_Novedades(program(), 0, semana, TimeSerial(10, 20, 30), "");
    EXPECT_TRUE(Filas().empty());
    // An empty declaration label is stored as "0", not as an empty text.
    EXPECT_EQ(
        Db().Query("SELECT Hasta_DDJJ FROM Tmp_Recibo_diskette").Get(0, "Hasta_DDJJ").AsText(),
        "0");
    ASSERT_EQ(viewer.shown.size(), 1u);
    EXPECT_EQ(viewer.shown[0].title, "Impresión del Informe de Novedades incluidas en el Diskette");
}

} // namespace
