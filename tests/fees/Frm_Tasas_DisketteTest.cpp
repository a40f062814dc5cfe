// The weekly fee file: its lines in stamp order, the text forms of its values, its control
// number and name, the refusals, the receipt FA1607, and the screen as the Qt view draws it.

#include "RendicionFixture.h"
#include "support/TempDatabase.h"

#include "fees/Archivo_Tasas.h"
#include "fees/Frm_Tasas_Diskette.h"
#include "platform/qt/ReportPdf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tasastest {
namespace {

using V = std::vector<std::string>;

class DisketteTest : public RendicionTest {
protected:
    DisketteTest() {
        // Tuesday 08/02/2005 at 10:15:30: week 5 is the latest week ended.
        Hoy_Es(DateSerial(2005, 2, 8));
        // The exact time matters because the last line of the file carries it, as 10:15:30.
        clock.now = basic::DateTime(2005, 2, 8, 10, 15, 30);
        std::filesystem::create_directories(Carpeta());
    }
    std::filesystem::path Carpeta() const { return WorkFolder() / "diskette"; }
    std::filesystem::path Archivo() const {
        return Carpeta() / "Diskette_Agente_Tasas_123_Sem_5-2005.txt";
    }
    static std::string Leer(const std::filesystem::path& archivo) {
        return testsupport::FileBytes(archivo);
    }
    // The screen opens on the first call and is the same one afterwards. What must be in place
    // when it opens has to be set up before that call.
    fees::Frm_Tasas_Diskette& Pantalla() {
        if (!pantalla_) {
            pantalla_ = std::make_unique<fees::Frm_Tasas_Diskette>(program());
            pantalla_->Show();
        }
        return *pantalla_;
    }
    // Generates the file of the selected week into the diskette folder.
    void Generar_Archivo() {
        // The clerk's choice counts for its folder only: the file is written there under its own
        // name, and elegido.txt is never created. The answers are queued first because the click
        // asks for them at once.
        host.QueueSaveFile((Carpeta() / "elegido.txt").string());
        host.ExpectMessage("Se generó en forma exitosa el archivo de exportación");
        Pantalla().UserClick(Pantalla().Cmd_Generar);
    }

private:
    std::unique_ptr<fees::Frm_Tasas_Diskette> pantalla_;
};

// The control number of lines as the tax office checks it, computed here on its own.
long long Suma(const V& lineas) {
    long long suma = 0;
    for (const std::string& l : lineas) {
        for (std::size_t i = 0; i < l.size(); ++i) {
            // Without the cast, a byte above 127 could be negative where char is signed.
            const auto c = static_cast<unsigned char>(l[i]);
            // Characters outside 33 to 125 add nothing but still take up a position, so a blank or
            // the byte for Ñ shifts the weight of what follows.
            if (c >= 33 && c <= 125) {
                suma += static_cast<long long>(i + 1) * c;
            }
        }
    }
    return suma;
}

TEST_F(DisketteTest, TheFileHoldsTheHeadersTheLatestDetailAndTheHeaderLineLastByteForByte) {
    Cabecera(0, 56, 1500, 0);
    Cabecera(1, 57, 12.5, 1500, 0.25);
    // The counts become 1 and 2, and only the rectification is closed, so the two header lines
    // differ: Falso in the first, Verdadero in the second.
    Db().Execute("UPDATE Tasas_DDJJ_Cabecera SET Cant_Pagos = Rectificativa + 1, "
                 "Marca_Cerrada = (Rectificativa = 1)");
    // Both slips hang from rectification 1, the latest, whose detail the file must carry.
    Detalle(1, 1, 57, 1500, 41);
    Detalle(1, 2, 57, 12.5, 42);
    // The Ñ is two bytes in this source but must reach the file as the single byte D1. The 0,25
    // shows that decimals are written with a comma.
    Db().Execute("UPDATE Tasas_DDJJ_Detalle SET Exento = 0.25, Dominio = 'AÑ123BC' "
                 "WHERE Nro_Detalle = 2");
    // Another year's week 5 and a later week stay out.
    Cabecera(0, 3, 99, 0, 0, 5, DateSerial(2004, 1, 26), DateSerial(2004, 2, 1));
    Cabecera(0, 58, 99, 0, 0, 6, DateSerial(2005, 2, 7), DateSerial(2005, 2, 13));
    Boleta(90, 10, "5-2005", false); // unpaid: no obstacle

    EXPECT_EQ(Pantalla().Lbl_nro.Caption(), "5 - 2005");
    EXPECT_EQ(Pantalla().Lbl_Seleccionada.Caption(), "Desde 31/01/2005 al 06/02/2005");
    Generar_Archivo();

    // Lines begin with 1 for a header, 2 for a slip and 0 for the file itself, and each field ends
    // in @. The literal is split after \xD1 because the digits and letters that follow would be
    // read as part of the hexadecimal escape.
    const V lineas{
        "1@5@31/01/2005@0@06/02/2005@56@123@1@1500@Falso@0@0@07/02/2005@07/02/2005@0@0@"
        "07/02/2005@",
        "1@5@31/01/2005@1@06/02/2005@57@123@2@12,5@Verdadero@1500@0,25@07/02/2005@07/02/2005@0@"
        "0@07/02/2005@",
        "2@5@31/01/2005@1@1@57@AA000AA@2005@19@FIAT PALIO@0@300000@1500@01/02/2005@30/01/2005@"
        "41@0@F-0001@30@111@20@1@5-2005@",
        "2@5@31/01/2005@1@2@57@A\xD1"
        "123BC@2005@19@FIAT PALIO@0@2500@12,5@01/02/2005@30/01/2005@42@0,25@F-0001@30@111@20@1@"
        "5-2005@",
        "0@123@5@31/01/2005@06/02/2005@08/02/2005@10:15:30@",
    };
    // The sum is taken over the lines before the closing one, which carries the result and so
    // cannot count itself.
    const long long control = fees::Nro_Control_Tasas(Suma(lineas));
    std::string esperado;
    for (const std::string& l : lineas) {
        esperado += l + "\r\n";
    }
    esperado += "#Fin" + std::to_string(control) + "\r\n";
    EXPECT_EQ(Leer(Archivo()), esperado);
    EXPECT_FALSE(std::filesystem::exists(Carpeta() / "elegido.txt"));
    EXPECT_EQ(host.FileDialogs().back().title, "Guardar Diskette Semanal");

    // The receipt repeats the control number written in the file, which ties the paper to it, and
    // names the latest rectification of the week.
    const Fila recibo = Filas("SELECT * FROM Tmp_Recibo_diskette").at(0);
    EXPECT_EQ(recibo.at("Nro_Control").AsInt64(), control);
    EXPECT_EQ(recibo.at("Hasta_DDJJ").AsText(), "5-2005 Rectificativa 1");
    EXPECT_EQ(recibo.at("Cartel").AsText(), "AGENTE");
    EXPECT_EQ(recibo.at("NroDoc").AsLong(), 12345678);
    EXPECT_EQ(recibo.at("Fecha_Generacion").AsDate(), DateSerial(2005, 2, 8));
    ASSERT_EQ(viewer.shown.size(), 1u);
    EXPECT_EQ(viewer.shown[0].title, "Impresión del Informe de Novedades incluidas en el Diskette");
    const reports::Document& doc = *viewer.shown[0].document;
    for (const std::string& texto :
         {std::string("Formulario DGR A1607"), std::string("5-2005 Rectificativa 1"),
          std::to_string(control), std::string("AGENTE")}) {
        EXPECT_GE(doc.PageOf(texto), 0) << texto;
    }
    const std::string carpeta = std::string(TRUMANE_BINARY_DIR) + "/informes";
    std::filesystem::create_directories(carpeta);
    ASSERT_TRUE(qtview::WriteReportPdf(doc, QString::fromStdString(carpeta + "/FA1607.pdf")));

    // Written again after answering No to the overwrite question: untouched, no receipt.
    std::ofstream(Archivo(), std::ios::binary) << "anterior";
    host.QueueSaveFile((Carpeta() / "elegido.txt").string());
    host.ExpectMessage("El archivo elegido ya existe ¿Desea Sobre-escribirlo?",
                       forms::MsgBoxResult::No);
    Pantalla().UserClick(Pantalla().Cmd_Generar);
    // The file keeps its old bytes and the viewer still holds one document, the receipt of the
    // first run.
    EXPECT_EQ(Leer(Archivo()), "anterior");
    EXPECT_EQ(viewer.shown.size(), 1u);
}

TEST_F(DisketteTest, AWeekDeclaredWithoutSlipsWritesItsHeadersAndTheFileLineAlone) {
    Cabecera(0, 56, 0, 0);
    Db().Execute("UPDATE Parametros SET Valor = '1' WHERE CodParametro = 19");
    Db().Execute("UPDATE RNARegistro SET NroAgVehiculos = 777"); // the name keeps this number
    Generar_Archivo();
    const std::string texto = Leer(Carpeta() / "Diskette_Agente_Tasas_777_Sem_5-2005.txt");
    // The header line must open the file, at position 0.
    EXPECT_EQ(texto.find("1@5@31/01/2005@0@"), 0u);
    // The name takes 777, but the lines inside keep the number 123.
    EXPECT_NE(texto.find("\r\n0@123@5@"), std::string::npos);
    // This looks for "2@" anywhere, not just at a line start. It works because no field of these
    // lines ends in 2.
    EXPECT_EQ(texto.find("2@"), std::string::npos);
}

TEST_F(DisketteTest, TheControlNumberKeepsSixDigitsBeforeTheLastOfALongSum) {
    // Up to 999999 the sum is kept whole. Above that its last digit is dropped and the six before
    // it remain: 12345678 gives 1234567 and then 234567. Leading zeros vanish, so 10000079 gives
    // 000007, that is 7.
    struct Caso {
        long long suma, control;
    } casos[] = {{654321, 654321}, {999999, 999999},  {12345678, 234567},
                 {10000079, 7},    {1000000, 100000}, {0, 0}};
    for (const Caso& c : casos) {
        EXPECT_EQ(fees::Nro_Control_Tasas(c.suma), c.control) << c.suma;
    }
    const diskettes::Semana s{5, DateSerial(2005, 1, 31), DateSerial(2005, 2, 6)};
    EXPECT_EQ(fees::Nombre_Archivo_Tasas(Value(123), s),
              "Diskette_Agente_Tasas_123_Sem_5-2005.txt");
}

TEST_F(DisketteTest, AWeekNotDeclaredOrWithUndeclaredPaymentsIsRefusedAndNothingIsWritten) {
    // The database has no header yet, so the week counts as not declared.
    host.ExpectMessage("Aún no ha generado la DDJJ de la Semána seleccionada\r\n"
                       "No se puede generar el Diskette");
    Pantalla().UserClick(Pantalla().Cmd_Generar);
    EXPECT_EQ(host.Messages().back().title, "Error");

    Cabecera(0, 56, 100, 0);
    // The week is declared, but this payment is in no declaration, so the file would not reflect
    // it.
    Boleta(91, 10, "5-2005", true, DateSerial(2005, 2, 6)); // paid on the week's last day
    host.ExpectMessage("Se han registrado Pagos dentro de la semana seleccionada que no fueron "
                       "reflejados en la DDJJ. Deberá generar una rectificativa");
    Pantalla().UserClick(Pantalla().Cmd_Generar);
    EXPECT_EQ(host.Messages().back().title, "DDJJ Desactualizada");
    // The refusal comes before the clerk is asked for a file name.
    EXPECT_TRUE(host.FileDialogs().empty());
    EXPECT_TRUE(viewer.shown.empty());
    // The busy state must be lifted on the way out of a refusal too.
    EXPECT_FALSE(host.Busy());

    // Cancelling the dialog ends quietly.
    Db().Execute("DELETE FROM Tasas_Pagos");
    // An empty answer stands for a cancelled save dialog. The payment was deleted first, or the
    // refusal above would stop the run before the dialog.
    host.QueueSaveFile(std::nullopt);
    Pantalla().UserClick(Pantalla().Cmd_Generar);
    EXPECT_FALSE(std::filesystem::exists(Archivo()));
    EXPECT_TRUE(viewer.shown.empty());
}

TEST_F(DisketteTest, TheWeekListIsBoundedByThePeriodsTable) {
    // With the switch, the week in progress is the last one offered.
    Hoy_Es(DateSerial(2005, 2, 9));
    // Week 6 runs from 07/02 to 13/02/2005, so on the 9th it is still in progress and is offered
    // only with this switch on.
    g().Semana_En_Curso_Habilitada = true;
    {
        // The list is filled when the screen opens, so each setting of the switch needs a new
        // screen.
        fees::Frm_Tasas_Diskette f(program());
        f.Show();
        EXPECT_EQ(f.Semanas().back().Nro_semana, 6);
        f.Unload();
    }
    g().Semana_En_Curso_Habilitada = false;
    // Removes the weeks already ended. Those that remain end after today, and with the switch off
    // none of them may be offered.
    Db().Execute("DELETE FROM Periodos WHERE Fecha_Hasta <= ?", {DateSerial(2005, 2, 9)});
    fees::Frm_Tasas_Diskette f(program());
    // Expected before Show because the warning comes while the screen opens.
    host.ExpectMessage("Falta actualizar tabla de periodos");
    f.Show();
    EXPECT_TRUE(f.Semanas().empty());
    EXPECT_EQ(f.Dbg_Periodos.RowCount(), 0);
    f.UserClick(f.Cmd_Generar); // nothing selected: nothing happens
    EXPECT_TRUE(host.FileDialogs().empty());
}

TEST_F(DisketteTest, TheScreenAsTheClerkSeesIt) {
    Cabecera(0, 56, 100, 0);
    auto& f = Pantalla();
    const auto view = testsupport::Screenshot(f);
    // Five weeks have ended by 08/02/2005, and the screen opens on the latest.
    EXPECT_EQ(f.Dbg_Periodos.RowCount(), 5);
    EXPECT_EQ(f.Lbl_nro.Caption(), "5 - 2005");
}

} // namespace
} // namespace tasastest
