/*
 * Links menu items into a tree under a form, which hears of each property change and dispatches
 * the clicks. Items hold plain pointers to one another and to the form, so the form must outlive
 * them.
 */
#include "platform/forms/Menu.h"

#include "platform/forms/Form.h"

#include <vector>

namespace forms {

MenuItem::MenuItem(Form& form, std::string name, std::string caption)
    : form_(&form), name_(std::move(name)), caption_(std::move(caption)) {
    form.Register(*this, true);
}

MenuItem::MenuItem(MenuItem& parent, std::string name, std::string caption)
    : form_(parent.form_), parent_(&parent), name_(std::move(name)), caption_(std::move(caption)) {
    parent.items_.push_back(this);
    form_->Register(*this, false);
}

// Parent and submenu items do not own each other, so both sides are unlinked here. An item that
// outlives its parent would otherwise follow a dangling pointer in UserClick or its own
// destructor.
MenuItem::~MenuItem() {
    if (parent_ != nullptr) {
        std::erase(parent_->items_, this);
    }
    for (MenuItem* item : items_) {
        item->parent_ = nullptr;
    }
    form_->Forget(*this);
}

void MenuItem::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    Changed();
}

void MenuItem::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Changed();
}

void MenuItem::SetVisible(bool visible) {
    visible_ = visible;
    Changed();
}

void MenuItem::SetChecked(bool checked) {
    checked_ = checked;
    Changed();
}

void MenuItem::Changed() {
    form_->MenuChanged(*this);
}

void MenuItem::UserClick() {
    if (!form_->IsLoaded() || IsSeparator()) {
        return;
    }
    // Starts at the item itself and climbs to the menu bar, so an enabled item under a hidden menu
    // does not click.
    for (const MenuItem* item = this; item != nullptr; item = item->parent_) {
        if (!item->enabled_ || !item->visible_) {
            return;
        }
    }
    form_->Dispatch([this] {
        if (Click) {
            Click();
        }
    });
}

} // namespace forms
