// The backup form: the archive in diskette volumes that give back the database, the diskette
// prompts, the failures of each step (reported, the connection opened again, the form left with
// its exit button) and the running of the archiver.

#include "core/Frm_Backup.h"

#include "core/BackupFixture.h"
#include "core/Compactar.h"
#include "core/Configuracion_Regional.h"
#include "core/ExecCmd.h"
#include "core/Frm_Inicio.h"
#include "core/Frm_Principal.h"
#include "core/Iniciar_Programa.h"
#include "core/Operaciones_de_Archivo.h"
#include "core/ShellFixture.h"
#include "platform/forms/UserActions.h"
#include "support/SincronizadorSimulado.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <thread>

namespace {

using backuptest::Bytes_de;
using backuptest::Contenido;
using backuptest::Leer_Contenido;
using forms::MsgBoxButtons;
using forms::MsgBoxIcon;
using forms::MsgBoxResult;
namespace ft = forms::user;

constexpr const char* kOjo = "\r\nOJO!!! Se eliminará el contenido del disquette";

// The archiver as the tests find it to look into what the backup wrote.
std::filesystem::path Compresor() {
    for (const std::string& nombre : core::kNombresCompresor) {
        const std::filesystem::path programa = core::Buscar_Programa(nombre);
        if (!programa.empty()) {
            return programa;
        }
    }
    return {};
}

class BackupTest : public backuptest::BaseDeEjemploTest {
public:
    BackupTest() {
        // The program's private folder (where the archive is made) inside the test's folder.
        if (const char* home = std::getenv("HOME")) {
            home_ = home;
        }
        ::setenv("HOME", Carpeta().c_str(), 1);
        form = std::make_unique<core::Frm_Backup>(program());
    }
    ~BackupTest() override {
        form.reset();
        if (home_) {
            ::setenv("HOME", home_->c_str(), 1);
        }
    }

    // What the form looked like when "Iniciar" was over.
    struct Estado {
        bool abierto = false;
        bool iniciarVisible = true;
        bool progresoVisible = false;
        bool paso1 = false, paso2 = false, paso3 = false;
    };

    // Shows the form as the menu does; the clerk clicks "Iniciar", and when the form is still
    // there afterwards, its exit button.
    Estado Iniciar() {
        Estado estado;
        host.WhenShown("Frm_Backup", [&estado](forms::Form& shown) {
            auto& backup = dynamic_cast<core::Frm_Backup&>(shown);
            ft::Click(backup.Cmd_Iniciar);
            estado.abierto = backup.IsLoaded() && backup.IsVisible();
            estado.iniciarVisible = backup.Cmd_Iniciar.Visible();
            estado.progresoVisible = backup.Fra_Progreso.Visible() && !backup.Fra_Inicio.Visible();
            estado.paso1 = backup.Chk_Paso1.Checked();
            estado.paso2 = backup.Chk_Paso2.Checked();
            estado.paso3 = backup.Chk_Paso3.Checked();
            if (estado.abierto) {
                ft::Click(backup.Cmd_Salir);
            }
        });
        form->ShowModal();
        return estado;
    }

    std::set<std::string> En_el_Disquette() const {
        std::set<std::string> nombres;
        std::error_code error;
        for (const auto& entrada : std::filesystem::directory_iterator(Disquette(), error)) {
            nombres.insert(entrada.path().filename().string());
        }
        return nombres;
    }

    // Extracts the backup from the diskette folder, as the office would to restore it, and
    // gives back the bytes of the database file it holds.
    std::string Extraer(const std::string& primerVolumen) {
        const std::filesystem::path destino = Carpeta() / "restaurada";
        const core::Resultado_ExecCmd resultado =
            core::ExecCmd(Compresor(), {"x", "-y", "-bd", "-o" + destino.string(), "--",
                                        (Disquette() / primerVolumen).string()});
        EXPECT_EQ(resultado.codigo, 0) << resultado.salida;
        return Bytes_de(destino / "Brelox.db");
    }

    // Scratch folders of backups left in the program's private folder.
    std::vector<std::string> Carpetas_Locales() {
        std::vector<std::string> carpetas;
        std::error_code error;
        for (const auto& entrada :
             std::filesystem::directory_iterator(program().PrivateFolder(), error)) {
            carpetas.push_back(entrada.path().filename().string());
        }
        return carpetas;
    }

    std::filesystem::path Script(const std::string& nombre, const std::string& cuerpo) {
        const std::filesystem::path archivo = Carpeta() / nombre;
        backuptest::Escribir(archivo, "#!/bin/sh\n" + cuerpo + "\n");
        std::filesystem::permissions(archivo, std::filesystem::perms::owner_all);
        return archivo;
    }

    void Esperar_Volumenes(int n) {
        host.ExpectMessage("Archivo de Backup Generado.\r\nNesesitará " + std::to_string(n) +
                           " Disquete" + (n == 1 ? "" : "s"));
    }

    std::unique_ptr<core::Frm_Backup> form;

private:
    std::optional<std::string> home_;
};

TEST_F(BackupTest, ShowsItsStartFrameWithCompactionTickedAndNoCloseBox) {
    EXPECT_EQ(form->Caption(), "Copia de Seguridad (Backup)");
    EXPECT_FALSE(form->ControlBox());
    EXPECT_TRUE(form->Chk_Compactar.Checked());
    EXPECT_TRUE(form->Fra_Inicio.Visible());
    EXPECT_FALSE(form->Fra_Progreso.Visible());
    EXPECT_EQ(form->Lbl_Inicio.Caption(),
              "Este proceso genera una copia de seguridad de la base de datos en diquettes 3 1/2" +
                  std::string(39, ' ') + "(Puede tardar varios minutos)");
    EXPECT_EQ(form->Cmd_Salir.Picture(), "salir");
    EXPECT_TRUE(form->Cmd_Salir.Caption().empty());

    // Leaving at once does nothing.
    core::Reconectar(program());
    host.WhenShown("Frm_Backup", [](forms::Form& shown) {
        ft::Click(dynamic_cast<core::Frm_Backup&>(shown).Cmd_Salir);
    });
    form->ShowModal();
    EXPECT_FALSE(form->IsLoaded());
    EXPECT_TRUE(Registro_Abierto());
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(BackupTest, ALargeDatabaseSpansDisketteVolumesThatGiveItBack) {
    // About 3.2 MB that do not compress: three volumes of 1,457,664 bytes at most.
    Agregar_Relleno(3200 * 1024);
    const Contenido antes = Leer_Contenido(Db());
    std::filesystem::create_directories(Disquette());
    backuptest::Escribir(Disquette() / "notas.txt", "no es de un backup");
    backuptest::Escribir(Disquette() / "BRELOX.7Z.005", "volumen de un backup anterior");
    backuptest::Escribir(Disquette() / "Brelox.part02.rar", "volumen de un backup anterior");
    Esperar_Volumenes(3);
    for (int k = 1; k <= 3; ++k) {
        host.ExpectMessage("Inserte el Disquette Nº " + std::to_string(k) + kOjo);
    }
    host.ExpectMessage("Backup Finalizado");

    const Estado estado = Iniciar();

    EXPECT_FALSE(estado.abierto);
    EXPECT_TRUE(estado.paso1 && estado.paso2 && estado.paso3);
    EXPECT_EQ(form->Disquettes(), 3);
    EXPECT_EQ(En_el_Disquette(), (std::set<std::string>{"Brelox.7z.001", "Brelox.7z.002",
                                                        "Brelox.7z.003", "notas.txt"}));
    std::uintmax_t total = 0;
    for (int k = 1; k <= 3; ++k) {
        const auto tamanio =
            std::filesystem::file_size(Disquette() / core::Nombre_de_Volumen(k, 3));
        EXPECT_LE(tamanio, static_cast<std::uintmax_t>(core::kTamanioVolumen));
        total += tamanio;
    }
    EXPECT_EQ((total + core::kTamanioVolumen - 1) / core::kTamanioVolumen, 3U);
    EXPECT_EQ(Extraer("Brelox.7z.001"), Bytes_de(Base()));
    // The database was compacted first, with all its rows; the program works on it again.
    EXPECT_TRUE(std::filesystem::exists(Carpeta() / core::kArchivoPreBackup));
    EXPECT_TRUE(Registro_Abierto());
    EXPECT_EQ(Leer_Contenido(Db()), antes);
    EXPECT_TRUE(Carpetas_Locales().empty());
    EXPECT_FALSE(host.Busy());

    const auto& mensajes = host.Messages();
    ASSERT_EQ(mensajes.size(), 5U);
    EXPECT_EQ(mensajes[0].icon, MsgBoxIcon::None);
    EXPECT_EQ(mensajes[0].buttons, MsgBoxButtons::OKOnly);
    EXPECT_EQ(mensajes[1].icon, MsgBoxIcon::Information);
    EXPECT_EQ(mensajes[1].buttons, MsgBoxButtons::OKCancel);
    EXPECT_EQ(mensajes[4].title, "Quilvane");
}

TEST_F(BackupTest, OneVolumeWithoutCompactionAsksForOneDisketteWithoutNumber) {
    core::Cerrar_Conexion(program());
    const std::string original = Bytes_de(Base());
    std::filesystem::create_directories(Disquette());
    form->Chk_Compactar.SetChecked(false);
    Esperar_Volumenes(1);
    host.ExpectMessage(std::string("Inserte el Disquette.") + kOjo);
    host.ExpectMessage("Backup Finalizado");

    Iniciar();

    EXPECT_EQ(host.Messages()[0].text, "Archivo de Backup Generado.\r\nNesesitará 1 Disquete");
    EXPECT_EQ(form->Chk_Paso1.Caption(), "Paso 1: Omitiendo Compactar Base de Datos");
    EXPECT_EQ(En_el_Disquette(), (std::set<std::string>{"Brelox.7z"}));
    EXPECT_EQ(Bytes_de(Base()), original);
    EXPECT_EQ(Extraer("Brelox.7z"), original);
    EXPECT_FALSE(std::filesystem::exists(Carpeta() / core::kArchivoPreBackup));
    EXPECT_TRUE(Registro_Abierto());
}

// ---- Failures of the archiver ----

struct FallaCompresor {
    const char* name;
    // The archiver's name, or the body of a script that stands for it.
    std::string programa;
    bool script;
    const char* reporte;
};

void PrintTo(const FallaCompresor& falla, std::ostream* os) {
    *os << falla.name;
}

class BackupCompresorTest : public BackupTest,
                            public ::testing::WithParamInterface<FallaCompresor> {};

TEST_P(BackupCompresorTest, IsReportedAndNothingClaimsSuccess) {
    const FallaCompresor& falla = GetParam();
    std::filesystem::create_directories(Disquette());
    backuptest::Escribir(Disquette() / "Brelox.7z", "el backup de la semana pasada");
    form->Compresores = {falla.script ? Script("compresor", falla.programa).string()
                                      : falla.programa};
    form->Chk_Compactar.SetChecked(false);
    host.ExpectMessage(std::string("Ha ocurrido algun error durante el Paso 2\r\n") +
                       falla.reporte);

    const Estado estado = Iniciar();

    EXPECT_EQ(host.Messages().back().icon, MsgBoxIcon::Critical);
    EXPECT_EQ(host.Messages().back().title, "Error");
    // The form stays with only its exit button; the program works on as before.
    EXPECT_TRUE(estado.abierto);
    EXPECT_FALSE(estado.iniciarVisible);
    EXPECT_TRUE(estado.progresoVisible);
    EXPECT_TRUE(estado.paso1);
    EXPECT_FALSE(estado.paso2);
    EXPECT_EQ(form->Paso(), 2);
    EXPECT_TRUE(Registro_Abierto());
    EXPECT_EQ(Bytes_de(Disquette() / "Brelox.7z"), "el backup de la semana pasada");
    EXPECT_TRUE(Carpetas_Locales().empty());
    EXPECT_FALSE(host.Busy());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, BackupCompresorTest,
    ::testing::Values(
        FallaCompresor{"Missing", "no-existe-el-7z", false,
                       "Nº 53 - No se encontró el programa compresor (no-existe-el-7z)"},
        FallaCompresor{"FailsWithAnError",
                       "echo 'Comprimiendo'\necho 'ERROR: disco dañado' >&2\nexit 2", true,
                       "Nº 75 - El compresor terminó con el código 2:\r\nComprimiendo\r\n"
                       "ERROR: disco dañado"},
        FallaCompresor{"KilledBySignal", "kill -9 $$", true,
                       "Nº 75 - El compresor terminó con el código 137:"},
        FallaCompresor{"EndsWellWithoutAnArchive", "exit 0", true,
                       "Nº 53 - El compresor no generó el archivo de backup"}),
    [](const ::testing::TestParamInfo<FallaCompresor>& info) { return info.param.name; });

// ---- Failures on the diskette: retried or cancelled ----

enum class Falla { SinDisquette, Lleno, PermisoDenegado };

struct FallaDisquette {
    const char* name;
    Falla falla;
    MsgBoxResult respuesta;
    const char* mensaje;
};

void PrintTo(const FallaDisquette& caso, std::ostream* os) {
    *os << caso.name;
}

class BackupDisquetteTest : public BackupTest,
                            public ::testing::WithParamInterface<FallaDisquette> {};

TEST_P(BackupDisquetteTest, CanBeRetriedOrCancelled) {
    const FallaDisquette& caso = GetParam();
    form->Chk_Compactar.SetChecked(false);
    int medidas = 0;
    if (caso.falla == Falla::SinDisquette) {
        // The diskette goes in while the clerk is asked for it.
        host.AlMostrar("Inserte un disquette",
                       [this] { std::filesystem::create_directories(Disquette()); });
    } else {
        std::filesystem::create_directories(Disquette());
        form->Espacio_Libre = [&medidas, &caso](const std::filesystem::path&) {
            if (++medidas == 1 && caso.falla == Falla::PermisoDenegado) {
                throw forms::RuntimeError(core::kErrorPermisoDenegado, "Permiso denegado");
            }
            return std::optional<std::int64_t>(medidas == 1 ? 1000 : 100 * 1024 * 1024);
        };
    }
    Esperar_Volumenes(1);
    host.ExpectMessage("Inserte el Disquette.");
    host.ExpectMessage(caso.mensaje, caso.respuesta);
    const bool reintenta = caso.respuesta == MsgBoxResult::OK;
    if (reintenta) {
        host.ExpectMessage("Backup Finalizado");
    }

    const Estado estado = Iniciar();

    const auto& pedido = host.Messages()[2];
    EXPECT_EQ(pedido.buttons, MsgBoxButtons::OKCancel);
    EXPECT_EQ(estado.abierto, !reintenta);
    EXPECT_EQ(estado.paso3, reintenta);
    EXPECT_EQ(std::filesystem::exists(Disquette() / "Brelox.7z"), reintenta);
    EXPECT_TRUE(Registro_Abierto());
    EXPECT_TRUE(Carpetas_Locales().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, BackupDisquetteTest,
    ::testing::Values(
        FallaDisquette{"MissingRetried", Falla::SinDisquette, MsgBoxResult::OK,
                       "Inserte un disquette"},
        FallaDisquette{"MissingCancelled", Falla::SinDisquette, MsgBoxResult::Cancel,
                       "Inserte un disquette"},
        FallaDisquette{"FullRetried", Falla::Lleno, MsgBoxResult::OK,
                       "El disquette no tiene lugar suficiente: se necesitan "},
        FallaDisquette{"FullCancelled", Falla::Lleno, MsgBoxResult::Cancel,
                       "y hay 1000 libres.\r\nInserte otro disquette o libere espacio. "
                       "¿Intentar Nuevamente?"},
        FallaDisquette{"PermissionRetried", Falla::PermisoDenegado, MsgBoxResult::OK,
                       "Error - Permiso denegado ¿Intentar Nuevamente?"},
        FallaDisquette{"PermissionCancelled", Falla::PermisoDenegado, MsgBoxResult::Cancel,
                       "Error - Permiso denegado ¿Intentar Nuevamente?"}),
    [](const ::testing::TestParamInfo<FallaDisquette>& info) { return info.param.name; });

TEST_F(BackupTest, CancellingAtTheSecondDisketteAbandonsTheBackup) {
    Agregar_Relleno(2000 * 1024);
    std::filesystem::create_directories(Disquette());
    form->Chk_Compactar.SetChecked(false);
    Esperar_Volumenes(2);
    host.ExpectMessage("Inserte el Disquette Nº 1");
    host.ExpectMessage("Inserte el Disquette Nº 2", MsgBoxResult::Cancel);

    const Estado estado = Iniciar();

    EXPECT_TRUE(estado.abierto);
    EXPECT_FALSE(estado.paso3);
    EXPECT_EQ(En_el_Disquette(), (std::set<std::string>{"Brelox.7z.001"}));
    EXPECT_TRUE(Registro_Abierto());
    EXPECT_TRUE(Carpetas_Locales().empty());
}

TEST_F(BackupTest, TheDisketteFolderReachesTheDiskAfterTheOldVolumesGoAndAfterTheCopy) {
    std::filesystem::create_directories(Disquette());
    backuptest::Escribir(Disquette() / "Brelox.7z.001", "de un backup anterior");
    form->Chk_Compactar.SetChecked(false);
    testsupport::SincronizadorSimulado sync(program());
    sync.al_sincronizar = [this] {
        return std::to_string(En_el_Disquette().size()) + " archivos, " +
               std::to_string(host.Messages().size()) + " mensajes";
    };
    Esperar_Volumenes(1);
    host.ExpectMessage(std::string("Inserte el Disquette.") + kOjo);
    host.ExpectMessage("Backup Finalizado");

    Iniciar();

    EXPECT_EQ(sync.Orden(), (std::vector<std::string>{"carpeta disquette", "archivo Brelox.7z",
                                                      "carpeta disquette"}));
    ASSERT_EQ(sync.hechas.size(), 3u);
    EXPECT_EQ(sync.hechas[0].visto, "0 archivos, 2 mensajes");
    EXPECT_EQ(sync.hechas[2].visto, "1 archivos, 2 mensajes");
}

TEST_F(BackupTest, AFailedSyncOfTheDisketteFolderIsReportedAndTheBackupIsNotFinished) {
    std::filesystem::create_directories(Disquette());
    form->Chk_Compactar.SetChecked(false);
    testsupport::SincronizadorSimulado sync(program());
    sync.fallos_carpeta = {{}, std::make_error_code(std::errc::io_error)};
    Esperar_Volumenes(1);
    host.ExpectMessage(std::string("Inserte el Disquette.") + kOjo);
    host.ExpectMessage("Ha ocurrido algun error durante el Paso 3\r\nNº 57 - Error de E/S en el "
                       "dispositivo al grabar la carpeta");

    const Estado estado = Iniciar();

    EXPECT_TRUE(estado.abierto);
    EXPECT_FALSE(estado.paso3);
    EXPECT_TRUE(Registro_Abierto());
}

TEST_F(BackupTest, ACompactionFailureIsReportedAndTheDatabaseStillWorks) {
    const Contenido antes = Leer_Contenido(Db());
    std::filesystem::create_directories(Disquette());
    // Something in the way of the compacted copy that cannot be removed.
    std::filesystem::create_directories(Carpeta() / core::kArchivoCompactado / "ocupado");
    host.ExpectMessage("Ha ocurrido algun error durante el Paso 1\r\nNº 75 - ");

    const Estado estado = Iniciar();

    EXPECT_TRUE(estado.abierto);
    EXPECT_FALSE(estado.paso1);
    EXPECT_TRUE(Registro_Abierto());
    EXPECT_EQ(Leer_Contenido(Db()), antes);
    EXPECT_TRUE(En_el_Disquette().empty());
}

// ---- The menu of the main window ----

class BackupMenuTest : public shelltest::ShellTest {
public:
    BackupMenuTest() {
        AddClockRows("19/12/2006", "18:30:00");
        AddRegistro("RA01", "REGISTRO SECCIONAL Nº 3", 7301);
    }
    core::Configuracion_Regional_Fija regional{"%d/%m/%y", ","};
};

TEST_F(BackupMenuTest, HerramientasOffersCompactionAndTheBackupForm) {
    core::Frm_Principal principal(program(), regional);
    host.WhenShown("Frm_Inicio", [](forms::Form& form) {
        auto& inicio = dynamic_cast<core::Frm_Inicio&>(form);
        for (int tick = 0; tick < 6; ++tick) {
            ft::Tick(inicio.Timer1);
        }
        ft::Click(inicio.Cmd_continuar);
    });
    host.Guard([&principal] { principal.Show(); });
    ASSERT_TRUE(principal.mnu_compactar.Enabled());
    ASSERT_TRUE(principal.mnu_Backup.Enabled());

    host.ExpectMessage("Esta Opción compacta la Base de Datos", MsgBoxResult::No);
    ft::Click(principal.mnu_compactar);

    host.WhenShown("Frm_Backup", [](forms::Form& form) {
        ft::Click(dynamic_cast<core::Frm_Backup&>(form).Cmd_Salir);
    });
    ft::Click(principal.mnu_Backup);
    EXPECT_EQ(host.ShownForms().back(), "Frm_Backup");
}

// ---- Names on the diskette ----

TEST(BackupNombresTest, VolumesAndEarlierBackupsOnTheDiskette) {
    EXPECT_EQ(core::Nombre_de_Volumen(1, 1), "Brelox.7z");
    EXPECT_EQ(core::Nombre_de_Volumen(2, 3), "Brelox.7z.002");
    EXPECT_EQ(core::Nombre_de_Volumen(1234, 1300), "Brelox.7z.1234");

    const std::pair<const char*, bool> casos[] = {
        {"Brelox.7z", true},        {"BRELOX.7Z.001", true},      {"brelox.7z.12", true},
        {"Brelox.Rar", true},       {"Brelox.part01.rar", true},  {"BRELOX.PART5.RAR", true},
        {"Brelox.7z.", false},      {"Brelox.7z.01a", false},     {"Brelox.db", false},
        {"Brelox.part.rar", false}, {"notas.txt", false},         {"Otro.7z.001", false},
        {"xBrelox.7z", false},      {"Brelox.7z.001.txt", false},
    };
    for (const auto& [nombre, esBackup] : casos) {
        EXPECT_EQ(core::Es_Archivo_de_Backup(nombre), esBackup) << nombre;
    }
}

// ---- Running the archiver ----

TEST(ExecCmdTest, PassesEachArgumentUnchangedAndGivesTheExitCodeAndOutput) {
    const std::filesystem::path sh = core::Buscar_Programa("sh");
    ASSERT_FALSE(sh.empty());
    const core::Resultado_ExecCmd resultado =
        core::ExecCmd(sh, {"-c", "printf '%s|' \"$@\"; echo error >&2; read x || exit 3", "sh",
                           "a b", "'; rm -rf /tmp/nada; '", "$HOME", "*"});
    EXPECT_EQ(resultado.salida, "a b|'; rm -rf /tmp/nada; '|$HOME|*|error\n");
    // No input: a program that reads gets the end at once instead of waiting.
    EXPECT_EQ(resultado.codigo, 3);
}

// The archiver and the system-information program never see the database password, whoever
// put it in this program's environment.
TEST(ExecCmdTest, ChildProgramsAreStartedWithoutThePassword) {
    ::setenv("TRUMANE_DB_PASSWORD", "secreto-de-prueba", 1);
    ::setenv("TRUMANE_DISKETTE_DIR", "/srv/disk", 1);
    const core::Resultado_ExecCmd archivador = core::ExecCmd(core::Buscar_Programa("env"), {});
    EXPECT_EQ(archivador.salida.find("TRUMANE_DB_PASSWORD"), std::string::npos);
    EXPECT_NE(archivador.salida.find("TRUMANE_DISKETTE_DIR=/srv/disk"), std::string::npos);

    const std::filesystem::path carpeta =
        std::filesystem::temp_directory_path() / ("trumane-env-" + std::to_string(::getpid()));
    std::filesystem::create_directories(carpeta);
    const std::filesystem::path programa = carpeta / "info.sh";
    const std::filesystem::path salida = carpeta / "entorno.txt";
    std::ofstream(programa) << "#!/bin/sh\nenv > '" << salida.string() << ".tmp' && mv '"
                            << salida.string() << ".tmp' '" << salida.string() << "'\n";
    std::filesystem::permissions(programa, std::filesystem::perms::owner_all);
    ASSERT_TRUE(core::Iniciar_Programa(programa));
    for (int espera = 0; espera < 500 && !std::filesystem::exists(salida); ++espera) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::string entorno = Bytes_de(salida);
    EXPECT_NE(entorno.find("TRUMANE_DISKETTE_DIR=/srv/disk"), std::string::npos);
    EXPECT_EQ(entorno.find("TRUMANE_DB_PASSWORD"), std::string::npos);
    std::filesystem::remove_all(carpeta);
    ::unsetenv("TRUMANE_DB_PASSWORD");
    ::unsetenv("TRUMANE_DISKETTE_DIR");
}

TEST(ExecCmdTest, AProgramThatCannotBeStartedIsAnError) {
    try {
        core::ExecCmd("/no/existe/7z", {"a"});
        ADD_FAILURE() << "a missing program started";
    } catch (const forms::RuntimeError& error) {
        EXPECT_EQ(error.Number(), core::kErrorArchivoNoEncontrado);
    }
}

} // namespace
