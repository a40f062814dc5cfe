#include "platform/reports/Template.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>

namespace reports {
namespace {

using Json = nlohmann::json;

constexpr double kMaxLength = 10000; // millimetres
constexpr double kMaxFontSize = 500; // points
constexpr int kMaxRowsPerPage = 100000;

class Reader {
public:
    explicit Reader(std::string name) : name_(std::move(name)) {}

    [[noreturn]] void Fail(const std::string& where, const std::string& detail) const {
        throw TemplateError("El reporte \"" + name_ + "\" no es válido: " +
                            (where.empty() ? "" : where + ": ") + detail + ".");
    }

    // Refuses keys the format does not have, so a misspelt key does not go unnoticed.
    void OnlyKeys(const Json& j, const std::string& where,
                  std::initializer_list<const char*> keys) const {
        if (!j.is_object()) {
            Fail(where, "se esperaba un objeto");
        }
        for (const auto& [key, value] : j.items()) {
            bool known = false;
            for (const char* k : keys) {
                known = known || key == k;
            }
            if (!known) {
                Fail(where, "clave desconocida \"" + key + "\"");
            }
        }
    }

    // A length in millimetres, a font size: from 0 up to `maximum` (no page is 10 m long).
    double Number(const Json& j, const char* key, const std::string& where, double fallback,
                  bool required = false, double maximum = kMaxLength) const {
        if (!j.contains(key)) {
            if (required) {
                Fail(where, std::string("falta \"") + key + "\"");
            }
            return fallback;
        }
        const Json& v = j.at(key);
        if (!v.is_number() || !(v.get<double>() >= 0)) {
            Fail(where, std::string("\"") + key + "\" debe ser un número no negativo");
        }
        const double number = v.get<double>();
        if (number > maximum) {
            std::ostringstream limit;
            limit << maximum;
            Fail(where, std::string("\"") + key + "\" no puede pasar de " + limit.str());
        }
        return number;
    }

    // A whole number from 0 up to `maximum`.
    int Whole(const Json& j, const char* key, const std::string& where, int maximum) const {
        const double number = Number(j, key, where, 0, false, maximum);
        if (number != std::floor(number)) {
            Fail(where, std::string("\"") + key + "\" debe ser un número entero");
        }
        return static_cast<int>(number);
    }

    std::string Text(const Json& j, const char* key, const std::string& where,
                     const std::string& fallback = "") const {
        if (!j.contains(key)) {
            return fallback;
        }
        if (!j.at(key).is_string()) {
            Fail(where, std::string("\"") + key + "\" debe ser un texto");
        }
        return j.at(key).get<std::string>();
    }

    bool Flag(const Json& j, const char* key, const std::string& where) const {
        if (!j.contains(key)) {
            return false;
        }
        if (!j.at(key).is_boolean()) {
            Fail(where, std::string("\"") + key + "\" debe ser true o false");
        }
        return j.at(key).get<bool>();
    }

    std::vector<std::string> Texts(const Json& j, const char* key, const std::string& where) const {
        std::vector<std::string> out;
        if (!j.contains(key)) {
            return out;
        }
        if (!j.at(key).is_array()) {
            Fail(where, std::string("\"") + key + "\" debe ser una lista de textos");
        }
        for (const Json& v : j.at(key)) {
            if (!v.is_string()) {
                Fail(where, std::string("\"") + key + "\" debe ser una lista de textos");
            }
            out.push_back(v.get<std::string>());
        }
        return out;
    }

    Expression ParseExpression(const std::string& text, const std::string& where) const {
        const std::string compact = Compact(text);
        const std::string folded = FoldCase(compact);
        if (folded == "PAGENUMBER") {
            return {Expression::Kind::PageNumber, ""};
        }
        if (folded == "TOTALPAGECOUNT") {
            return {Expression::Kind::PageCount, ""};
        }
        if (folded == "CURRENTDATE") {
            return {Expression::Kind::Today, ""};
        }
        for (const auto& [prefix, kind] : {std::pair{"SUM(", Expression::Kind::Sum},
                                           std::pair{"COUNT(", Expression::Kind::Count}}) {
            const std::string p = prefix;
            if (folded.rfind(p, 0) == 0 && folded.back() == ')') {
                std::string field = compact.substr(p.size(), compact.size() - p.size() - 1);
                if (field.size() >= 2 && field.front() == '{' && field.back() == '}') {
                    field = field.substr(1, field.size() - 2);
                }
                if (field.empty()) {
                    break;
                }
                return {kind, field};
            }
        }
        Fail(where, "expresión desconocida \"" + text + "\"");
    }

    Font ParseFont(const Json& j, const std::string& where, Font font) const {
        font.name = Text(j, "font", where, font.name);
        if (j.contains("size")) {
            font.size = Number(j, "size", where, font.size, false, kMaxFontSize);
        }
        font.bold = j.contains("bold") ? Flag(j, "bold", where) : font.bold;
        font.italic = j.contains("italic") ? Flag(j, "italic", where) : font.italic;
        font.underline = j.contains("underline") ? Flag(j, "underline", where) : font.underline;
        return font;
    }

    Rect ParseRect(const Json& j, const std::string& where) const {
        return Rect{Number(j, "x", where, 0, true), Number(j, "y", where, 0, true),
                    Number(j, "width", where, 0, true), Number(j, "height", where, 0, true)};
    }

    TemplateItem ParseText(const Json& j, const std::string& where, const Font& base) const {
        OnlyKeys(j, where,
                 {"type",       "x",         "y",      "width",  "height", "text", "field",
                  "expression", "prefix",    "suffix", "format", "font",   "size", "bold",
                  "italic",     "underline", "align",  "wrap",   "box",    "over", "hideEmpty"});
        TemplateItem item;
        item.kind = TemplateItem::Kind::Text;
        item.rect = ParseRect(j, where);
        const int sources = j.contains("text") + j.contains("field") + j.contains("expression");
        if (sources != 1) {
            Fail(where, "un texto lleva una sola de \"text\", \"field\" o \"expression\"");
        }
        item.text = Text(j, "text", where);
        item.field = Text(j, "field", where);
        if (j.contains("expression")) {
            item.expression = ParseExpression(Text(j, "expression", where), where);
        }
        item.prefix = Text(j, "prefix", where);
        item.suffix = Text(j, "suffix", where);
        item.format = Text(j, "format", where);
        item.font = ParseFont(j, where, base);
        const std::string align = Text(j, "align", where, "left");
        if (align == "left") {
            item.align = Align::Left;
        } else if (align == "center") {
            item.align = Align::Center;
        } else if (align == "right") {
            item.align = Align::Right;
        } else {
            Fail(where, "alineación desconocida \"" + align + "\"");
        }
        item.wrap = Flag(j, "wrap", where);
        item.frame = Flag(j, "box", where);
        item.hideEmpty = Flag(j, "hideEmpty", where);
        const std::string over = Text(j, "over", where);
        if (over == "report") {
            item.scope = Scope::Report;
        } else if (over == "group") {
            item.scope = Scope::Group;
        } else if (over == "page") {
            item.scope = Scope::Page;
        } else if (!over.empty()) {
            Fail(where, "\"over\" debe ser \"report\", \"group\" o \"page\"");
        }
        return item;
    }

    TemplateItem ParseItem(const Json& j, const std::string& where, const Font& base) const {
        if (!j.is_object()) {
            Fail(where, "se esperaba un objeto");
        }
        const std::string type = Text(j, "type", where);
        TemplateItem item;
        if (type == "text") {
            return ParseText(j, where, base);
        }
        if (type == "line") {
            OnlyKeys(j, where, {"type", "x1", "y1", "x2", "y2", "width"});
            item.kind = TemplateItem::Kind::Line;
            item.x1 = Number(j, "x1", where, 0, true);
            item.y1 = Number(j, "y1", where, 0, true);
            item.x2 = Number(j, "x2", where, 0, true);
            item.y2 = Number(j, "y2", where, 0, true);
            item.lineWidth = Number(j, "width", where, item.lineWidth);
        } else if (type == "box") {
            OnlyKeys(j, where, {"type", "x", "y", "width", "height", "lineWidth", "filled"});
            item.kind = TemplateItem::Kind::Box;
            item.rect = ParseRect(j, where);
            item.lineWidth = Number(j, "lineWidth", where, item.lineWidth);
            item.filled = Flag(j, "filled", where);
        } else if (type == "picture") {
            OnlyKeys(j, where, {"type", "x", "y", "width", "height", "field"});
            item.kind = TemplateItem::Kind::Picture;
            item.rect = ParseRect(j, where);
            item.field = Text(j, "field", where);
            if (item.field.empty()) {
                Fail(where, "una imagen lleva \"field\"");
            }
        } else {
            Fail(where, "tipo de elemento desconocido \"" + type + "\"");
        }
        return item;
    }

    Section ParseSection(const Json& root, const char* key, const Font& base,
                         const std::string& prefix = "", bool detail = false) const {
        if (!root.contains(key)) {
            return Section{};
        }
        return ParseSectionValue(root.at(key), prefix + key, base, detail);
    }

    Section ParseSectionValue(const Json& j, const std::string& where, const Font& base,
                              bool detail) const {
        if (detail) {
            OnlyKeys(j, where, {"height", "items", "newPageAfter", "rowsPerPage"});
        } else {
            OnlyKeys(j, where, {"height", "items", "newPageAfter"});
        }
        Section s;
        s.present = true;
        s.height = Number(j, "height", where, 0, true);
        s.newPageAfter = Flag(j, "newPageAfter", where);
        s.rowsPerPage = Whole(j, "rowsPerPage", where, kMaxRowsPerPage);
        if (j.contains("items")) {
            if (!j.at("items").is_array()) {
                Fail(where, "\"items\" debe ser una lista");
            }
            int n = 0;
            for (const Json& item : j.at("items")) {
                s.items.push_back(
                    ParseItem(item, where + ".items[" + std::to_string(n++) + "]", base));
            }
        }
        return s;
    }

    PageSetup ParsePage(const Json& root) const {
        PageSetup page;
        if (!root.contains("page")) {
            return page;
        }
        const Json& j = root.at("page");
        OnlyKeys(j, "page", {"size", "width", "height", "orientation", "margins"});
        const std::string size = Text(j, "size", "page", "A4");
        if (size == "A4") {
            page.width = 210;
            page.height = 297;
        } else if (size == "Letter") {
            page.width = 215.9;
            page.height = 279.4;
        } else if (size == "Legal") {
            page.width = 215.9;
            page.height = 355.6;
        } else {
            Fail("page", "tamaño de página desconocido \"" + size + "\"");
        }
        page.width = Number(j, "width", "page", page.width);
        page.height = Number(j, "height", "page", page.height);
        const std::string orientation = Text(j, "orientation", "page", "portrait");
        if (orientation == "landscape") {
            std::swap(page.width, page.height);
        } else if (orientation != "portrait") {
            Fail("page", "orientación desconocida \"" + orientation + "\"");
        }
        if (j.contains("margins")) {
            const Json& m = j.at("margins");
            OnlyKeys(m, "page.margins", {"top", "bottom", "left", "right"});
            page.margins.top = Number(m, "top", "page.margins", page.margins.top);
            page.margins.bottom = Number(m, "bottom", "page.margins", page.margins.bottom);
            page.margins.left = Number(m, "left", "page.margins", page.margins.left);
            page.margins.right = Number(m, "right", "page.margins", page.margins.right);
        }
        if (page.width <= page.margins.left + page.margins.right ||
            page.height <= page.margins.top + page.margins.bottom) {
            Fail("page", "los márgenes no dejan lugar en la página");
        }
        return page;
    }

    Source ParseSource(const Json& root) const {
        if (!root.contains("source")) {
            Fail("", "falta \"source\"");
        }
        const Json& j = root.at("source");
        OnlyKeys(j, "source", {"table", "tables", "query"});
        Source s;
        if (j.contains("table")) {
            s.tables.push_back(Text(j, "table", "source"));
        }
        for (std::string& t : Texts(j, "tables", "source")) {
            s.tables.push_back(std::move(t));
        }
        s.query = Text(j, "query", "source");
        if (s.tables.empty()) {
            Fail("source", "falta la tabla que lee el reporte");
        }
        return s;
    }

    Template Parse(const Json& root) const {
        OnlyKeys(root, "",
                 {"name", "source", "sort", "page", "font", "reportHeader", "pageHeader", "detail",
                  "pageFooter", "reportFooter", "groups"});
        Template t;
        t.name = Text(root, "name", "", name_);
        t.source = ParseSource(root);
        t.sort = Texts(root, "sort", "");
        t.page = ParsePage(root);
        Font base;
        if (root.contains("font")) {
            const Json& f = root.at("font");
            OnlyKeys(f, "font", {"name", "size", "bold", "italic", "underline"});
            base.name = Text(f, "name", "font", base.name);
            base.size = Number(f, "size", "font", base.size, false, kMaxFontSize);
            base.bold = Flag(f, "bold", "font");
            base.italic = Flag(f, "italic", "font");
            base.underline = Flag(f, "underline", "font");
        }
        t.reportHeader = ParseSection(root, "reportHeader", base);
        t.pageHeader = ParseSection(root, "pageHeader", base);
        t.detail = ParseSection(root, "detail", base, "", true);
        t.pageFooter = ParseSection(root, "pageFooter", base);
        t.reportFooter = ParseSection(root, "reportFooter", base);
        if (root.contains("groups")) {
            if (!root.at("groups").is_array()) {
                Fail("groups", "se esperaba una lista");
            }
            int n = 0;
            for (const Json& g : root.at("groups")) {
                const std::string where = "groups[" + std::to_string(n++) + "]";
                OnlyKeys(g, where, {"field", "header", "footer"});
                Group group;
                group.field = Text(g, "field", where);
                if (group.field.empty()) {
                    Fail(where, "falta \"field\"");
                }
                group.header = ParseSection(g, "header", base, where + ".");
                group.footer = ParseSection(g, "footer", base, where + ".");
                t.groups.push_back(std::move(group));
            }
        }
        return t;
    }

private:
    static std::string Compact(const std::string& text) {
        std::string out;
        for (char c : text) {
            if (c != ' ' && c != '\t') {
                out += c;
            }
        }
        return out;
    }

    std::string name_;
};

} // namespace

Template ParseTemplate(std::string_view json, const std::string& name) {
    const Reader reader(name);
    Json root;
    try {
        root = Json::parse(json);
    } catch (const Json::parse_error& e) {
        reader.Fail("", "el texto no es JSON válido (posición " + std::to_string(e.byte) + ")");
    } catch (const Json::out_of_range&) {
        reader.Fail("", "tiene un número fuera del rango admitido");
    } catch (const Json::exception&) {
        reader.Fail("", "el texto no se puede leer");
    }
    try {
        return reader.Parse(root);
    } catch (const Json::exception&) {
        // Every check above is the reader's own; this is what the library still refuses.
        reader.Fail("", "el contenido no se puede leer");
    }
}

Template LoadTemplate(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw TemplateError("No se encontró el reporte \"" + file.string() + "\".");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseTemplate(text.str(), file.stem().string());
}

} // namespace reports
