/*
 * Checks reading report rows from a real SQLite database. The fixture fills a temporary database
 * with the sample rows and hands DatabaseRows a callback that yields the connection. A formula is
 * parsed, bound to the columns, turned into a WHERE clause with bound values and run; one test
 * compares the rendered result with the same rows held in memory. Other tests send a picture
 * through a recordset into a BLOB and back, and feed in templates whose queries must be refused.
 */
#include "platform/reports/DatabaseRows.h"
#include "platform/reports/Barcode.h"
#include "platform/reports/Layout.h"
#include "platform/reports/ReportFakes.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace reports;
using namespace reports::fakes;

namespace {

constexpr const char* kSchema = R"(
CREATE TABLE Tmp_Muestra (Categoria TEXT COLLATE NOCASE_ES, Dominio TEXT COLLATE NOCASE_ES,
                          Fecha TEXT, Importe REAL, codbar BLOB, Nro_Boleta INTEGER);
CREATE TABLE RNAPagos_Sellos (Nro_Boleta INTEGER, Importe REAL, CodDoc INTEGER, NroDoc INTEGER);
CREATE TABLE RNARegistro (CodDoc INTEGER, NroDoc INTEGER, Nombre TEXT COLLATE NOCASE_ES);
CREATE TABLE Tmp_FA1125 (Nro_Boleta INTEGER, codbar BLOB);
)";

// Turns a report value into the database's own kind by trying the types one after another. Null,
// and any kind not tried here, ends as a database null, so a new kind of sample value needs its
// own branch or it would be lost without an error.
data::Value ToStored(const Value& v) {
    if (v.Is<std::int64_t>()) {
        return data::Value(static_cast<long long>(v.As<std::int64_t>()));
    }
    if (v.Is<std::string>()) {
        return data::Value(v.As<std::string>());
    }
    if (v.Is<basic::Date>()) {
        return data::Value(v.As<basic::Date>());
    }
    if (v.Is<basic::Currency>()) {
        return data::Value(v.As<basic::Currency>());
    }
    if (v.Is<Bytes>()) {
        return data::Value(v.As<Bytes>());
    }
    return data::Value();
}

class DatabaseRowsTest : public ::testing::Test {
protected:
    DatabaseRowsTest() : source([this]() -> data::Connection& { return db.Connection(); }) {
        for (const Row& row : SampleRows().rows) {
            std::vector<data::Value> values;
            for (const Value& v : row) {
                values.push_back(ToStored(v));
            }
            db.Connection().Execute("INSERT INTO Tmp_Muestra VALUES (?, ?, ?, ?, ?, ?)", values);
        }
        // Six slips, 120 to 125, with amounts of ten times the number (slip 123 has 1230), all of
        // the one agent inserted below. Reading both tables together without a join condition
        // therefore gives 6 x 1 = 6 rows.
        for (int n = 120; n <= 125; ++n) {
            db.Connection().Execute("INSERT INTO RNAPagos_Sellos VALUES (?, ?, 30, 712345678)",
                                    {data::Value(n), data::Value(n * 10.0)});
        }
        db.Connection().Execute("INSERT INTO RNARegistro VALUES (30, 712345678, 'Peña')");
    }

    // db has to stay above source: members are built in this order and destroyed in reverse, so
    // the database is there before the constructor body fills it and outlives the source that
    // reaches it through the callback.
    testsupport::TempDatabase db{kSchema};
    DatabaseRows source;
    RecordingViewer viewer;
    RecordingMessages messages;
};

// Flattens a document into one line per text: page index from 0, position, content. Comparing two
// such lists also compares the order of the texts, but not pictures or box sizes.
std::vector<std::string> Describe(const Document& doc) {
    std::vector<std::string> out;
    for (std::size_t p = 0; p < doc.pages.size(); ++p) {
        for (const TextItem* t : doc.pages[p].Texts()) {
            out.push_back(std::to_string(p) + " " + std::to_string(t->box.x) + " " +
                          std::to_string(t->box.y) + " " + t->text);
        }
    }
    return out;
}

TEST_F(DatabaseRowsTest, SampleReportOverTheTableMatchesTheSameRowsInMemory) {
    const char* formula = "{Tmp_Muestra.Categoria} <> 'CAMIONES' and {Tmp_Muestra.Fecha} >= "
                          "Date(2006,12,1)";
    // Both sides get 15 January 2007 as today's date, so a date taken from the clock cannot make
    // the two documents differ.
    ReportControl control(source, viewer, messages, SampleTemplates(),
                          [] { return basic::DateSerial(2007, 1, 15); });
    control.SetReportFileName("Muestra.rpt");
    control.SetSelectionFormula(formula);
    ASSERT_NE(control.PrintReport(), 0) << (messages.errors.empty() ? "" : messages.errors[0].text);
    const Document& fromDatabase = *viewer.shown.back().document;

    // The same path without the database: Bind ties the formula to the columns before Select
    // filters the rows with it.
    Formula f = Formula::Parse(formula);
    const RowSet memory = SampleRows();
    f.Bind(memory.columns);
    RenderOptions options;
    options.today = basic::DateSerial(2007, 1, 15);
    const Document fromMemory =
        Render(LoadTemplate(SampleTemplates() / "Muestra.json"), f.Select(memory), options);
    EXPECT_EQ(fromDatabase.pages.size(), 2u);
    EXPECT_EQ(Describe(fromDatabase), Describe(fromMemory));
    // PageOf counts from 0 and gives -1 for a text on no page, so the total must stand on the
    // second of the two pages.
    EXPECT_EQ(fromDatabase.PageOf("CAM301"), -1);
    EXPECT_EQ(fromDatabase.PageOf("Total 1.236.768,64"), 1);
}

TEST_F(DatabaseRowsTest, ValuesComeBackTyped) {
    const RowSet rows = source.Read(Source{{"Tmp_Muestra"}, ""},
                                    Formula::Parse("{Tmp_Muestra.Dominio} = 'aaa101'"));
    ASSERT_EQ(rows.rows.size(), 1u);
    ASSERT_EQ(rows.columns.size(), 6u);
    EXPECT_EQ(rows.columns[1].table, "Tmp_Muestra");
    EXPECT_EQ(rows.columns[1].name, "Dominio");
    const Row& r = rows.rows[0];
    EXPECT_EQ(r[1], Value("AAA101"));
    EXPECT_EQ(r[2], Value(basic::DateSerial(2006, 12, 1)));
    EXPECT_EQ(r[3], Value(100.0));
    EXPECT_EQ(r[4], Value(SamplePicture()));
    EXPECT_EQ(r[5], Value(1));
    // Text that merely looks like a date stays text, although r[2] above came back from a TEXT
    // column as a date.
    EXPECT_EQ(FromDatabase(data::Value("2006-12-01")), Value("2006-12-01"));
    EXPECT_TRUE(FromDatabase(data::Value()).IsNull());
}

TEST_F(DatabaseRowsTest, FormulaNarrowsTheReadWithBoundValuesOnly) {
    // The doubled quote stands for one quote inside the text, so the value is x' or 1=1 -- and
    // must reach the database as data. The stored name differs from it, so the negated condition
    // is true and slip 123 stays selected.
    Formula f = Formula::Parse("{RNAPagos_Sellos.Nro_Boleta} = 123 and {RNARegistro.CodDoc} = 30 "
                               "and {RNARegistro.NroDoc} = 712345678 and "
                               "not {RNARegistro.Nombre} = 'x'' or 1=1 --'");
    const Source slip{{"RNAPagos_Sellos", "RNARegistro"}, ""};
    std::vector<Column> columns = {
        {"RNAPagos_Sellos", "Nro_Boleta"}, {"RNAPagos_Sellos", "Importe"},
        {"RNAPagos_Sellos", "CodDoc"},     {"RNAPagos_Sellos", "NroDoc"},
        {"RNARegistro", "CodDoc"},         {"RNARegistro", "NroDoc"},
        {"RNARegistro", "Nombre"}};
    f.Bind(columns);
    // The formula is bound to the same columns that ToSql receives. Each constant becomes a
    // question mark and goes into values in the order of the formula: 123, 30, 712345678, then the
    // text at index 3.
    const auto where = DatabaseRows::ToSql(f, columns);
    ASSERT_TRUE(where.has_value());
    EXPECT_EQ(where->sql,
              "((\"RNAPagos_Sellos\".\"Nro_Boleta\" = ?) AND "
              "(\"RNARegistro\".\"CodDoc\" = ?) AND (\"RNARegistro\".\"NroDoc\" = ?) AND "
              "(NOT (\"RNARegistro\".\"Nombre\" = ? COLLATE NOCASE_ES)))");
    ASSERT_EQ(where->values.size(), 4u);
    EXPECT_EQ(where->values[3], data::Value("x' or 1=1 --"));

    const RowSet rows = source.Read(slip, f);
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.rows[0][0], Value(123));
    EXPECT_EQ(rows.rows[0][6], Value("Peña"));
    // A field the tables do not have is the formula's message, before anything is read.
    EXPECT_THROW(source.Read(slip, Formula::Parse("{RNARegistro.Boleta} = 1")), FormulaError);
    // Texts ignore case inside the database as on the rows.
    EXPECT_EQ(source.Read(slip, Formula::Parse("{RNARegistro.Nombre} = 'PEÑA'")).rows.size(), 6u);
}

TEST_F(DatabaseRowsTest, BarcodeGoesIntoTheWorkTableAndPrintsFromIt) {
    const auto bmp = db.Folder().File("tmp.bmp");
    const std::string slip = "0520050001230004200001234560000078900124245";
    data::Recordset rs(
        db.Connection(),
        data::CommandDef::Make("C_Tmp_FA1125", "SELECT * FROM Tmp_FA1125", "Tmp_FA1125"));
    rs.Execute();
    rs.AddNew();
    rs.Fields("Nro_Boleta") = data::Value(42);
    // The 43 digits gain a check digit and become 44, an even count, as Interleaved 2 of 5 codes
    // digits in pairs.
    ASSERT_TRUE(Generar_Codigo_Barras(messages, 8, 30, 1, true, slip, bmp));
    // The bytes are read first because Guardar_Imagen_en_Campo deletes the file, and the stream is
    // closed because Windows may refuse to delete a file that is still open.
    std::ifstream in(bmp, std::ios::binary);
    const Bytes picture((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // The wrapper writes into the pending row that AddNew opened, so it must be filled before
    // Update stores that row.
    RecordsetPictureField codbar(rs.Fields("codbar"));
    Guardar_Imagen_en_Campo(bmp, codbar);
    rs.Update();
    const auto stored = db.Connection().Query("SELECT codbar FROM Tmp_FA1125");
    ASSERT_EQ(stored.rows.size(), 1u);
    EXPECT_EQ(stored.rows[0][0].AsBytes(), picture);

    // The slip template prints the picture from the field.
    const Template tpl = ParseTemplate(R"J({"source": {"table": "Tmp_FA1125"},
        "detail": {"height": 30, "items": [
          {"type": "picture", "x": 10, "y": 5, "width": 120, "height": 20,
           "field": "Tmp_FA1125.codbar"}]}})J",
                                       "FA1125");
    const Document doc = Render(tpl, source.Read(tpl.source, Formula()), RenderOptions{});
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto& item = std::get<PictureItem>(doc.pages[0].items.at(0));
    EXPECT_EQ(item.data, picture);
    EXPECT_TRUE(DecodeBmp(item.data).has_value());
}

TEST_F(DatabaseRowsTest, PictureOfAnyLengthLandsWholeInTheField) {
    for (std::size_t size : {std::size_t{2500}, std::size_t{3000}, std::size_t{999}}) {
        db.Connection().Execute("DELETE FROM Tmp_FA1125");
        Bytes bytes(size);
        for (std::size_t i = 0; i < size; ++i) {
            // Without i >> 8 the pattern would repeat every 256 bytes; with it byte 0 is 0 and
            // byte 256 is 1, so a block written twice or in the wrong place shows.
            bytes[i] = static_cast<std::uint8_t>((i * 31) ^ (i >> 8));
        }
        const auto file = db.Folder().File("a.bmp");
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        data::Recordset rs(
            db.Connection(),
            data::CommandDef::Make("C_Tmp_FA1125", "SELECT * FROM Tmp_FA1125", "Tmp_FA1125"));
        rs.Execute();
        rs.AddNew();
        RecordsetPictureField field(rs.Fields("codbar"));
        Guardar_Imagen_en_Campo(file, field);
        rs.Update();
        const auto stored = db.Connection().Query("SELECT codbar FROM Tmp_FA1125");
        EXPECT_EQ(stored.rows.at(0)[0].AsBytes(), bytes) << size;
    }
}

// A template only reads. Queries that would empty a table, or attach a plain file and export the
// whole database into it, are refused before they run: an error box naming the report, no
// window, and the database as it was.
TEST_F(DatabaseRowsTest, TemplatesThatWouldWriteOrExportAreRefused) {
    const std::filesystem::path folder = db.Folder().File("reports");
    std::filesystem::create_directories(folder);
    const std::filesystem::path plain = db.Folder().File("copia_plana.db");
    // Two of the queries begin with SELECT and act through a function, so looking at the first
    // word is not enough to refuse them.
    const std::string cases[][2] = {
        {"Borrar", "DELETE FROM RNARegistro"},
        {"Adjuntar", "ATTACH DATABASE '" + plain.string() + "' AS plano KEY ''"},
        {"Exportar", "SELECT sqlcipher_export('plano')"},
        {"Soltar", "DETACH DATABASE plano"},
        {"Pragma", "PRAGMA writable_schema = 1"},
        {"Extension", "SELECT * FROM RNARegistro WHERE load_extension('x') IS NULL"},
        {"Crear", "CREATE TABLE Copia AS SELECT * FROM RNARegistro"},
    };
    ReportControl control(source, viewer, messages, folder, [] { return basic::Date(); });
    for (const auto& [name, query] : cases) {
        std::ofstream(folder / (name + ".json"))
            << R"({"source": {"table": "RNARegistro", "query": ")" << query
            << R"("}, "detail": {"height": 5}})";
        messages.errors.clear();
        control.SetReportFileName(name + ".rpt");
        EXPECT_EQ(control.PrintReport(), 0) << name;
        ASSERT_EQ(messages.errors.size(), 1u) << name;
        // Searching backwards from position 0 can match only at the start, and the name must
        // appear there without its .rpt.
        EXPECT_EQ(
            messages.errors[0].text.rfind("No se pudo imprimir el reporte \"" + name + "\"", 0), 0u)
            << messages.errors[0].text;
    }
    EXPECT_TRUE(viewer.shown.empty());
    EXPECT_FALSE(std::filesystem::exists(plain));
    EXPECT_EQ(db.Connection().Query("SELECT count(*) FROM RNARegistro").rows[0][0], data::Value(1));
    EXPECT_TRUE(
        db.Connection().Query("SELECT name FROM sqlite_master WHERE name = 'Copia'").Empty());
    // An ATTACH that got through would add a second entry to this list.
    EXPECT_EQ(db.Connection().Query("PRAGMA database_list").rows.size(), 1u);

    // An ordinary query with SQL's own functions still prints.
    std::ofstream(folder / "Lectura.json")
        << R"({"source": {"table": "RNARegistro", "query": "SELECT upper(Nombre) AS N, )"
        << R"(COALESCE(CodDoc, 0) + 1 AS C, substr(Nombre, 1, 2) AS P FROM RNARegistro"},)"
        << R"( "detail": {"height": 5}})";
    control.SetReportFileName("Lectura");
    EXPECT_NE(control.PrintReport(), 0);
}

} // namespace
