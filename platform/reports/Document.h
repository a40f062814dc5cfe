#pragma once
// A laid-out report: pages of positioned texts, lines, boxes and pictures. Positions and sizes
// are millimetres from the page's top-left corner; font sizes are points. The screen side
// paints it, tests read it.

#include "platform/reports/Value.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace reports {

struct Rect {
    double x = 0, y = 0, width = 0, height = 0;

    double Right() const { return x + width; }
    double Bottom() const { return y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

enum class Align { Left, Center, Right };

struct Font {
    std::string name = "Arial";
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// A text inside its box: aligned horizontally, at the top of the box, on one line (cut at the
// box's edge) unless it wraps at word boundaries; `frame` draws the box's border.
struct TextItem {
    Rect box;
    std::string text;
    Font font;
    Align align = Align::Left;
    bool wrap = false;
    bool frame = false;
};

struct LineItem {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width = 0.2; // millimetres
};

struct BoxItem {
    Rect rect;
    double lineWidth = 0.2; // millimetres
    bool filled = false;    // filled in grey
};

// A picture (the bytes of an image file, BMP as the barcode writes it) stretched over its box.
struct PictureItem {
    Rect rect;
    Bytes data;
};

using PageItem = std::variant<TextItem, LineItem, BoxItem, PictureItem>;

struct Page {
    std::vector<PageItem> items;

    // The texts of the page in the order they were laid out.
    std::vector<const TextItem*> Texts() const;
    // The first text equal to the given one, or nullptr.
    const TextItem* FindText(std::string_view text) const;
};

struct Document {
    std::string name;   // the template's name
    double width = 210; // page size in millimetres
    double height = 297;
    std::vector<Page> pages;

    // The page (0-based) holding the first text equal to the given one, or -1.
    int PageOf(std::string_view text) const;
};

} // namespace reports
