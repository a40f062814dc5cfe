#pragma once
// A shown stamp-duty screen drawn by the Qt view (offscreen) into build/screenshots/<name>.png
// (the form's name when none is given), for a person to look at.

#include "support/Screenshot.h"

#include <string>

namespace stampstest {

// `anchoMinimo`: the picture must be wider than that many pixels (nothing cut off).
inline void Foto(forms::Form& form, const std::string& nombre = {}, int anchoMinimo = 200) {
    const auto view = testsupport::Screenshot(form, nombre);
    EXPECT_GT(view->width(), anchoMinimo) << form.Name();
}

} // namespace stampstest
