/*
 * Pins down the selection formula from its text to the chosen rows. Parse checks the text alone
 * and throws a FormulaError that quotes it; Bind then looks the named fields up in the columns at
 * hand and refuses unknown or ambiguous ones; after that Matches can judge a row or Select filter
 * a set. The table of conditions runs against the single row of OneRow. Other tests cover deep
 * nesting, clashes between kinds of values, and the formulas used for printing a slip.
 */
#include "platform/reports/Formula.h"

#include <gtest/gtest.h>

using namespace reports;

namespace {

// One row with the kinds of value used below, standing in the order of the columns. Importe is
// 1234.5, as currency counts ten thousand units to one, and Nulo is null for the conditions that
// come out unknown.
RowSet OneRow() {
    RowSet rows;
    rows.columns = {{"RNAPagos_Sellos", "Nro_Boleta"},
                    {"RNARegistro", "CodDoc"},
                    {"RNARegistro", "NroDoc"},
                    {"T", "Nombre"},
                    {"T", "Importe"},
                    {"T", "Fecha"},
                    {"T", "Nulo"},
                    {"T", "Tasa"},
                    {"T", "Activo"},
                    {"T", "Texto"}};
    rows.rows.push_back(Row{Value(123), Value(30), Value(712345678), Value("Peña Ñandú"),
                            Value(basic::Currency::FromUnits(12345000)),
                            Value(basic::DateSerial(2006, 12, 20)), Value(), Value(0.5), Value(1),
                            Value("O'Brien")});
    return rows;
}

// Takes the text through Parse, Bind and Matches in that order. A FormulaError from any of them
// passes on to the caller, which the test of mixed kinds relies on.
bool Evaluate(const std::string& text) {
    const RowSet rows = OneRow();
    Formula f = Formula::Parse(text);
    f.Bind(rows.columns);
    return f.Matches(rows.rows.front());
}

} // namespace

TEST(Formula, EvaluatesConditionsOnTheRow) {
    // A comparison with null has to stay a third result until the whole formula is worked out:
    // counted as false at once, not ({T.Nulo} = 1) would turn true and select the row. Fecha is
    // midnight of 20 December 2006, so it lies before the DateTime one second later.
    struct Case {
        const char* formula;
        bool selected;
    } cases[] = {
        {"{RNAPagos_Sellos.Nro_Boleta} = 123 and {RNARegistro.CodDoc} = 30 and "
         "{RNARegistro.NroDoc} = 712345678",
         true},
        {"{RNAPagos_Sellos.Nro_Boleta} = 124 and {RNARegistro.CodDoc} = 30", false},
        {"{rnapagos_sellos.nro_boleta} = 123", true},
        {"{Nro_Boleta} = 123", true},
        {"", true},
        {"   ", true},
        // Texts ignore letter case, accented capitals and Ñ included, but not the accents.
        {"{T.Nombre} = 'PEÑA ÑANDÚ'", true},
        {"{T.Nombre} = \"peña ñandú\"", true},
        {"{T.Nombre} = 'pena nandu'", false},
        {"{T.Nombre} > 'PEÑA'", true},
        {"{T.Texto} = 'o''brien'", true},
        {"{T.Texto} = 'x'' or ''1''=''1'", false},
        // Numbers of every kind compare by value; currency exactly.
        {"{T.Importe} = 1234.5", true},
        {"{T.Importe} > 1234.49", true},
        {"{T.Importe} >= 1235", false},
        {"{T.Importe} <> 1234", true},
        {"{T.Tasa} = .5", true},
        {"{T.Activo} > -1", true},
        {"{RNARegistro.CodDoc} <= {RNAPagos_Sellos.Nro_Boleta}", true},
        // At equality <= and >= select, < and > do not.
        {"{RNAPagos_Sellos.Nro_Boleta} <= 123", true},
        {"{RNAPagos_Sellos.Nro_Boleta} >= 123", true},
        {"{RNAPagos_Sellos.Nro_Boleta} < 123", false},
        {"{RNAPagos_Sellos.Nro_Boleta} > 123", false},
        {"{T.Importe} >= 1234.5", true},
        {"{T.Importe} <= 1234.5", true},
        // Dates.
        {"{T.Fecha} = Date(2006,12,20)", true},
        {"{T.Fecha} = #20/12/2006#", true},
        {"{T.Fecha} = #2006-12-20#", true},
        {"{T.Fecha} < DateTime(2006, 12, 20, 0, 0, 1)", true},
        {"{T.Fecha} > Date(2006,12,20)", false},
        // Null: unknown, so neither the comparison nor its negation selects the row.
        {"{T.Nulo} = 1", false},
        {"{T.Nulo} <> 1", false},
        {"not ({T.Nulo} = 1)", false},
        {"{T.Nulo} = 1 or {T.Activo} = 1", true},
        {"{T.Nulo} = 1 and {T.Activo} = 0", false},
        // Logic and precedence: and binds tighter than or; not tighter than and.
        {"{T.Activo}", true},
        {"not {T.Activo}", false},
        {"{T.Activo} = 0 or {T.Activo} = 1 and {T.Tasa} = 0.5", true},
        {"({T.Activo} = 0 or {T.Activo} = 1) and {T.Tasa} = 1", false},
        {"not {RNARegistro.CodDoc} <> 30 AND NOT {T.Activo} = 0", true},
        {"true", true},
        {"false or FALSE", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Evaluate(c.formula), c.selected) << c.formula;
    }
}

TEST(Formula, MalformedFormulaIsAMessageNamingIt) {
    // A run of not nests just as brackets do, but without any bracket, so it needs its own case
    // beside them.
    std::string manyNots;
    for (int k = 0; k < 5000; ++k) {
        manyNots += "not ";
    }
    const std::string cases[] = {
        "{T.Nombre} =",
        "{T.Nombre} = 'abc",
        "{T.Nombre = 'abc'",
        "({T.Activo} = 1",
        "{T.Activo} = 1 )",
        "{T.Activo} == 1",
        "{T.Activo} = 1 and",
        "{T.Fecha} = #31/02/2006#",
        "{T.Fecha} = Date(2006,2,30)",
        "{T.Fecha} = Date(2006,12)",
        "123",
        "{T.Activo} = 1; delete from T",
        "{T.Nombre} like 'P*'",
        "{} = 1",
        "{T.Activo} = 1.2.3",
        // Nesting far beyond what a caller writes: refused, not a stack overflow.
        std::string(5000, '(') + "{T.Activo} = 1" + std::string(5000, ')'),
        manyNots + "{T.Activo} = 1",
    };
    // These must all fail in Parse, before any columns are known; that includes dates that do not
    // exist, such as 30 February.
    for (const std::string& text : cases) {
        try {
            Formula::Parse(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const FormulaError& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind("La fórmula de selección \"" + text + "\" no es válida: ", 0),
                      0u)
                << message;
        }
    }
}

TEST(Formula, SensibleNestingIsRead) {
    // Together with the 5000 brackets refused above, this brackets the depth limit from below: 40
    // levels must pass.
    EXPECT_TRUE(Evaluate(std::string(40, '(') + "{T.Activo} = 1" + std::string(40, ')')));
}

TEST(Formula, FieldTheRowsDoNotHaveIsRefusedWhenBound) {
    const RowSet rows = OneRow();
    // Nombre does exist in T, but a field written with a table must match in both parts.
    for (const char* text : {"{T.Inexistente} = 1", "{Otra.Nombre} = 'x'"}) {
        Formula f = Formula::Parse(text);
        try {
            f.Bind(rows.columns);
            ADD_FAILURE() << "bound: " << text;
        } catch (const FormulaError& e) {
            EXPECT_NE(std::string(e.what()).find("que el reporte no tiene"), std::string::npos);
        }
    }
    // A field name alone that two tables share is ambiguous.
    RowSet two;
    // In OneRow {Nro_Boleta} alone is accepted because just one table has it.
    two.columns = {{"A", "Id"}, {"B", "Id"}};
    Formula f = Formula::Parse("{Id} = 1");
    EXPECT_THROW(f.Bind(two.columns), FormulaError);
}

TEST(Formula, ComparingDifferentKindsIsAMessage) {
    // A bare field may serve as a condition when it is a number, as {T.Activo} does above, but not
    // when it is text.
    for (const char* text : {"{T.Nombre} = 5", "{T.Fecha} = 'x'", "{T.Nombre}"}) {
        EXPECT_THROW(Evaluate(text), FormulaError) << text;
    }
}

TEST(Formula, SelectKeepsMatchingRowsInOrderAndListsItsFields) {
    RowSet rows;
    rows.columns = {{"T", "N"}};
    for (int i = 1; i <= 6; ++i) {
        rows.rows.push_back(Row{Value(i)});
    }
    // Of 1 to 6 the rows 2, 5 and 6 remain, in their old order although the formula names > 4
    // first.
    Formula f = Formula::Parse("{T.N} > 4 or {T.N} = 2");
    f.Bind(rows.columns);
    const RowSet selected = f.Select(rows);
    ASSERT_EQ(selected.rows.size(), 3u);
    EXPECT_EQ(selected.rows[0][0], Value(2));
    EXPECT_EQ(selected.rows[2][0], Value(6));
    const auto fields = f.Fields();
    // Fields gives one entry for each mention, so T.N, used twice, comes twice.
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].Text(), "T.N");
}

// The stamp-duty slip and the fee slip print one slip of the agent: the formula names the slip
// number and the agent's document, each written in plain digits after its field.
TEST(Formula, TheSlipPrintsSelectTheirSlipOfTheAgent) {
    for (const std::string table : {"RNAPagos_Sellos", "Tasas_Pagos"}) {
        RowSet rows;
        rows.columns = {
            {table, "Nro_Boleta"}, {"RNARegistro", "CodDoc"}, {"RNARegistro", "NroDoc"}};
        // Each of the other rows misses by one field: the neighbouring numbers 39999 and 40001,
        // CodDoc 20, a NroDoc one digit shorter, and 400000, which would pass if numbers were
        // compared by their leading digits.
        rows.rows = {Row{Value(39999), Value(30), Value(712345678)},
                     Row{Value(40000), Value(30), Value(712345678)},
                     Row{Value(40001), Value(30), Value(712345678)},
                     Row{Value(40000), Value(20), Value(712345678)},
                     Row{Value(40000), Value(30), Value(71234567)},
                     Row{Value(400000), Value(30), Value(712345678)}};
        const long slip = 40000;
        const int codDoc = 30;
        const long nroDoc = 712345678;
        Formula f = Formula::Parse("{" + table + ".Nro_Boleta} = " + std::to_string(slip) +
                                   " and {RNARegistro.CodDoc} = " + std::to_string(codDoc) +
                                   " and {RNARegistro.NroDoc} = " + std::to_string(nroDoc));
        f.Bind(rows.columns);
        const RowSet selected = f.Select(rows);
        ASSERT_EQ(selected.rows.size(), 1u) << f.Text();
        EXPECT_EQ(selected.rows[0], rows.rows[1]) << f.Text();
    }
}
