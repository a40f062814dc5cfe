#pragma once
// A report template: a JSON file of our own format in the program's reports folder, one per
// report, named after it ("Recibo.json", "FA1125.json" ...). It names the rows the report reads,
// the page, and the sections with their items. Lengths are millimetres, font sizes points.
//
//   {
//     "source": {"table": "Tmp_recibo"},      or {"tables": ["A", "B"]} (every pair of rows),
//                                             optionally with "query": "SELECT ..." naming them
//     "sort": ["Tmp_recibo.Cuota"],           detail order after the groups' (optional)
//     "page": {"size": "A4" | "Letter" | "Legal", or "width" and "height",
//              "orientation": "portrait" | "landscape",
//              "margins": {"top": 10, "bottom": 10, "left": 10, "right": 10}},
//     "font": {"name": "Arial", "size": 10},  default font of the texts
//     "reportHeader": S, "pageHeader": S, "detail": S, "pageFooter": S, "reportFooter": S,
//     "groups": [{"field": "Tmp.Categoria", "header": S, "footer": S}]   outermost first
//   }
//   S, a section: {"height": 12, "items": [...], "newPageAfter": false,
//                  "rowsPerPage": 20 (detail only: a new page after that many rows)}
//   Items, placed from the section's top-left corner inside the margins:
//     {"type": "text", "x", "y", "width", "height",
//      one of "text": "literal" | "field": "Table.Field" | "expression": E,
//      "prefix", "suffix", "format": "#,##0.00", "font", "size", "bold", "italic",
//      "underline", "align": "left" | "center" | "right", "wrap", "box",
//      "over": "report" | "group" | "page" (what a Sum or Count adds up),
//      "hideEmpty": true (a value that prints as nothing leaves out its prefix and suffix too)}
//     {"type": "line", "x1", "y1", "x2", "y2", "width"}
//     {"type": "box", "x", "y", "width", "height", "lineWidth", "filled"}
//     {"type": "picture", "x", "y", "width", "height", "field": "Table.Field"}
//   E: "Sum({Table.Field})", "Count({Table.Field})", "PageNumber", "TotalPageCount",
//      "CurrentDate".

#include "platform/reports/Document.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace reports {

// A template that cannot be read; what() is the Spanish message for the clerk.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Expression {
    enum class Kind { Sum, Count, PageNumber, PageCount, Today };
    Kind kind = Kind::PageNumber;
    std::string field; // Sum and Count
};

// What a Sum or Count adds up: every row of the report, the rows of the section's group, or
// the rows printed so far on the page.
enum class Scope { Default, Report, Group, Page };

struct TemplateItem {
    enum class Kind { Text, Line, Box, Picture };
    Kind kind = Kind::Text;
    Rect rect;                             // text, box, picture
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // line
    double lineWidth = 0.2;                // line, box
    bool filled = false;                   // box
    // Text: a literal, a field (also the picture's field), or an expression.
    std::string text;
    std::string field;
    std::optional<Expression> expression;
    std::string prefix, suffix, format;
    Scope scope = Scope::Default;
    Font font;
    Align align = Align::Left;
    bool wrap = false;
    bool frame = false;
    bool hideEmpty = false; // an empty value prints nothing: no prefix, no suffix
};

struct Section {
    bool present = false;
    double height = 0;
    std::vector<TemplateItem> items;
    bool newPageAfter = false;
    int rowsPerPage = 0; // detail only; 0 means as many as fit
};

struct Group {
    std::string field;
    Section header, footer;
};

struct Margins {
    double top = 10, bottom = 10, left = 10, right = 10;
};

struct PageSetup {
    double width = 210, height = 297;
    Margins margins;
};

struct Source {
    std::vector<std::string> tables;
    std::string query; // empty: every row of the tables
};

struct Template {
    std::string name;
    Source source;
    std::vector<std::string> sort;
    PageSetup page;
    Section reportHeader, pageHeader, detail, pageFooter, reportFooter;
    std::vector<Group> groups;
};

// Reads a template from its JSON text; `name` is the report's name for messages. Throws
// TemplateError.
Template ParseTemplate(std::string_view json, const std::string& name);
// Reads the template file. Throws TemplateError when it is missing or malformed.
Template LoadTemplate(const std::filesystem::path& file);

} // namespace reports
