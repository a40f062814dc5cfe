#pragma once
// Registry screens drawn by the Qt view, offscreen, as a clerk sees them: a fixture that adds to
// a registry fixture the QApplication the view needs (made when the test program has none) and
// writes each picture as build/screenshots/<name>.png.

#include "platform/forms/Form.h"
#include "platform/qt/FormView.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace registrytest {

template <class Base> class VistaQt : public Base {
protected:
    VistaQt() {
        if (QApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "test_registry";
            static char* argv[] = {name, nullptr};
            application_ = std::make_unique<QApplication>(argc, argv);
        }
    }

    // Draws the form as it is shown and writes its picture under `archivo` (the form's name when
    // none is given); the window, as shown.
    std::unique_ptr<qtview::FormView> Dibujar(forms::Form& form, const std::string& archivo = {}) {
        auto view = std::make_unique<qtview::FormView>(form);
        view->show();
        view->adjustSize();
        QApplication::processEvents();
        const QString folder = QStringLiteral(TRUMANE_BINARY_DIR "/screenshots");
        EXPECT_TRUE(QDir().mkpath(folder));
        const QPixmap shot = view->grab();
        EXPECT_FALSE(shot.isNull());
        const std::string nombre = archivo.empty() ? form.Name() : archivo;
        EXPECT_TRUE(shot.save(folder + "/" + QString::fromStdString(nombre) + ".png"));
        return view;
    }

private:
    std::unique_ptr<QApplication> application_;
};

} // namespace registrytest
