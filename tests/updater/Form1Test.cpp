/*
 * Drives the updater's window as a user would, on a scripted host that records message boxes and
 * the end of the program. Showing the window runs the start checks, first the diskette folder and
 * then the opening of the database, and only when they pass can Iniciar be clicked to add the fee
 * tables. A success message ends the program; a failed update leaves the window open with the
 * button disabled. The outcome is read from the database file over a separate connection, so only
 * committed work counts. Messages are announced to the host before the action that brings them up.
 */
#include "updater/Form1.h"

#include "updater/UpdaterFixture.h"

#include "platform/data/DbError.h"
#include "platform/forms/UserActions.h"
#include "support/ScriptedHostFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using forms::MsgBoxIcon;
using updatertest::FeeTablesIn;
using updatertest::kFeeTables;
using updatertest::Sorted;

// The window has the bare title until it is shown; the start adds the version. This text has to
// change together with the version number.
const std::string kStartedCaption = "Actualizador  -  Versión 3.1.0";

class Form1Test : public testsupport::HostTest {
protected:
    // The fixture's own connection is closed so that the window opens the file itself. The program
    // and working folders are deliberately different, so that using one in place of the other
    // shows up in a test.
    Form1Test() {
        db.CloseConnection();
        folders.program = programFolder.Path();
        folders.work = db.Folder().Path();
        settings.DB_PASSWORD = db.Password();
        settings.DISKETTE_DIR = db.Folder().Path() / "diskette";
    }

    // Makes the window and shows it, as the program's start does; the start checks may end the
    // program.
    updater::Form1& Start() {
        // Tests that need other folders or settings change them before calling Start. The returned
        // reference is valid until form is reset or Start is called again.
        form = std::make_unique<updater::Form1>(host, folders, settings);
        host.Guard([this] { form->Show(); });
        return *form;
    }

    // Opens the file with the database's real password, not the one in settings, so it still works
    // in the test that gives the window a wrong password.
    std::vector<std::string> FeeTablesNow() { return FeeTablesIn(db.File(), db.Password()); }

    // The last message box: its text, with the program's title and no icon unless told.
    void ExpectLastMessage(const std::string& text, MsgBoxIcon icon = MsgBoxIcon::None) {
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on with its
        // next line.
        ASSERT_FALSE(host.Messages().empty());
        const auto& message = host.Messages().back();
        EXPECT_EQ(message.text, text);
        EXPECT_EQ(message.title, "Actualizador");
        EXPECT_EQ(message.icon, icon);
        EXPECT_EQ(message.buttons, forms::MsgBoxButtons::OKOnly);
    }

    testsupport::TempDatabase db{updatertest::SchemaWithoutFees()};
    testsupport::TempFolder programFolder;
    updater::Folders folders;
    basic::InstallationSettings settings;
    // Declared last and therefore destroyed first, while the database, folders and settings it was
    // made with still exist.
    std::unique_ptr<updater::Form1> form;
};

TEST_F(Form1Test, StartShowsTheVersionAndEnablesIniciarOnceTheDatabaseIsOpen) {
    // Constructed but never shown, to fix the state before the start: plain title and Iniciar
    // disabled.
    updater::Form1 fresh(host, folders, settings);
    EXPECT_EQ(fresh.Name(), "Form1");
    EXPECT_EQ(fresh.Caption(), "Actualizador");
    EXPECT_FALSE(fresh.Cmd_Iniciar.Enabled());

    updater::Form1& shown = Start();
    EXPECT_FALSE(host.Ended());
    EXPECT_TRUE(shown.IsVisible());
    EXPECT_TRUE(shown.Resizable());
    EXPECT_EQ(shown.Caption(), kStartedCaption);
    EXPECT_EQ(shown.Label1.Caption(),
              "Este programa actualiza la Base de Datos del Brelox para el manejo de Tasas");
    EXPECT_EQ(shown.Cmd_Iniciar.Caption(), "Iniciar");
    EXPECT_TRUE(shown.Cmd_Iniciar.Enabled());
    EXPECT_TRUE(shown.Database().IsOpen());
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(Form1Test, AProgramInTheDisketteFolderIsRefusedBeforeTheDatabaseIsOpened) {
    const std::filesystem::path diskette = settings.DISKETTE_DIR;
    std::filesystem::create_directories(diskette / "Actualizador");
    struct Case {
        std::filesystem::path program;
        bool refused;
    };
    // The folder itself and one below it are refused, and so is Actualizador/.., which leads back
    // to it. The name with a 2 added begins with the same text but is a neighbouring folder, and
    // the parent merely contains it, so both are accepted; a plain text prefix test would get the
    // neighbour wrong.
    for (const Case& c :
         {Case{diskette, true}, Case{diskette / "Actualizador", true},
          Case{diskette / "Actualizador" / "..", true}, Case{diskette.string() + "2", false},
          Case{diskette.parent_path(), false}, Case{programFolder.Path(), false}}) {
        SCOPED_TRACE(c.program);
        // A host for each case, so that messages and the ended state do not carry over from the
        // one before.
        testsupport::TestHost caseHost;
        folders.program = c.program;
        if (c.refused) {
            caseHost.ExpectMessage("Atención!!!");
        }
        updater::Form1 started(caseHost, folders, settings);
        caseHost.Guard([&] { started.Show(); });
        EXPECT_EQ(caseHost.Ended(), c.refused);
        EXPECT_EQ(started.Database().IsOpen(), !c.refused);
        EXPECT_EQ(started.Caption(), kStartedCaption);
        if (c.refused) {
            ASSERT_EQ(caseHost.Messages().size(), 1U);
            const auto& message = caseHost.Messages()[0];
            EXPECT_EQ(message.text,
                      "Atención!!! Este programa no debe ejecutarse desde un Disquette\r\n"
                      "Cópielo a alguna carpeta de su disco duro, y vuelva a ejecutarlo");
            EXPECT_EQ(message.icon, MsgBoxIcon::Critical);
            EXPECT_EQ(message.title, "Actualizador");
        } else {
            EXPECT_TRUE(caseHost.Messages().empty());
        }
        caseHost.Verify();
    }
    // A closing slash on the setting makes no difference, and an empty setting matches no folder.
    // As a prefix, an empty text would match every path and no program could start.
    EXPECT_TRUE(updater::IsOnDiskette(diskette / "Actualizador", diskette.string() + "/"));
    EXPECT_FALSE(updater::IsOnDiskette(diskette, ""));
}

TEST_F(Form1Test, AMissingDatabaseNamesTheProgramFolderAndNoFileIsCreated) {
    // The database lies in the program's folder, but the working folder is another one.
    testsupport::TempFolder emptyWork;
    // The file is searched for in the working folder, yet the message names the program's folder.
    // Here that folder does hold the database, so a search in the wrong place would succeed and
    // fail the test.
    folders.program = db.Folder().Path();
    folders.work = emptyWork.Path();
    host.ExpectMessage("No se pudo encontrar la Base de Datos del Brelox en ");
    Start();
    ExpectLastMessage("No se pudo encontrar la Base de Datos del Brelox en " +
                      db.Folder().Path().string() +
                      "\r\rEste actualizador debe copiarse en el mismo directorio donde fué "
                      "instalado Brelox\rpor defecto el instalador proponía C:\\Archivos de "
                      "Programa\\Brelox");
    EXPECT_TRUE(host.Ended());
    EXPECT_FALSE(form->Database().IsOpen());
    // Opening must not create the file: an empty database left here would be found by the next
    // start and hide the real problem.
    EXPECT_TRUE(std::filesystem::is_empty(emptyWork.Path()));
}

TEST_F(Form1Test, AnotherPasswordShowsTheNumberAndDescriptionAndEnds) {
    settings.DB_PASSWORD = "otra-clave";
    host.ExpectMessage(std::to_string(data::errors::kWrongPassword) + " - ");
    Start();
    ASSERT_EQ(host.Messages().size(), 1U);
    // The number is written out here although the line above uses the constant, so a changed
    // constant is noticed: users see 3031.
    EXPECT_TRUE(host.Messages()[0].text.starts_with("3031 - La contraseña"))
        << host.Messages()[0].text;
    EXPECT_EQ(host.Messages()[0].icon, MsgBoxIcon::None);
    EXPECT_TRUE(host.Ended());
    EXPECT_TRUE(FeeTablesNow().empty());
}

TEST_F(Form1Test, IniciarAddsTheFeeTablesWithTheButtonDisabledDuringTheWorkAndEnds) {
    updater::Form1& shown = Start();
    std::vector<std::string> seen;
    // Runs in the middle of the update, the only moment at which the button's state during the
    // work can be observed.
    shown.AfterTable = [&](const std::string& table) {
        seen.push_back(table + (shown.Cmd_Iniciar.Enabled() ? " enabled" : " disabled"));
    };
    host.ExpectMessage("El proceso concluyó con éxito");
    forms::user::Click(shown.Cmd_Iniciar);
    ExpectLastMessage("El proceso concluyó con éxito");
    EXPECT_TRUE(host.Ended());
    EXPECT_EQ(host.ExitCode(), 0);
    // The work blocks the window, so it has to be repainted at least once for the user to see the
    // change; the exact number is left free.
    EXPECT_GE(host.Repaints(), 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"Tasas_Tipos disabled", "Tasas_Pagos disabled",
                                              "Tasas_DDJJ_Cabecera disabled",
                                              "Tasas_DDJJ_Detalle disabled",
                                              "Tmp_Tasas_Consulta disabled"}));

    EXPECT_EQ(FeeTablesNow(), Sorted(kFeeTables));
    data::Connection check;
    check.Open(db.File(), db.Password());
    const data::QueryResult tipos = check.Query("SELECT Tasa, Valor FROM Tasas_Tipos");
    ASSERT_EQ(tipos.rows.size(), 1U);
    EXPECT_EQ(tipos.Get(0, "Tasa").AsInteger(), 19);
    EXPECT_EQ(tipos.Get(0, "Valor").AsSingle(), 0.5F);
}

TEST_F(Form1Test, ASecondRunReportsTheExistingTableAndStaysOpenWithIniciarDisabled) {
    Start();
    host.ExpectMessage("El proceso concluyó con éxito");
    forms::user::Click(form->Cmd_Iniciar);
    ASSERT_TRUE(host.Ended());
    // Destroys the first window before another one opens the same file.
    form.reset();

    testsupport::TestHost second;
    updater::Form1 again(second, folders, settings);
    second.Guard([&] { again.Show(); });
    ASSERT_TRUE(again.Cmd_Iniciar.Enabled());
    // Errors of the update are shown as number, colon and text, those of the start as number, dash
    // and text. The 1 is the engine's general error number.
    second.ExpectMessage("1: ");
    forms::user::Click(again.Cmd_Iniciar);
    ASSERT_EQ(second.Messages().size(), 1U);
    const auto& message = second.Messages()[0];
    EXPECT_TRUE(message.text.starts_with("1: ")) << message.text;
    EXPECT_EQ(message.text, "1: La tabla Tasas_Tipos ya existe.");
    EXPECT_EQ(message.icon, MsgBoxIcon::None);
    EXPECT_EQ(message.title, "Actualizador");
    EXPECT_FALSE(second.Ended());
    EXPECT_TRUE(again.IsLoaded());
    EXPECT_TRUE(again.IsVisible());
    // After a failure the button stays disabled, so another attempt needs a new start of the
    // program.
    EXPECT_FALSE(again.Cmd_Iniciar.Enabled());

    // Nothing changed: still one fee type.
    data::Connection check;
    check.Open(db.File(), db.Password());
    EXPECT_EQ(check.Query("SELECT count(*) FROM Tasas_Tipos").rows[0][0].AsInt64(), 1);

    // The button cannot start the update again; the close box ends the window.
    forms::user::Click(again.Cmd_Iniciar);
    EXPECT_EQ(second.Messages().size(), 1U);
    forms::user::CloseBox(again);
    EXPECT_FALSE(again.IsLoaded());
    second.Verify();
}

TEST_F(Form1Test, AFailureAfterTheSecondTableLeavesNoFeeTableAndTheUpdaterCanRunAgain) {
    Start();
    // An exception from this hook takes the same path as an error of the engine: it undoes the two
    // tables made so far and appears in the same kind of message.
    form->AfterTable = [](const std::string& table) {
        if (table == "Tasas_Pagos") {
            throw data::DbError(3000, "No hay espacio en el disco");
        }
    };
    host.ExpectMessage("3000: No hay espacio en el disco");
    forms::user::Click(form->Cmd_Iniciar);
    ExpectLastMessage("3000: No hay espacio en el disco");
    EXPECT_FALSE(host.Ended());
    EXPECT_FALSE(form->Cmd_Iniciar.Enabled());
    EXPECT_TRUE(FeeTablesNow().empty());
    forms::user::CloseBox(*form);
    form.reset();

    testsupport::TestHost second;
    updater::Form1 again(second, folders, settings);
    second.Guard([&] { again.Show(); });
    second.ExpectMessage("El proceso concluyó con éxito");
    forms::user::Click(again.Cmd_Iniciar);
    EXPECT_TRUE(second.Ended());
    EXPECT_EQ(FeeTablesNow(), Sorted(kFeeTables));
    second.Verify();
}

TEST_F(Form1Test, ClosingTheWindowBeforeIniciarLeavesTheDatabaseUnchanged) {
    Start();
    forms::user::CloseBox(*form);
    EXPECT_FALSE(form->IsLoaded());
    EXPECT_TRUE(host.Messages().empty());
    // Opening the database at the start writes no tables; that waits for Iniciar.
    EXPECT_TRUE(FeeTablesNow().empty());
}

} // namespace
