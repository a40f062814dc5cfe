// The daily news file: its window, the header and the nine sections byte for byte, the log of
// windows, the refusal of a second file, regeneration, and failures that log nothing.

#include "DiskettesFixture.h"
#include "diskettes/Frm_Diskette_Diario.h"

#include "platform/basic/Conversion.h"
#include "platform/basic/Date.h"
#include "platform/basic/Text.h"
#include "support/SincronizadorSimulado.h"

#include <gtest/gtest.h>

namespace {

using namespace diskettes;
using basic::DateSerial;
using basic::TimeSerial;
using diskettetest::Lineas;
using forms::MsgBoxResult;

// The date in the name is the day the window ends, not the day it starts: a window closing on the
// 14th is written to a file ending in 14-12-2005.
constexpr const char* kDiario = "Diskette_Diario_Agente_Vehiculos_123_Fecha_15-12-2005.txt";

// Tests seed the journals and the log directly in the database, open the form, queue the answers
// to its dialogs and then compare the file and the log. The answers have to be queued before the
// call that shows the dialogs, since the form asks while it runs.
class DiarioTest : public diskettetest::DiskettesTest {
protected:
    // The form keeps a pointer to the fixture's medidor, set before Show; the fixture outlives the
    // forms that its tests hold.
    std::unique_ptr<Frm_Diskette_Diario> Abrir() {
        auto form = std::make_unique<Frm_Diskette_Diario>(program());
        form->Medidor = &medidor;
        form->Show();
        return form;
    }
    // Adds a window without going through the form. Date and time go in separate columns, and the
    // order of the calls becomes the order of the log.
    void Registrar(basic::Date fd, basic::Date hd, basic::Date fh, basic::Date hh) {
        Db().Execute("INSERT INTO Diskettes_Diarios (FECHA_DESDE, Hora_desde, FECHA_HASTA, "
                     "Hora_Hasta) VALUES (?, ?, ?, ?)",
                     {fd, hd, fh, hh});
    }
    // Returns the log as text, oldest Id first, with start date, start time, end date and end time
    // in that order, so that whole windows compare with plain strings.
    std::vector<std::vector<std::string>> Registro() {
        std::vector<std::vector<std::string>> filas;
        const data::QueryResult r = Db().Query("SELECT * FROM Diskettes_Diarios ORDER BY Id");
        for (std::size_t i = 0; i < r.rows.size(); ++i) {
            filas.push_back({basic::CStr(r.Get(i, "FECHA_DESDE").AsDate()),
                             basic::CStr(r.Get(i, "Hora_desde").AsDate()),
                             basic::CStr(r.Get(i, "FECHA_HASTA").AsDate()),
                             basic::CStr(r.Get(i, "Hora_Hasta").AsDate())});
        }
        return filas;
    }
    // Gives the shortest dated record, such as 6@14/12/2005@18:00:00@AAA111@M1@, for tests that
    // care just about the edges of a window.
    void Cambio_de_Motor(basic::Date fecha, basic::Date hora, const char* dominio) {
        Db().Execute("INSERT INTO Cambios_de_Motor (Fecha, hora, Dominio, NroMotor) "
                     "VALUES (?, ?, ?, 'M1')",
                     {fecha, hora, dominio});
    }
    // Clicks the button, so the form works out the window itself. Tests that need a fixed window
    // call the form's own Generar with explicit dates and times.
    void Generar(Frm_Diskette_Diario& form) { form.UserClick(form.Cmd_Generar); }
    // For a count other than one, just the plural ending is expected and the number is left
    // unchecked.
    void Esperar_Cierre(int diskettes = 1) {
        host.ExpectMessage(diskettes == 1 ? "Se generó 1 diskette. " : "diskettes. ");
    }

    const basic::Date d14 = DateSerial(2005, 12, 14);
    const basic::Date d15 = DateSerial(2005, 12, 15);
};

TEST_F(DiarioTest, AnEmptyDayGivesTheHeaderAndItsControlNumber) {
    auto form = Abrir();
    host.ExpectMessage("Se generó 1 diskette. ");
    Elegir();
    // The last argument tells a new file (false), whose window is logged, from a regeneration
    // (true), which leaves the log as it was.
    form->Generar(d14, TimeSerial(9, 15, 0), d15, TimeSerial(10, 20, 30), false);
    // The control number after #Fin depends on the records, so a change to an expected line calls
    // for a new number too.
    EXPECT_EQ(Leer(kDiario),
              Lineas({"0@123@14/12/2005@09:15:00@15/12/2005@10:20:30@", "#Fin56472"}));
    EXPECT_EQ(host.Messages().back().title, "Diskette generado");
    EXPECT_EQ(Registro(), (std::vector<std::vector<std::string>>{
                              {"14/12/2005", "09:15:00", "15/12/2005", "10:20:30"}}));
}

// One row of each journal in the window, and the rows that must stay out of it.
class DiarioCompletoTest : public DiarioTest {
protected:
    // The rows are laid out around the window from 14/12/2005 09:15:00 to 15/12/2005 10:20:30.
    // Several share a second on purpose, to fix the order of records with equal stamps.
    void SetUp() override {
        auto& db = Db();
        // A registration with postal address and a co-owner; a co-owner of another plate at the
        // same instant; a deregistration without either; a row a second before the window.
        db.Execute(
            "INSERT INTO RNAOperaciones_Vehiculos (Fecha, hora, CodMov, Dominio, CodDoc, NroDoc, "
            "CodReg, NroMotor, CodEstado, FechaAlt, FechaEst, Fecha_Presentacion, codmar, codmod, "
            "modanio, CodRA, Nuevodom, XTipo, XSubTipo, XCategoria, XSubCat, Tarifa_especial, "
            "nombre, CodPostal, codloc, CodSubLoc, CodPosNuevo, CodBarrio, CodCalle, NroCalle, "
            "Piso, Dpto, Direccion, Telefono, NombreBarrio, Genero_cargos, Con_dom_postal) "
            "VALUES (?, ?, 'A', 'AAA111', 96, 20111222, '2', 'MOT1', 'A', ?, ?, ?, 10, 5, 2004, "
            "'0', NULL, '1', 'A', '2', 'B', 0, 'PEREZ, JUAN', 9000, 24, 1, 'U9000', 3, 12, 450, "
            "NULL, NULL, 'SAN MARTIN Nº 450', NULL, 'CENTRO', 'N', 1)",
            {d14, TimeSerial(10, 0, 0), DateSerial(2005, 12, 1), DateSerial(2005, 12, 1),
             DateSerial(2005, 12, 5)});
        // Fills the second address block of record 1 for AAA111. CCC333 has no such row, and its
        // block comes out as empty fields.
        db.Execute("INSERT INTO RNAUbicacion_Postal VALUES ('AAA111', 9000, 24, 1, 'U9000', 3, "
                   "15, 100, '1', 'B', 'RIVADAVIA Nº 100', '4221133', 'CENTRO')");
        // Co-owners belong to an operation by plate and stamp together. BBB222 has the right stamp
        // but no operation, so it must not appear in the file.
        db.Execute("INSERT INTO Operaciones_Condominos VALUES "
                   "('AAA111', 96, 30111222, 50, 0, ?, ?), ('BBB222', 96, 9, 50, 0, ?, ?)",
                   {d14, TimeSerial(10, 0, 0), d14, TimeSerial(10, 0, 0)});
        // Names for the co-owner records are found by document type and number: 96 with 30111222
        // gives GOMEZ, ANA.
        db.Execute("INSERT INTO RNAContribDG (CodDoc, NroDoc, nombre) VALUES "
                   "(96, 30111222, 'GOMEZ, ANA'), (80, 20123456789, 'LOPEZ, EVA')");
        // ZZZ000 at 09:14:59 misses the window by one second. CCC333 leaves most columns null,
        // which shows that a null still takes its place as an empty field.
        db.Execute("INSERT INTO RNAOperaciones_Vehiculos (Fecha, hora, CodMov, Dominio, CodDoc, "
                   "NroDoc) VALUES (?, ?, 'V', 'CCC333', 96, 5), (?, ?, 'M', 'ZZZ000', 96, 5)",
                   {d14, TimeSerial(11, 0, 0), d14, TimeSerial(9, 14, 59)});
        // The amount 123.45 must reach the file as 123,45, with a decimal comma.
        db.Execute("INSERT INTO RNAOperaciones_Deuda VALUES (?, ?, 'A', 'AAA111', 2005, 6, "
                   "123.45, ?, ?, 'A', NULL)",
                   {d14, TimeSerial(10, 0, 0), DateSerial(2005, 12, 10), DateSerial(2005, 12, 24)});
        // 08:00 on the 15th is earlier in the day than the window's 09:15 start, yet it belongs
        // inside. Comparing times apart from their dates would lose this row.
        db.Execute("INSERT INTO RNAOperaciones_Modif_Dominio (Fecha, hora, Dominio_Antes, "
                   "Dominio_Despues, Marca_operacion, Figuraba_en_DDJJ) "
                   "VALUES (?, ?, 'DDD444', 'DDD445', 'C', 0)",
                   {d15, TimeSerial(8, 0, 0)});
        // A finalised transfer with a co-owner unknown to the owners' table, and a dossier and
        // an engine change recorded in the same second.
        db.Execute("INSERT INTO RNAOperaciones_Transferencias (Fecha, hora, CodMov, Dominio, "
                   "Dominio_Viejo, Fecha_operacion, CodEstado, CodDoc, NroDoc, "
                   "Nombre_Nuevo_Duenio, NroCalle1, Sin_Condominos) "
                   "VALUES (?, ?, 'T', 'EEE555', 'X123456', ?, 'T', 96, 77, 'RUIZ, LEA', 12, 0)",
                   {d15, TimeSerial(9, 0, 0), DateSerial(2005, 12, 2)});
        // Shows the two special cases of a co-owner record: 25.5 is written 25,5, and a document
        // without a known name leaves that field empty.
        db.Execute("INSERT INTO Operaciones_Condominos VALUES ('EEE555', 96, 888, 25.5, 1, ?, ?)",
                   {d15, TimeSerial(9, 0, 0)});
        // Record 5 carries its stamp in the last two fields, after the request date of 13/12/2005.
        // Sorting has to use the journal's stamp, not the first date in the line.
        db.Execute("INSERT INTO Envios_de_legajos (Dominio, Fecha_Pedido, Nro_registro, Ciudad, "
                   "Provincia, Fecha, hora) VALUES ('FFF666', ?, 4, 'CORDOBA', 'CORDOBA', ?, ?)",
                   {DateSerial(2005, 12, 13), d15, TimeSerial(9, 0, 0)});
        Cambio_de_Motor(d15, TimeSerial(9, 0, 0), "GGG777");
        // A transfer in progress changed exactly at the window's start, and one a second before.
        db.Execute("INSERT INTO Transferencias_en_tramite (Dominio, FechaEst, HoraEst, CodEstado, "
                   "Sin_Condominos) VALUES ('HHH888', ?, ?, 'R', 0), ('III999', ?, ?, 'T', 1)",
                   {d14, TimeSerial(9, 15, 0), d14, TimeSerial(9, 14, 59)});
        // This row has no date of its own. It is tied to the transfer by plate and takes its
        // stamp, 14/12/2005 09:15:00.
        db.Execute("INSERT INTO Condominos_transferencias VALUES ('HHH888', 80, 20123456789, "
                   "100, 1)");
        // One table feeds two record kinds: 'R' becomes record B and 'D' becomes record C. The
        // null request date of KKK000 gives an empty field.
        db.Execute("INSERT INTO Recep_Devol_de_legajos (Dominio, Ciudad, Provincia, Nro_registro, "
                   "Fecha_Pedido, Fecha, hora, TipoMovimiento) VALUES "
                   "('JJJ000', 'SALTA', 'SALTA', 2, ?, ?, ?, 'R'), "
                   "('KKK000', 'JUJUY', 'JUJUY', 3, NULL, ?, ?, 'D')",
                   {d14, d15, TimeSerial(10, 0, 0), d15, TimeSerial(10, 0, 0)});
    }
};

TEST_F(DiarioCompletoTest, EveryRecordKindInStampOrderByteForByte) {
    auto form = Abrir();
    Esperar_Cierre();
    Elegir();
    form->Generar(d14, TimeSerial(9, 15, 0), d15, TimeSerial(10, 20, 30), true);
    // Records follow their stamps, and equal stamps follow the record kind: 4, 5, 6 and A all fall
    // on 15/12 at 09:00:00. The header comes after the news, just before the control number. The
    // last letter of an A record tells its source: A for the registration, T for the finalised
    // transfer, U for the one in progress. The sign º is written as the single byte BA.
    const std::string esperado = Lineas({
        "9@14/12/2005@09:15:00@R@HHH888@@@@@@@R@@14/12/2005@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@"
        "False@@",
        "A@14/12/2005@09:15:00@HHH888@80@20123456789@100@True@LOPEZ, EVA@U@",
        "1@14/12/2005@10:00:00@A@AAA111@96@20111222@2@MOT1@A@01/12/2005@05/12/2005@01/12/2005@"
        "10@5@2004@0@@1@A@2@B@False@PEREZ, JUAN@9000@24@1@U9000@3@12@450@@@SAN MARTIN N\xBA"
        " 450@@CENTRO@N@True@AAA111@9000@24@1@U9000@3@15@100@1@B@RIVADAVIA N\xBA 100@4221133@"
        "CENTRO@False@",
        "2@14/12/2005@10:00:00@A@AAA111@2005@6@123,45@10/12/2005@24/12/2005@A@@",
        "A@14/12/2005@10:00:00@AAA111@96@30111222@50@False@GOMEZ, ANA@A@",
        "1@14/12/2005@11:00:00@V@CCC333@96@5@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@"
        "True@",
        "3@15/12/2005@08:00:00@DDD444@DDD445@C@False@",
        "4@15/12/2005@09:00:00@T@EEE555@X123456@02/12/2005@@@@@T@@@@@@@@@@@96@77@RUIZ, LEA@@@@@@@"
        "12@@@@@@@@@@@@@@@@@@False@@",
        "5@FFF666@13/12/2005@4@CORDOBA@CORDOBA@15/12/2005@09:00:00@",
        "6@15/12/2005@09:00:00@GGG777@M1@",
        "A@15/12/2005@09:00:00@EEE555@96@888@25,5@True@@T@",
        "B@JJJ000@14/12/2005@2@SALTA@SALTA@15/12/2005@10:00:00@",
        "C@KKK000@@3@JUJUY@JUJUY@15/12/2005@10:00:00@",
        "0@123@14/12/2005@09:15:00@15/12/2005@10:20:30@",
        "#Fin882120",
    });
    EXPECT_EQ(Leer(kDiario), esperado);
    EXPECT_TRUE(Registro().empty()); // a regeneration logs nothing
}

TEST_F(DiarioTest, TheFirstFileStartsYesterdayAtMidnightAndLogsItsWindow) {
    // The two rows stand on either side of midnight: AAA111 at 00:00:00 is in, BBB222 one second
    // earlier is out.
    Cambio_de_Motor(d14, TimeSerial(0, 0, 0), "AAA111");
    Cambio_de_Motor(DateSerial(2005, 12, 13), TimeSerial(23, 59, 59), "BBB222");
    auto form = Abrir();
    EXPECT_TRUE(form->Cmd_Generar.Visible());
    EXPECT_FALSE(form->Cmd_Regenerar.Visible());
    Elegir();
    Esperar_Cierre();
    Generar(*form);
    EXPECT_EQ(Leer(kDiario),
              Lineas({"6@14/12/2005@00:00:00@AAA111@M1@",
                      "0@123@14/12/2005@00:00:00@15/12/2005@10:20:30@", "#Fin85748"}));
    EXPECT_EQ(Registro(), (std::vector<std::vector<std::string>>{
                              {"14/12/2005", "00:00:00", "15/12/2005", "10:20:30"}}));
    // The window just logged ends today, so the buttons change places.
    EXPECT_FALSE(form->Cmd_Generar.Visible());
    EXPECT_TRUE(form->Cmd_Regenerar.Visible());
    EXPECT_EQ(form->DataGrid1.RowCount(), 1);
    // The list shows when a window ended, not when it started.
    EXPECT_EQ(form->DataGrid1.CellText(0, 0), "15/12/2005");
    EXPECT_EQ(form->DataGrid1.CellText(0, 1), "10:20:30");

    // The newest window is current: "Regenerar" writes it again under the same name.
    host.ExpectMessage("¿Desea Sobre-escribirlo?", MsgBoxResult::Yes);
    Elegir();
    Esperar_Cierre();
    form->UserClick(form->Cmd_Regenerar);
    // Still one row: rewriting the current window adds nothing to the log.
    EXPECT_EQ(Registro().size(), 1u);
    EXPECT_NE(Leer(kDiario).find("6@14/12/2005@00:00:00@AAA111@M1@"), std::string::npos);
}

TEST_F(DiarioTest, WithoutLogTheWindowStartsAtTheLastDeclarationAdded) {
    // Week 50 is inserted first and has the later generation stamp, 14/12 at 09:00. Week 49 is
    // inserted second, so its 13/12 at 17:30 must win over both the higher week and the later
    // date.
    Db().Execute("INSERT INTO RNA_DDJJ_Cabecera (Nro_Semana, Fecha_Desde, Rectificativa, "
                 "Fecha_Generacion, Hora_Generacion) VALUES (50, ?, 1, ?, ?), (49, ?, 0, ?, ?)",
                 {DateSerial(2005, 12, 5), DateSerial(2005, 12, 14), TimeSerial(9, 0, 0),
                  DateSerial(2005, 11, 28), DateSerial(2005, 12, 13), TimeSerial(17, 30, 0)});
    auto form = Abrir();
    Elegir();
    Esperar_Cierre();
    Generar(*form);
    EXPECT_EQ(Registro().front(),
              (std::vector<std::string>{"13/12/2005", "17:30:00", "15/12/2005", "10:20:30"}));
}

TEST_F(DiarioTest, AStampAtTheEndOfAWindowIsInItAndInTheNextOne) {
    // The next window starts at the exact second this one ends, 14/12 at 18:00:00. AAA111 sits on
    // that second and goes in both files; BBB222, one second later, goes in the new one alone.
    Registrar(DateSerial(2005, 12, 13), TimeSerial(18, 0, 0), d14, TimeSerial(18, 0, 0));
    Cambio_de_Motor(d14, TimeSerial(18, 0, 0), "AAA111");
    Cambio_de_Motor(d14, TimeSerial(18, 0, 1), "BBB222");
    auto form = Abrir();
    Elegir();
    Esperar_Cierre();
    Generar(*form);
    EXPECT_NE(Leer(kDiario).find("6@14/12/2005@18:00:00@AAA111@M1@"), std::string::npos);
    EXPECT_NE(Leer(kDiario).find("BBB222"), std::string::npos);

    // The logged window, selected in the list, is written again as the journals stand now.
    form->DataGrid1.UserSelectRow(0);
    // The file for the 14th does not exist yet, so no overwrite question is expected here.
    Elegir();
    Esperar_Cierre();
    form->UserClick(form->Cmd_Regenerar);
    const std::string anterior = Leer("Diskette_Diario_Agente_Vehiculos_123_Fecha_14-12-2005.txt");
    EXPECT_NE(anterior.find("6@14/12/2005@18:00:00@AAA111@M1@"), std::string::npos);
    EXPECT_EQ(anterior.find("BBB222"), std::string::npos);
    // These are the window registered above and the one just generated; the regeneration added
    // none.
    EXPECT_EQ(Registro().size(), 2u);
}

TEST_F(DiarioTest, TheLogKeepsTenWindowsAndRefusesASecondFileStartedToday) {
    for (int i = 1; i <= 12; ++i) {
        // Window i runs from day i to day i + 1 of November. Opening the form trims the twelve to
        // ten, dropping i = 1 and i = 2, so the oldest one left starts on 03/11/2005.
        Registrar(DateSerial(2005, 11, i), TimeSerial(9, 0, 0), DateSerial(2005, 11, i + 1),
                  TimeSerial(9, 0, 0));
    }
    auto form = Abrir();
    ASSERT_EQ(Registro().size(), 10u);
    EXPECT_EQ(Registro().front()[0], "03/11/2005");
    // Rows count from zero, so 9 is the newest of the ten windows, selected on opening.
    EXPECT_EQ(form->DataGrid1.Row(), 9);
    form.reset();

    // This window starts today but ends tomorrow. The button's visibility goes by the end date and
    // stays on, while the click checks the start date and refuses.
    Registrar(d15, TimeSerial(8, 0, 0), DateSerial(2005, 12, 16), TimeSerial(8, 0, 0));
    form = Abrir();
    host.ExpectMessage("Usted ya ha emitido un disquette diario hoy. Se desea reemitirlo, pulse "
                       "Regenerar disquette");
    Generar(*form);
    EXPECT_EQ(host.Messages().back().title, "Error");
    EXPECT_TRUE(form->Cmd_Generar.Visible());
    // The refusal comes before a file is asked for.
    EXPECT_TRUE(host.FileDialogs().empty());

    // A window ending today hides the button when the form opens.
    Registrar(d14, TimeSerial(8, 0, 0), d15, TimeSerial(8, 0, 0));
    form = Abrir();
    EXPECT_FALSE(form->Cmd_Generar.Visible());
    EXPECT_TRUE(form->Cmd_Regenerar.Visible());
}

TEST_F(DiarioTest, CancelFailureOrABadCharacterLogNothing) {
    auto form = Abrir();
    host.QueueSaveFile(std::nullopt);
    Generar(*form);
    EXPECT_TRUE(Registro().empty());
    // Cancelling the dialog changes the buttons over as well, though nothing was logged. The next
    // cases therefore call the form's Generar directly.
    EXPECT_FALSE(form->Cmd_Generar.Visible());
    EXPECT_TRUE(form->Cmd_Regenerar.Visible());

    // The folder no_esta does not exist, so the write fails with error 76. Answering Cancel ends
    // the attempt.
    host.QueueSaveFile((Diskette() / "no_esta" / "x.txt").string());
    host.ExpectMessage("76 - ", MsgBoxResult::Cancel);
    form->Generar(d14, TimeSerial(9, 0, 0), d15, TimeSerial(9, 0, 0), false);
    EXPECT_TRUE(Registro().empty());

    // The character has no place in the file's single-byte text. The message names the table and
    // the plate, so that the user can find the row.
    Db().Execute("INSERT INTO RNAOperaciones_Vehiculos (Fecha, hora, CodMov, Dominio, nombre) "
                 "VALUES (?, ?, 'A', 'AB123CD', '王')",
                 {d14, TimeSerial(10, 0, 0)});
    host.ExpectMessage("RNAOperaciones_Vehiculos (AB123CD)");
    form->Generar(d14, TimeSerial(9, 0, 0), d15, TimeSerial(9, 0, 0), false);
    EXPECT_TRUE(Registro().empty());
    EXPECT_FALSE(Existe(kDiario));
    // Two dialogs were shown, for the cancelled choice and the bad folder. The bad character
    // stopped the third attempt before its dialog.
    EXPECT_TRUE(host.FileDialogs().size() == 2u);
}

// The clock's stamp goes with the window's record, in its commit.
TEST_F(DiarioTest, TheFileReachesTheDiskBeforeItsWindowIsLoggedAndAFailedSyncLogsNothing) {
    // Reads the stored stamp afresh on each call, so that a call made during a sync shows what the
    // database held at that moment.
    auto hora_del_reloj = [this] {
        return Db()
            .Query("SELECT Valor FROM Parametros WHERE CodParametro = 14")
            .Get(0, "Valor")
            .AsText();
    };
    testsupport::SincronizadorSimulado sync(program());
    // The text returned here is kept with the sync that triggered it, as visto, and so captures
    // the log, the messages and the clock at that point.
    sync.al_sincronizar = [&] {
        return std::to_string(Registro().size()) + " registros, " +
               std::to_string(host.Messages().size()) + " mensajes, reloj " + hora_del_reloj();
    };
    // Holds a single failure: the first file sync fails and the second one goes through.
    sync.fallos_archivo = {std::make_error_code(std::errc::io_error)};
    auto form = Abrir();
    Elegir();
    host.ExpectMessage("75 - Error de acceso a la ruta o el archivo", MsgBoxResult::Cancel);
    form->Generar(d14, TimeSerial(9, 0, 0), d15, TimeSerial(9, 0, 0), false);
    EXPECT_TRUE(Registro().empty());
    EXPECT_EQ(host.Messages().back().buttons, forms::MsgBoxButtons::RetryCancel);

    // A file left by the failed attempt would bring up the overwrite question, for which no answer
    // is queued.
    std::filesystem::remove(Diskette() / kDiario);
    Elegir();
    Esperar_Cierre();
    form->Generar(d14, TimeSerial(9, 0, 0), d15, TimeSerial(9, 0, 0), false);
    EXPECT_EQ(Registro().size(), 1u);
    // The failed attempt stops at its file and never syncs the folder. The good one syncs the file
    // first and then the folder that holds its name.
    ASSERT_EQ(sync.Orden(),
              (std::vector<std::string>{"archivo " + std::string(kDiario),
                                        "archivo " + std::string(kDiario), "carpeta diskette"}));
    // At the last sync the log is still empty, the one message is the earlier error and the clock
    // is the old one. Logging a window before this point could leave a record of a file that never
    // reached the disk.
    EXPECT_EQ(sync.hechas.back().visto, "0 registros, 1 mensajes, reloj 08:00:00");
    // The stamp is the time of generation, 10:20:30, and not the window's end at 09:00:00.
    EXPECT_EQ(hora_del_reloj(), "10:20:30");
}

TEST_F(DiarioTest, ARowWithoutItsTimeStopsTheGeneration) {
    Db().Execute("INSERT INTO Cambios_de_Motor (Fecha, hora, Dominio) VALUES (?, NULL, 'AAA111')",
                 {d14});
    auto form = Abrir();
    host.ExpectMessage("Cambios_de_Motor (dominio AAA111) no tiene la fecha o la hora");
    // The window covers the whole of the 14th, so the row's date falls inside whatever its time
    // might be. Without a time it cannot be placed in order, and the run stops before asking for a
    // file.
    form->Generar(DateSerial(2005, 12, 13), TimeSerial(9, 0, 0), d15, TimeSerial(9, 0, 0), false);
    EXPECT_TRUE(host.FileDialogs().empty());
}

} // namespace
