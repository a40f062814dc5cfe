// The main window: the start-up sequence, its failure step, the first activation with the
// splash, the menu tree and what its items do, and the end of the program.

#include "core/BackupFixture.h"
#include "core/Configuracion_Regional.h"
#include "core/Frm_Inicio.h"
#include "core/Frm_Principal.h"
#include "core/Indices.h"
#include "core/Reloj.h"
#include "core/ShellFixture.h"
#include "platform/forms/UserActions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using basic::DateSerial;
using basic::DateTime;
using forms::MsgBoxIcon;
using forms::MsgBoxResult;
namespace ft = forms::user;

void Touch(const std::filesystem::path& file) {
    std::ofstream(file).flush();
}

// A form that a subsystem would attach to a menu item.
class Frm_Prueba : public forms::Form {
public:
    explicit Frm_Prueba(forms::Host& host) : Form(host, "Frm_Prueba", "Prueba") {}
};

class PrincipalTest : public shelltest::ShellTest {
public:
    PrincipalTest() {
        clock.now = DateTime(2006, 12, 20, 10, 0, 0);
        AddClockRows("19/12/2006", "18:30:00");
        AddRegistro("RA01", "REGISTRO SECCIONAL Nº 3", 7301);
        AddParametro(3, "2.9", "S");
    }

    core::Frm_Principal& Principal() {
        if (!principal_) {
            principal_ = std::make_unique<core::Frm_Principal>(program(), regional, espera);
        }
        return *principal_;
    }
    // The start as main makes it: the window is loaded and shown; its first activation shows
    // the splash, which the clerk leaves with "Continuar ..." once the countdown is over.
    void Arrancar() {
        host.WhenShown("Frm_Inicio", [](forms::Form& form) {
            auto& inicio = dynamic_cast<core::Frm_Inicio&>(form);
            for (int tick = 0; tick < 6; ++tick) {
                ft::Tick(inicio.Timer1);
            }
            ft::Click(inicio.Cmd_continuar);
        });
        host.Guard([this] { Principal().Show(); });
    }
    // The program started again on the same database: a new main window is loaded.
    void Cargar_De_Nuevo() {
        principal_.reset();
        Principal().Load();
    }
    // A subsystem attaches its screen to an item.
    void ConectarPrueba(forms::MenuItem& item) {
        Principal().Conectar(
            item, [](core::Program& p) { return std::make_unique<Frm_Prueba>(p.Host()); });
    }
    void AddVehiculo(const std::string& dominio) {
        Db().Execute("INSERT INTO DOCUMENTOS VALUES (30, 'C.U.I.T.', 'CUIT')");
        Db().Execute("INSERT INTO RNAContribDG VALUES (30, 20111111112, 'JUAN GOMEZ')");
        Db().Execute("INSERT INTO RNAMarMod (CodMar, CodMod, Nombre) VALUES (10, 5, 'FIAT UNO')");
        Db().Execute("INSERT INTO RNAVehiculos (Dominio, CodDoc, NroDoc, CodEstado, codmar, "
                     "codmod, modanio) VALUES (?, 30, 20111111112, 'A', 10, 5, 2004)",
                     {dominio});
    }

    core::Configuracion_Regional_Fija regional{"%d/%m/%y", ","};
    // How long each write of the start waits for a database in use.
    std::chrono::milliseconds espera = core::kEspera_de_Inicio;

private:
    std::unique_ptr<core::Frm_Principal> principal_;
};

// ---- Start-up ----

TEST_F(PrincipalTest, StartUpSetsEverythingItOwnsAndTitlesTheWindow) {
    AddParametro(7, "50,5");
    AddParametro(8, "31/12/2006");
    AddParametro(16, "01/06/2006");
    Principal().Load();

    EXPECT_EQ(Principal().Caption(), "Quilvane - REGISTRO SECCIONAL Nº 3 - Agente Nº: 7301");
    EXPECT_TRUE(g().Iniciando);
    EXPECT_EQ(Parametro(4), "20/12/2006");
    EXPECT_EQ(Parametro(14), "10:00:00");
    EXPECT_EQ(program().Reloj().Fecha_Cache(), DateSerial(2006, 12, 20));
    EXPECT_EQ(g().CodRA_Agente, "RA01");
    EXPECT_FALSE(g().Semana_En_Curso_Habilitada);
    EXPECT_FLOAT_EQ(g().Porcentaje_Condonacion, 50.5F);
    EXPECT_EQ(g().Fecha_Fin_Moratoria, DateSerial(2006, 12, 31));
    EXPECT_EQ(g().Fecha_Inicio_Moratoria, DateSerial(2006, 6, 1));
    EXPECT_EQ(Parametro(3), "3.0 m");
    // The agent's record stays open on its row for every later reader.
    data::Recordset& registro = program().DataEnvironment1().rs("C_Registro");
    ASSERT_TRUE(registro.IsOpen());
    EXPECT_EQ(registro.Fields("NroAgVehiculos").AsLong(), 7301);
    // The commands and reports take today from the guarded clock.
    Db().Execute("DELETE FROM Parametros WHERE CodParametro = 4");
    clock.now = DateTime(2006, 12, 21, 8, 0, 0);
    g().Iniciando = false;
    EXPECT_THROW(program().Today(), data::DbError);
}

// A database of an earlier release lacks the indexes added since; a new one has them all.
class PrincipalIndicesTest : public PrincipalTest {
public:
    const std::vector<std::string> nuevos = {
        "RNAOperaciones_Vehiculos_Nuevodom", "Cambios_de_Motor_Dominio",
        "Envios_de_legajos_Fecha",           "Recep_Devol_de_legajos_Fecha",
        "Remitos_Respondidos_FechaVto",      "RNA_DDJJ_Sellos_Det_Nro_Boleta_Sellos",
        "Tasas_DDJJ_Detalle_Nro_Boleta_Tasa"};

    std::set<std::string> Faltantes() {
        std::set<std::string> nombres;
        for (const auto& indice : core::Indices_Faltantes(Db())) {
            nombres.insert(indice.name);
        }
        return nombres;
    }
    // The database of an earlier release, with rows in the tables concerned.
    void Base_Anterior() {
        EXPECT_EQ(Faltantes(), std::set<std::string>{}) << "a new database has every index";
        for (const std::string& indice : nuevos) {
            Db().Execute("DROP INDEX " + indice);
        }
        Db().Execute("INSERT INTO RNAOperaciones_Vehiculos (Fecha, hora, CodMov, Dominio, "
                     "Nuevodom) VALUES ('2006-12-01 00:00:00', '1899-12-30 09:00:00', 'V', "
                     "'AAA111', 'BBB222')");
        Db().Execute("INSERT INTO Envios_de_legajos (Dominio, Fecha, hora) VALUES ('AAA111', "
                     "'2006-12-01 00:00:00', '1899-12-30 09:00:00')");
        Db().Execute("INSERT INTO Remitos_Respondidos (Nro_Remito, Dominio, FechaVto) VALUES "
                     "(1, 'AAA111', '2006-12-01 00:00:00')");
        EXPECT_EQ(Faltantes(), std::set<std::string>(nuevos.begin(), nuevos.end()));
    }
    // Which of these indexes the database has.
    std::set<std::string> Indices(const std::set<std::string>& nombres) {
        std::set<std::string> hay;
        for (const std::string& nombre : nombres) {
            if (!Db().Query("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?",
                            {nombre})
                     .Empty()) {
                hay.insert(nombre);
            }
        }
        return hay;
    }
    // Every row but the settings, which the start itself writes (the clock, the version).
    backuptest::Contenido Filas() {
        backuptest::Contenido contenido = backuptest::Leer_Contenido(Db());
        contenido.erase("Parametros");
        return contenido;
    }
};

TEST_F(PrincipalIndicesTest, TheStartAddsTheMissingIndexesUnderANoticeAndChangesNoRow) {
    Base_Anterior();
    const backuptest::Contenido antes = Filas();
    Principal().Load();
    EXPECT_EQ(Faltantes(), std::set<std::string>{});
    EXPECT_EQ(Filas(), antes);
    EXPECT_EQ(host.ShownForms(), std::vector<std::string>{"Frm_Actualizando_Base"});
    EXPECT_EQ(host.BusyHistory(), (std::vector<bool>{true, false}));
    EXPECT_FALSE(host.Busy());
    EXPECT_EQ(Principal().Caption(), "Quilvane - REGISTRO SECCIONAL Nº 3 - Agente Nº: 7301");
}

// An index whose name another object holds (here a view) cannot be made there: it is not tried,
// the others are made, and the next start has nothing to make (no notice, no hourglass).
TEST_F(PrincipalIndicesTest, AnIndexWhoseNameAViewHoldsIsNotTriedAtEveryStart) {
    Base_Anterior();
    Db().Execute("CREATE VIEW Envios_de_legajos_Fecha AS SELECT 1 AS x");
    const backuptest::Contenido antes = Filas();
    Principal().Load();
    EXPECT_EQ(Faltantes(), std::set<std::string>{});
    EXPECT_EQ(Indices({"Envios_de_legajos_Fecha", "Recep_Devol_de_legajos_Fecha"}),
              std::set<std::string>{"Recep_Devol_de_legajos_Fecha"});
    EXPECT_EQ(Filas(), antes);

    Cargar_De_Nuevo();
    EXPECT_EQ(host.ShownForms(), std::vector<std::string>{"Frm_Actualizando_Base"})
        << "no notice at the second start";
    EXPECT_EQ(host.BusyHistory(), (std::vector<bool>{true, false}));
    EXPECT_TRUE(host.Messages().empty());
    EXPECT_EQ(Db().TransactionLevel(), 0);
}

// Any other failure (here the engine refuses the statement: a table of the connection's own holds
// the name) leaves that index out and is told once the step is over, naming the index and what
// stopped it; the other indexes are made, and the start goes on.
TEST_F(PrincipalIndicesTest, AFailureOtherThanABusyDatabaseIsToldAndTheStartGoesOn) {
    Base_Anterior();
    program(); // the table on the program's own connection
    Db().Execute("CREATE TEMP TABLE Envios_de_legajos_Fecha (x)");
    const backuptest::Contenido antes = Filas();
    host.ExpectMessage("No se pudieron agregar índices a la base de datos:\r\n"
                       "Envios_de_legajos_Fecha: Error en la instrucción SQL");
    Principal().Load();
    ASSERT_EQ(host.Messages().size(), 1U);
    EXPECT_EQ(host.Messages().front().icon, MsgBoxIcon::Exclamation);
    EXPECT_EQ(Faltantes(), std::set<std::string>{"Envios_de_legajos_Fecha"});
    EXPECT_EQ(Filas(), antes);
    EXPECT_FALSE(host.Busy());
    EXPECT_EQ(Db().TransactionLevel(), 0);
    EXPECT_EQ(Principal().Caption(), "Quilvane - REGISTRO SECCIONAL Nº 3 - Agente Nº: 7301");
}

// A work table's index is made with the table, on the connection: an earlier release's database
// whose own copy of a work table lacks its index gets no notice for it.
TEST_F(PrincipalIndicesTest, AWorkTablesIndexIsNoneOfTheStartsWork) {
    Db().Execute("DROP INDEX main.TmpCondominos_Clave");
    Principal().Load();
    EXPECT_EQ(Faltantes(), std::set<std::string>{});
    EXPECT_TRUE(host.ShownForms().empty());
    EXPECT_TRUE(host.BusyHistory().empty());
    EXPECT_EQ(Indices({"TmpCondominos_Clave"}), std::set<std::string>{})
        << "the database file's copy is left as it was";
}

// An earlier release's Remitos_Respondidos without FechaVto: its index cannot be made there, so
// it is not tried; the first start makes every other index, the second has none to make.
TEST_F(PrincipalIndicesTest, AnIndexOnAColumnTheTableLacksIsNotTriedAndTheNextStartMakesNone) {
    Base_Anterior();
    Db().Execute("DROP TABLE Remitos_Respondidos");
    Db().Execute("CREATE TABLE Remitos_Respondidos (Nro_Remito INTEGER, nro_orden INTEGER, "
                 "Tipo_Respuesta TEXT, NroComprobante TEXT, Dominio TEXT, Impuesto REAL, "
                 "Interes_Plan_Cuotas REAL, Interes_fuera_termino REAL, Inexistencia_Deuda "
                 "INTEGER, Cuota INTEGER)");
    Db().Execute("INSERT INTO Remitos_Respondidos (Nro_Remito, Dominio, NroComprobante) VALUES "
                 "(1, 'AAA111', '00123')");
    const std::set<std::string> hechos = {"RNAOperaciones_Vehiculos_Nuevodom",
                                          "Cambios_de_Motor_Dominio",
                                          "Envios_de_legajos_Fecha",
                                          "Recep_Devol_de_legajos_Fecha",
                                          "Remitos_Respondidos_Clave",
                                          "Remitos_Respondidos_Dominio",
                                          "Remitos_Respondidos_NroComprobante",
                                          "Remitos_Respondidos_Comprobante_Numero"};
    const backuptest::Contenido antes = Filas();
    Principal().Load();
    EXPECT_EQ(Indices(hechos), hechos);
    EXPECT_EQ(Indices({"Remitos_Respondidos_FechaVto"}), std::set<std::string>{});
    EXPECT_EQ(Filas(), antes);
    EXPECT_EQ(host.ShownForms(), std::vector<std::string>{"Frm_Actualizando_Base"});

    Cargar_De_Nuevo();
    EXPECT_EQ(host.ShownForms(), std::vector<std::string>{"Frm_Actualizando_Base"})
        << "no notice at the second start";
    EXPECT_EQ(host.BusyHistory(), (std::vector<bool>{true, false}));
    EXPECT_EQ(Filas(), antes);
    EXPECT_TRUE(host.Messages().empty());
}

// With another copy of the program writing, or reading, the step gives up after its short wait
// (here none) and says nothing: an index is built only once the database is its own, so that its
// commit can follow. The next start makes the indexes.
TEST_F(PrincipalIndicesTest, WithTheDatabaseInUseTheIndexesWaitForTheNextStart) {
    Base_Anterior();
    for (const bool escribe : {true, false}) {
        SCOPED_TRACE(escribe ? "the other program writes" : "the other program reads");
        data::Connection otra;
        otra.Open(program().DatabaseFile(), settings.DB_PASSWORD);
        otra.BeginTrans();
        if (escribe) {
            otra.Execute("DELETE FROM Tmp_Texto");
        } else {
            otra.Query("SELECT COUNT(*) FROM RNAOperaciones_Vehiculos");
        }
        core::Crear_Indices_Faltantes(program(), std::chrono::milliseconds(0));
        EXPECT_EQ(Faltantes(), std::set<std::string>(nuevos.begin(), nuevos.end()));
        EXPECT_TRUE(host.Messages().empty());
        EXPECT_EQ(Db().TransactionLevel(), 0);
        EXPECT_EQ(Db().Query("PRAGMA busy_timeout").rows.at(0).at(0), data::Value(15000))
            << "the program's own saves wait as long as ever";
        otra.RollbackTrans();
    }
    core::Crear_Indices_Faltantes(program(), std::chrono::milliseconds(0));
    EXPECT_EQ(Faltantes(), std::set<std::string>{});
}

// With another copy of the program writing, every write of the start waits only the start's
// short wait (here 7 ms), then the start says the database is in use; nothing is written.
TEST_F(PrincipalTest, AStartOnADatabaseInUseSaysSoAfterTheShortWait) {
    data::Connection otra;
    otra.Open(program().DatabaseFile(), settings.DB_PASSWORD);
    otra.BeginTrans();
    otra.Execute("DELETE FROM Tmp_Texto");
    std::vector<data::Value> esperas;
    clock.script = [&] {
        esperas.push_back(Db().Query("PRAGMA busy_timeout").rows.at(0).at(0));
        return clock.now;
    };
    espera = std::chrono::milliseconds(7);
    host.ExpectMessage("está ocupada por otro programa");
    Principal().Load();
    clock.script = nullptr;
    ASSERT_FALSE(esperas.empty());
    EXPECT_EQ(esperas, std::vector<data::Value>(esperas.size(), data::Value(7)));
    EXPECT_EQ(Db().Query("PRAGMA busy_timeout").rows.at(0).at(0), data::Value(15000))
        << "the clerk's saves wait as long as ever";
    otra.RollbackTrans();
    EXPECT_EQ(Parametro(14), "18:30:00");
    EXPECT_EQ(Parametro(3), "2.9");
}

// The whole start as the clerk meets it, with another copy of the program holding the database
// (writing, or in the middle of its commit): one message within about the start's short wait, and
// no splash that would wait again on the same database.
TEST_F(PrincipalTest, AStartOnAHeldDatabaseShowsOneMessageSoon) {
    for (const auto begin :
         {data::Connection::Begin::Deferred, data::Connection::Begin::Exclusive}) {
        SCOPED_TRACE(begin == data::Connection::Begin::Exclusive ? "exclusiva" : "escribiendo");
        data::Connection otra;
        otra.Open(program().DatabaseFile(), settings.DB_PASSWORD);
        otra.BeginTrans(begin);
        otra.Execute("DELETE FROM Tmp_Texto");
        clock.now = DateTime(2006, 12, 21, 8, 0, 0); // a new day: the start's first reading
        host.ClearMessages();
        host.ExpectMessage("está ocupada por otro programa");
        const auto inicio = std::chrono::steady_clock::now();
        Cargar_De_Nuevo();
        Arrancar();
        EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(2));
        EXPECT_EQ(host.Messages().size(), 1U);
        EXPECT_TRUE(std::find(host.ShownForms().begin(), host.ShownForms().end(), "Frm_Inicio") ==
                    host.ShownForms().end());
        otra.RollbackTrans();
        program().DataEnvironment1().Connection1().Close();
    }
    EXPECT_EQ(Parametro(4), "19/12/2006");
}

// A start on a database that already holds this version writes no version.
TEST_F(PrincipalTest, TheVersionIsWrittenOnlyWhenItChanges) {
    Db().Execute("CREATE TABLE Escrituras (CodParametro INTEGER)");
    Db().Execute("CREATE TRIGGER Anotar AFTER UPDATE ON Parametros BEGIN "
                 "INSERT INTO Escrituras VALUES (new.CodParametro); END");
    Principal().Load();
    Cargar_De_Nuevo();
    EXPECT_EQ(Parametro(3), "3.0 m");
    EXPECT_EQ(Db().Query("SELECT COUNT(*) FROM Escrituras WHERE CodParametro = 3").rows.at(0).at(0),
              data::Value(1));
}

TEST_F(PrincipalTest, MissingMoratoriumAndVersionRowsLeaveTheDefaults) {
    Db().Execute("DELETE FROM Parametros WHERE CodParametro = 3");
    Principal().Load();
    EXPECT_FLOAT_EQ(g().Porcentaje_Condonacion, 100.0F);
    EXPECT_EQ(g().Fecha_Fin_Moratoria, DateSerial(2150, 12, 21));
    EXPECT_EQ(g().Fecha_Inicio_Moratoria, DateSerial(1900, 1, 1));
    EXPECT_EQ(Parametro(3), "<none>");
    EXPECT_EQ(host.Messages().size(), 0U);
}

// The failure step: the message (number, blank, description; program title), the rest of the
// sequence skipped, the window still there. Where it stops shows the order of the steps.
struct Fallo {
    const char* name;
    std::function<void(PrincipalTest&, data::Connection&)> prepare;
    const char* message;
    bool cacheSet;   // step 5 done
    bool captionSet; // steps 8 and 9 done
    bool firstMoratorium;
};

class PrincipalFalloTest : public PrincipalTest, public ::testing::WithParamInterface<Fallo> {};

TEST_P(PrincipalFalloTest, ReportsTheErrorAndSkipsTheRest) {
    const Fallo& c = GetParam();
    AddParametro(7, "50");
    Touch(WorkFolder() / "Mio.txt");
    c.prepare(*this, Db());
    host.ExpectMessage(c.message);
    Principal().Load();

    ASSERT_EQ(host.Messages().size(), 1U);
    EXPECT_EQ(host.Messages()[0].title, "Quilvane");
    EXPECT_EQ(host.Messages()[0].icon, MsgBoxIcon::None);
    EXPECT_TRUE(Principal().IsLoaded());
    EXPECT_TRUE(g().Iniciando);
    EXPECT_EQ(!program().Reloj().Fecha_Cache().IsZero(), c.cacheSet);
    EXPECT_EQ(g().Semana_En_Curso_Habilitada, c.cacheSet);
    EXPECT_EQ(Principal().Caption() != "Quilvane", c.captionSet);
    EXPECT_EQ(g().CodRA_Agente.empty(), !c.captionSet);
    EXPECT_EQ(g().Porcentaje_Condonacion, c.firstMoratorium ? 50.0F : 0.0F);
    EXPECT_EQ(g().Fecha_Inicio_Moratoria.IsZero(), !c.firstMoratorium);
    EXPECT_EQ(Parametro(3), "2.9");
}

INSTANTIATE_TEST_SUITE_P(
    Pasos, PrincipalFalloTest,
    ::testing::Values(
        Fallo{"SinFilaDeHora",
              [](PrincipalTest&, data::Connection& db) {
                  db.Execute("DELETE FROM Parametros WHERE CodParametro = 14");
              },
              "3021 Falta en la tabla Parametros la fila del código 14", false, false, false},
        Fallo{"RegistroVacio",
              [](PrincipalTest&, data::Connection& db) { db.Execute("DELETE FROM RNARegistro"); },
              "3021 No hay registro actual.", true, false, false},
        Fallo{"FechaDeMoratoriaIlegible",
              [](PrincipalTest& t, data::Connection&) { t.AddParametro(8, "31/02/2006"); }, "13 ",
              true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrincipalTest, AClockSetBackEndsTheProgramDuringStartUp) {
    clock.now = DateTime(2006, 12, 18, 10, 0, 0);
    host.ExpectMessage(core::kMensajeFechaAtrasada);
    Arrancar();
    EXPECT_TRUE(host.Ended());
    EXPECT_EQ(host.ShownForms(), std::vector<std::string>{});
    EXPECT_EQ(Parametro(4), "19/12/2006");
}

// A database that cannot be opened: one message, once, naming the file and what to do; the
// window still opens (without the splash, which would only fail on the same file), and "Salir"
// still ends the program.
struct BaseMala {
    const char* name;
    std::function<void(PrincipalTest&)> prepare;
    const char* advice;
};

class PrincipalBaseMalaTest : public PrincipalTest,
                              public ::testing::WithParamInterface<BaseMala> {};

TEST_P(PrincipalBaseMalaTest, IsOneMessageNamingTheFile) {
    GetParam().prepare(*this);
    const std::string base = (WorkFolder() / "Brelox.db").string();
    host.ExpectMessage("\"" + base + "\"");
    Arrancar();
    ASSERT_EQ(host.Messages().size(), 1U) << ::testing::PrintToString(host.MessageTexts());
    EXPECT_NE(host.Messages()[0].text.find(GetParam().advice), std::string::npos)
        << host.Messages()[0].text;
    EXPECT_EQ(host.Messages()[0].icon, MsgBoxIcon::Critical);
    EXPECT_EQ(host.Messages()[0].title, "Error");
    EXPECT_FALSE(host.Ended());
    EXPECT_EQ(Principal().Caption(), "Quilvane");
    EXPECT_TRUE(Principal().IsVisible());
    EXPECT_EQ(host.ShownForms(), std::vector<std::string>{"Frm_Principal"});
    ft::Click(Principal().Mnu_Salir);
    EXPECT_TRUE(host.Ended());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PrincipalBaseMalaTest,
    ::testing::Values(
        BaseMala{"Inexistente",
                 [](PrincipalTest& t) { std::filesystem::remove(t.WorkFolder() / "Brelox.db"); },
                 "ejecute scripts/run, que la crea"},
        BaseMala{"OtraClave", [](PrincipalTest& t) { t.settings.DB_PASSWORD = "otra-clave"; },
                 "DB_PASSWORD de Trumane.ini"},
        BaseMala{"NoEsUnaBase",
                 [](PrincipalTest& t) {
                     std::ofstream(t.WorkFolder() / "Brelox.db", std::ios::trunc)
                         << "esto no es una base de datos";
                 },
                 "Restáurelo de la copia de seguridad"}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder this account cannot write (the administrator's account writes anywhere, so the check
// runs as another one there): the same single message, naming the file and its folder.
TEST_F(PrincipalTest, AReadOnlyFolderIsOneMessageNamingTheFile) {
    const std::filesystem::path base = WorkFolder() / "Brelox.db";
    const std::string folder = WorkFolder().string();
    program(); // made with the database closed
    const auto arrancar = [&]() -> std::string {
        host.QueueAnswer(MsgBoxResult::OK);
        Arrancar();
        if (host.Messages().size() != 1 || host.ShownForms().size() != 1) {
            return "messages: " + ::testing::PrintToString(host.MessageTexts());
        }
        const std::string& text = host.Messages()[0].text;
        if (text.find("\"" + base.string() + "\"") == std::string::npos ||
            text.find("permiso de escritura") == std::string::npos ||
            text.find("\"" + folder + "\"") == std::string::npos) {
            return "message: " + text;
        }
        return {};
    };
    std::filesystem::permissions(base, std::filesystem::perms::all,
                                 std::filesystem::perm_options::replace);
    std::filesystem::permissions(WorkFolder(), std::filesystem::perms(0555),
                                 std::filesystem::perm_options::replace);
    std::string fault;
    if (::geteuid() != 0) {
        fault = arrancar();
    } else {
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            std::string result = "cannot change user";
            if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
                result = arrancar();
            }
            [[maybe_unused]] const ssize_t written = ::write(pipe[1], result.data(), result.size());
            ::_exit(0);
        }
        ::close(pipe[1]);
        char buffer[4096];
        ssize_t got = 0;
        while ((got = ::read(pipe[0], buffer, sizeof buffer)) > 0) {
            fault.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(pipe[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    std::filesystem::permissions(WorkFolder(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    EXPECT_EQ(fault, "");
}

// "Mio.txt" counts only as a file of the working folder (any letter case, as the office's file
// system compared names), whatever it holds.
struct Mio {
    const char* name;
    std::function<void(const std::filesystem::path& work, const std::filesystem::path& program)>
        prepare;
    bool expected;
};

class PrincipalMioTest : public PrincipalTest, public ::testing::WithParamInterface<Mio> {};

TEST_P(PrincipalMioTest, SetsTheCurrentWeekSwitch) {
    GetParam().prepare(WorkFolder(), ProgramFolder());
    Principal().Load();
    EXPECT_EQ(g().Semana_En_Curso_Habilitada, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Carpetas, PrincipalMioTest,
    ::testing::Values(
        Mio{"Ninguno", [](const auto&, const auto&) {}, false},
        Mio{"VacioEnLaCarpetaDeTrabajo",
            [](const auto& work, const auto&) { Touch(work / "Mio.txt"); }, true},
        Mio{"EnMayusculas", [](const auto& work, const auto&) { Touch(work / "MIO.TXT"); }, true},
        Mio{"SoloEnLaCarpetaDelPrograma",
            [](const auto&, const auto& program) { Touch(program / "Mio.txt"); }, false},
        Mio{"UnaCarpetaConEseNombre",
            [](const auto& work, const auto&) {
                std::filesystem::create_directory(work / "Mio.txt");
            },
            false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- First activation ----

TEST_F(PrincipalTest, TheSplashComesOnTheFirstActivationOnly) {
    Arrancar();
    EXPECT_FALSE(host.Ended());
    EXPECT_FALSE(g().Iniciando);
    EXPECT_EQ(host.ShownForms(), (std::vector<std::string>{"Frm_Principal", "Frm_Inicio"}));

    // Back from a form opened by the menu: no splash again.
    ConectarPrueba(Principal().MnuBaja_Vehiculos);
    host.WhenShown("Frm_Prueba", [](forms::Form& form) { form.Unload(); });
    ft::Click(Principal().MnuBaja_Vehiculos);
    EXPECT_EQ(host.ShownForms(),
              (std::vector<std::string>{"Frm_Principal", "Frm_Inicio", "Frm_Prueba"}));
}

TEST_F(PrincipalTest, AfterAFailedStartTheSplashIsStillShown) {
    Db().Execute("DELETE FROM RNARegistro");
    host.ExpectMessage("3021 ");
    Arrancar();
    EXPECT_EQ(Principal().Caption(), "Quilvane");
    EXPECT_EQ(host.ShownForms(), (std::vector<std::string>{"Frm_Principal", "Frm_Inicio"}));
    EXPECT_FALSE(g().Iniciando);
}

TEST_F(PrincipalTest, AfterStartUpAClockSetBackIsAskedAgainInsteadOfEnding) {
    Arrancar();
    clock.script = [this] {
        return host.Messages().size() < 2 ? DateTime(2006, 12, 19, 10, 0, 0)
                                          : DateTime(2006, 12, 21, 10, 0, 0);
    };
    host.ExpectMessage(core::kMensajeFechaAtrasada);
    host.ExpectMessage(core::kMensajeFechaAtrasada);
    EXPECT_EQ(program().Today(), DateSerial(2006, 12, 21));
    EXPECT_FALSE(host.Ended());
}

// ---- Menu ----

// The whole tree, one line per item: its path of captions ("-" a separator, "(oculto)" hidden).
std::vector<std::string> Arbol(const forms::Form& form) {
    std::vector<std::string> lines;
    std::function<void(const forms::MenuItem&, const std::string&)> walk =
        [&](const forms::MenuItem& item, const std::string& prefix) {
            const std::string path = prefix + item.Caption();
            lines.push_back(path + (item.Visible() ? "" : " (oculto)"));
            for (const forms::MenuItem* child : item.Items()) {
                walk(*child, path + " > ");
            }
        };
    for (const forms::MenuItem* top : form.MenuBar()) {
        walk(*top, "");
    }
    return lines;
}

TEST_F(PrincipalTest, TheMenuTreeHasEveryItemInItsPlace) {
    const std::string v = "Vehículos > ";
    const std::string a = v + "Administración de Vehículos > ";
    const std::string m = a + "Modificaciones x Error > ";
    const std::string p = v + "Ingreso de Pagos > ";
    const std::string d = v + "Planillas, Rendiciones y Diskettes diarios > ";
    const std::string w = v + "Planillas, Rendiciones y Diskettes Semanales > ";
    const std::string s = "Sellos > ";
    const std::string t = "Tasas > ";
    const std::vector<std::string> expected = {
        "Vehículos",
        a.substr(0, a.size() - 3),
        a + "ABM y Consulta de Vehículos...",
        m.substr(0, m.size() - 3),
        m + "Cambio de Dominio...",
        m + "Cambio de Marca, Modelo, etc...",
        m + "Corrección del Nombre del Contribuyente...",
        a + "Denuncia del Cambio del Nº de Motor...",
        a + "- (oculto)",
        a + "Consulta de Vehículos x Contribuyente... (oculto)",
        a + "-",
        a + "Bajas de Vehículos...",
        a + "-",
        a + "Transferencias y Radicaciones hacia otras Provincias...",
        a + "Consulta de Transferencias en Trámite...",
        a + "Consulta de Transferencias en Trámite con Pagos...",
        a + "-",
        a + "Envío de Legajos...",
        a + "Recepción de Legajos...",
        a + "Devolución de Legajos (antes Recibidos)...",
        v + "-",
        v + "Re-Emisión del Recibo de Cuotas...",
        v + "Re-impresión de la Multa...",
        v + "-",
        v + "Certificados (x Fax)...",
        v + "Cancelación de Planes (x Fax)...",
        v + "-",
        p.substr(0, p.size() - 3),
        p + "Recibos de Cuotas...",
        p + "Certificados...",
        p + "Cancelacion de Planes...",
        p + "Multas x Deb. Formales ...",
        p + "-",
        p + "Pagos en otra Jurisdicción",
        p + "-",
        p + "Deshacer Pago...",
        v + "-",
        d.substr(0, d.size() - 3),
        d + "Remito de Solicitud de Deuda...",
        d + "-",
        d + "Disquette de Novedades Diario...",
        w.substr(0, w.size() - 3),
        w + "Generación de la DDJJ de Vehículos...",
        w + "-",
        w + "Generar Diskette Semanal....",
        v + "-",
        v + "Consulta de Cuotas, Multas, etc...",
        "Sellos",
        s + "Ingreso, Cálculo e Impresión de Sellos...",
        s + "Reimpresion del Comprobante de Pago de Sellos",
        s + "-",
        s + "Pagos de Sellos",
        s + "Pagos de Sellos > Ingresar Pago de Sellos",
        s + "Pagos de Sellos > -",
        s + "Pagos de Sellos > Deshacer Pago de Sello...",
        s + "-",
        s + "Informes y Rendiciones Semanales",
        s + "Informes y Rendiciones Semanales > Generación de la DDJJ de Sellos...",
        s + "Informes y Rendiciones Semanales > -",
        s + "Informes y Rendiciones Semanales > Generar Diskette Semanal....",
        s + "-",
        s + "Consulta de Sellos...",
        s + "Tipos de Sellos...",
        "Tasas",
        t + "Formulario de Pago",
        t + "Ingreso del Pago",
        t + "Rendiciones",
        t + "Rendiciones > Generación DD.JJ.",
        t + "Rendiciones > Exportar Información",
        t + "Consultas",
        "Administración del Agente",
        "Administración del Agente > Datos Personales...",
        "Herramientas",
        "Herramientas > Compactar Base de Datos...",
        "Herramientas > Copia de Seguridad...",
        "Ayuda",
        "Ayuda > Ayuda...",
        "Ayuda > Acerca de ...",
        "Salir",
    };
    EXPECT_EQ(Arbol(Principal()), expected);
}

TEST_F(PrincipalTest, OnlyTheItemsThatWorkAreEnabledUntilTheirScreenIsAttached) {
    std::vector<std::string> enabled;
    std::function<void(const forms::MenuItem&)> walk = [&](const forms::MenuItem& item) {
        if (item.Items().empty() && !item.IsSeparator() && item.Enabled()) {
            enabled.push_back(item.Name());
        }
        for (const forms::MenuItem* child : item.Items()) {
            walk(*child);
        }
    };
    for (const forms::MenuItem* top : Principal().MenuBar()) {
        walk(*top);
    }
    EXPECT_EQ(enabled,
              (std::vector<std::string>{"MnuAdministracionAgente", "mnu_compactar", "mnu_Backup",
                                        "Mnu_itemAyuda", "Mnu_Acerca_de", "Mnu_Salir"}));

    // A disabled item does nothing when chosen; attaching its screen enables it.
    Arrancar();
    ft::Click(Principal().Mnu_Cambio_Dominio);
    EXPECT_EQ(host.ShownForms().size(), 2U);
    ConectarPrueba(Principal().Mnu_Cambio_Dominio);
    EXPECT_TRUE(Principal().Mnu_Cambio_Dominio.Enabled());
    host.WhenShown("Frm_Prueba", [](forms::Form& form) { form.Unload(); });
    ft::Click(Principal().Mnu_Cambio_Dominio);
    EXPECT_EQ(host.ShownForms().back(), "Frm_Prueba");
}

// The three items that first make sure there is something to work on.
struct Consulta {
    const char* name;
    forms::MenuItem core::Frm_Principal::*item;
    const char* refusal;
    // Rows that are not what the item looks for, then the row it looks for.
    std::function<void(data::Connection&)> notEnough;
    std::function<void(PrincipalTest&, data::Connection&)> addRow;
};

class PrincipalConsultaTest : public PrincipalTest, public ::testing::WithParamInterface<Consulta> {
protected:
    void AddFila() { GetParam().addRow(*this, Db()); }
};

TEST_P(PrincipalConsultaTest, RefusesWithoutRowsAndShowsItsFormWithThem) {
    const Consulta& c = GetParam();
    Arrancar();
    forms::MenuItem& item = Principal().*c.item;
    ConectarPrueba(item);
    item.SetVisible(true); // the hidden item, reached here only to test what it does
    host.WhenShown("Frm_Prueba", [](forms::Form& form) { form.Unload(); });

    c.notEnough(Db());
    host.ExpectMessage(c.refusal);
    ft::Click(item);
    EXPECT_EQ(host.Messages().back().icon, MsgBoxIcon::Critical);
    EXPECT_EQ(host.Messages().back().title, "error");
    EXPECT_EQ(host.ShownForms().size(), 2U);

    AddFila();
    ft::Click(item);
    EXPECT_EQ(host.ShownForms().back(), "Frm_Prueba");
}

INSTANTIATE_TEST_SUITE_P(
    Items, PrincipalConsultaTest,
    ::testing::Values(
        Consulta{"ReEmisionDelRecibo", &core::Frm_Principal::mnu_reimpresion,
                 "No hay dominios registrados", [](data::Connection&) {},
                 [](PrincipalTest& t, data::Connection&) { t.AddVehiculo("ABC123"); }},
        Consulta{"ConsultaPorContribuyente", &core::Frm_Principal::Mnu_Buscar_vehiculos,
                 "No hay dominios registrados", [](data::Connection&) {},
                 [](PrincipalTest& t, data::Connection&) { t.AddVehiculo("ABC123"); }},
        Consulta{"ReimpresionDeLaMulta", &core::Frm_Principal::mnu_multa_deberes_formales,
                 "No hay multas registradas",
                 [](data::Connection& db) {
                     // An instalment is not a fine.
                     db.Execute("INSERT INTO RNADeuda (Dominio, Anio, Cuota, Importe) VALUES "
                                "('ABC123', 2006, 6, 100)");
                 },
                 [](PrincipalTest&, data::Connection& db) {
                     db.Execute("INSERT INTO RNADeuda (Dominio, Anio, Cuota, Importe) VALUES "
                                "('ABC123', 2006, 21, 50)");
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrincipalTest, TheStampDutyFormIsShownWithItsFlagAndTheFlagIsClearedAfterwards) {
    Arrancar();
    ConectarPrueba(Principal().mnu_Pagos_sellos);
    bool flagWhileShown = false;
    host.WhenShown("Frm_Prueba", [&](forms::Form& form) {
        flagWhileShown = g().Mostrar_Reporte_Al_Activar;
        g().Mostrar_Reporte_Al_Activar = true; // whatever the form leaves in it
        form.Unload();
    });
    ft::Click(Principal().mnu_Pagos_sellos);
    EXPECT_TRUE(flagWhileShown);
    EXPECT_FALSE(g().Mostrar_Reporte_Al_Activar);
}

TEST_F(PrincipalTest, AfterTheRemittanceFormTheNextReportPrintsOneCopy) {
    Arrancar();
    ConectarPrueba(Principal().mnu_Remito_Solicitud_Deuda);
    host.WhenShown("Frm_Prueba", [this](forms::Form& form) {
        program().Cry_Impresion().SetCopiesToPrinter(2);
        form.Unload();
    });
    ft::Click(Principal().mnu_Remito_Solicitud_Deuda);
    EXPECT_EQ(program().Cry_Impresion().CopiesToPrinter(), 1);
}

TEST_F(PrincipalTest, CompactionIsAnActionWithoutAForm) {
    Arrancar();
    int runs = 0;
    Principal().Conectar_Accion(Principal().mnu_compactar, [&runs] { ++runs; });
    ft::Click(Principal().mnu_compactar);
    EXPECT_EQ(runs, 1);
}

TEST_F(PrincipalTest, HelpOpensThePageOfTheProgramFolderOrSaysItIsMissing) {
    Arrancar();
    host.ExpectMessage("No se encuentra el archivo de ayuda");
    ft::Click(Principal().Mnu_itemAyuda);
    EXPECT_EQ(host.Messages().back().icon, MsgBoxIcon::Critical);
    EXPECT_EQ(host.Messages().back().title, "Error");

    const std::filesystem::path page = ProgramFolder() / "Ayuda" / "Ayuda.htm";
    std::filesystem::create_directories(page.parent_path());
    Touch(page);
    ft::Click(Principal().Mnu_itemAyuda);
    EXPECT_EQ(host.OpenedDocuments(), std::vector<std::string>{page.string()});

    // The desktop could not open it: said, not passed over.
    host.SetOpenDocumentSucceeds(false);
    host.ExpectMessage("No se pudo abrir el archivo de ayuda");
    ft::Click(Principal().Mnu_itemAyuda);
}

TEST_F(PrincipalTest, SalirClosesTheConnectionAndEndsTheProgram) {
    Arrancar();
    ft::Click(Principal().Mnu_Salir);
    EXPECT_TRUE(host.Ended());
    EXPECT_FALSE(program().DataEnvironment1().Connection1().IsOpen());
    EXPECT_FALSE(Principal().IsLoaded());
}

} // namespace
