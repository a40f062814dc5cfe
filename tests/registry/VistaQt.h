#pragma once
// Registry screens drawn by the Qt view, offscreen, as a clerk sees them: a fixture that adds to
// a registry fixture the drawing of a form, written as build/screenshots/<name>.png.

#include "support/Screenshot.h"

#include <memory>
#include <string>

namespace registrytest {

template <class Base> class VistaQt : public Base {
protected:
    // Draws the form as it is shown, at the size its controls need, and writes its picture under
    // `archivo` (the form's name when none is given); the window, as shown.
    std::unique_ptr<qtview::FormView> Dibujar(forms::Form& form, const std::string& archivo = {}) {
        return testsupport::ScreenshotFitted(form, archivo);
    }
};

} // namespace registrytest
