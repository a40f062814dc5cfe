#pragma once
// The Qt window of any form. Each control becomes its widget, named (objectName) as the control
// ("lblFieldLabel(3)" for an element of a control array), the window named as the form; the
// form's rows and columns become grid layouts. The model holds all state: a person's edits go to
// the form's User* entry points (so handlers run in the order Windows raised them), and every
// change of the model is drawn again here. Keys (typing, Enter, Escape, Tab) and the focus are
// the model's: the view passes them on and then puts Qt's focus where the model says.

#include "platform/forms/Form.h"
#include "platform/qt/Look.h"

#include <QDialog>
#include <QMargins>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QFocusEvent;
class QKeyEvent;
class QGridLayout;
class QMenu;
class QMenuBar;
class QScrollArea;
class QTimer;

namespace forms {
class Container;
class MenuItem;
class RowSource;
class Timer;
} // namespace forms

namespace qtview {

class GridModel;
class KnownFrame;

// A text of the system (UTF-8) as Qt shows it.
QString ToQt(const std::string& text);

class FormView : public QDialog, public forms::FormObserver {
    Q_OBJECT
public:
    // Placed over `parent`'s window with the window manager's known frame, which the window keeps
    // up to date with the frame the desktop reports for it; `clock` times the window system's
    // reports (CatchUp).
    FormView(forms::Form& form, KnownFrame& frame, QWidget* parent = nullptr,
             WindowClock clock = SteadyWindowClock());
    ~FormView() override;

    forms::Form& Model() const { return *form_; }
    // The widget that shows a control and takes its focus (for a date picker, its date box),
    // nullptr for a timer.
    QWidget* WidgetOf(const forms::Control& control) const;
    QAction* ActionOf(const forms::MenuItem& item) const;
    QTimer* TimerOf(const forms::Timer& timer) const;
    // The window's buttons as the form has them (title always; close only with a control box;
    // minimise and maximise only for a resizable form with a control box).
    static Qt::WindowFlags WindowFlagsOf(const forms::Form& form);
    // Opens the menu bar's first menu (F10, as on the office's desktop); false without one.
    bool OpenMenuBar();

    // forms::FormObserver
    void ControlChanged(forms::Control& control) override;
    void MenuChanged(forms::MenuItem& item) override;
    void FormChanged() override;
    void FocusChanged() override;
    void EventFinished() override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    struct Binding {
        forms::Control* control = nullptr;
        QWidget* outer = nullptr; // what the layout places
        QWidget* focus = nullptr; // what takes the focus
        GridModel* gridModel = nullptr;
        QCheckBox* tick = nullptr;
        QTimer* timer = nullptr;
        bool armed = false;
        bool shaded = false; // the widget has a palette of its own (fore colour, locked)
        // What the list or grid last read from its row source.
        const forms::RowSource* source = nullptr;
        std::uint64_t revision = 0;
        int rows = -1;
        QStringList captions;
    };

    void Build();
    // The window the form's window is shown over, if any.
    const QWidget* Owner() const;
    // The window's size as the form's layout makes it: what a form of fixed size is fixed to,
    // never a size the window system reports while it maps the window or catches up.
    QSize OwnSize() const;
    // Places the window as it opens, at its own size: centred over its owner, whole on the screen.
    void PlaceOverOwner();
    // After the form changed its own size: placed again as it opened, unless the clerk has moved
    // or resized the window, which then only stays on the screen.
    void PlaceAfterResizing();
    // After the window moved or was resized: notes whether the clerk did it through the window
    // manager, or the view or the form's layout. A window the clerk moved keeps its title bar in
    // reach; a place or size the window system reports while it catches up with the view's own
    // placement, and which differs from it, moves the window back to that placement.
    void FollowWindowGeometry(const QEvent& event);
    // Takes the frame the window manager reports for the window, and keeps the window inside the
    // screen with it.
    void FollowFrame();
    // Puts the controls into a scrolled area when they do not fit on the screen of `owner`, and
    // takes them out of it once they fit again.
    void FitOnScreen(const QWidget* owner);
    // The size the form's controls and menu bar need (a resizable form: its smallest size).
    QSize NeededSize() const;
    void ScrollControls();
    void UnscrollControls();
    void BuildContainer(const forms::Container& container, QWidget* surface);
    QWidget* BuildControl(forms::Control& control, QWidget* parent);
    Binding& Bind(forms::Control& control, QWidget* outer, QWidget* focus);
    // A drop-down list, or a drop-down combo (editable) that also takes typing: a person's pick
    // goes to `select`, what they type to `edit`.
    QComboBox* BuildCombo(forms::Control& control, bool editable, QWidget* parent,
                          std::function<void(int)> select,
                          std::function<void(const std::string&)> edit);
    void BuildMenu(forms::MenuItem& item, QMenu* menu, QMenuBar* bar);
    void ConnectClicks(Binding& binding, QAbstractButton* button);
    void Watch(QWidget* widget);

    void Sync(Binding& binding, bool force);
    void SyncText(Binding& binding);
    void SyncList(Binding& binding);
    void SyncDataCombo(Binding& binding, bool force);
    void SyncGrid(Binding& binding, bool force);
    void SyncDate(Binding& binding);
    void SyncTimer(Binding& binding);
    void SyncMenu(forms::MenuItem& item);
    void SyncForm();
    void SyncFocus();
    void SyncLook(Binding& binding);

    Binding* BindingOf(QObject* object) const;
    static bool IsMenuKey(const QKeyEvent* event);
    bool HandleKey(Binding* binding, QKeyEvent* event);
    // Types the key's characters into the control that has the focus; false when it has none.
    bool TypeCharacters(const QKeyEvent* event);
    // Selects, in a date box, the part the picker's typing goes into next.
    void ShowDateCaret(Binding& binding);
    bool HandleMousePress(Binding& binding, QObject* watched);
    void HandleFocusIn(Binding& binding, QFocusEvent* event);

    forms::Form* form_;
    std::vector<std::unique_ptr<Binding>> bindings_;
    std::map<const forms::Control*, Binding*> byControl_;
    std::map<const QObject*, Binding*> byWidget_;
    std::map<const forms::MenuItem*, QAction*> actions_;
    QMenuBar* menuBar_ = nullptr;
    QWidget* content_ = nullptr;    // the surface of the form's controls
    QScrollArea* scroll_ = nullptr; // around it, on a screen too small for it
    QSize laidOut_;     // the window's own size when its controls were last laid out while shown
    QSize scrolledFor_; // what the controls needed when they were last fitted into the scroll area
    KnownFrame& frame_;
    QMargins placedWith_; // the window manager's frame the window was last placed with
    CatchUp catchUp_;
    bool placedByClerk_ = false; // the clerk moved or resized the window since it was shown
    QWidget* titleStrut_ = nullptr;
    QString pictureFile_;
    QPixmap picture_;
    int syncing_ = 0;
    bool syncingFocus_ = false;
    bool closing_ = false;
};

} // namespace qtview
