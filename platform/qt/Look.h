#pragma once
// How every window of the programs looks, whatever form it shows: the desktop style with the
// keyboard focus always drawn (a clerk who presses Enter sees which button it presses), Alt and
// F10 reaching the menu bar, and colours a clerk can read: data shown in a locked or disabled
// field keeps at least 4.5:1 contrast against its background, which stays grey so that the
// field still looks not editable. And where every window opens: wholly on the screen, title bar
// included, on screens down to 1024 x 768.

#include <QColor>
#include <QMargins>
#include <QPalette>
#include <QSize>
#include <QString>

class QApplication;
class QFileDialog;
class QScreen;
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

// The room a window manager's frame takes around a window: the frame the window manager reported,
// for this window or, as windows are framed alike, for the windows shown before it (per side, the
// largest reported); until one was reported (no window shown yet), a title bar of 30 px above and
// a thin border on the other sides.
QMargins FrameAround(const QWidget& window);

// Tells the placement of the frame the window manager reported for a shown window (FrameAround
// does so itself for the windows it is asked about).
void NoteReportedFrame(const QMargins& frame);

// The screen a window opens on: its owner's, else its own, else the primary screen.
QScreen* ScreenOf(const QWidget& window, const QWidget* owner);

// The largest size of a window's inside that keeps the whole window, frame and title bar
// included, within the available area of `screen` (the desktop less its panels).
QSize RoomOnScreen(const QWidget& window, const QScreen* screen);

// Places a window about to be shown over the middle of `owner` (of the screen when there is
// none), wholly inside the available area of the screen, title bar included. A window larger than
// the area is first made as large as the area allows.
void PlaceOver(QWidget& window, const QWidget* owner);

// Moves a shown window the least that brings it wholly inside the screen again, title bar
// included (after it grew).
void KeepOnScreen(QWidget& window, const QWidget* owner);

// PlaceOver the window of the window's parent.
void CentreOverOwner(QWidget& window);

// Widens a file dialog (Qt's own, not yet shown) and the name column of its list of files so that
// `fileName`, and the files named like it in the folder, show whole; the dialog stays within the
// screen.
void WidenForFileName(QFileDialog& dialog, const QString& fileName);

} // namespace qtview
