#pragma once
// A caption laid out by padding with blanks breaks wherever the font puts it; captions break their
// lines explicitly instead. The captions of a form's controls that hold a run of four blanks.

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

#include <string>
#include <vector>

namespace testsupport {

inline std::vector<std::string> PaddedCaptions(const forms::Form& form) {
    std::vector<std::string> padded;
    for (const forms::Control* control : form.Controls()) {
        std::string caption;
        if (const auto* label = dynamic_cast<const forms::Label*>(control)) {
            caption = label->Caption();
        } else if (const auto* button = dynamic_cast<const forms::CommandButton*>(control)) {
            caption = button->Caption();
        } else if (const auto* check = dynamic_cast<const forms::CheckBox*>(control)) {
            caption = check->Caption();
        } else if (const auto* option = dynamic_cast<const forms::OptionButton*>(control)) {
            caption = option->Caption();
        } else if (const auto* frame = dynamic_cast<const forms::Frame*>(control)) {
            caption = frame->Caption();
        }
        if (caption.find("    ") != std::string::npos) {
            padded.push_back(control->FullName() + ": " + caption);
        }
    }
    return padded;
}

} // namespace testsupport
