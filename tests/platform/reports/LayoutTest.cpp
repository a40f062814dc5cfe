#include "platform/reports/Layout.h"
#include "platform/reports/Formula.h"
#include "platform/reports/ReportFakes.h"

#include <gtest/gtest.h>

using namespace reports;
using namespace reports::fakes;

namespace {

RenderOptions Today() {
    RenderOptions o;
    o.today = basic::DateTime(2007, 1, 15, 10, 30, 0);
    return o;
}

Document RenderSample() {
    Formula f = Formula::Parse("{Tmp_Muestra.Categoria} <> 'camiones'");
    const RowSet all = SampleRows();
    f.Bind(all.columns);
    return Render(LoadTemplate(SampleTemplates() / "Muestra.json"), f.Select(all), Today());
}

// Where a text landed: page (0-based), left and top in millimetres.
struct Spot {
    const char* text;
    int page;
    double x, y;
};

void ExpectSpots(const Document& doc, const std::vector<Spot>& spots) {
    for (const Spot& s : spots) {
        const int page = doc.PageOf(s.text);
        ASSERT_EQ(page, s.page) << s.text;
        const TextItem* t = doc.pages[static_cast<std::size_t>(page)].FindText(s.text);
        ASSERT_NE(t, nullptr) << s.text;
        EXPECT_DOUBLE_EQ(t->box.x, s.x) << s.text;
        EXPECT_DOUBLE_EQ(t->box.y, s.y) << s.text;
    }
}

// A one-column report whose details are `detail` millimetres tall on a page with `body`
// millimetres between the margins.
Template Narrow(double body, double detail, const std::string& extra = "") {
    const std::string json = R"J({"source": {"table": "T"},
        "page": {"width": 100, "height": )J" +
                             std::to_string(body + 20) +
                             R"J(, "margins": {"top": 10, "bottom": 10}},
        "detail": {"height": )J" +
                             std::to_string(detail) +
                             R"J(, "items": [
            {"type": "text", "x": 0, "y": 0, "width": 50, "height": 5, "field": "T.N"}]})J" +
                             extra + "}";
    return ParseTemplate(json, "Narrow");
}

RowSet Numbers(int count) {
    RowSet rows;
    rows.columns = {{"T", "N"}};
    for (int i = 1; i <= count; ++i) {
        rows.rows.push_back(Row{Value(i)});
    }
    return rows;
}

} // namespace

TEST(Layout, SampleReportLandsWhereExpected) {
    const Document doc = RenderSample();
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_DOUBLE_EQ(doc.width, 210);
    EXPECT_DOUBLE_EQ(doc.height, 297);
    ExpectSpots(doc, {
                         // Page 1: report header, page header, first group, five details.
                         {"Listado de Pagos", 0, 15, 10},
                         {"15/01/2007", 0, 145, 10},
                         {"Dominio", 0, 15, 32},
                         {"Categoría: Autos", 0, 15, 41},
                         {"AAA101", 0, 15, 48},
                         {"01/12/2006", 0, 60, 48},
                         {"100,00", 0, 95, 48},
                         {"AAA102", 0, 15, 54},
                         {"AAA105", 0, 15, 72},
                         {"Página 1", 0, 15, 281},
                         // Page 2: page header again, the rest of the group and its total,
                         // the second group, the report footer.
                         {"AAA106", 1, 15, 20},
                         {"1.234.567,89", 1, 95, 20},
                         {"AAA107", 1, 15, 26},
                         {"Pagos: 7", 1, 15, 33},
                         {"Total 1.236.768,64", 1, 95, 33},
                         {"Categoría: Motos", 1, 15, 41},
                         {"MOT201", 1, 15, 48},
                         {"MOT202", 1, 15, 54},
                         {"Pagos: 2", 1, 15, 61},
                         {"Total 95,75", 1, 95, 61},
                         {"Total general", 1, 15, 70},
                         {"1.236.864,39", 1, 95, 70},
                         {"Página 2", 1, 15, 281},
                     });
    // Texts that appear on both pages, and the total page count filled in after the layout.
    for (const auto& page : doc.pages) {
        EXPECT_NE(page.FindText("Importe"), nullptr);
        EXPECT_NE(page.FindText("de 2"), nullptr);
    }
    EXPECT_EQ(doc.PageOf("CAM301"), -1);
    const TextItem* title = doc.pages[0].FindText("Listado de Pagos");
    const TextItem* amount = doc.pages[1].FindText("1.234.567,89");
    const TextItem* total = doc.pages[1].FindText("Total 95,75");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(amount, nullptr);
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(title->font.size, 14);
    EXPECT_TRUE(title->font.bold);
    EXPECT_EQ(amount->align, Align::Right);
    EXPECT_TRUE(total->frame);
}

TEST(Layout, SamplePictureLinesAndBoxes) {
    const Document doc = RenderSample();
    std::vector<const PictureItem*> pictures;
    int lines = 0, boxes = 0;
    for (const auto& page : doc.pages) {
        for (const auto& item : page.items) {
            if (const auto* p = std::get_if<PictureItem>(&item)) {
                pictures.push_back(p);
            }
            lines += std::holds_alternative<LineItem>(item);
            boxes += std::holds_alternative<BoxItem>(item);
        }
    }
    // Only the row with a picture prints one, beside its detail; one line per page header.
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0]->data, SamplePicture());
    EXPECT_EQ(pictures[0]->rect, (Rect{140, 48, 55, 5}));
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(boxes, 1);
    const auto& line = std::get<LineItem>(doc.pages[1].items[3]);
    EXPECT_DOUBLE_EQ(line.y1, 19);
    EXPECT_DOUBLE_EQ(line.x2, 195);
}

TEST(Layout, DetailThatDoesNotFitGoesOnTheNextPage) {
    // 26 mm of body and details of 10 mm: two per page, the third on the next page.
    const Document doc = Render(Narrow(26, 10), Numbers(5), Today());
    ASSERT_EQ(doc.pages.size(), 3u);
    ExpectSpots(
        doc,
        {{"1", 0, 10, 10}, {"2", 0, 10, 20}, {"3", 1, 10, 10}, {"4", 1, 10, 20}, {"5", 2, 10, 10}});
    // Exactly fitting details stay on the page.
    EXPECT_EQ(Render(Narrow(30, 10), Numbers(3), Today()).pages.size(), 1u);
}

TEST(Layout, EdgeCasesEndWithoutEmptyPagesOrLoops) {
    // No rows: one page with what does not depend on them.
    EXPECT_EQ(Render(Narrow(26, 10), Numbers(0), Today()).pages.size(), 1u);
    // A detail taller than the page: one page per row, no endless new pages.
    EXPECT_EQ(Render(Narrow(26, 40), Numbers(3), Today()).pages.size(), 3u);
    // A new page after each detail, but none after the last.
    const Document each = Render(ParseTemplate(R"J({"source": {"table": "T"},
            "detail": {"height": 5, "newPageAfter": true, "items": [
              {"type": "text", "x": 0, "y": 0, "width": 9, "height": 5, "field": "N"}]}})J",
                                               "Cada"),
                                 Numbers(3), Today());
    ASSERT_EQ(each.pages.size(), 3u);
    EXPECT_EQ(each.PageOf("3"), 2);
}

TEST(Layout, PageTotalsAndCountsFollowTheirScope) {
    const Template tpl = Narrow(26, 10,
                                R"J(, "pageFooter": {"height": 6, "items": [
             {"type": "text", "x": 0, "y": 0, "width": 50, "height": 5,
              "expression": "Sum({T.N})", "prefix": "Página: "},
             {"type": "text", "x": 50, "y": 0, "width": 50, "height": 5,
              "expression": "Sum({T.N})", "over": "report", "prefix": "Todo: "}]},
           "reportHeader": {"height": 0, "items": [
             {"type": "text", "x": 0, "y": 0, "width": 50, "height": 5,
              "expression": "Count({T.N})", "prefix": "Filas: "}]})J");
    // 20 mm of body under a 6 mm footer: two details a page.
    const Document doc = Render(tpl, Numbers(5), Today());
    ASSERT_EQ(doc.pages.size(), 3u);
    EXPECT_EQ(doc.PageOf("Página: 3"), 0);
    EXPECT_EQ(doc.PageOf("Página: 7"), 1);
    EXPECT_EQ(doc.PageOf("Página: 5"), 2);
    EXPECT_EQ(doc.PageOf("Todo: 15"), 0);
    EXPECT_EQ(doc.PageOf("Filas: 5"), 0);
}

TEST(Layout, TemplateNamingAFieldTheRowsLackIsRefused) {
    RowSet rows;
    rows.columns = {{"T", "Otro"}};
    try {
        Render(Narrow(26, 10), rows, Today());
        FAIL();
    } catch (const TemplateError& e) {
        EXPECT_STREQ(e.what(), "El reporte \"Narrow\" no es válido: usa el campo \"T.N\", que no "
                               "está en sus datos.");
    }
    RowSet texts;
    texts.columns = {{"T", "N"}};
    texts.rows.push_back(Row{Value("x")});
    const Template sum = Narrow(26, 10, R"J(, "reportFooter": {"height": 5, "items": [
        {"type": "text", "x": 0, "y": 0, "width": 9, "height": 5, "expression": "Sum({T.N})"}]})J");
    EXPECT_THROW(Render(sum, texts, Today()), TemplateError);
}
