/*
 * Finds texts in a laid-out report by exact, case-sensitive match: a document asks its pages in
 * order, and a page goes through its text items.
 */
#include "platform/reports/Document.h"

namespace reports {

// The pointers lead into `items` and may go stale when it changes.
std::vector<const TextItem*> Page::Texts() const {
    std::vector<const TextItem*> out;
    for (const PageItem& item : items) {
        if (const auto* t = std::get_if<TextItem>(&item)) {
            out.push_back(t);
        }
    }
    return out;
}

const TextItem* Page::FindText(std::string_view text) const {
    for (const TextItem* t : Texts()) {
        if (t->text == text) {
            return t;
        }
    }
    return nullptr;
}

int Document::PageOf(std::string_view text) const {
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (pages[i].FindText(text)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace reports
