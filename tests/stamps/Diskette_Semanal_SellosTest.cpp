// The weekly stamp-duty file: the week list and its selection, the refusals, the records of a
// week's declarations byte for byte, the continuation on further diskettes, the receipt and its
// report, from the menu item through the scripted host.

#include "FormulariosFixture.h"
#include "Foto.h"
#include "diskettes/DiskettesFixture.h"
#include "support/TempDatabase.h"

#include "platform/qt/FormView.h"
#include "platform/qt/ReportPdf.h"
#include "stamps/Archivo_DDJJ_Sellos.h"
#include "stamps/Frm_Diskette_Semanal_Sellos.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace stampstest {
namespace {

using basic::TimeSerial;
using stamps::Frm_Diskette_Semanal_Sellos;

// The name carries the vehicle agent (7301); the records the stamp-duty agent (8302).
constexpr const char* kArchivo = "Diskette_Agente_Sellos_7301_Sem_5-2005.txt";
// The start of the text is enough for ExpectMessage; other tests here also shorten a longer
// message.
constexpr const char* kInsuficiente = "El diskette instertado resultó insuficiente";

// Drives the screen through its menu item. Cabecera and Detalle store rows for week 5 of 2005,
// 31/01 to 06/02, and Linea_Cabecera and Linea_Detalle give the text those rows must produce. A
// value changed in one of a pair has to change in the other.
class DisketteSellosTest : public FormulariosTest {
protected:
    DisketteSellosTest() { std::filesystem::create_directories(Carpeta()); }

    std::filesystem::path Carpeta() const { return WorkFolder() / "diskette"; }
    std::string Leer(const std::string& nombre) const {
        return testsupport::FileBytes(Carpeta() / nombre);
    }
    // The clerk chooses a file of the diskette folder in the next save dialog.
    void Elegir(const std::string& nombre = "cualquiera.txt") {
        // One answer serves one dialog, so a file spread over three diskettes needs three calls.
        host.QueueSaveFile((Carpeta() / nombre).string());
    }

    // A declaration of week 5 generated at that date and time.
    void Cabecera(int rect, Date fecha, Date hora, std::optional<int> anuladas = 0) {
        // The values go in by column position, without names, so their order must follow the
        // table's. Some derive from the rectification number: 2 gives 502 and 150.5, while 0 gives
        // 500 and 0. Passing nullopt for `anuladas` stores NULL. The time is stored but does not
        // appear in the expected line; it matters for the order of declarations generated on the
        // same day.
        Db().Execute("INSERT INTO RNA_DDJJ_Sellos_Cab VALUES (5, ?, ?, ?, ?, 8302, 2, 150.5, 0, ?, "
                     "3.25, ?, ?, ?, 0, ?, ?)",
                     {kDesde, rect, kHasta, 500 + rect, rect == 0 ? 0.0 : 150.5,
                      DateSerial(2005, 2, 7), DateSerial(2005, 2, 7),
                      anuladas ? data::Value(*anuladas) : data::Value(), fecha, hora});
    }
    // The expected "1@" line of such a declaration.
    static std::string Linea_Cabecera(int rect, const std::string& generada,
                                      const std::string& anuladas = "0") {
        // Every field, the last included, ends in "@". Decimals take a comma, dates are
        // day/month/year, and the yes/no field stored as 0 is written "False" while the plain
        // numbers stay "0". An empty `anuladas` stands for the NULL case and leaves two "@"
        // together.
        return "1@5@31/01/2005@" + std::to_string(rect) + "@06/02/2005@" +
               std::to_string(500 + rect) + "@8302@2@150,5@False@" + (rect == 0 ? "0" : "150,5") +
               "@3,25@07/02/2005@07/02/2005@" + anuladas + "@0@" + generada + "@";
    }
    // `orden` is the detail number and also sets the last column, 16 + orden, so that rows of one
    // declaration differ at both ends of the line.
    void Detalle(int rect, int orden, const std::string& dominio = "ABC123") {
        Db().Execute(
            "INSERT INTO RNA_DDJJ_Sellos_Det VALUES (5, ?, ?, ?, 502, ?, 2000, 15, 'P', '5-2005', "
            "NULL, 100, 7, NULL, 'EJEMPLAR AUTOMOTORES SEDAN', 50000, 45000, 750, 2, 5, 12.5, "
            "NULL, ?, ?, '1234', 667.5, 0.5, ?, 1, NULL, NULL, NULL, '000123', '08', ?)",
            {kDesde, rect, orden, dominio, DateSerial(2005, 2, 2), DateSerial(2005, 1, 20),
             DateSerial(2005, 1, 15), 16 + orden});
    }
    // Linea_Detalle(2, 1) begins "2@5@31/01/2005@2@1@502@ABC123@" and ends "@000123@08@17@". NULL
    // columns become empty fields, the yes/no column stored as 1 becomes "True", and text such as
    // 000123 keeps its leading zeros.
    static std::string Linea_Detalle(int rect, int orden, const std::string& dominio = "ABC123") {
        return "2@5@31/01/2005@" + std::to_string(rect) + "@" + std::to_string(orden) + "@502@" +
               dominio +
               "@2000@15@P@5-2005@@100@7@@EJEMPLAR AUTOMOTORES SEDAN@50000@45000@750@2@5@12,5@@"
               "02/02/2005@20/01/2005@1234@667,5@0,5@15/01/2005@True@@@@000123@08@" +
               std::to_string(16 + orden) + "@";
    }
    // Just the number, the payment date and the paid flag vary; those last two decide whether a
    // slip counts as paid within the week.
    void Pago(int numero, Date fecha, bool pagado = true) {
        Boleta(numero, "XYZ789", pagado, DateSerial(2005, 1, 20), fecha, 100, 0);
    }

    // Opens the screen from its menu item; `guion` plays the clerk on week 5 of 2005, then Salir.
    void Con_Diskette(const std::function<void(Frm_Diskette_Semanal_Sellos&)>& guion) {
        // The handler is registered before the menu click that opens the form. It selects week 5
        // by its first day, since the screen opens on another row, and gives the form the
        // fixture's simulated meter before the script can generate anything. The script may close
        // the form itself, so Salir is clicked only if it is still loaded.
        host.WhenShown("Frm_Diskette_Semanal_Sellos", [this, guion](forms::Form& form) {
            auto& f = dynamic_cast<Frm_Diskette_Semanal_Sellos&>(form);
            f.Medidor = &medidor;
            for (std::size_t i = 0; i < f.Semanas().size(); ++i) {
                if (f.Semanas()[i].Fecha_Desde == kDesde) {
                    ft::SelectRow(f.Dbg_Periodos, static_cast<int>(i));
                }
            }
            guion(f);
            if (f.IsLoaded()) {
                ft::Click(f.Cmd_Salir);
            }
        });
        ft::Click(Principal().Mnu_Diskette_semanal_sellos);
    }
    void Generar() {
        Con_Diskette([](Frm_Diskette_Semanal_Sellos& f) { ft::Click(f.Cmd_Generar); });
    }

    std::string Recibo(const char* campo) {
        const data::QueryResult r = Db().Query("SELECT * FROM Tmp_Recibo_diskette");
        return r.Empty() ? "<none>" : r.Get(0, campo).AsText();
    }

    // Kept in the fixture because the form holds a pointer to it and tests load its answers before
    // the form opens.
    diskettetest::Medidor_Simulado medidor;
};

// The control number of the staged lines, as the tax office checks it: position times code of
// every character from "!" to "}".
long long Control(const std::vector<std::string>& lineas) {
    // Positions start again at 1 on each line. The line "1@" gives 1 × 49 + 2 × 64 = 177. A space
    // is outside the range and adds nothing, yet it still takes up a position. Line ends and the
    // "#Fin" mark are not part of the sum, so callers pass the records alone.
    long long suma = 0;
    for (const std::string& l : lineas) {
        for (std::size_t i = 0; i < l.size(); ++i) {
            const auto c = static_cast<unsigned char>(l[i]);
            if (c >= 33 && c <= 125) {
                suma += static_cast<long long>(i + 1) * c;
            }
        }
    }
    return suma;
}

// A week counts as ended on its last day: on Sunday 23/04/2006 week 16 is listed with or without
// the switch, whereas on Thursday the 20th it needs the switch.
TEST_F(DisketteSellosTest, TheListEndsWithTheLastWeekEndedOrWithTheSwitchTheWeekInProgress) {
    // Today, Thursday 20/04/2006, lies inside week 16 of 2006 (17/04 to 23/04).
    struct Caso {
        Date hoy;
        bool enCurso;
        const char* semana;
    };
    for (const Caso& c : {Caso{DateSerial(2006, 4, 20), false, "15 - 2006"},
                          Caso{DateSerial(2006, 4, 20), true, "16 - 2006"},
                          Caso{DateSerial(2006, 4, 23), false, "16 - 2006"},
                          Caso{DateSerial(2006, 4, 23), true, "16 - 2006"}}) {
        Hoy_Es(c.hoy);
        g().Semana_En_Curso_Habilitada = c.enCurso;
        Frm_Diskette_Semanal_Sellos form(program());
        form.Show();
        ASSERT_FALSE(form.Semanas().empty());
        // The screen opens with the last row selected, so the label shows where the list ends.
        EXPECT_EQ(form.Dbg_Periodos.Row(), form.Dbg_Periodos.RowCount() - 1);
        EXPECT_EQ(form.Lbl_nro.Caption(), c.semana);
        EXPECT_EQ(form.Caption(), "Generación del Diskette Semanal de Sellos");
        form.Unload();
    }
    Hoy_Es(DateSerial(2006, 4, 20));
    g().Semana_En_Curso_Habilitada = false;
    Frm_Diskette_Semanal_Sellos form(program());
    form.Show();
    ft::SelectRow(form.Dbg_Periodos, 0);
    EXPECT_EQ(form.Lbl_Seleccionada.Caption(), "Desde 27/12/2004 al 02/01/2005");
    // Salir leaves the shared week list without the screen's condition.
    ft::Click(form.Cmd_Salir);
    // The recordset belongs to the program and outlives the form; a filter left on it would hide
    // weeks from its next user.
    EXPECT_EQ(program().DataEnvironment1().rs("C_Periodos").Filter(), "");

    // No week ended yet: the table of weeks has to be brought up to date.
    Hoy_Es(DateSerial(2004, 12, 1));
    // The first week in the table ends on 02/01/2005, so on 01/12/2004 the list would be empty and
    // the screen reports it instead.
    host.ExpectMessage("Falta actualizar tabla de periodos");
    ft::Click(Principal().Mnu_Diskette_semanal_sellos);
    EXPECT_EQ(host.Messages().back().title, "Error");
}

// Headers go in as 2, 0, 1 and the details as 2, 1, so a file in insertion order would fail. The
// expected order is that of generation: 7, 8 and 9 February.
TEST_F(DisketteSellosTest, TheWeekWithItsDeclarationsAndTheDetailOfTheLatestByteForByte) {
    Cabecera(2, DateSerial(2005, 2, 9), TimeSerial(12, 0, 0));
    Cabecera(0, DateSerial(2005, 2, 7), TimeSerial(10, 0, 0));
    Cabecera(1, DateSerial(2005, 2, 8), TimeSerial(11, 0, 0), std::nullopt);
    Detalle(2, 2, "0KM");
    Detalle(2, 1);
    // Another week's row and a provisional row stay out.
    Db().Execute("INSERT INTO RNA_DDJJ_Sellos_Det (Nro_Semana, Fecha_Desde, Rectificativa, "
                 "Nro_Detalle, Dominio) VALUES (6, ?, 0, 1, 'OTR111'), (-1, ?, 0, 1, 'PRO111')",
                 {DateSerial(2005, 2, 7), kDesde});
    // A slip paid the day after the week belongs to the next week.
    Pago(40, DateSerial(2005, 2, 7));

    Con_Diskette([this](Frm_Diskette_Semanal_Sellos& f) {
        Elegir("otro_nombre.txt"); // only the folder counts
        host.ExpectMessage("Se generó 1 diskette. Se procede a la impresión del Informe");
        ft::Click(f.Cmd_Generar);
        EXPECT_EQ(host.Messages().back().title, "Diskette generado");
    });

    // All three headers are written, but details follow only the latest rectification. The closing
    // "0@" record carries the stamp-duty agent, the week with its two dates, and the day and time
    // of the run. It counts towards the control number, which is why it is in this list.
    const std::vector<std::string> lineas = {
        Linea_Cabecera(0, "07/02/2005"), Linea_Cabecera(1, "08/02/2005", ""),
        Linea_Cabecera(2, "09/02/2005"), Linea_Detalle(2, 1),
        Linea_Detalle(2, 2, "0KM"),      "0@8302@5@31/01/2005@06/02/2005@20/04/2006@12:00:00@"};
    std::string esperado;
    for (const std::string& l : lineas) {
        esperado += l + "\r\n";
    }
    // The end mark is added apart from the records, because Control must not include it.
    esperado += "#Fin\r\n";
    EXPECT_EQ(Leer(kArchivo), esperado);
    EXPECT_FALSE(std::filesystem::exists(Carpeta() / "otro_nombre.txt"));
    ASSERT_FALSE(host.FileDialogs().empty());
    EXPECT_EQ(host.FileDialogs().back().title, "Guardar Diskette Semanal");
    EXPECT_EQ(host.FileDialogs().back().fileName, kArchivo);

    // The receipt carries the control number, uncut, and the latest declaration.
    EXPECT_EQ(Recibo("Nro_Control"), std::to_string(Control(lineas)));
    EXPECT_EQ(Recibo("Hasta_DDJJ"), "5-2005 Rectificativa 2");
    EXPECT_EQ(Recibo("Cartel"), "AGENTE");
    EXPECT_EQ(Recibo("CodDoc"), "30");
    EXPECT_EQ(Recibo("NroDoc"), "20123456789");
    EXPECT_EQ(Recibo("Nro_Semana"), "5");
    ASSERT_EQ(viewer.shown.size(), 1u);
    EXPECT_EQ(viewer.shown[0].title, "Impresión del Informe de Novedades incluidas en el Diskette");
    const reports::Page& pagina = viewer.shown[0].document->pages.at(0);
    for (const std::string& texto :
         {std::to_string(Control(lineas)), std::string("5-2005 Rectificativa 2"),
          std::string("AGENTE"), std::string("31/01/2005"), std::string("06/02/2005"),
          std::string("20/04/2006"), std::string("12:00:00"), std::string("20123456789")}) {
        EXPECT_NE(pagina.FindText(texto), nullptr) << texto;
    }
    // The report is also written as a PDF in the build folder, which checks that it can be drawn
    // and leaves a copy to look at.
    const QString carpeta = QStringLiteral(TRUMANE_BINARY_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    QString error;
    EXPECT_TRUE(
        qtview::WriteReportPdf(*viewer.shown[0].document, carpeta + "/Rec_Disk.pdf", &error))
        << error.toStdString();
}

// Both headers carry 11/02/2005, so the time decides: rectification 1 at 10:00 goes before the
// original at 15:00. Its detail stays right under it, and the receipt names rectification 1
// although it is not the last header written.
TEST_F(DisketteSellosTest, ASaturdayRectificationStampedFridayComesBeforeFridaysFirstHeader) {
    Cabecera(0, DateSerial(2005, 2, 11), TimeSerial(15, 0, 0));
    Cabecera(1, DateSerial(2005, 2, 11), TimeSerial(10, 0, 0));
    Detalle(1, 1);
    Elegir();
    host.ExpectMessage("Se generó 1 diskette");
    Generar();
    EXPECT_EQ(Leer(kArchivo),
              Linea_Cabecera(1, "11/02/2005") + "\r\n" + Linea_Detalle(1, 1) + "\r\n" +
                  Linea_Cabecera(0, "11/02/2005") + "\r\n" +
                  "0@8302@5@31/01/2005@06/02/2005@20/04/2006@12:00:00@\r\n#Fin\r\n");
    EXPECT_EQ(Recibo("Hasta_DDJJ"), "5-2005 Rectificativa 1");
}

// The answers are read in turn. 2048 lets the header in; 2047 closes the first file with "#1", and
// the new diskette's 1457664 admits detail 1. The next 2047 closes that one with "#2", and the
// last 1457664 starts the third, which takes details 2 and 3 and the closing record.
TEST_F(DisketteSellosTest, AFileThatNeedsThreeDiskettesGoesOnAfterAContinuationLine) {
    Cabecera(0, DateSerial(2005, 2, 7), TimeSerial(10, 0, 0));
    for (int i = 1; i <= 3; ++i) {
        Detalle(0, i);
    }
    // Exactly 2,048 free bytes are enough; 2,047 are not. Each new diskette is measured again.
    medidor.respuestas = {2048, 2047, 1457664, 2047, 1457664};
    Elegir();
    Elegir();
    Elegir();
    host.ExpectMessage(kInsuficiente);
    host.ExpectMessage(kInsuficiente);
    host.ExpectMessage("Se generaron 3 diskettes. Se procede a la impresión del Informe");
    Generar();
    EXPECT_EQ(host.Messages().back().title, "Diskettes generados");
    // A part that continues ends in "#" and its number; only the last part has the closing record
    // and "#Fin".
    EXPECT_EQ(Leer(kArchivo), Linea_Cabecera(0, "07/02/2005") + "\r\n#1\r\n");
    EXPECT_EQ(Leer("Diskette_Agente_Sellos_7301_Sem_5-2005.t01"),
              Linea_Detalle(0, 1) + "\r\n#2\r\n");
    EXPECT_EQ(Leer("Diskette_Agente_Sellos_7301_Sem_5-2005.t02"),
              Linea_Detalle(0, 2) + "\r\n" + Linea_Detalle(0, 3) +
                  "\r\n0@8302@5@31/01/2005@06/02/2005@20/04/2006@12:00:00@\r\n#Fin\r\n");
    // The second dialog already proposes the next part's name, with .t01 in place of .txt.
    EXPECT_EQ(host.FileDialogs().at(1).fileName, "Diskette_Agente_Sellos_7301_Sem_5-2005.t01");
    // Three diskettes still make a single report.
    EXPECT_EQ(viewer.shown.size(), 1u);
}

// Each step removes the cause of the refusal before it: first no declaration, then a declaration
// with an undeclared payment, and finally nothing left to refuse, so that the save dialog is
// reached.
TEST_F(DisketteSellosTest, RefusalsComeBeforeAnythingIsWrittenOrPrinted) {
    // No declaration yet, also with a paid slip in the week.
    Pago(40, kDesde);
    host.ExpectMessage("Aún no ha generado la DDJJ de la Semána seleccionada\r\nNo se puede "
                       "generar el Diskette");
    Generar();
    EXPECT_EQ(host.Messages().back().title, "Error");

    // A paid slip dated the week's first or last day is not declared yet.
    Cabecera(0, DateSerial(2005, 2, 7), TimeSerial(10, 0, 0));
    // Both ends of the week are inclusive. The single slip is moved from the first day to the last
    // rather than adding another, so each pass tests one date.
    for (const Date pago : {kDesde, kHasta}) {
        Db().Execute("UPDATE RNAPagos_Sellos SET Fecha_Pago = ?", {pago});
        host.ExpectMessage("Se han registrado Pagos dentro de la semana seleccionada que no "
                           "fueron reflejados en la DDJJ. Deberá generar una rectificativa");
        Generar();
        EXPECT_EQ(host.Messages().back().title, "DDJJ Desactualizada");
        EXPECT_EQ(host.Messages().back().icon, forms::MsgBoxIcon::Critical);
    }
    // An unpaid slip of the week does not count.
    Db().Execute("UPDATE RNAPagos_Sellos SET Pagado = 0");
    // A cancelled save dialog writes nothing.
    host.QueueSaveFile(std::nullopt);
    Generar();
    EXPECT_TRUE(std::filesystem::is_empty(Carpeta()));
    EXPECT_TRUE(viewer.shown.empty());
    EXPECT_EQ(Recibo("Nro_Control"), "<none>");
    // One dialog in the whole test: the three refusals came before any was opened, and the one
    // counted is the cancelled one.
    EXPECT_EQ(host.FileDialogs().size(), 1u);
    EXPECT_FALSE(host.BusyHistory().empty());
    EXPECT_FALSE(host.BusyHistory().back()); // the hourglass is gone
}

// The limit is the largest signed 32-bit number, 2,147,483,647. With 4000 details it is passed
// once a line averages about 537,000, which the long runs of "Z" (code 90) reach because most of
// them stand at high positions. The recursive query numbers the rows from 1 to 4000, giving each
// its own detail number.
TEST_F(DisketteSellosTest, AControlNumberBeyond32BitsIsRefusedBeforeTheDialog) {
    Cabecera(0, DateSerial(2005, 2, 7), TimeSerial(10, 0, 0));
    Db().Execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
        "INSERT INTO RNA_DDJJ_Sellos_Det (Nro_Semana, Fecha_Desde, Rectificativa, Nro_Detalle, "
        "Dominio, Des_mar_mod, Nro_Recibo, Factura_0km, Nro_CeroOcho) "
        "SELECT 5, ?, 0, i, 'ZZZ999', 'ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ', 'ZZZZZZZZZZZZZZZZZZZZ', "
        "'ZZZZZZZZZZZZZZZ', 'ZZZZZZZZZZZZZZZ' FROM n",
        {kDesde});
    host.ExpectMessage("El número de control excede el máximo admitido. No se generó el diskette");
    Generar();
    // No dialog was opened, so the control number is worked out over all the records before a
    // destination is asked for.
    EXPECT_TRUE(host.FileDialogs().empty());
    EXPECT_TRUE(viewer.shown.empty());
}

// The day is 20/04/2006, inside week 16, so the screen opens on week 15, the last one ended.
TEST_F(DisketteSellosTest, TheScreenOnTheScreen) {
    Frm_Diskette_Semanal_Sellos form(program());
    form.Show();
    Foto(form);
    EXPECT_EQ(form.Lbl_nro.Caption(), "15 - 2006");
}

// The week runs from 26/12/2005 to 01/01/2006, so the two years differ and the name must take
// 2005. The agent number goes in without padding.
TEST(NombreDisketteSellos, TheVehicleAgentTheWeekAndTheYearOfItsFirstDay) {
    const diskettes::Semana cruce{52, DateSerial(2005, 12, 26), DateSerial(2006, 1, 1)};
    EXPECT_EQ(stamps::Nombre_Diskette_Sellos(123, cruce),
              "Diskette_Agente_Sellos_123_Sem_52-2005.txt");
}

} // namespace
} // namespace stampstest
