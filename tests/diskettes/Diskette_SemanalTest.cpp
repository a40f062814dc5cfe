// The weekly vehicle file: the week list and its selection, the refusals, the records of a
// declaration with its rectifications byte for byte, the receipt, and the report-only run.

#include "DiskettesFixture.h"
#include "diskettes/Archivo_Diskette.h"
#include "diskettes/Archivo_Semanal.h"
#include "diskettes/Frm_Diskette_Semanal.h"

#include "platform/basic/Date.h"
#include "support/SincronizadorSimulado.h"

#include <gtest/gtest.h>

namespace {

using namespace diskettes;
using basic::DateSerial;
using basic::TimeSerial;
using diskettetest::Lineas;
using forms::MsgBoxResult;

// Opens the weekly form on a test database, plays the clerk through queued dialog answers and
// expected messages, then checks the written bytes, the receipt table and the report handed to the
// viewer. The clock starts at 15/12/2005 10:20:30, so the form selects week 49 (05/12 to 11/12)
// unless a test moves the clock or turns on the week in progress. Answers and messages are queued
// before the action that raises them. The last test needs no program context and calls the two
// naming functions directly.
constexpr const char* kSemanal = "Diskette_Agente_Vehiculos_123_Sem_49-2005.txt";
constexpr const char* kTituloInforme =
    "Impresión del Informe de Novedades incluidas en el Diskette";

class SemanalTest : public diskettetest::DiskettesTest {
protected:
    SemanalTest() {
        // Weeks 48 to 50 of 2005 (today, 15/12/2005, is in week 50) and the one across the year.
        Semana_(48, DateSerial(2005, 11, 28));
        Semana_(49, DateSerial(2005, 12, 5));
        Semana_(50, DateSerial(2005, 12, 12));
    }
    // The end date is the seventh day, counted inclusively: a start of 05/12/2005 plus 6 gives
    // 11/12/2005.
    void Semana_(int nro, basic::Date desde) {
        Db().Execute("INSERT INTO Periodos VALUES (?, ?, ?)",
                     {nro, desde, basic::Date(desde.Serial() + 6)});
    }
    // Inserts one declaration header by column position, so the order of the values must follow
    // the table's. The rectification also sets the receipt number (1000 + rect), which lets the
    // expected lines tell headers apart; `fecha` and `hora` come out near the end of the "7@"
    // record, after the fixed 13/12/2005.
    void Cabecera(int rect, basic::Date fecha, basic::Date hora, int semana = 49,
                  basic::Date desde = DateSerial(2005, 12, 5)) {
        Db().Execute("INSERT INTO RNA_DDJJ_Cabecera VALUES (?, ?, ?, ?, ?, 123, 2, 150.5, 1, 0, "
                     "0, 1, 0, 3.25, ?, NULL, 0, 0, ?, ?, 0, 0)",
                     {semana, desde, rect, basic::Date(desde.Serial() + 6), 1000 + rect,
                      DateSerial(2005, 12, 13), fecha, hora});
    }
    // The meter is set before Show so that the form has the simulated one from the start. The form
    // keeps a plain pointer to a fixture member and must not outlive the test.
    std::unique_ptr<Frm_Diskette_Semanal> Abrir() {
        auto form = std::make_unique<Frm_Diskette_Semanal>(program());
        form->Medidor = &medidor;
        form->Show();
        return form;
    }
    std::string Recibo(const char* campo) {
        const data::QueryResult r = Db().Query("SELECT * FROM Tmp_Recibo_diskette");
        return r.Empty() ? "<none>" : r.Get(0, campo).AsText();
    }
};

TEST_F(SemanalTest, TheListEndsWithTheLastWeekEndedOrWithTheSwitchTheWeekInProgress) {
    auto form = Abrir();
    // Week 50 runs to 18/12 and today is 15/12, so weeks 48 and 49 remain and the last row, index
    // 1, is preselected.
    ASSERT_EQ(form->Dbg_Periodos.RowCount(), 2);
    EXPECT_EQ(form->Dbg_Periodos.Row(), 1);
    EXPECT_EQ(form->Dbg_Periodos.CellText(1, 0), "49");
    EXPECT_EQ(form->Dbg_Periodos.CellText(1, 1), "05/12/2005");
    EXPECT_EQ(form->Dbg_Periodos.CellText(1, 2), "11/12/2005");
    EXPECT_EQ(form->Lbl_nro.Caption(), "49 - 2005");
    EXPECT_EQ(form->Lbl_Seleccionada.Caption(), "Desde 05/12/2005 al 11/12/2005");
    form->Dbg_Periodos.UserSelectRow(0);
    EXPECT_EQ(form->Lbl_nro.Caption(), "48 - 2005");
    form.reset();

    // The switch is set before the form is opened again, because the list is checked as it stands
    // right after Show.
    g().Semana_En_Curso_Habilitada = true;
    form = Abrir();
    EXPECT_EQ(form->Dbg_Periodos.RowCount(), 3);
    EXPECT_EQ(form->Lbl_nro.Caption(), "50 - 2005");
    form.reset();

    // On a week's last day both select that week.
    clock.now = basic::DateTime(2005, 12, 18, 10, 0, 0);
    // Week 50 ends on 12 + 6 = 18/12, which is now today: a week counts as ended on its last day,
    // not the day after.
    g().Semana_En_Curso_Habilitada = false;
    form = Abrir();
    EXPECT_EQ(form->Lbl_nro.Caption(), "50 - 2005");
}

TEST_F(SemanalTest, WithoutASuitableWeekTheFormSaysSoAndCloses) {
    g().Semana_En_Curso_Habilitada = true;
    // Even with the week in progress allowed, 20/12 falls after 18/12, the end of the last stored
    // week, so no row covers today.
    clock.now = basic::DateTime(2005, 12, 20, 10, 0, 0);
    host.ExpectMessage("Falta actualizar tabla de periodos");
    // The form closes itself during Show, yet the pointer stays valid because the test owns the
    // object; that is why IsLoaded can still be asked.
    auto form = Abrir();
    EXPECT_FALSE(form->IsLoaded());
}

TEST_F(SemanalTest, TheDeclarationAndItsRectificationsByteForByte) {
    // Headers go in as 2, 0, 1 so that the ascending order expected in the file cannot come from
    // insertion order.
    Cabecera(2, DateSerial(2005, 12, 14), TimeSerial(12, 0, 0));
    Cabecera(0, DateSerial(2005, 12, 12), TimeSerial(10, 0, 0));
    Cabecera(1, DateSerial(2005, 12, 13), TimeSerial(11, 0, 0));
    // Two rows belong to week 49, under rectifications 0 and 2; CCC333 belongs to week 50 and must
    // stay out of the file. The NULL in the BBB222 row checks that a missing value becomes an
    // empty field between two "@".
    Db().Execute("INSERT INTO RNA_DDJJ_Detalle VALUES "
                 "(49, ?, 0, 1, 1000, 'AAA111', 2005, 6, 100, ?, ?, 'D', '123456', 1, 0, 2.5, 0), "
                 "(49, ?, 2, 1, 1002, 'BBB222', 2004, 1, 50.5, ?, ?, 'C', 'C-77', 0, NULL, 0, 1), "
                 "(50, ?, 0, 1, 2000, 'CCC333', 2005, 6, 10, ?, ?, 'D', '9', 1, 0, 0, 0)",
                 {DateSerial(2005, 12, 5), DateSerial(2005, 12, 6), DateSerial(2005, 12, 10),
                  DateSerial(2005, 12, 5), DateSerial(2005, 12, 7), DateSerial(2005, 12, 1),
                  DateSerial(2005, 12, 12), DateSerial(2005, 12, 13), DateSerial(2005, 12, 10)});
    auto form = Abrir();
    Elegir();
    host.ExpectMessage("Se generó 1 diskette. Se procede a la impresión del Informe");
    form->UserClick(form->Cmd_Generar);
    // The clerk picked cualquiera.txt, but the file is read back under its weekly name in the same
    // folder. Decimals carry a comma, flags are written True or False, and a field ends with "@"
    // even when it is the last. Details come with rectification 2 ahead of 0, the reverse of the
    // headers; the "0@" record holds the generation date and time.
    EXPECT_EQ(Leer(kSemanal),
              Lineas({"7@49@05/12/2005@0@11/12/2005@1000@123@2@150,5@1@0@0@True@0@3,25@"
                      "13/12/2005@@0@0@12/12/2005@10:00:00@False@0@",
                      "7@49@05/12/2005@1@11/12/2005@1001@123@2@150,5@1@0@0@True@0@3,25@"
                      "13/12/2005@@0@0@13/12/2005@11:00:00@False@0@",
                      "7@49@05/12/2005@2@11/12/2005@1002@123@2@150,5@1@0@0@True@0@3,25@"
                      "13/12/2005@@0@0@14/12/2005@12:00:00@False@0@",
                      "8@49@05/12/2005@2@1@1002@BBB222@2004@1@50,5@07/12/2005@01/12/2005@C@C-77@"
                      "False@@0@True@",
                      "8@49@05/12/2005@0@1@1000@AAA111@2005@6@100@06/12/2005@10/12/2005@D@"
                      "123456@True@0@2,5@False@",
                      "0@123@49@05/12/2005@11/12/2005@15/12/2005@10:20:30@", "#Fin"}));
    EXPECT_EQ(host.FileDialogs().back().title, "Guardar Diskette Semanal");
    EXPECT_EQ(Recibo("Nro_Control"), "1610619");
    // The label takes the highest rectification, 2, although that header was inserted first.
    EXPECT_EQ(Recibo("Hasta_DDJJ"), "49-2005 Rectificativa 2");
    EXPECT_EQ(Recibo("Cartel"), "AGENTE");
    // This document number does not fit in 32 bits, so a narrower type anywhere on its way to the
    // receipt would show here.
    EXPECT_EQ(Recibo("NroDoc"), "20123456789");
    ASSERT_EQ(viewer.shown.size(), 1u);
    EXPECT_EQ(viewer.shown[0].title, kTituloInforme);
}

// The clock's stamp goes with the receipt, in its commit (the form opened two minutes before
// the generation).
TEST_F(SemanalTest, TheFileReachesTheDiskBeforeTheClerkIsToldOrTheReceiptIsMade) {
    Cabecera(0, DateSerial(2005, 12, 12), TimeSerial(10, 0, 0));
    // Reads the stored clock row, which the fixture sets to 08:00:00; a later value shows that the
    // program has stamped it.
    auto hora_del_reloj = [this] {
        return Db()
            .Query("SELECT Valor FROM Parametros WHERE CodParametro = 14")
            .Get(0, "Valor")
            .AsText();
    };
    testsupport::SincronizadorSimulado sync(program());
    // Runs at a sync and records what was visible at that moment: the receipt, the number of
    // messages so far and the stored clock.
    sync.al_sincronizar = [&] {
        return Recibo("Nro_Control") + ", " + std::to_string(host.Messages().size()) +
               " mensajes, reloj " + hora_del_reloj();
    };
    // One queued failure: the first folder sync reports an I/O error and the second attempt goes
    // through.
    sync.fallos_carpeta = {std::make_error_code(std::errc::io_error)};
    auto form = Abrir();
    // Moves the clock after the form has opened, so the opening stamp (10:20:30) and the
    // generation stamp (10:22:30) can be told apart.
    clock.now = basic::DateTime(2005, 12, 15, 10, 22, 30);
    Elegir();
    host.ExpectMessage("75 - Error de acceso a la ruta o el archivo");
    form->UserClick(form->Cmd_Generar);
    // A failed sync must leave neither a receipt nor a printed report, even if bytes had already
    // been written.
    EXPECT_EQ(Recibo("Nro_Control"), "<none>");
    EXPECT_TRUE(viewer.shown.empty());

    // The second attempt starts without a file of that name. This overload of remove returns false
    // for a missing file instead of throwing, so it does not matter whether the first attempt left
    // one.
    std::filesystem::remove(Diskette() / kSemanal);
    Elegir();
    host.ExpectMessage("Se generó 1 diskette. Se procede a la impresión del Informe");
    form->UserClick(form->Cmd_Generar);
    EXPECT_NE(Recibo("Nro_Control"), "<none>");
    EXPECT_EQ(viewer.shown.size(), 1u);
    ASSERT_EQ(sync.Orden().size(), 4u);
    // At the last sync there is still no receipt and the stored clock holds the opening time. The
    // one message counted is the access error of the first attempt, so the success message had not
    // been shown yet.
    EXPECT_EQ(sync.hechas.back().visto, "<none>, 1 mensajes, reloj 10:20:30");
    EXPECT_EQ(hora_del_reloj(), "10:22:30");
}

TEST_F(SemanalTest, RefusalsComeBeforeAnythingIsWritten) {
    auto form = Abrir();
    // No header exists yet for week 49, which is the first reason to refuse.
    host.ExpectMessage("Aún no ha generado la DDJJ de la Semána seleccionada\r\nNo se puede "
                       "generar el Diskette");
    form->UserClick(form->Cmd_Generar);
    EXPECT_EQ(host.Messages().back().title, "Error");

    Cabecera(0, DateSerial(2005, 12, 12), TimeSerial(10, 0, 0));
    // The payment falls on 11/12, the last day of week 49, and no detail row declares it, so the
    // declaration just inserted is already out of date.
    Db().Execute("INSERT INTO RNAPagos (Dominio, FechaPago) VALUES ('AAA111', ?)",
                 {DateSerial(2005, 12, 11)});
    host.ExpectMessage("Se han registrado movimientos dentro de la semana seleccionada que no "
                       "fueron reflejados en la DDJJ. Deberá generar una rectificativa");
    form->generar_diskette(true);
    EXPECT_EQ(host.Messages().back().title, "DDJJ Desactualizada");
    // Checked after both refusals, so neither of them got as far as the save dialog.
    EXPECT_TRUE(host.FileDialogs().empty());
    EXPECT_TRUE(viewer.shown.empty());

    // A payment of the next day belongs to the next week.
    Db().Execute("UPDATE RNAPagos SET FechaPago = ?", {DateSerial(2005, 12, 12)});
    // With the payment moved out of the week, the same declaration is accepted and the report is
    // shown.
    form->Reimprimir_Informe_Diskette();
    EXPECT_EQ(viewer.shown.size(), 1u);
}

TEST_F(SemanalTest, TheReportAloneWritesNoFileAndCarriesControlNumberZero) {
    Cabecera(0, DateSerial(2005, 12, 12), TimeSerial(10, 0, 0));
    auto form = Abrir();
    form->Reimprimir_Informe_Diskette();
    EXPECT_TRUE(host.FileDialogs().empty());
    EXPECT_FALSE(Existe(kSemanal));
    EXPECT_EQ(Recibo("Nro_Control"), "0");
    // Rectification 0 is the original declaration and adds no suffix to the label.
    EXPECT_EQ(Recibo("Hasta_DDJJ"), "49-2005");
    EXPECT_EQ(Lineas_Preparadas(program()).size(), 2u); // "7@" and "0@" staged all the same
}

TEST_F(SemanalTest, AControlNumberBeyond32BitsIsRefusedBeforeTheDialog) {
    Cabecera(0, DateSerial(2005, 12, 12), TimeSerial(10, 0, 0));
    // Forty details of 1000 characters each push the control number, which grows with the declared
    // text, past its limit.
    const std::string largo(1000, 'x');
    for (int i = 1; i <= 40; ++i) {
        Db().Execute("INSERT INTO RNA_DDJJ_Detalle (Nro_Semana, Fecha_Desde, Rectificativa, "
                     "Nro_Detalle, Tipo_Deuda, NroComprobante) VALUES (49, ?, 0, ?, 'D', ?)",
                     {DateSerial(2005, 12, 5), i, largo});
    }
    auto form = Abrir();
    // No save answer is queued with Elegir, since the refusal has to come before the dialog.
    host.ExpectMessage("El número de control excede el máximo admitido. No se generó el diskette");
    form->UserClick(form->Cmd_Generar);
    EXPECT_TRUE(host.FileDialogs().empty());
    EXPECT_TRUE(viewer.shown.empty());
}

TEST(EtiquetaDeclaracion, WeekNumberAndTheYearOfItsFirstDay) {
    EXPECT_EQ(Etiqueta_Declaracion(12, DateSerial(2005, 3, 14), 0), "12-2005");
    EXPECT_EQ(Etiqueta_Declaracion(12, DateSerial(2005, 3, 14), 2), "12-2005 Rectificativa 2");
    // The week starts in 2005 and ends on 01/01/2006; both the label and the file name take the
    // year of the first day, giving 52-2005.
    const Semana cruce{52, DateSerial(2005, 12, 26), DateSerial(2006, 1, 1)};
    EXPECT_EQ(Etiqueta_Declaracion(52, cruce.Fecha_Desde, 0), "52-2005");
    EXPECT_EQ(Nombre_Diskette_Semanal(123, cruce), "Diskette_Agente_Vehiculos_123_Sem_52-2005.txt");
}

} // namespace
