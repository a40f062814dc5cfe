// The schema and the command catalogue compiled into the programs: every table is created, every
// command runs against them, the fee tables keep their exact definitions, and the computed
// commands give the rows and texts the screens expect.

#include "core/schema/EmbeddedSql.h"
#include "support/SchemaDatabase.h"
#include "support/TempDatabase.h"

#include "platform/data/Catalogue.h"
#include "platform/data/DataEnvironment.h"
#include "platform/data/DbError.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using basic::DateSerial;
using basic::DateTime;
using basic::TimeSerial;
using data::Value;

// Joins the schema files in the order SchemaFiles gives them, with a line break after each so that
// the end of one script cannot run into the start of the next. With withFees false it drops
// fees.sql alone, which gives the database of an installation that has yet to receive the fee
// tables.
std::string SchemaText(bool withFees = true) {
    std::string text;
    for (const sqltext::File& file : sqltext::SchemaFiles()) {
        if (withFees || file.name != "fees.sql") {
            text += file.text;
            text += '\n';
        }
    }
    return text;
}

// Loads each command file into one new catalogue and hands over the file's name with its text. The
// catalogue is built anew on each call, so a test can keep or give away its copy without touching
// another test's.
data::Catalogue FullCatalogue() {
    data::Catalogue catalogue;
    for (const sqltext::File& file : sqltext::CommandFiles()) {
        catalogue.LoadFromText(file.text, file.name);
    }
    return catalogue;
}

// Puts the failures one to a line, so that a failed check prints their texts and not just that
// there were some.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// The names of the tables and indexes of a database, without the engine's own.
std::set<std::string> SchemaObjects(data::Connection& db) {
    std::set<std::string> names;
    // SQLite keeps its own entries, such as sqlite_sequence and the automatic key indexes, in the
    // same master table under names beginning with sqlite; the condition leaves them out so that
    // the sets compared below hold the schema's own names.
    const data::QueryResult result =
        db.Query("SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite%'");
    for (std::size_t row = 0; row < result.rows.size(); ++row) {
        names.insert(result.Get(row, "name").AsText());
    }
    return names;
}

TEST(SchemaFiles, EveryFileRunsAndEveryCommandPreparesAgainstTheTables) {
    testsupport::TempDatabase db(SchemaText());
    const data::Catalogue catalogue = FullCatalogue();
    // An unknown file name gives an empty text and no error, so a mistyped name in a call to
    // Schema shows only later, as missing tables.
    EXPECT_TRUE(sqltext::Schema("no-such-file.sql").empty());
    // These names are looked up before the check because a catalogue that had loaded nothing would
    // also report no failures.
    for (const char* name : {"C_Registro", "C_Parametros", "Cvehiculos_deuda", "C_impresion_Recibo",
                             "C_Tasas_Tipos", "C_Tmp_texto", "C_Semana_Anio"}) {
        EXPECT_NE(catalogue.Find(name), nullptr) << name;
    }
    // Check returns the failures as texts, and an empty list is the pass. It runs against a
    // database built from every schema file, because a table left out would make the commands that
    // use it fail.
    const std::vector<std::string> failures = catalogue.Check(db.Connection());
    EXPECT_TRUE(failures.empty()) << Joined(failures);
}

TEST(SchemaFiles, FeeFileCreatesTheFiveFeeTablesAndFailsOnASecondRun) {
    testsupport::TempDatabase fresh(sqltext::Schema("fees.sql"));
    // The whole set is compared, so an extra table or a renamed index fails as surely as a missing
    // one. The first five names are the tables; the last two are the indexes, which the master
    // table lists beside them.
    EXPECT_EQ(SchemaObjects(fresh.Connection()),
              (std::set<std::string>{"Tasas_Tipos", "Tasas_Pagos", "Tasas_DDJJ_Cabecera",
                                     "Tasas_DDJJ_Detalle", "Tmp_Tasas_Consulta",
                                     "RNA_DDJJ_CabeceraNro_semana",
                                     "Tasas_DDJJ_Detalle_Nro_Boleta_Tasa"}));
    // The script does not pass over tables that already exist, so it may be run only on a database
    // that lacks them.
    EXPECT_THROW(fresh.Connection().ExecuteScript(sqltext::Schema("fees.sql")), data::DbError);

    // An older database, with every table but the fee tables, takes them as the updater adds them.
    testsupport::TempDatabase older(SchemaText(false));
    // On a set, count gives 0 or 1, so the pair of checks reads as absent before the script and
    // present after it.
    EXPECT_EQ(SchemaObjects(older.Connection()).count("Tasas_Pagos"), 0u);
    EXPECT_NO_THROW(older.Connection().ExecuteScript(sqltext::Schema("fees.sql")));
    EXPECT_EQ(SchemaObjects(older.Connection()).count("Tasas_Pagos"), 1u);
}

// A database with the fee tables alone, made from fees.sql. GoogleTest builds a new fixture for
// each test, so rows and key values used in one test are free again in the next. It also shows
// that the fee tables can be created and filled without the rest of the schema.
class FeeTables : public ::testing::Test {
protected:
    FeeTables() : db_(sqltext::Schema("fees.sql")) {}
    data::Connection& Db() { return db_.Connection(); }
    testsupport::TempDatabase db_;
};

TEST_F(FeeTables, ARowAddedWithoutItsFieldsTakesTheDefaults) {
    // Only the slip's number is given, so what the other columns hold comes from the table's
    // definition. They fall in two groups, checked apart: numbers and flags that start at 0, and
    // texts, dates and the like that stay Null.
    Db().Execute("INSERT INTO Tasas_Pagos (Nro_Boleta) VALUES (7)");
    const data::QueryResult slip = Db().Query("SELECT * FROM Tasas_Pagos");
    ASSERT_EQ(slip.rows.size(), 1u);
    for (const char* zero : {"ModAnio", "Tasa", "Tasacion", "Pactado", "Imp_a_Pagar", "Exento",
                             "CodDoc_vendedor", "NroDoc_vendedor", "CodDoc", "NroDoc", "Pagado"}) {
        EXPECT_EQ(slip.Get(0, zero).AsDouble(), 0.0) << zero;
    }
    for (const char* empty :
         {"Dominio", "Des_Mar_mod", "Fecha_Pago", "Fecha_otorgamiento", "Nro_Recibo", "Factura_0km",
          "Fecha_Pago_inicial", "Nro_sem_anio", "Monto"}) {
        EXPECT_TRUE(slip.Get(0, empty).IsNull()) << empty;
    }

    // A fee type added without its number takes 0 rather than a number of the engine's.
    Db().Execute("INSERT INTO Tasas_Tipos (Acto) VALUES ('Sin número')");
    const data::QueryResult type = Db().Query("SELECT Tasa, Valor FROM Tasas_Tipos");
    EXPECT_EQ(type.Get(0, "Tasa"), Value(0));
    EXPECT_EQ(type.Get(0, "Valor").AsDouble(), 0.0);
    // A second type without its number would take 0 as well and collide with the one above, so at
    // most one type can be stored that way.
    EXPECT_THROW(Db().Execute("INSERT INTO Tasas_Tipos (Acto) VALUES ('Otro')"), data::DbError);

    // The query's work table has no default for Pagado.
    Db().Execute("INSERT INTO Tmp_Tasas_Consulta (Tipo_Consulta) VALUES ('N')");
    EXPECT_TRUE(Db().Query("SELECT Pagado FROM Tmp_Tasas_Consulta").Get(0, "Pagado").IsNull());
}

// The cases run in order against one database, and several depend on rows left by earlier ones:
// slip 1 is refused the second time because the first case stored it. A new case that should be
// refused needs a key not yet used, or it may fail for the duplicate instead of the rule it is
// meant to show.
TEST_F(FeeTables, KeysRequiredFieldsEmptyTextsAndSizesAreEnforced) {
    struct Case {
        const char* sql;
        bool accepted;
    };
    // The two sides of the size limit of Dominio: 50 characters fit and 51 do not.
    const std::string plate50(50, 'A');
    const std::string plate51(51, 'A');
    // An explicit NULL in ModAnio is refused although leaving the column out gives 0, since a
    // default applies only to a column not named. Nro_Recibo takes NULL but not '', while Dominio
    // and Monto take ''. '52-2005' has 7 characters and fits; '152-2005' has 8 and does not.
    // Declaration 5 of 31/01/2005 stored without Rectificativa holds 0, so the same key with an
    // explicit 0 collides, while Rectificativa 1 or the week 5 that begins on 30/01/2006 makes a
    // new key.
    const Case cases[] = {
        {"INSERT INTO Tasas_Pagos (Nro_Boleta) VALUES (1)", true},
        {"INSERT INTO Tasas_Pagos (Nro_Boleta) VALUES (1)", false},
        {"INSERT INTO Tasas_Pagos (Nro_Boleta, ModAnio) VALUES (2, NULL)", false},
        {"INSERT INTO Tasas_Pagos (Nro_Boleta, Nro_Recibo) VALUES (3, '')", false},
        {"INSERT INTO Tasas_Pagos (Nro_Boleta, Nro_Recibo, Dominio, Monto) VALUES (4, NULL, '', "
         "'')",
         true},
        {"INSERT INTO Tasas_Pagos (Nro_Boleta, Nro_sem_anio) VALUES (5, '52-2005')", true},
        {"INSERT INTO Tasas_Pagos (Nro_Boleta, Nro_sem_anio) VALUES (6, '152-2005')", false},
        {"INSERT INTO Tasas_Pagos (Nro_Boleta, Nro_Recibo) VALUES (7, '12345678901')", false},
        {"INSERT INTO Tasas_DDJJ_Cabecera (Nro_Semana, Fecha_Desde) "
         "VALUES (5, '2005-01-31 00:00:00')",
         true},
        {"INSERT INTO Tasas_DDJJ_Cabecera (Nro_Semana, Fecha_Desde, Rectificativa) "
         "VALUES (5, '2005-01-31 00:00:00', 0)",
         false},
        {"INSERT INTO Tasas_DDJJ_Cabecera (Nro_Semana, Fecha_Desde, Rectificativa) "
         "VALUES (5, '2005-01-31 00:00:00', 1)",
         true},
        {"INSERT INTO Tasas_DDJJ_Cabecera (Nro_Semana, Fecha_Desde) "
         "VALUES (5, '2006-01-30 00:00:00')",
         true},
        {"INSERT INTO Tasas_DDJJ_Cabecera (Nro_Semana) VALUES (6)", false},
        {"INSERT INTO Tasas_DDJJ_Cabecera (Nro_Semana, Fecha_Desde) "
         "VALUES (NULL, '2005-02-07 00:00:00')",
         false},
        {"INSERT INTO Tasas_DDJJ_Detalle (Nro_Semana, Fecha_Desde, Nro_Detalle) "
         "VALUES (-1, '1899-12-30 00:00:00', 1)",
         true},
        {"INSERT INTO Tasas_DDJJ_Detalle (Nro_Semana, Fecha_Desde, Nro_Detalle) "
         "VALUES (-1, '1899-12-30 00:00:00', 1)",
         false},
        {"INSERT INTO Tasas_DDJJ_Detalle (Nro_Semana, Fecha_Desde, Nro_Detalle, Nro_Recibo) "
         "VALUES (-1, '1899-12-30 00:00:00', 2, '')",
         false},
        {"INSERT INTO Tmp_Tasas_Consulta (Tipo_Consulta) VALUES ('')", false},
        {"INSERT INTO Tmp_Tasas_Consulta (Tipo_Consulta) VALUES (NULL)", true},
        {"INSERT INTO Tmp_Tasas_Consulta (Tipo_Consulta) VALUES ('NP')", false},
    };
    for (const Case& c : cases) {
        // Adds the statement to the message of a failure inside the loop, which would otherwise
        // not tell which case it was.
        SCOPED_TRACE(c.sql);
        if (c.accepted) {
            EXPECT_NO_THROW(Db().Execute(c.sql));
        } else {
            // The refusal has to arrive as DbError; an exception of another type fails the test
            // too.
            EXPECT_THROW(Db().Execute(c.sql), data::DbError);
        }
    }
    // The long plates are bound as parameters because the table above holds only fixed statements.
    // Slips 8 and 9 are numbers no case has used, so the length is the only difference that can
    // decide.
    EXPECT_NO_THROW(
        Db().Execute("INSERT INTO Tasas_Pagos (Nro_Boleta, Dominio) VALUES (8, ?)", {plate50}));
    EXPECT_THROW(
        Db().Execute("INSERT INTO Tasas_Pagos (Nro_Boleta, Dominio) VALUES (9, ?)", {plate51}),
        data::DbError);
}

TEST_F(FeeTables, QueryRowsAreNumberedInOrderAndNumbersAreNeverGivenTwice) {
    for (int i = 0; i < 3; ++i) {
        Db().Execute("INSERT INTO Tmp_Tasas_Consulta (Tipo_Consulta) VALUES ('P')");
    }
    // Removes the highest number given so far. A plain SQLite row number would be the highest
    // present plus one, that is 3 again; the next row must take 4, so the numbers end as 1, 2 and
    // 4.
    Db().Execute("DELETE FROM Tmp_Tasas_Consulta WHERE ID = 3");
    Db().Execute("INSERT INTO Tmp_Tasas_Consulta (Tipo_Consulta) VALUES ('D')");
    const data::QueryResult ids = Db().Query("SELECT ID FROM Tmp_Tasas_Consulta ORDER BY ID");
    ASSERT_EQ(ids.rows.size(), 3u);
    EXPECT_EQ(ids.Get(0, "ID"), Value(1));
    EXPECT_EQ(ids.Get(1, "ID"), Value(2));
    EXPECT_EQ(ids.Get(2, "ID"), Value(4));
}

// The whole database and the data environment over it, as the program uses them.
class Commands : public ::testing::Test {
protected:
    Commands() : db_(testsupport::WholeSchema()), env_(FullCatalogue()) {
        // The environment is pointed at the same file the fixture fills, so the rows a test adds
        // through Run are the ones its commands read.
        env_.SetDatabase(db_.File(), db_.Password());
        // The function reads today_ each time it is called, so a test that changes today_ moves
        // the date for the commands it opens afterwards.
        env_.SetToday([this] { return today_; });
    }

    // Writes straight to the test database, past the environment and its recordsets; a recordset
    // already open has to be opened again through Open to be sure of showing the change.
    void Run(std::string_view sql, const std::vector<Value>& params = {}) {
        db_.Connection().Execute(sql, params);
    }

    // Runs a command and returns its recordset. The environment keeps the recordset between calls,
    // so one left open by an earlier use is closed first; that lets a test open the same command
    // again after changing rows, parameters or the date.
    data::Recordset& Open(std::string_view command, const std::vector<Value>& params = {}) {
        data::Recordset& rs = env_.rs(command);
        if (rs.IsOpen()) {
            rs.Close();
        }
        return env_.Command(command).Execute(params);
    }

    // One field of every row, as text, from the current row on.
    static std::vector<std::string> Column(data::Recordset& rs, std::string_view field) {
        std::vector<std::string> values;
        // The loop leaves the recordset past its last row. Tests therefore read single fields
        // before calling this, or move the cursor again afterwards.
        for (; !rs.Eof(); rs.MoveNext()) {
            values.push_back(rs[field].AsText());
        }
        return values;
    }

    // Adds a vehicle with a fixed document type 96, make 10 and model 20, so a test that wants it
    // in a joined list must add rows with those codes. The values are bound in the order of the
    // columns, with the document number before the state, unlike the order of the arguments.
    void AddVehicle(const std::string& dominio, const std::string& estado, int nroDoc) {
        Run("INSERT INTO RNAVehiculos (Dominio, CodDoc, NroDoc, CodEstado, codmar, codmod, "
            "modanio, NroMotor) VALUES (?, 96, ?, ?, 10, 20, 2001, 'MOTOR1')",
            {dominio, nroDoc, estado});
    }

    // Declared before env_ on purpose of lifetime: members are built in this order and destroyed
    // in reverse, so the file is there before the environment is given it and until the
    // environment is gone.
    testsupport::TempDatabase db_;
    data::DataEnvironment env_;
    // Falls inside the week of 7 to 13 February 2005 and can be changed by a test before it opens
    // a command.
    basic::Date today_ = DateSerial(2005, 2, 10);
};

TEST_F(Commands, ClockRowsGiveTheirValueAsADateAndTakeANewValue) {
    // The parameter holds its date as text, day first: '05/03/2004' is 5 March and must not come
    // out as 3 May.
    Run("INSERT INTO Parametros VALUES (4, 'D', '05/03/2004', 'Ultima fecha')");
    Run("INSERT INTO Parametros VALUES (14, 'D', '07:08:09', 'Ultima hora')");

    data::Recordset& fecha = Open("C_Ultima_Fecha");
    EXPECT_EQ(fecha["Fecha"].AsDate(), DateSerial(2004, 3, 5));
    // The new value goes into Valor, the stored text, and not into Fecha, which the command works
    // out from it. Opening the command again shows that the change reached the table and is
    // converted anew.
    fecha["Valor"] = "06/03/2004";
    fecha.Update();
    EXPECT_EQ(Open("C_Ultima_Fecha")["Fecha"].AsDate(), DateSerial(2004, 3, 6));

    data::Recordset& hora = Open("C_Ultima_Hora");
    EXPECT_EQ(hora["Hora"].AsDate(), TimeSerial(7, 8, 9));
    EXPECT_EQ(hora["CodParametro"].AsLong(), 14);

    struct Case {
        const char* valor;
        const char* fecha; // as stored, "" for Null
    };
    // One-digit days and months are accepted, so 5/3/2004 gives 5 March. A word, or a date written
    // with hyphens, gives Null instead of an error or a wrong day.
    for (const Case& c :
         {Case{"5/3/2004", "2004-03-05 00:00:00"}, Case{"31/12/1999", "1999-12-31 00:00:00"},
          Case{"hoy", ""}, Case{"05-03-2004", ""}}) {
        SCOPED_TRACE(c.valor);
        Run("UPDATE Parametros SET Valor = ? WHERE CodParametro = 4", {c.valor});
        EXPECT_EQ(Open("C_Ultima_Fecha")["Fecha"].AsText(), c.fecha);
    }
}

TEST_F(Commands, WeeksListedUpToTodayWithTheirYearKey) {
    // The weeks go in out of order, 6, 52, 7 and 5, so the order of the list has to come from the
    // command.
    Run("INSERT INTO Periodos VALUES (6, ?, ?)", {DateSerial(2005, 2, 7), DateSerial(2005, 2, 13)});
    Run("INSERT INTO Periodos VALUES (52, ?, ?)",
        {DateSerial(2004, 12, 27), DateSerial(2005, 1, 2)});
    Run("INSERT INTO Periodos VALUES (7, ?, ?)",
        {DateSerial(2005, 2, 14), DateSerial(2005, 2, 20)});
    Run("INSERT INTO Periodos VALUES (5, ?, ?)", {DateSerial(2005, 1, 31), DateSerial(2005, 2, 6)});

    data::Recordset& weeks = Open("C_Semana_Anio");
    // The week of 27/12/2004 to 02/01/2005 belongs to 2004, the year of its first day. The field
    // is read here while the cursor is on the first row, before Column moves it.
    EXPECT_EQ(weeks["Año"].AsLong(), 2004);
    // The keys follow the weeks' dates, with 52-2004 ahead of 05-2005, and the number is padded to
    // two digits. Week 7 begins on 14/02, after the 10/02 the clock shows, and is left out.
    EXPECT_EQ(Column(weeks, "Sem_Anio"),
              (std::vector<std::string>{"52-2004", "05-2005", "06-2005"}));

    today_ = DateSerial(2005, 2, 14); // the day a week begins lists it
    EXPECT_EQ(Open("C_Semana_Anio").RecordCount(), 4);
}

TEST_F(Commands, VehicleListsLeaveOutDeregisteredVehiclesAndThoseMissingTheirRows) {
    Run("INSERT INTO DOCUMENTOS VALUES (96, 'Documento Nacional de Identidad', 'DNI')");
    Run("INSERT INTO RNAContribDG VALUES (96, 1, 'PEREZ JUAN')");
    Run("INSERT INTO RNAContribDG VALUES (96, 2, 'GOMEZ ANA')");
    Run("INSERT INTO RNAMarMod (CodMar, CodMod, Nombre) VALUES (10, 20, 'GOL 1.6')");
    AddVehicle("DEF456", "v", 2); // a lower-case state is a deregistration too
    AddVehicle("ABC123", "A", 1);
    AddVehicle("GHI789", "A", 3); // owner 3 has no row
    // XYZ999 has no vehicle row and can reach the deregistered list only through its 'V'
    // operation. DEF456 is deregistered both by its state and by an operation, with a Null new
    // plate where the other has an empty one. The operation of ABC123 is of another kind and must
    // not count.
    Run("INSERT INTO RNAOperaciones_Vehiculos (Dominio, Nuevodom, CodMov) "
        "VALUES ('XYZ999', '', 'V'), ('DEF456', NULL, 'V'), ('ABC123', '', 'M')");

    // Of three vehicles one remains: DEF456 is out for its state and GHI789 because its owner has
    // no row to join.
    data::Recordset& search = Open("Cvehiculos_deuda");
    EXPECT_EQ(search.RecordCount(), 1);
    EXPECT_EQ(search["Dominio"].AsText(), "ABC123");
    EXPECT_EQ(search["Tipo_Doc"].AsText(), "DNI");
    EXPECT_EQ(search["Nombre_y_Apellido"].AsText(), "PEREZ JUAN");
    EXPECT_EQ(search["Desc_Marca_Modelo"].AsText(), "GOL 1.6");
    EXPECT_EQ(search["Nro_Documento"].AsLong(), 1);

    // This list does not need the owner's row, so GHI789 is back; only the deregistered vehicle
    // stays out.
    EXPECT_EQ(Column(Open("C_Vehiculos"), "Dominio"),
              (std::vector<std::string>{"ABC123", "GHI789"}));
    // DEF456 comes once although two sources name it.
    EXPECT_EQ(Column(Open("C_Vehiculos_En_baja"), "Dominio"),
              (std::vector<std::string>{"DEF456", "XYZ999"}));
}

TEST_F(Commands, ReferenceListsKeepTheirConditionsAndOrder) {
    Run("INSERT INTO CALLES VALUES (620, 'AAA'), (3, 'Belgrano'), (1, 'alsina')");
    // Street 620 is left out. By plain character codes 'alsina' would follow 'Belgrano', since
    // capitals sort before lower-case letters; here it comes first.
    EXPECT_EQ(Column(Open("C_Calles"), "Nombre"), (std::vector<std::string>{"alsina", "Belgrano"}));

    Run("INSERT INTO DOCUMENTOS VALUES (96, 'Documento', 'DNI'), (30, 'CUIT Persona Jurídica', "
        "'CUIT'), (20, 'CUIT Masculino', 'CUIT'), (39, 'CUIT Otros', 'CUIT'), (40, 'X', 'X')");
    // Only the three CUIT rows remain. Their order is that of the descriptions, Masculino, Otros,
    // Persona, and not that of the codes, which would put 30 before 39.
    EXPECT_EQ(Column(Open("C_Documentos"), "CodDoc"), (std::vector<std::string>{"20", "39", "30"}));
}

TEST_F(Commands, InstalmentsOfAPlateComeByYearAndInstalment) {
    for (const auto& [anio, cuota] :
         std::vector<std::pair<int, int>>{{2005, 3}, {2004, 1}, {2005, 21}, {2005, 1}}) {
        // Instalment 21 is there to be told apart: the debt list leaves it out and the fines list
        // gives it alone.
        Run("INSERT INTO RNADeuda (Dominio, Anio, Cuota) VALUES ('ABC123', ?, ?)", {anio, cuota});
    }
    data::Recordset& deuda = Open("C_Deuda");
    // The filter is written in lower case and still finds ABC123, so text comparison in filters
    // ignores case.
    deuda.SetFilter("Dominio = 'abc123'");
    // The rows are 2004/1, 2005/1 and 2005/3: the year decides first, then the instalment. Column
    // ends past the last row, and the MoveLast below returns to 2005/3.
    EXPECT_EQ(Column(deuda, "Cuota"), (std::vector<std::string>{"1", "1", "3"}));
    deuda.MoveLast();
    EXPECT_EQ(deuda["Anio"].AsLong(), 2005);
    EXPECT_EQ(deuda["Cuota"].AsLong(), 3);
    EXPECT_EQ(Column(Open("C_Deuda_Multa"), "Cuota"), (std::vector<std::string>{"21"}));
}

TEST_F(Commands, DeclarationItemsNotCollected) {
    const Value desde(DateSerial(2005, 1, 31));
    struct Line {
        int semana;
        const char* tipo;
        Value cobrado;
        Value negativa;
    };
    // A yes/no left unset (Null) reads as false: a certificate never marked collected is listed,
    // an instalment never marked refused is not.
    const Value unset;
    const Line lines[] = {
        {5, "P", 1, 0},     {5, "p", 0, 0},     {5, "C", 1, 1}, {5, "D", 0, 0},
        {5, "M", 1, 1},     {5, "D", 1, 1},     {6, "P", 0, 0}, {5, "C", unset, unset},
        {5, "D", 1, unset}, {5, "P", 1, unset},
    };
    int detalle = 0;
    for (const Line& l : lines) {
        // The counter goes up once for each line, so the item numbers expected below are positions
        // in the table above; inserting a line in the middle shifts them.
        Run("INSERT INTO RNA_DDJJ_Detalle (Nro_Semana, Fecha_Desde, Rectificativa, Nro_Detalle, "
            "Tipo_Deuda, Cobrado, Negativa_Pago) VALUES (?, ?, 0, ?, ?, ?, ?)",
            {l.semana, desde, ++detalle, l.tipo, l.cobrado, l.negativa});
    }
    // The parameters are the declaration's whole key: week, first day and rectification number.
    data::Recordset& rs = Open("C_DDJJ_detalle_No_Cobrados", {5, desde, 0});
    EXPECT_EQ(Column(rs, "Nro_Detalle"), (std::vector<std::string>{"2", "3", "5", "6", "8"}));
}

TEST_F(Commands, PlateCorrectionsBetweenTwoDeclarationsIncludeBothEnds) {
    const Value desde(DateSerial(2005, 1, 31));
    // Two declarations of one week: the first made on 07/02 at 10:00:00, its rectification on
    // 08/02 at 12:00:00 with order number 7. They mark the two ends of the interval.
    Run("INSERT INTO RNA_DDJJ_Cabecera (Nro_Semana, Fecha_Desde, Rectificativa, Fecha_Generacion, "
        "Hora_Generacion, Con_modif_dominio, nro_orden_modif) VALUES (5, ?, 0, ?, ?, 0, 0), "
        "(5, ?, 1, ?, ?, 1, 7)",
        {desde, DateSerial(2005, 2, 7), TimeSerial(10, 0, 0), desde, DateSerial(2005, 2, 8),
         TimeSerial(12, 0, 0)});
    struct Correction {
        basic::Date fecha, hora;
        const char* antes;
    };
    // One second before the start, exactly the start, exactly the end and one second after it.
    // Date and time are in separate columns, so the two must be compared together as one moment.
    for (const Correction& c :
         {Correction{DateSerial(2005, 2, 7), TimeSerial(9, 59, 59), "AAA111"},
          Correction{DateSerial(2005, 2, 7), TimeSerial(10, 0, 0), "BBB222"},
          Correction{DateSerial(2005, 2, 8), TimeSerial(12, 0, 0), "CCC333"},
          Correction{DateSerial(2005, 2, 8), TimeSerial(12, 0, 1), "DDD444"}}) {
        Run("INSERT INTO RNAOperaciones_Modif_Dominio (Fecha, hora, CodMov, Dominio_Antes, "
            "Dominio_Despues, Marca_operacion) VALUES (?, ?, 'M', ?, 'NUE001', 'C')",
            {c.fecha, c.hora, c.antes});
    }
    data::Recordset& rs = Open("C_Modificaciones_DDJJ", {5, desde});
    // The row joins both declarations: the order number and Expr1 come from the rectification,
    // while Hora_Generacion is the time of the first one. These are read before Column uses up the
    // rows.
    EXPECT_EQ(rs["nro_orden_modif"].AsLong(), 7);
    EXPECT_EQ(rs["Expr1"].AsDate(), DateSerial(2005, 2, 8));
    EXPECT_EQ(rs["Hora_Generacion"].AsDate(), TimeSerial(10, 0, 0));
    EXPECT_EQ(Column(rs, "Dominio_Antes"), (std::vector<std::string>{"BBB222", "CCC333"}));
}

TEST_F(Commands, RemittanceViewerNamesTheKindsAndDeletesTheRequest) {
    struct Case {
        const char* tipo;
        int inexistencia;
        const char* kind;
        const char* debt;
    };
    // The kind is found whatever the case of the letter, as 'b' shows, and a Null type takes the
    // same text as 'O'. Without the mark the debt text is one space, not an empty text.
    const Case cases[] = {{"A", 0, "Alta Imp.", " "},
                          {"b", 0, "Baja Imp.", " "},
                          {"T", 1, "Transferencia", "Inexistencia de Deuda"},
                          {"O", 1, "Otros Trámites", "Inexistencia de Deuda"},
                          {nullptr, 0, "Otros Trámites", " "}};
    int orden = 0;
    for (const Case& c : cases) {
        // A null tipo goes in as an empty Value, so that the row holds Null and not some text. The
        // insert names no columns and depends on their order in the table.
        Run("INSERT INTO Solicitudes_Deuda VALUES (3, ?, 'ABC123', ?, ?, NULL)",
            {++orden, c.tipo ? Value(c.tipo) : Value(), c.inexistencia});
    }
    // A request of another remittance, which the parameter 3 must keep out; the check for the end
    // of the rows after the loop would fail if it came in.
    Run("INSERT INTO Solicitudes_Deuda VALUES (4, 1, 'ZZZ999', 'A', 0, NULL)");

    data::Recordset& rs = Open("C_Visor_Solicitudes_Deuda", {3});
    for (const Case& c : cases) {
        // Stops the test here if rows are missing, instead of reading fields past the end.
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs["Tipo_de_Solicitud"].AsText(), c.kind);
        EXPECT_EQ(rs["Inexistencia_de_deuda"].AsText(), c.debt);
        rs.MoveNext();
    }
    EXPECT_TRUE(rs.Eof());

    // The loop has left the cursor past the last row, so it has to go back before there is a row
    // to delete.
    rs.MoveFirst();
    rs.Delete();
    // Looks in the table itself: the row deleted through the viewer, with its computed texts, must
    // take away the stored request.
    EXPECT_EQ(db_.Connection()
                  .Query("SELECT * FROM Solicitudes_Deuda WHERE Nro_Orden = 1 AND "
                         "Nro_Remito = 3")
                  .rows.size(),
              0u);
}

TEST_F(Commands, ReceiptQueryNeedsEveryJoinedRow) {
    Run("INSERT INTO RNAContribDG VALUES (96, 1, 'PEREZ JUAN')");
    // The row with model 0 carries the name of the make and the one with model 20 that of the
    // model, so the receipt needs both.
    Run("INSERT INTO RNAMarMod (CodMar, CodMod, Nombre) VALUES (10, 0, 'VOLKSWAGEN'), "
        "(10, 20, 'GOL 1.6')");
    AddVehicle("ABC123", "A", 1);
    Run("INSERT INTO RNAUbicacion (Dominio, CodPostal, codloc, CodSubLoc, Direccion) "
        "VALUES ('ABC123', 4400, 24, 0, 'ESPAÑA Nº 100')");
    // The town, postal code and province rows form a chain from the address: 4400 leads to
    // province 17, which gives the name printed.
    Run("INSERT INTO LOCALIDAD VALUES (24, 'CAPITAL', 4400, 0)");
    Run("INSERT INTO CODPOSTAL VALUES (4400, 0, 17)");
    Run("INSERT INTO Provincias VALUES (17, 'LA ORVEL')");
    Run("INSERT INTO RNAVencimien (Anio, Cuota, CoefAjusFec) VALUES (2005, 1, 10), (2005, 2, 10)");
    Run("INSERT INTO RNADeuda (Dominio, Anio, Cuota, Importe) VALUES ('ABC123', 2005, 2, 50), "
        "('ABC123', 2005, 1, 50), ('ABC123', 2004, 6, 40)"); // 2004/6 has no due-date row

    data::Recordset& rs = Open("C_impresion_Recibo");
    EXPECT_EQ(rs["Marca"].AsText(), "VOLKSWAGEN");
    EXPECT_EQ(rs["Modelo"].AsText(), "GOL 1.6");
    EXPECT_EQ(rs["Localidad"].AsText(), "CAPITAL");
    EXPECT_EQ(rs["Provincia"].AsText(), "LA ORVEL");
    EXPECT_EQ(rs["NyAplellido"].AsText(), "PEREZ JUAN");
    // Instalment 2 was added first but comes second, and the one of 2004 is dropped for want of a
    // due date.
    EXPECT_EQ(Column(rs, "Cuota"), (std::vector<std::string>{"1", "2"}));

    // Without the postal code the chain to the province breaks, and the receipt loses all its rows
    // instead of showing them with an empty province.
    Run("DELETE FROM CODPOSTAL");
    EXPECT_EQ(Open("C_impresion_Recibo").RecordCount(), 0);
}

TEST_F(Commands, RegistrationChecksOfTheWeeklyFile) {
    // Adds a registration, an operation of kind 'A', at a given date and time.
    const auto alta = [this](const char* dominio, basic::Date fecha, basic::Date hora) {
        Run("INSERT INTO RNAOperaciones_Vehiculos (Fecha, hora, CodMov, Dominio) "
            "VALUES (?, ?, 'A', ?)",
            {fecha, hora, dominio});
    };
    alta("ABC123", DateSerial(2005, 2, 7), TimeSerial(10, 0, 0));
    alta("ABC123", DateSerial(2005, 2, 7), TimeSerial(11, 0, 0));
    alta("DEF456", DateSerial(2005, 2, 7), TimeSerial(10, 0, 0));
    alta("DEF456", DateSerial(2005, 2, 21), TimeSerial(9, 0, 0));

    const Value desde(DateSerial(2005, 2, 7)), hasta(DateSerial(2005, 2, 13));
    // Both registrations of ABC123 fall between 7 and 13 February, so both come back. DEF456 has
    // one in that range and another on the 21st; a single one is no repetition, and the result is
    // 0 and not 1.
    EXPECT_EQ(Open("C_Altas_Repetidas", {desde, hasta, "ABC123"}).RecordCount(), 2);
    EXPECT_EQ(Open("C_Altas_Repetidas", {desde, hasta, "DEF456"}).RecordCount(), 0);

    // The end of the week, the plate, and the date and time of the registration looked at, here
    // the one of 10:00.
    const std::vector<Value> vFirst = {hasta, "ABC123", DateSerial(2005, 2, 7),
                                       TimeSerial(10, 0, 0)};
    EXPECT_EQ(Open("C_Operaciones_Vehiculos_Modificados", vFirst).RecordCount(), 0);
    Run("INSERT INTO RNAOperaciones_Modif_Dominio (Dominio_Antes, Dominio_Despues) "
        "VALUES ('ABC123', 'ABC124')");
    // The later registration of 11:00 was there before; it is the correction of ABC123 to ABC124
    // that turns 0 into 1.
    EXPECT_EQ(Open("C_Operaciones_Vehiculos_Modificados", vFirst).RecordCount(), 1);
    const std::vector<Value> vLast = {hasta, "ABC123", DateSerial(2005, 2, 7),
                                      TimeSerial(11, 0, 0)};
    // Seen from the registration of 11:00 no later one remains in the week, so the same correction
    // gives nothing.
    EXPECT_EQ(Open("C_Operaciones_Vehiculos_Modificados", vLast).RecordCount(), 0);
}

TEST_F(Commands, TransfersWithPaymentsDueUpToToday) {
    Run("INSERT INTO DOCUMENTOS VALUES (96, 'Documento', 'DNI')");
    Run("INSERT INTO RNAMarMod (CodMar, CodMod, Nombre) VALUES (10, 0, 'VOLKSWAGEN'), "
        "(10, 20, 'GOL 1.6')");
    Run("INSERT INTO Transferencias_en_tramite (Dominio, Dominio_Viejo, CodDoc, NroDoc, codmar, "
        "codmod, Nombre_Nuevo_Duenio) VALUES ('ABC123', 'X123456', 96, 1, 10, 20, 'NUEVO')");
    // Due dates before, on and after the 10/02 that the fixture takes as today.
    for (const basic::Date vto :
         {DateSerial(2005, 1, 10), DateSerial(2005, 2, 10), DateSerial(2005, 2, 11)}) {
        Run("INSERT INTO RNAPagos (Dominio, FechaVto) VALUES ('ABC123', ?)", {vto});
    }
    data::Recordset& consulta = Open("C_Transferencias_Consulta");
    // The transfer comes once, however many payments its plate has.
    EXPECT_EQ(consulta.RecordCount(), 1);
    EXPECT_EQ(consulta["Otro_Dominio"].AsText(), "X123456");
    EXPECT_EQ(consulta["Marca"].AsText(), "VOLKSWAGEN");
    EXPECT_EQ(consulta["NombreC"].AsText(), "DNI");
    // Here there is a row for each payment due, and the one falling due today counts: 10/01 and
    // 10/02 give 2, while 11/02 is left out.
    EXPECT_EQ(Open("C_Transferencias_Finalizables").RecordCount(), 2);
}

TEST_F(Commands, OrderedWorkTablesKeepTheirOrderWhenFiltered) {
    struct Line {
        int cod;
        basic::Date hora;
        const char* texto;
    };
    for (const Line& l : {Line{2, TimeSerial(9, 0, 0), "c"}, Line{0, TimeSerial(9, 0, 0), "a"},
                          Line{2, TimeSerial(8, 0, 0), "primero"},
                          Line{2, TimeSerial(9, 0, 0), "d"}, Line{1, TimeSerial(9, 0, 0), "b"}}) {
        Run("INSERT INTO Tmp_Texto VALUES (?, ?, ?, ?)",
            {l.cod, l.texto, DateSerial(2005, 2, 7), l.hora});
    }
    // The time decides first, so 'primero' at 08:00 leads in spite of its code 2. At 09:00 the
    // codes 0, 1 and 2 follow, and 'c' and 'd', equal in both, keep the order in which they were
    // added.
    EXPECT_EQ(Column(Open("C_Tmp_texto"), "Texto"),
              (std::vector<std::string>{"primero", "a", "b", "c", "d"}));

    for (const auto& [orden, sub] :
         std::vector<std::pair<int, int>>{{2, 1}, {1, 2}, {1, 1}, {2, 2}}) {
        Run("INSERT INTO Vista_previa_DDJJ_Sellos (NRO_DE_ORDEN, Sub_NRO, TIPO_DE_ACTO) "
            "VALUES (?, ?, ?)",
            {orden, sub, sub == 1 ? "Acto" : "Pagado Fuera"});
    }
    data::Recordset& preview = Open("C_Vista_Previa_Sellos_Consulta");
    // The order number shows only on the first line of each order; the lines below it have a
    // hyphen.
    EXPECT_EQ(Column(preview, "Nº_ORDEN"), (std::vector<std::string>{"1", "-", "2", "-"}));
    // The reading above ended past the last row; setting the filter starts again at the first row
    // that meets it, and the order is kept.
    preview.SetFilter("TIPO_DE_ACTO = 'Acto'");
    EXPECT_EQ(Column(preview, "Nº_ORDEN"), (std::vector<std::string>{"1", "2"}));
}

} // namespace
