/*
 * Lays out a report's rows on pages of positioned texts, lines, boxes and pictures. It resolves
 * the template's field names to columns, sorts row positions, finds the extent of each group, and
 * then prints row by row with group headers and footers around the details. Emit decides when a
 * page ends and Place puts a section's items at the current height y_, which both share with
 * StartPage and FinishPage. Group ranges are known before printing starts, so a header can already
 * show its group's total. Texts with the page count are left blank and filled in at the end.
 */
#include "platform/reports/Layout.h"

#include "platform/reports/Format.h"
#include "platform/reports/Formula.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <stdexcept>

namespace reports {
namespace {

// Slack for heights added up in floating point, so that a section that exactly fills the page is
// not pushed to the next one by a rounding error.
constexpr double kTolerance = 1e-6;
constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);

// A range of row positions [first, last); empty when first == last.
struct RowRange {
    std::size_t first = 0, last = 0;
};

// What a section's items are evaluated against.
struct Context {
    std::size_t row = kNoRow; // the current row, or none
    RowRange group;           // the section's group (group sections only)
    bool inGroup = false;
    // The kind of section being printed; ScopeRange uses it to choose the rows of a total whose
    // scope is Default.
    enum class Where { Report, Page, Group } where = Where::Report;
};

// Orders values as the report sorts them: Null first, then by value; values of different
// kinds by their kind.
int Order(const Value& a, const Value& b) {
    if (a.IsNull() || b.IsNull()) {
        return a.IsNull() == b.IsNull() ? 0 : (a.IsNull() ? -1 : 1);
    }
    try {
        // Safe to dereference: CompareValues returns nothing just for Null, and Nulls were handled
        // above.
        return *CompareValues(a, b);
    } catch (const std::invalid_argument&) {
        return a.Get().index() < b.Get().index() ? -1 : 1;
    }
}

class Layout {
public:
    Layout(const Template& tpl, const RowSet& rows, const RenderOptions& options)
        : tpl_(tpl), rows_(rows), options_(options) {}

    // The steps depend on each other: sorting needs the resolved columns, and finding groups needs
    // sorted rows because it compares neighbours. It runs once per object, since the steps add to
    // the members and the document is moved out at the end.
    Document Run() {
        ResolveFields();
        SortRows();
        FindGroups();
        doc_.name = tpl_.name;
        doc_.width = tpl_.page.width;
        doc_.height = tpl_.page.height;
        // The first page is started even without rows, so an empty report still has its headers
        // and footers, with fields printed as Null.
        StartPage(order_.empty() ? kNoRow : 0, true);
        for (std::size_t i = 0; i < order_.size(); ++i) {
            PrintRow(i);
        }
        Context end;
        end.row = order_.empty() ? kNoRow : order_.size() - 1;
        Emit(tpl_.reportFooter, end);
        FinishPage();
        // Must follow the last page, when the number of pages is final.
        FillPageCounts();
        return std::move(doc_);
    }

private:
    [[noreturn]] void Fail(const std::string& detail) const {
        throw TemplateError("El reporte \"" + tpl_.name + "\" no es válido: " + detail + ".");
    }

    std::size_t Column(const std::string& name) const {
        const auto index = rows_.Find(name);
        if (!index) {
            Fail("usa el campo \"" + name + "\", que no está en sus datos");
        }
        return *index;
    }

    // Resolving names before printing makes a missing field fail before the first page is built,
    // and lets the items look up their column by name later.
    void ResolveSection(const Section& s) {
        for (const TemplateItem& item : s.items) {
            if (!item.field.empty()) {
                columns_[item.field] = Column(item.field);
            }
            if (item.expression && !item.expression->field.empty()) {
                columns_[item.expression->field] = Column(item.expression->field);
            }
        }
    }

    void ResolveFields() {
        for (const Section* s : {&tpl_.reportHeader, &tpl_.pageHeader, &tpl_.detail,
                                 &tpl_.pageFooter, &tpl_.reportFooter}) {
            ResolveSection(*s);
        }
        for (const Group& g : tpl_.groups) {
            groupColumns_.push_back(Column(g.field));
            ResolveSection(g.header);
            ResolveSection(g.footer);
        }
        for (const std::string& s : tpl_.sort) {
            sortColumns_.push_back(Column(s));
        }
    }

    // Sorts positions and leaves the rows in place. Group columns come before the sort columns so
    // that the rows of a group end up together, and the stable sort keeps the incoming order among
    // equal rows.
    void SortRows() {
        order_.resize(rows_.rows.size());
        std::iota(order_.begin(), order_.end(), std::size_t{0});
        std::vector<std::size_t> keys = groupColumns_;
        keys.insert(keys.end(), sortColumns_.begin(), sortColumns_.end());
        if (keys.empty()) {
            return;
        }
        std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
            for (std::size_t k : keys) {
                const int c = Order(rows_.rows[a][k], rows_.rows[b][k]);
                if (c != 0) {
                    return c < 0;
                }
            }
            return false;
        });
    }

    // Takes a position in print order, not an index into rows_.rows.
    const Row& RowAt(std::size_t position) const { return rows_.rows[order_[position]]; }

    // For each group level, the range of the group each row position belongs to. A group ends
    // where its field or the field of an outer group changes.
    void FindGroups() {
        groups_.assign(tpl_.groups.size(), std::vector<RowRange>(order_.size()));
        for (std::size_t g = 0; g < tpl_.groups.size(); ++g) {
            std::size_t start = 0;
            // Runs one step past the last row so that the last group is closed too. For the values
            // A, A, B the change at i = 2 gives positions 0 and 1 the range [0, 2), and the end at
            // i = 3 gives position 2 the range [2, 3).
            for (std::size_t i = 1; i <= order_.size(); ++i) {
                bool same = i < order_.size();
                for (std::size_t outer = 0; same && outer <= g; ++outer) {
                    const std::size_t c = groupColumns_[outer];
                    same = Order(RowAt(i - 1)[c], RowAt(i)[c]) == 0;
                }
                if (!same) {
                    for (std::size_t k = start; k < i; ++k) {
                        groups_[g][k] = RowRange{start, i};
                    }
                    start = i;
                }
            }
        }
    }

    void PrintRow(std::size_t i) {
        // Headers go from the outermost group to the innermost, and the footers below in reverse,
        // so that the groups nest.
        for (std::size_t g = 0; g < tpl_.groups.size(); ++g) {
            if (groups_[g][i].first == i) {
                Emit(tpl_.groups[g].header, GroupContext(g, i));
            }
        }
        // Tested when a further row arrives, not after the row that filled the page, so a full
        // last page is not followed by an empty one.
        if (tpl_.detail.present && tpl_.detail.rowsPerPage > 0 &&
            detailsOnPage_ >= static_cast<std::size_t>(tpl_.detail.rowsPerPage)) {
            breakPending_ = true;
        }
        Context detail;
        detail.row = i;
        Emit(tpl_.detail, detail);
        if (tpl_.detail.present) {
            // StartPage sets the range from the row that opened the page, which may belong to the
            // page before when a group footer caused the break. The first detail corrects it.
            if (detailsOnPage_ == 0) {
                pageRows_.first = i;
            }
            ++detailsOnPage_;
            pageRows_.last = i + 1;
        }
        // Set after the detail is emitted: if that detail started a new page, the footer of the
        // page just closed still showed the row before it.
        lastRow_ = i;
        // The index is unsigned, so it is tested before being decremented; the loop ends after
        // level 0 without wrapping around.
        for (std::size_t g = tpl_.groups.size(); g-- > 0;) {
            if (groups_[g][i].last == i + 1) {
                Emit(tpl_.groups[g].footer, GroupContext(g, i));
            }
        }
    }

    Context GroupContext(std::size_t g, std::size_t i) const {
        Context c;
        c.row = i;
        c.group = groups_[g][i];
        c.inGroup = true;
        c.where = Context::Where::Group;
        return c;
    }

    // The lower limit of the page body. A footer that is not present takes no height.
    double FooterTop() const {
        const double footer = tpl_.pageFooter.present ? tpl_.pageFooter.height : 0;
        return tpl_.page.height - tpl_.page.margins.bottom - footer;
    }

    // Uses Place and not Emit, since Emit may itself start a page. The page is added first because
    // PlaceItem writes to the last page and the page number is the count of pages.
    void StartPage(std::size_t row, bool first) {
        doc_.pages.emplace_back();
        y_ = tpl_.page.margins.top;
        detailsOnPage_ = 0;
        pageRows_ = RowRange{row == kNoRow ? 0 : row, row == kNoRow ? 0 : row};
        Context c;
        c.row = row;
        if (first) {
            Place(tpl_.reportHeader, c);
            // A report header that asks for a new page stands alone: the page header is left out
            // here, and the first section emitted afterwards moves to the next page.
            if (tpl_.reportHeader.newPageAfter) {
                breakPending_ = true;
                bodyTop_ = y_;
                return;
            }
        }
        c.where = Context::Where::Page;
        Place(tpl_.pageHeader, c);
        bodyTop_ = y_;
    }

    // Called before StartPage resets the detail count and row range, so page totals in the footer
    // cover the page being closed.
    void FinishPage() {
        Context c;
        c.row = lastRow_;
        c.where = Context::Where::Page;
        const double keep = y_;
        // Items are placed relative to y_, so it is moved to the footer for a moment and then put
        // back.
        y_ = FooterTop();
        Place(tpl_.pageFooter, c);
        y_ = keep;
    }

    // Places a section where the page goes on, starting a new page first when one is due or
    // the section does not fit; a section taller than a whole page is placed on a page of its
    // own and cut at the page footer.
    void Emit(const Section& s, const Context& c) {
        if (!s.present) {
            return;
        }
        // With the footer at 250 and y_ at 240, a section 10 high fits exactly, and one 10.5 high
        // does not. At the top of the body no break is made for lack of room, since a new page
        // would offer no more.
        const bool fits = y_ + s.height <= FooterTop() + kTolerance;
        if (breakPending_ || (!fits && y_ > bodyTop_ + kTolerance)) {
            breakPending_ = false;
            FinishPage();
            StartPage(c.row, false);
        }
        Place(s, c);
        // The break stays pending until another present section is emitted, so a request made by
        // the last section adds no blank page.
        if (s.newPageAfter) {
            breakPending_ = true;
        }
    }

    void Place(const Section& s, const Context& c) {
        if (!s.present) {
            return;
        }
        for (const TemplateItem& item : s.items) {
            PlaceItem(item, c);
        }
        // The full section height is used even when some of its items printed nothing.
        y_ += s.height;
    }

    Rect Absolute(const Rect& r) const {
        return Rect{tpl_.page.margins.left + r.x, y_ + r.y, r.width, r.height};
    }

    void PlaceItem(const TemplateItem& item, const Context& c) {
        Page& page = doc_.pages.back();
        switch (item.kind) {
        case TemplateItem::Kind::Line: {
            const double left = tpl_.page.margins.left;
            page.items.push_back(LineItem{left + item.x1, y_ + item.y1, left + item.x2,
                                          y_ + item.y2, item.lineWidth});
            return;
        }
        case TemplateItem::Kind::Box:
            page.items.push_back(BoxItem{Absolute(item.rect), item.lineWidth, item.filled});
            return;
        case TemplateItem::Kind::Picture: {
            if (c.row == kNoRow) {
                return;
            }
            // A value that is not a picture, or an empty one, adds nothing to the page.
            const Value& v = RowAt(c.row)[columns_.at(item.field)];
            if (v.Is<Bytes>() && !v.As<Bytes>().empty()) {
                page.items.push_back(PictureItem{Absolute(item.rect), v.As<Bytes>()});
            }
            return;
        }
        case TemplateItem::Kind::Text:
            break;
        }
        TextItem text;
        text.box = Absolute(item.rect);
        text.font = item.font;
        text.align = item.align;
        text.wrap = item.wrap;
        text.frame = item.frame;
        if (item.expression && item.expression->kind == Expression::Kind::PageCount) {
            // Records where the text is about to land, as page and item index. The item is still
            // pushed below, so its place in the drawing order is kept.
            pageCounts_.push_back({doc_.pages.size() - 1, page.items.size(), &item});
        } else {
            const std::string valor = FormatValue(ItemValue(item, c), item.format);
            // Drops the whole item, prefix and suffix included, so a label is not left without its
            // value.
            if (item.hideEmpty && valor.empty()) {
                return;
            }
            text.text = item.prefix + valor + item.suffix;
        }
        page.items.push_back(std::move(text));
    }

    // A field takes precedence over an expression, and an expression over the fixed text. Without
    // a current row a field gives Null.
    Value ItemValue(const TemplateItem& item, const Context& c) const {
        if (!item.field.empty()) {
            return c.row == kNoRow ? Value() : RowAt(c.row)[columns_.at(item.field)];
        }
        if (!item.expression) {
            return Value(item.text);
        }
        switch (item.expression->kind) {
        case Expression::Kind::PageNumber:
            // The page being built is already in the list, so its number starts at 1.
            return Value(static_cast<std::int64_t>(doc_.pages.size()));
        case Expression::Kind::PageCount:
            return Value();
        case Expression::Kind::Today:
            return Value(options_.today.DatePart());
        case Expression::Kind::Sum:
        case Expression::Kind::Count:
            return Aggregate(*item.expression, ScopeRange(item.scope, c));
        }
        return Value();
    }

    // Default becomes the scope of the section that holds the item. Group scope outside a group
    // section covers the entire report.
    RowRange ScopeRange(Scope scope, const Context& c) const {
        if (scope == Scope::Default) {
            scope = c.where == Context::Where::Group  ? Scope::Group
                    : c.where == Context::Where::Page ? Scope::Page
                                                      : Scope::Report;
        }
        switch (scope) {
        case Scope::Group:
            if (c.inGroup) {
                return c.group;
            }
            return RowRange{0, order_.size()};
        case Scope::Page:
            // Covers the details printed so far on this page. Before the first one the range is
            // empty, so a sum in the page header gives 0.
            return detailsOnPage_ == 0 ? RowRange{} : pageRows_;
        default:
            return RowRange{0, order_.size()};
        }
    }

    // Nulls are left out of both count and sum. Integers, currency and doubles are summed
    // separately, and the result takes the widest kind met: 2 and currency 1.50 give currency
    // 3.50, and one double makes the result a double. With no values the sum is integer 0.
    Value Aggregate(const Expression& e, RowRange range) const {
        const std::size_t column = columns_.at(e.field);
        std::int64_t count = 0;
        std::int64_t whole = 0;
        basic::Currency money;
        double real = 0;
        bool anyMoney = false, anyReal = false;
        for (std::size_t i = range.first; i < range.last; ++i) {
            const Value& v = RowAt(i)[column];
            if (v.IsNull()) {
                continue;
            }
            ++count;
            if (e.kind == Expression::Kind::Count) {
                continue;
            }
            if (v.Is<std::int64_t>()) {
                whole += v.As<std::int64_t>();
            } else if (v.Is<basic::Currency>()) {
                money += v.As<basic::Currency>();
                anyMoney = true;
            } else if (v.Is<double>()) {
                real += v.As<double>();
                anyReal = true;
            } else {
                Fail("suma el campo \"" + e.field + "\", que no es un número");
            }
        }
        if (e.kind == Expression::Kind::Count) {
            return Value(count);
        }
        if (anyReal) {
            return Value(real + static_cast<double>(whole) + money.ToDouble());
        }
        if (anyMoney) {
            // Whole numbers are scaled to currency units first, so the addition stays exact.
            return Value(money + basic::Currency::FromUnits(whole * basic::Currency::kScale));
        }
        return Value(whole);
    }

    void FillPageCounts() {
        const Value pages(static_cast<std::int64_t>(doc_.pages.size()));
        for (const PageCountFix& fix : pageCounts_) {
            auto& text = std::get<TextItem>(doc_.pages[fix.page].items[fix.index]);
            text.text =
                fix.source->prefix + FormatValue(pages, fix.source->format) + fix.source->suffix;
        }
    }

    // Indexes and not pointers to the text, because the page and item lists grow while printing.
    // The source points into the template.
    struct PageCountFix {
        std::size_t page, index;
        const TemplateItem* source;
    };

    // References to the caller's objects, which must outlive the Layout; Render keeps it within a
    // single call.
    const Template& tpl_;
    const RowSet& rows_;
    const RenderOptions& options_;
    std::map<std::string, std::size_t> columns_;
    std::vector<std::size_t> groupColumns_, sortColumns_;
    std::vector<std::size_t> order_;
    // Indexed by group level, then by row position in print order.
    std::vector<std::vector<RowRange>> groups_;
    Document doc_;
    // bodyTop_ is the height just below the page's headers; Emit compares y_ with it to tell
    // whether the body is still empty.
    double y_ = 0, bodyTop_ = 0;
    bool breakPending_ = false;
    std::size_t detailsOnPage_ = 0;
    RowRange pageRows_;
    std::size_t lastRow_ = kNoRow;
    std::vector<PageCountFix> pageCounts_;
};

} // namespace

Document Render(const Template& tpl, const RowSet& rows, const RenderOptions& options) {
    return Layout(tpl, rows, options).Run();
}

} // namespace reports
