#include "platform/qt/Look.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileDialog>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTreeView>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <memory>

namespace qtview {
namespace {

// The grey of texts that cannot be edited: 5.6:1 on the window's grey (#EFEFEF), still plainly
// lighter than the black of the texts that can.
const QColor kReadOnlyText(0x5E, 0x5E, 0x5E);

double Luminance(const QColor& colour) {
    const auto channel = [](double value) {
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

// The desktop style, drawing the focus of the focused control always (the styles draw it only
// after the Tab key, which here goes through the forms and never reaches Qt), and letting Alt
// alone reach the menu bar.
class ProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        WithFocusShown(option, [&](const QStyleOption* shown) {
            QProxyStyle::drawPrimitive(element, shown, painter, widget);
        });
    }
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        WithFocusShown(option, [&](const QStyleOption* shown) {
            QProxyStyle::drawControl(element, shown, painter, widget);
        });
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        WithFocusShown(option, [&](const QStyleOption* shown) {
            QProxyStyle::drawComplexControl(control, static_cast<const QStyleOptionComplex*>(shown),
                                            painter, widget);
        });
    }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_MenuBar_AltKeyNavigation) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    template <class Draw> static void WithFocusShown(const QStyleOption* option, Draw draw) {
        if (option == nullptr || !(option->state & State_HasFocus) ||
            (option->state & State_KeyboardFocusChange)) {
            draw(option);
            return;
        }
        // The option's own type is kept (the styles cast it back): the flag is added in place
        // for this drawing only.
        auto* changed = const_cast<QStyleOption*>(option);
        changed->state |= State_KeyboardFocusChange;
        draw(changed);
        changed->state &= ~State_KeyboardFocusChange;
    }
};

} // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette ReadablePalette(const QPalette& base) {
    QPalette palette = base;
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, kReadOnlyText);
    }
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    return palette;
}

void ApplyLook(QApplication& application) {
    if (dynamic_cast<ProgramStyle*>(QApplication::style()) != nullptr) {
        return;
    }
    QStyle* desktop = QStyleFactory::create(QStringLiteral("Fusion"));
    auto* style = new ProgramStyle(desktop);
    QApplication::setStyle(style); // the application owns it
    application.setPalette(ReadablePalette(style->standardPalette()));
}

int TitleWidth(const QWidget& window, const QString& title) {
    QFont font = window.font();
    font.setBold(true);
    // Icon, and close, minimise and maximise buttons of a title bar.
    constexpr int kTitleBarExtras = 130;
    return QFontMetrics(font).horizontalAdvance(title) + kTitleBarExtras;
}

void KnownFrame::NoteReportedFrame(const QMargins& frame) {
    // The widest border and the tallest title bar of the office's desktops, with room to spare.
    constexpr int kWidestSide = 64;
    const auto plausible = [](int side) { return side >= 0 && side <= kWidestSide; };
    if (frame.isNull() || !plausible(frame.left()) || !plausible(frame.top()) ||
        !plausible(frame.right()) || !plausible(frame.bottom())) {
        return;
    }
    reported_ = frame;
}

void KnownFrame::NoteFrameOf(const QWidget& window) {
    const QRect inside = window.geometry();
    const QRect frame = window.frameGeometry();
    NoteReportedFrame(QMargins(inside.left() - frame.left(), inside.top() - frame.top(),
                               frame.right() - inside.right(), frame.bottom() - inside.bottom()));
}

QMargins FrameAround(const KnownFrame& known) {
    if (!known.Reported().isNull()) {
        return known.Reported();
    }
    // A title bar as tall as the office's desktops draw it, and the border around.
    constexpr int kTitleBar = 30;
    constexpr int kBorder = 4;
    return QMargins(kBorder, kTitleBar, kBorder, kBorder);
}

QScreen* ScreenOf(const QWidget& window, const QWidget* owner) {
    QScreen* screen = owner != nullptr ? owner->screen() : window.screen();
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

QSize RoomOnScreen(const QScreen* screen, const KnownFrame& frame) {
    if (screen == nullptr) {
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    return screen->availableGeometry().marginsRemoved(FrameAround(frame)).size();
}

namespace {

// `inside` (a window's inside, of the window's size) moved the least that keeps the whole window,
// frame and title bar included, within the available area of `screen`. Windows are placed by their
// inside, not by their frame: the platform may not know the frame yet.
QRect WithinScreen(const QScreen& screen, const KnownFrame& frame, QRect inside) {
    const QRect allowed = screen.availableGeometry().marginsRemoved(FrameAround(frame));
    inside.moveLeft(std::clamp(inside.left(), allowed.left(),
                               std::max(allowed.left(), allowed.right() - inside.width() + 1)));
    inside.moveTop(std::clamp(inside.top(), allowed.top(),
                              std::max(allowed.top(), allowed.bottom() - inside.height() + 1)));
    return inside;
}

} // namespace

void PlaceOver(QWidget& window, const QWidget* owner, const KnownFrame& frame) {
    const QScreen* screen = ScreenOf(window, owner);
    if (screen == nullptr) {
        return;
    }
    const QSize room = RoomOnScreen(screen, frame);
    if (window.width() > room.width() || window.height() > room.height()) {
        window.resize(window.size().boundedTo(room).expandedTo(window.minimumSize()));
    }
    // The middle of the owner's inside (frames alike, so the middle of its frame too), the whole
    // frame kept within the area.
    const QRect over =
        owner != nullptr && owner->isVisible() ? owner->geometry() : screen->availableGeometry();
    QRect inside(QPoint(), window.size());
    inside.moveCenter(over.center());
    window.setGeometry(WithinScreen(*screen, frame, inside));
}

void KeepOnScreen(QWidget& window, const QWidget* owner, const KnownFrame& frame) {
    if (const QScreen* screen = ScreenOf(window, owner)) {
        const QRect inside = window.geometry();
        const QRect kept = WithinScreen(*screen, frame, inside);
        if (kept != inside) {
            window.setGeometry(kept);
        }
    }
}

void KeepTitleInReach(QWidget& window, const QWidget* owner, const KnownFrame& frame) {
    // As much of the title bar as it takes to grab it, beside its buttons.
    constexpr int kTitleReach = 120;
    const QScreen* screen = ScreenOf(window, owner);
    if (screen == nullptr) {
        return;
    }
    const QRect allowed = screen->availableGeometry().marginsRemoved(FrameAround(frame));
    QRect inside = window.geometry();
    const int reach = std::min(kTitleReach, inside.width());
    inside.moveLeft(std::clamp(inside.left(), allowed.left() - inside.width() + reach,
                               std::max(allowed.left(), allowed.right() - reach + 1)));
    inside.moveTop(
        std::clamp(inside.top(), allowed.top(), std::max(allowed.top(), allowed.bottom())));
    if (inside != window.geometry()) {
        window.setGeometry(inside);
    }
}

WindowClock SteadyWindowClock() {
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    return [started] { return started->elapsed(); };
}

void CentreOverOwner(QWidget& window, const KnownFrame& frame) {
    PlaceOver(window, window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr,
              frame);
}

namespace {

// Grows a file dialog, as it shows (laid out, not yet on the screen), by what its list of files
// lacks for the name column and the other columns, centred over its owner.
class FileListWidener : public QObject {
public:
    FileListWidener(QFileDialog& dialog, QTreeView& files, int columns, const KnownFrame& frame)
        : QObject(&dialog), dialog_(dialog), files_(files), columns_(columns), frame_(frame) {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &dialog_ && event->type() == QEvent::Show) {
            dialog_.removeEventFilter(this);
            Widen();
            deleteLater();
        }
        return false;
    }

private:
    void Widen() {
        const int missing = columns_ - files_.viewport()->width();
        if (missing <= 0) {
            return;
        }
        dialog_.resize(dialog_.size() + QSize(missing, 0));
        CentreOverOwner(dialog_, frame_); // and no larger than the screen
    }

    QFileDialog& dialog_;
    QTreeView& files_;
    int columns_;
    const KnownFrame& frame_;
};

} // namespace

void WidenForFileName(QFileDialog& dialog, const QString& fileName, const KnownFrame& frame) {
    auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (files == nullptr || fileName.isEmpty()) {
        return; // the desktop's own dialog
    }
    // The name, its icon, and the margins around both.
    const QStyle* style = files->style();
    const int icon = files->iconSize().isValid() ? files->iconSize().width()
                                                 : style->pixelMetric(QStyle::PM_SmallIconSize);
    const int margins = 4 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, files) + 1);
    const int name = files->fontMetrics().horizontalAdvance(fileName) + icon + margins + 8;
    QHeaderView* header = files->header();
    header->resizeSection(0, std::max(name, header->sectionSize(0)));
    // The other columns as wide as the dialog has them (the last one, which takes what is left,
    // as wide as its heading).
    const int last = header->count() - 1;
    int columns = header->sectionSize(0) + (last > 0 ? header->sectionSizeHint(last) : 0);
    for (int column = 1; column < last; ++column) {
        columns += header->sectionSize(column);
    }
    new FileListWidener(dialog, *files, columns, frame);
}

} // namespace qtview
