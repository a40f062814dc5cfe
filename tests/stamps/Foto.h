#pragma once
// A shown stamp-duty screen drawn by the Qt view (offscreen) into build/screenshots/<Form>.png,
// for a person to look at.

#include "platform/forms/Form.h"
#include "platform/qt/FormView.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <gtest/gtest.h>

namespace stampstest {

// `anchoMinimo`: the picture must be wider than that many pixels (nothing cut off).
inline void Foto(forms::Form& form, int anchoMinimo = 200) {
    qtview::FormView view(form);
    view.show();
    QApplication::processEvents();
    const QString folder = QStringLiteral(TRUMANE_BINARY_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QPixmap shot = view.grab();
    ASSERT_TRUE(shot.save(folder + "/" + QString::fromStdString(form.Name()) + ".png"));
    EXPECT_GT(shot.width(), anchoMinimo) << form.Name();
}

} // namespace stampstest
