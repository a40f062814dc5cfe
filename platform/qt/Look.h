#pragma once
// How every window of the programs looks, whatever form it shows: the desktop style with the
// keyboard focus always drawn (a clerk who presses Enter sees which button it presses), Alt and
// F10 reaching the menu bar, and colours a clerk can read: data shown in a locked or disabled
// field keeps at least 4.5:1 contrast against its background, which stays grey so that the
// field still looks not editable.

#include <QColor>
#include <QPalette>
#include <QString>

class QApplication;
class QWidget;

namespace qtview {

// The contrast ratio of two colours (1 to 21), as accessibility guidelines compute it.
double ContrastRatio(const QColor& a, const QColor& b);

// The palette of the programs: the style's own, with readable disabled texts and grey
// backgrounds for fields that cannot be edited.
QPalette ReadablePalette(const QPalette& base);

// Installs the style and palette on the application (once; later calls do nothing).
void ApplyLook(QApplication& application);

// The width a window needs for its title in a window manager's title bar: the text, its icon
// and the buttons beside it.
int TitleWidth(const QWidget& window, const QString& title);

// Moves a window about to be shown to the centre of its owner's window (of the screen when it
// has none), wholly inside the screen.
void CentreOverOwner(QWidget& window);

} // namespace qtview
