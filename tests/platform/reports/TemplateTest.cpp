/*
 * Checks how a report's JSON becomes a Template, both from the sample file through LoadTemplate
 * and from inline text through ParseTemplate. The good templates are compared field by field after
 * parsing. The bad ones must end in a TemplateError whose text a user can read: it names the
 * report, says where the fault lies and shows nothing of the JSON library's own wording. The name
 * passed to ParseTemplate is the one that appears in those messages.
 */
#include "platform/reports/Template.h"
#include "platform/reports/ReportFakes.h"

#include <gtest/gtest.h>

using namespace reports;

TEST(Template, SampleTemplateReadsWhole) {
    const Template t = LoadTemplate(fakes::SampleTemplates() / "Muestra.json");
    EXPECT_EQ(t.name, "Muestra");
    ASSERT_EQ(t.source.tables.size(), 1u);
    EXPECT_EQ(t.source.tables[0], "Tmp_Muestra");
    EXPECT_DOUBLE_EQ(t.page.margins.left, 15);
    EXPECT_EQ(t.detail.rowsPerPage, 5);
    ASSERT_EQ(t.groups.size(), 1u);
    EXPECT_EQ(t.groups[0].field, "Tmp_Muestra.Categoria");
    const TemplateItem& total = t.groups[0].footer.items[1];
    ASSERT_TRUE(total.expression.has_value());
    // The expression is already split when the template is read: a kind and a field name without
    // braces, so nothing has to parse the text again at layout time.
    EXPECT_EQ(total.expression->kind, Expression::Kind::Sum);
    EXPECT_EQ(total.expression->field, "Tmp_Muestra.Importe");
    // Items take the template's font unless they say otherwise.
    EXPECT_EQ(t.detail.items[0].font.name, "Arial");
    // The title sets its own size of 14, which wins over the template's font.
    EXPECT_DOUBLE_EQ(t.reportHeader.items[0].font.size, 14);
    EXPECT_EQ(t.detail.items[3].kind, TemplateItem::Kind::Picture);
    EXPECT_FALSE(t.pageFooter.newPageAfter);
    EXPECT_FALSE(t.reportFooter.items.empty());
}

TEST(Template, PageSizesAndOrientation) {
    const Template t = ParseTemplate(
        R"J({"source": {"table": "T"}, "page": {"size": "Legal", "orientation": "landscape"}})J",
        "X");
    // Legal paper is 8.5 by 14 inches, or 215.9 by 355.6 mm upright. Landscape swaps the two, so
    // the long side becomes the width.
    EXPECT_DOUBLE_EQ(t.page.width, 355.6);
    EXPECT_DOUBLE_EQ(t.page.height, 215.9);
}

TEST(Template, MalformedTemplatesAreMessagesNamingTheReport) {
    // The detail is a fragment that the message must contain. Where the fault sits in a section or
    // item, the fragment often includes its path, such as "detail.items[0]", so the path is part
    // of what is checked. An unknown key is an error too: the misspelt "detial" is reported by
    // name instead of being ignored.
    struct Case {
        const char* json;
        const char* detail;
    } cases[] = {
        {"{", "no es JSON válido"},
        // Numbers out of range are the reader's own messages, never the library's.
        {R"J({"source": {"table": "T"}, "detail": {"height": 1e400}})J", "fuera del rango"},
        {R"J({"source": {"table": "T"}, "detail": {"height": 5, "rowsPerPage": 3e9}})J",
         "detail: \"rowsPerPage\" no puede pasar de 100000"},
        {R"J({"source": {"table": "T"}, "detail": {"height": 5, "rowsPerPage": 2.5}})J",
         "\"rowsPerPage\" debe ser un número entero"},
        {R"J({"source": {"table": "T"}, "detail": {"height": 5, "items": [
            {"type": "line", "x1": 0, "y1": 0, "x2": 1e300, "y2": 1}]}})J",
         "detail.items[0]: \"x2\" no puede pasar de"},
        {R"J({"source": {"table": "T"}, "font": {"size": 9000}})J", "font: \"size\" no puede"},
        {"{}", "falta \"source\""},
        {R"J({"source": {}})J", "falta la tabla"},
        {R"J({"source": {"table": "T"}, "detial": {"height": 5}})J",
         "clave desconocida \"detial\""},
        {R"J({"source": {"table": "T"}, "detail": {}})J", "detail: falta \"height\""},
        {R"J({"source": {"table": "T"}, "detail": {"height": -1}})J", "no negativo"},
        {R"J({"source": {"table": "T"}, "detail": {"height": 5, "items": [{"type": "circle"}]}})J",
         "detail.items[0]: tipo de elemento desconocido"},
        {R"J({"source": {"table": "T"}, "detail": {"height": 5, "items": [
            {"type": "text", "x": 0, "y": 0, "width": 1, "height": 1}]}})J",
         "una sola de"},
        {R"J({"source": {"table": "T"}, "detail": {"height": 5, "items": [
            {"type": "text", "x": 0, "y": 0, "width": 1, "height": 1, "expression": "Avg({T.N})"}]}})J",
         "expresión desconocida"},
        {R"J({"source": {"table": "T"}, "detail": {"height": 5, "items": [
            {"type": "text", "x": 0, "y": 0, "width": 1, "height": 1, "text": "a", "align": "up"}]}})J",
         "alineación desconocida"},
        {R"J({"source": {"table": "T"}, "page": {"size": "A3"}})J", "tamaño de página"},
        {R"J({"source": {"table": "T"}, "page": {"margins": {"left": 150, "right": 100}}})J",
         "márgenes"},
        {R"J({"source": {"table": "T"}, "groups": [{"field": "T.G", "header": {}}]})J",
         "groups[0].header: falta \"height\""},
        {R"J({"source": {"table": "T"}, "groups": [{"header": {"height": 5}}]})J",
         "groups[0]: falta \"field\""},
    };
    for (const Case& c : cases) {
        try {
            ParseTemplate(c.json, "Recibo");
            // ADD_FAILURE records the failure without leaving the test, so one template wrongly
            // accepted does not hide the results of the cases after it.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const TemplateError& e) {
            const std::string message = e.what();
            // The message must begin with this sentence, not merely contain it: rfind with
            // position 0 matches at the start or nowhere.
            EXPECT_EQ(message.rfind("El reporte \"Recibo\" no es válido: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.detail), std::string::npos) << message << " / " << c.detail;
            // The library's own exception texts carry this tag, so finding it would mean one was
            // passed on unchanged.
            EXPECT_EQ(message.find("json.exception"), std::string::npos) << message;
        }
    }
}

TEST(Template, MissingFileIsAMessage) {
    try {
        LoadTemplate(fakes::SampleTemplates() / "NoExiste.json");
        // Reached only if LoadTemplate did not throw. An exception of another type is not caught
        // here and fails the test as well.
        FAIL();
    } catch (const TemplateError& e) {
        // A missing file is reported with the same exception type as a malformed one, so a caller
        // needs only one handler for both.
        EXPECT_NE(std::string(e.what()).find("No se encontró el reporte"), std::string::npos);
    }
}
