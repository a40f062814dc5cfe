/*
 * Keeps non-owning pointers to the boxes waiting for their check, oldest first; holding a box
 * twice leaves it in its earlier place.
 */
#include "platform/forms/HeldChecks.h"

#include "platform/forms/Control.h"

#include <algorithm>

namespace forms {

void HeldChecks::Hold(Control& box) {
    if (std::find(boxes_.begin(), boxes_.end(), &box) == boxes_.end()) {
        boxes_.push_back(&box);
    }
}

void HeldChecks::GiveUp(const Control& box) {
    std::erase(boxes_, &box);
}

Control* HeldChecks::TakeReady(const Control* except) {
    const auto ready = std::find_if(boxes_.begin(), boxes_.end(), [except](const Control* box) {
        return box != except && box->CanHaveFocus();
    });
    if (ready == boxes_.end()) {
        return nullptr;
    }
    // The pointer is copied out first because erasing invalidates the iterator.
    Control* box = *ready;
    boxes_.erase(ready);
    return box;
}

} // namespace forms
