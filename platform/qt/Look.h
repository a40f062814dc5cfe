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
#include <QRect>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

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

// The frame the window manager draws around the program's windows, as it last reported it: one
// for the whole program (made by main and given to the host and the report previews; a test makes
// its own), as the desktop frames every window alike. A reading counts only when every side is
// between 0 and 64 px and not all are 0: while it moves or resizes a window, a window manager may
// report a frame hundreds of pixels wide, and such a reading must not narrow every later window.
class KnownFrame {
public:
    // Takes a reading of the frame the window manager reported; the latest reading that counts
    // is the known frame, a smaller one as well as a larger one.
    void NoteReportedFrame(const QMargins& frame);
    // Takes the reading of a shown window: its frame geometry around its geometry.
    void NoteFrameOf(const QWidget& window);
    // The known frame; null until a reading counted.
    QMargins Reported() const { return reported_; }

private:
    QMargins reported_;
};

// The room a window manager's frame takes around a window: the known frame; until a reading
// counted (no window shown yet), a title bar of 30 px above and a thin border on the other sides.
QMargins FrameAround(const KnownFrame& known);

// The screen a window opens on: its owner's, else its own, else the primary screen.
QScreen* ScreenOf(const QWidget& window, const QWidget* owner);

// The largest size of a window's inside that keeps the whole window, frame and title bar
// included, within the available area of `screen` (the desktop less its panels).
QSize RoomOnScreen(const QScreen* screen, const KnownFrame& frame);

// Places a window about to be shown over the middle of `owner` (of the screen when there is
// none), wholly inside the available area of the screen, title bar included. A window larger than
// the area is first made as large as the area allows.
void PlaceOver(QWidget& window, const QWidget* owner, const KnownFrame& frame);

// Moves a shown window the least that brings it wholly inside the screen again, title bar
// included (after it grew).
void KeepOnScreen(QWidget& window, const QWidget* owner, const KnownFrame& frame);

// Moves a window the clerk moved the least that brings its title bar back within reach: its top
// edge inside the screen, and enough of it on the screen to take it with the mouse. The rest of
// the window may stay beyond the screen's edges, where the clerk put it.
void KeepTitleInReach(QWidget& window, const QWidget* owner, const KnownFrame& frame);

// A steady clock in milliseconds, for telling the window system's reports apart by their time.
using WindowClock = std::function<qint64()>;
WindowClock SteadyWindowClock();

// Tells the geometries the window system reports on its own for a window. After the program
// placed or resized the window, the window system may take a while to report, one after the
// other, the geometries asked of it (the old place with the new size, the size before mapping, the
// place the window had in the window manager's frame while it takes the window into it): what it
// reports meanwhile is the program's own doing, and a geometry other than the program's own
// placement is one it has not applied. A report after that is the clerk's, moving or resizing the
// window through the window manager.
class CatchUp {
public:
    // How long the window system may take to catch up.
    static constexpr qint64 kCatchingUpMs = 750;

    // What a geometry the window system reports is.
    enum class Report {
        Own,        // where the program placed the window, or nothing placed yet
        NotApplied, // while it catches up, a geometry other than the program's own placement
        Clerks,     // later: the clerk moved or resized the window
    };

    explicit CatchUp(WindowClock clock) : clock_(std::move(clock)) {}
    // The program placed or resized the window now, at `placed` (the window's inside).
    void NoteOwnChange(const QRect& placed) {
        ownChange_ = clock_();
        placed_ = placed;
    }
    // The program moved or resized the window to `placed`: a change of its own placement, unless
    // it only put the window back at that placement (after a report not applied), which gives the
    // window system no more time to catch up.
    void NoteOwnGeometry(const QRect& placed) {
        if (!ownChange_.has_value() || placed != placed_) {
            NoteOwnChange(placed);
        }
    }
    // What the geometry `reported` that the window system reports now is.
    Report Weigh(const QRect& reported) const {
        if (!ownChange_.has_value()) {
            return Report::Own;
        }
        if (clock_() - *ownChange_ > kCatchingUpMs) {
            return Report::Clerks;
        }
        return reported == placed_ ? Report::Own : Report::NotApplied;
    }
    // The program's own placement of the window (its inside), as it last placed or resized it.
    const QRect& OwnPlacement() const { return placed_; }

private:
    WindowClock clock_;
    std::optional<qint64> ownChange_;
    QRect placed_;
};

// PlaceOver the window of the window's parent.
void CentreOverOwner(QWidget& window, const KnownFrame& frame);

// Widens a file dialog (Qt's own, not yet shown) and the name column of its list of files so that
// `fileName`, and the files named like it in the folder, show whole; the dialog stays within the
// screen.
void WidenForFileName(QFileDialog& dialog, const QString& fileName, const KnownFrame& frame);

} // namespace qtview
