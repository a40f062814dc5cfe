// Compaction of the database: every row and the password kept, a failure at any step leaving the
// database working, and the menu item's question, reconnection and messages.

#include "core/Compactar.h"

#include "core/Indices.h"

#include "core/BackupFixture.h"
#include "core/Operaciones_de_Archivo.h"
#include "platform/data/DbError.h"

#include <gtest/gtest.h>

namespace {

using backuptest::Bytes_de;
using backuptest::Contenido;
using backuptest::Leer_Contenido;
using core::Paso_Compactacion;
using forms::MsgBoxButtons;
using forms::MsgBoxIcon;
using forms::MsgBoxResult;

// The direct tests close the program's connection, run Compactar_Archivo on the file and compare
// rows through Leer_Contenido or raw bytes through Bytes_de. The menu tests leave the connection
// open and go through Compactar_Base_de_Datos, which closes and reopens it around the same steps.
class CompactarTest : public backuptest::BaseDeEjemploTest {
public:
    std::filesystem::path Compactada() const { return Carpeta() / core::kArchivoCompactado; }
    std::filesystem::path PreBackup() const { return Carpeta() / core::kArchivoPreBackup; }

    // Rows added and deleted again leave free pages that a compaction gives back.
    void Dejar_Paginas_Libres() {
        Agregar_Relleno(400 * 1024, 11);
        // Matches every filler row in the file's own table, so rows from an earlier
        // Agregar_Relleno call go too, not only the 400 KiB just added.
        Db().Execute("DELETE FROM main.Tmp_FA1125 WHERE Cartel1 = 'relleno'");
    }
};

TEST_F(CompactarTest, KeepsEveryRowAndThePasswordAndGivesBackFreeSpace) {
    Agregar_Relleno(50 * 1024);
    Dejar_Paginas_Libres();
    const Contenido antes = Leer_Contenido(Db());
    // Two empty snapshots would also compare equal, so the sample must hold enough rows for the
    // comparison below to mean something.
    ASSERT_GT(backuptest::Filas(antes), 100U);
    core::Cerrar_Conexion(program());
    // Read only once the connection is closed, so that no later write by the program can make the
    // file differ from these bytes.
    const std::string original = Bytes_de(Base());

    core::Compactar_Archivo(Base(), kClave);

    // Opening with kClave is half of the check: a copy written under another password would throw
    // here before any row is compared.
    EXPECT_EQ(Leer_Contenido(Base(), kClave), antes);
    EXPECT_LT(std::filesystem::file_size(Base()), original.size());
    // The plain copy is the database as it was just before.
    EXPECT_EQ(Bytes_de(PreBackup()), original);
    EXPECT_FALSE(std::filesystem::exists(Compactada()));
    // Still encrypted: no other password opens it, and its bytes do not show the tables.
    data::Connection otra;
    try {
        otra.Open(Base(), "otra clave");
        ADD_FAILURE() << "the compacted database opened with another password";
    } catch (const data::DbError& error) {
        EXPECT_EQ(error.Number(), data::errors::kWrongPassword);
    }
    // SQLite keeps the text of each CREATE TABLE in the file, so a table name would be readable in
    // an unencrypted database.
    EXPECT_EQ(Bytes_de(Base()).find("RNARegistro"), std::string::npos);
    // The indexes came along too.
    data::Connection db;
    db.Open(Base(), kClave);
    // Leer_Contenido lists tables only, so a compaction that dropped the indexes would still pass
    // the row comparison.
    EXPECT_FALSE(
        db.Query("SELECT name FROM sqlite_master WHERE type = 'index' AND name = 'RNADeuda_Clave'")
            .Empty());
    EXPECT_TRUE(core::Indices_Faltantes(db).empty()) << "every index of the schema is kept";
}

// A database shared by the accounts of one workstation stays shared after it is compacted.
TEST_F(CompactarTest, TheCompactedDatabaseKeepsThePermissionsOfTheOriginal) {
    core::Cerrar_Conexion(program());
    using std::filesystem::perms;
    // Mode 664. A newly created file commonly gets 644 from the umask, so the group's write
    // permission is the one a careless replacement would lose.
    const perms compartida = perms::owner_read | perms::owner_write | perms::group_read |
                             perms::group_write | perms::others_read;
    std::filesystem::permissions(Base(), compartida, std::filesystem::perm_options::replace);

    core::Compactar_Archivo(Base(), kClave);

    EXPECT_EQ(std::filesystem::status(Base()).permissions(), compartida);
}

TEST_F(CompactarTest, RemovesACompactedCopyLeftByAnInterruptedCompactionFirst) {
    const Contenido antes = Leer_Contenido(Db());
    core::Cerrar_Conexion(program());
    backuptest::Escribir(Compactada(), "restos de una compactación interrumpida");
    // SQLite names its rollback journal after the database plus "-journal", so a stale one could
    // be taken for the journal of the new copy with the same name.
    backuptest::Escribir(Compactada().string() + "-journal", "diario viejo");
    backuptest::Escribir(PreBackup(), "copia de hace un mes");

    core::Compactar_Archivo(Base(), kClave);

    EXPECT_EQ(Leer_Contenido(Base(), kClave), antes);
    EXPECT_FALSE(std::filesystem::exists(Compactada()));
    EXPECT_FALSE(std::filesystem::exists(Compactada().string() + "-journal"));
    // The old text was no database; opening this file with the password and finding every row
    // shows that it was replaced by a fresh copy.
    EXPECT_EQ(Leer_Contenido(PreBackup(), kClave), antes);
}

// A failure before each step: the database opens with all its rows, no compacted copy is left
// behind, and the plain copy is there once its step was reached.
class CompactarFallaTest : public CompactarTest,
                           public ::testing::WithParamInterface<Paso_Compactacion> {};

TEST_P(CompactarFallaTest, LeavesAWorkingDatabaseWithAllItsRows) {
    Dejar_Paginas_Libres();
    const Contenido antes = Leer_Contenido(Db());
    core::Cerrar_Conexion(program());
    const std::string original = Bytes_de(Base());
    const Paso_Compactacion falla = GetParam();

    // The callback hears of each step before it is carried out, and throws at the one under test.
    // The error must come out of Compactar_Archivo with its type intact, after the cleanup checked
    // below.
    EXPECT_THROW(core::Compactar_Archivo(Base(), kClave,
                                         [falla](Paso_Compactacion paso) {
                                             if (paso == falla) {
                                                 throw forms::RuntimeError(
                                                     core::kErrorDeEntradaSalida, "corte de luz");
                                             }
                                         }),
                 forms::RuntimeError);

    // This holds for Reemplazo too, because the callback throws before the original is replaced.
    EXPECT_EQ(Bytes_de(Base()), original);
    EXPECT_EQ(Leer_Contenido(Base(), kClave), antes);
    EXPECT_FALSE(std::filesystem::exists(Compactada()));
    // Relies on the enumerators being declared in the order of the steps. A failure at
    // Borrar_Anteriores or Copia_Previa leaves no plain copy; one at Compactacion or later finds
    // it already made.
    EXPECT_EQ(std::filesystem::exists(PreBackup()), falla > Paso_Compactacion::Copia_Previa);
}

std::string Nombre_del_Paso(const ::testing::TestParamInfo<Paso_Compactacion>& info) {
    constexpr const char* kNombres[] = {"Borrar_Anteriores", "Copia_Previa", "Compactacion",
                                        "Verificacion", "Reemplazo"};
    // The enumerator's value is the index, so the names must follow the enum's order, and a new
    // step needs its name here as well as its entry in the list below.
    return kNombres[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(CadaPaso, CompactarFallaTest,
                         ::testing::Values(Paso_Compactacion::Borrar_Anteriores,
                                           Paso_Compactacion::Copia_Previa,
                                           Paso_Compactacion::Compactacion,
                                           Paso_Compactacion::Verificacion,
                                           Paso_Compactacion::Reemplazo),
                         Nombre_del_Paso);

TEST_F(CompactarTest, ACopyThatLostRowsIsNeverPutInPlace) {
    const Contenido antes = Leer_Contenido(Db());
    core::Cerrar_Conexion(program());
    const std::string original = Bytes_de(Base());

    try {
        core::Compactar_Archivo(Base(), kClave, [this](Paso_Compactacion paso) {
            // By now the copy is written but not yet checked, so the damage can only be caught by
            // the verification itself.
            if (paso == Paso_Compactacion::Verificacion) {
                // Something goes wrong with the copy after it was written.
                data::Connection copia;
                // This connection is local to the block, so it is gone before the verification
                // goes on to read the copy.
                copia.Open(Compactada(), kClave);
                copia.Execute("DELETE FROM RNAVehiculos WHERE rowid IN "
                              "(SELECT rowid FROM RNAVehiculos LIMIT 1)");
            }
        });
        ADD_FAILURE() << "an incomplete copy was accepted";
    } catch (const data::DbError& error) {
        EXPECT_EQ(error.Number(), 3049);
        // The message has to name the table whose rows do not match.
        EXPECT_NE(std::string(error.what()).find("RNAVehiculos"), std::string::npos);
    }
    EXPECT_EQ(Bytes_de(Base()), original);
    EXPECT_EQ(Leer_Contenido(Base(), kClave), antes);
    EXPECT_FALSE(std::filesystem::exists(Compactada()));
}

TEST_F(CompactarTest, AWrongPasswordTouchesNothing) {
    core::Cerrar_Conexion(program());
    const std::string original = Bytes_de(Base());
    try {
        core::Compactar_Archivo(Base(), "otra clave");
        ADD_FAILURE() << "compacted with a wrong password";
    } catch (const data::DbError& error) {
        EXPECT_EQ(error.Number(), data::errors::kWrongPassword);
    }
    EXPECT_EQ(Bytes_de(Base()), original);
    EXPECT_FALSE(std::filesystem::exists(Compactada()));
    // The password must therefore be refused before the step that makes the plain copy.
    EXPECT_FALSE(std::filesystem::exists(PreBackup()));
}

// ---- The menu item ----

constexpr const char* kPregunta = "Esta Opción compacta la Base de Datos para que ésta ocupe "
                                  "menos.\r\n  Puede tardar varios minutos.\r\n  ¿Iniciar Proceso?";

TEST_F(CompactarTest, AnsweringNoChangesNothingNotEvenTheConnection) {
    // Opens the agent's record first; otherwise Registro_Abierto could not show that answering No
    // left it open.
    core::Reconectar(program());
    const std::string original = Bytes_de(Base());
    host.ExpectMessage(kPregunta, MsgBoxResult::No);

    core::Compactar_Base_de_Datos(program());

    const auto& pregunta = host.Messages().back();
    EXPECT_EQ(pregunta.text, kPregunta);
    EXPECT_EQ(pregunta.title, "Compactar Base de Datos");
    EXPECT_EQ(pregunta.buttons, MsgBoxButtons::YesNo);
    EXPECT_EQ(pregunta.icon, MsgBoxIcon::Question);
    EXPECT_EQ(pregunta.defaultButton, 1);
    EXPECT_TRUE(Registro_Abierto());
    EXPECT_EQ(Bytes_de(Base()), original);
    EXPECT_FALSE(std::filesystem::exists(PreBackup()));
}

TEST_F(CompactarTest, FromTheMenuCompactsAndTheAgentRecordIsReadableAgain) {
    Dejar_Paginas_Libres();
    core::Reconectar(program());
    const Contenido antes = Leer_Contenido(Db());
    const auto tamanio = std::filesystem::file_size(Base());
    host.ExpectMessage(kPregunta, MsgBoxResult::Yes);
    host.ExpectMessage("Operacion Finalizada");

    core::Compactar_Base_de_Datos(program());

    EXPECT_EQ(host.Messages().back().text, "Operacion Finalizada");
    EXPECT_EQ(host.Messages().back().icon, MsgBoxIcon::Information);
    EXPECT_EQ(host.Messages().back().title, "Quilvane");
    EXPECT_TRUE(Registro_Abierto());
    // Read through the program's own connection, so this also shows that it was opened again on
    // the compacted file.
    EXPECT_EQ(Leer_Contenido(Db()), antes);
    EXPECT_LT(std::filesystem::file_size(Base()), tamanio);
    // Busy is switched on once and off once, with no flicker between the steps.
    EXPECT_EQ(host.BusyHistory(), (std::vector<bool>{true, false}));
}

TEST_F(CompactarTest, FromTheMenuAFailureIsReportedAndTheProgramGoesOnWithItsDatabase) {
    core::Reconectar(program());
    const Contenido antes = Leer_Contenido(Db());
    host.ExpectMessage(kPregunta, MsgBoxResult::Yes);
    // The message carries the number and text of the error thrown below; kErrorDeEntradaSalida
    // appears as 57.
    host.ExpectMessage("No se pudo compactar la Base de Datos.\r\nNº 57 - corte de luz\r\n"
                       "La Base de Datos quedó como estaba.");

    core::Compactar_Base_de_Datos(program(), [](Paso_Compactacion paso) {
        if (paso == Paso_Compactacion::Reemplazo) {
            throw forms::RuntimeError(core::kErrorDeEntradaSalida, "corte de luz");
        }
    });

    EXPECT_EQ(host.Messages().back().icon, MsgBoxIcon::Critical);
    EXPECT_EQ(host.Messages().back().title, "Error");
    EXPECT_TRUE(Registro_Abierto());
    EXPECT_EQ(Leer_Contenido(Db()), antes);
    // The busy state must be cleared on the failure path too, not only after a successful
    // compaction.
    EXPECT_FALSE(host.Busy());
}

TEST_F(CompactarTest, ADatabaseThatCannotBeOpenedAgainIsReported) {
    core::Reconectar(program());
    host.ExpectMessage(kPregunta, MsgBoxResult::Yes);
    // Reopening is tried before the compaction's failure is reported, so its error comes first and
    // the compaction's message is the last one shown.
    host.ExpectMessage("No se pudo abrir nuevamente la Base de Datos.\r\nNº 3024");
    host.ExpectMessage("No se pudo compactar la Base de Datos.");

    // The file goes away while it is compacted (another program, a failing disk).
    core::Compactar_Base_de_Datos(program(), [this](Paso_Compactacion paso) {
        if (paso == Paso_Compactacion::Reemplazo) {
            // With the database moved away, the failed compaction has no file to go back to and
            // the reconnection fails as well.
            std::filesystem::rename(Base(), Carpeta() / "movida.db");
            throw forms::RuntimeError(core::kErrorDeEntradaSalida, "disco roto");
        }
    });

    // The question, the failed reopening and the failed compaction.
    EXPECT_EQ(host.Messages().size(), 3U);
    EXPECT_NE(host.Messages().back().text.find("No se pudo compactar"), std::string::npos);
    // The menu item returns without throwing even here, and leaves the connection closed.
    EXPECT_FALSE(env().Connection1().IsOpen());
}

} // namespace
