#include "platform/qt/QtHost.h"

#include "platform/basic/InstallationSettings.h"
#include "platform/forms/Form.h"
#include "platform/qt/FormView.h"
#include "platform/qt/Look.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSet>
#include <QShowEvent>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <algorithm>

namespace qtview {

namespace {

using qtview::ToQt;

QMessageBox::StandardButton ToQt(forms::MsgBoxResult answer) {
    switch (answer) {
    case forms::MsgBoxResult::OK:
        return QMessageBox::Ok;
    case forms::MsgBoxResult::Cancel:
        return QMessageBox::Cancel;
    case forms::MsgBoxResult::Abort:
        return QMessageBox::Abort;
    case forms::MsgBoxResult::Retry:
        return QMessageBox::Retry;
    case forms::MsgBoxResult::Ignore:
        return QMessageBox::Ignore;
    case forms::MsgBoxResult::Yes:
        return QMessageBox::Yes;
    case forms::MsgBoxResult::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QString SpanishText(forms::MsgBoxResult answer) {
    switch (answer) {
    case forms::MsgBoxResult::OK:
        return QStringLiteral("Aceptar");
    case forms::MsgBoxResult::Cancel:
        return QStringLiteral("Cancelar");
    case forms::MsgBoxResult::Abort:
        return QStringLiteral("&Anular");
    case forms::MsgBoxResult::Retry:
        return QStringLiteral("&Reintentar");
    case forms::MsgBoxResult::Ignore:
        return QStringLiteral("&Omitir");
    case forms::MsgBoxResult::Yes:
        return QStringLiteral("&Sí");
    case forms::MsgBoxResult::No:
        return QStringLiteral("&No");
    }
    return {};
}

QMessageBox::Icon ToQt(forms::MsgBoxIcon icon) {
    switch (icon) {
    case forms::MsgBoxIcon::Critical:
        return QMessageBox::Critical;
    case forms::MsgBoxIcon::Question:
        return QMessageBox::Question;
    case forms::MsgBoxIcon::Exclamation:
        return QMessageBox::Warning;
    case forms::MsgBoxIcon::Information:
        return QMessageBox::Information;
    case forms::MsgBoxIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QString Proposed(const forms::FileDialogRequest& request) {
    if (request.fileName.empty()) {
        return ToQt(request.folder);
    }
    if (request.folder.empty()) {
        return ToQt(request.fileName);
    }
    return QDir(ToQt(request.folder)).filePath(ToQt(request.fileName));
}

// The window a window is shown over (its parent's window), nullptr for a window of its own.
QWidget* OwnerOf(const QWidget& window) {
    return window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr;
}

// Whether `window` is shown over `owner`, directly or over one of its windows.
bool ShownOver(const QWidget& window, const QWidget& owner) {
    for (const QWidget* w = OwnerOf(window); w != nullptr; w = OwnerOf(*w)) {
        if (w == &owner) {
            return true;
        }
    }
    return false;
}

// The modal window that keeps `window` from taking the clerk's input, nullptr when none does: a
// modal form blocks the windows it is shown over, a message box or dialog modal to the whole
// program every window but its own.
QWidget* BlockingModal(const QWidget* window) {
    QWidget* modal = QApplication::activeModalWidget();
    if (window == nullptr || modal == nullptr || modal == window || !modal->isVisible() ||
        ShownOver(*window, *modal)) {
        return nullptr;
    }
    if (modal->windowModality() == Qt::ApplicationModal) {
        return modal;
    }
    for (const QWidget* w = window; w != nullptr; w = OwnerOf(*w)) {
        if (ShownOver(*modal, *w)) {
            return modal;
        }
    }
    return nullptr;
}

void Activate(QWidget& window) {
    window.raise();
    window.activateWindow();
}

// The program's window that is active, nullptr when none is.
QWidget* ActiveWindow() {
    QWidget* active = QApplication::activeWindow();
    return active != nullptr && active->isVisible() ? active : nullptr;
}

} // namespace

// Follows the window the clerk is in: the window the desktop activated last, or a window of its own
// shown since (a preview, which asks for the activation as it opens; the desktop grants it a moment
// later). A window that the desktop activates while a modal window blocks it (a click on it) hands
// the activation to the modal window, so that the modal one does not look inactive and takes the
// typed keys.
//
// The rest of the clerk's clicks may land on the desktop (the second click of a double click on a
// button that closed a window larger than the one beneath): for a moment after a modal window
// closed, an activation the program loses to no window comes back to the window the clerk is in
// again. An activation another program's window takes stays there.
class FrontWindow : public QObject {
public:
    // How long after a modal window closed the program gives a lost activation back, by the
    // window clock.
    static constexpr qint64 kMomentMs = 1000;

    FrontWindow(const WindowClock& clock, const QtHost::OtherProgramActiveQuery& otherProgramActive)
        : clock_(clock), otherProgramActive_(otherProgramActive) {
        if (qApp == nullptr) {
            return;
        }
        qApp->installEventFilter(this);
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
            QWidget* activated = WidgetOf(window);
            if (activated == nullptr) {
                GiveActivationBack(); // none of the program's windows is active any more
                return;
            }
            front_ = activated;
            QTimer::singleShot(0, this, [] {
                if (QWidget* modal = BlockingModal(QApplication::activeWindow())) {
                    Activate(*modal);
                }
            });
        });
    }

    // nullptr when that window is gone or hidden, or when nothing was activated yet.
    QWidget* Window() const { return front_ != nullptr && front_->isVisible() ? front_ : nullptr; }

    // A modal window closed now, and `back` is the window the clerk is in again.
    void KeepActiveAWhile(QWidget& back) {
        back_ = &back;
        closed_ = clock_();
    }

    // Activates the window the clerk is in again when the activation is in the program's own gap:
    // for a moment after the modal window closed, no window of the program active, and no other
    // program's window either.
    void GiveActivationBack() {
        if (back_ == nullptr || clock_() - closed_ > kMomentMs || !back_->isVisible() ||
            BlockingModal(back_) != nullptr || ActiveWindow() != nullptr || otherProgramActive_()) {
            return;
        }
        Activate(*back_);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && widget->windowType() == Qt::Window) {
                front_ = widget;
            }
        }
        return false;
    }

private:
    static QWidget* WidgetOf(const QWindow* window) {
        if (window == nullptr) {
            return nullptr;
        }
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->windowHandle() == window) {
                return widget;
            }
        }
        return nullptr;
    }

    const WindowClock& clock_;
    const QtHost::OtherProgramActiveQuery& otherProgramActive_;
    QPointer<QWidget> front_;
    QPointer<QWidget> back_; // the window the clerk is in again after a modal window closed
    qint64 closed_ = 0;
};

namespace {

// Once a modal window has closed, the desktop may leave no window active, so that typed keys go
// nowhere: the window the clerk was in before it opened (else its owner) is made active again. A
// form's window then puts its focus on the form's own control, any other window on the widget
// that had it. A window that is active by then keeps it, and so does a window shown meanwhile
// (a preview printed from the modal window, already brought to the front), and another program's
// window the clerk went on to.
class ActivationReturn {
public:
    ActivationReturn(FrontWindow& front, QWidget* owner)
        : front_(front), before_(front.Window()), owner_(owner) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible()) {
                shown_.insert(window);
            }
        }
    }
    ActivationReturn(const ActivationReturn&) = delete;
    ActivationReturn& operator=(const ActivationReturn&) = delete;

    ~ActivationReturn() {
        if (QWidget* active = ActiveWindow()) {
            front_.KeepActiveAWhile(*active);
            return;
        }
        if (ShownMeanwhile()) {
            return;
        }
        if (QWidget* back = WindowBack()) {
            front_.KeepActiveAWhile(*back);
            front_.GiveActivationBack();
        }
    }

private:
    QWidget* WindowBack() const {
        for (QWidget* back : {before_.data(), owner_.data()}) {
            if (back != nullptr && back->isVisible() && BlockingModal(back) == nullptr) {
                return back;
            }
        }
        return nullptr;
    }

    bool ShownMeanwhile() const {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->windowType() == Qt::Window &&
                !shown_.contains(window)) {
                return true;
            }
        }
        return false;
    }

    FrontWindow& front_;
    QPointer<QWidget> before_;
    QPointer<QWidget> owner_;
    QSet<QWidget*> shown_;
};

// A message box as wide as its title needs, opened centred over its owner window.
class MessageBox : public QMessageBox {
public:
    MessageBox(const KnownFrame& frame, QWidget* owner) : QMessageBox(owner), frame_(frame) {}

protected:
    void showEvent(QShowEvent* event) override {
        if (!event->spontaneous()) {
            ReserveTitleWidth();
        }
        QMessageBox::showEvent(event); // sizes the box to its contents
        if (!event->spontaneous()) {
            const int missing = TitleWidth(*this, windowTitle()) - width();
            auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            if (missing > 0 && label != nullptr) {
                label->setMinimumWidth(std::max(label->minimumWidth(), label->width()) + missing);
                QEvent resize(QEvent::LayoutRequest); // the box sizes itself again, now
                QMessageBox::event(&resize);
            }
            CentreOverOwner(*this, frame_);
            // In front and active, also over a preview of no form: Enter answers it.
            Activate(*this);
        }
    }

private:
    // The box sizes itself to its text; a text shorter than the title gets the room the title
    // needs, so that the box is as wide as its title bar.
    void ReserveTitleWidth() {
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (label == nullptr || layout() == nullptr) {
            return;
        }
        label->setMinimumWidth(0);
        layout()->activate();
        const int text = label->minimumSizeHint().width();
        const int others = layout()->totalMinimumSize().width() - text;
        const int wanted = TitleWidth(*this, windowTitle()) - others;
        if (wanted > text && wanted > label->sizeHint().width()) {
            label->setMinimumWidth(wanted);
        }
    }

    const KnownFrame& frame_;
};

// The program's own help window: Escape closes it, as it closes every other window of the
// program.
class HelpBrowser : public QTextBrowser {
public:
    HelpBrowser() = default;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            close();
            return;
        }
        QTextBrowser::keyPressEvent(event);
    }
};

// The desktop's program that opens a document, when the machine has one.
QString DesktopOpener() {
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
}

} // namespace

QtHost::QtHost(KnownFrame& frame)
    : frame_(frame), front_(std::make_unique<FrontWindow>(clock_, otherProgramActive_)) {}

QtHost::~QtHost() {
    if (cursorOverridden_) {
        QApplication::restoreOverrideCursor();
    }
}

FormView* QtHost::ViewOf(const forms::Form& form) const {
    auto found = shown_.find(&form);
    return found == shown_.end() ? nullptr : found->second;
}

QWidget* QtHost::FormWindowBeneath() const {
    if (forms::Form* active = ActiveForm()) {
        FormView* view = ViewOf(*active);
        if (view != nullptr && view->isVisible()) {
            return view;
        }
    }
    // The active form hid itself (the plate entry before the vehicle screen): the form window
    // shown last, else the main window.
    for (auto view = modal_.rbegin(); view != modal_.rend(); ++view) {
        if ((*view)->isVisible()) {
            return *view;
        }
    }
    for (const auto& [form, view] : modeless_) {
        if (view->isVisible()) {
            return view.get();
        }
    }
    return nullptr;
}

QWidget* QtHost::ParentWindow() const {
    // A box asked while a preview is in front opens over that preview, where the clerk looks.
    QWidget* front = front_->Window();
    if (front != nullptr && BlockingModal(front) == nullptr) {
        return front;
    }
    return FormWindowBeneath();
}

void QtHost::RunModal(forms::Form& form) {
    QWidget* owner = FormWindowBeneath();
    const ActivationReturn back(*front_, owner);
    FormView view(form, frame_, owner, clock_);
    // Modal to the form windows beneath it (its owner and theirs), never to the whole program:
    // a print preview and the help window belong to no form, so they stay usable while forms are
    // open. A form with no form window beneath it blocks the main window only.
    view.setWindowModality(Qt::WindowModal);
    shown_[&form] = &view;
    modal_.push_back(&view);
    // Activate runs once the window is up, inside its event loop.
    QTimer::singleShot(0, &view, [this, &form] { NotifyFormActivated(form); });
    if (form.IsLoaded() && form.IsVisible()) {
        view.exec();
    }
    modal_.erase(std::find(modal_.begin(), modal_.end(), &view));
    shown_.erase(&form);
}

void QtHost::ShowModeless(forms::Form& form) {
    auto& view = modeless_[&form];
    if (!view) {
        view = std::make_unique<FormView>(form, frame_, nullptr, clock_);
    }
    shown_[&form] = view.get();
    view->show();
    view->raise();
    view->activateWindow();
    QTimer::singleShot(0, view.get(), [this, &form] { NotifyFormActivated(form); });
}

void QtHost::Repaint(forms::Form& form) {
    if (FormView* view = ViewOf(form)) {
        view->repaint();
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtHost::FormDestroyed(forms::Form& form) {
    shown_.erase(&form);
    modeless_.erase(&form);
}

forms::MsgBoxResult QtHost::ShowMessageBox(const forms::MessageBoxRequest& request) {
    QWidget* owner = ParentWindow();
    const ActivationReturn back(*front_, owner);
    MessageBox box(frame_, owner);
    box.setObjectName(QStringLiteral("MsgBox"));
    box.setWindowTitle(ToQt(request.title));
    box.setText(ToQt(request.text));
    box.setIcon(ToQt(request.icon));
    const auto answers = request.Answers();
    QMessageBox::StandardButtons buttons;
    for (forms::MsgBoxResult answer : answers) {
        buttons |= ToQt(answer);
    }
    box.setStandardButtons(buttons);
    for (forms::MsgBoxResult answer : answers) {
        box.button(ToQt(answer))->setText(SpanishText(answer));
    }
    box.setDefaultButton(ToQt(request.DefaultAnswer()));
    const int chosen = box.exec();
    for (forms::MsgBoxResult answer : answers) {
        if (chosen == ToQt(answer)) {
            return answer;
        }
    }
    // Closed without a button (Escape where Qt allows it): the cancelling answer.
    for (forms::MsgBoxResult answer : {forms::MsgBoxResult::Cancel, forms::MsgBoxResult::No}) {
        if (std::find(answers.begin(), answers.end(), answer) != answers.end()) {
            return answer;
        }
    }
    return request.DefaultAnswer();
}

std::optional<std::string> QtHost::RunFileDialog(const forms::FileDialogRequest& request,
                                                 bool save) {
    QFileDialog dialog(ParentWindow(), ToQt(request.title), ToQt(request.folder),
                       ToQt(request.filter));
    dialog.setObjectName(save ? QStringLiteral("SaveFileDialog")
                              : QStringLiteral("OpenFileDialog"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (!request.defaultExtension.empty()) {
        dialog.setDefaultSuffix(ToQt(request.defaultExtension));
    }
    if (!request.fileName.empty()) {
        dialog.selectFile(Proposed(request));
        WidenForFileName(dialog, ToQt(request.fileName), frame_);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst().toStdString();
}

std::optional<std::string> QtHost::ShowSaveFileDialog(const forms::FileDialogRequest& request) {
    return RunFileDialog(request, true);
}

std::optional<std::string> QtHost::ShowOpenFileDialog(const forms::FileDialogRequest& request) {
    return RunFileDialog(request, false);
}

std::optional<std::string> QtHost::ShowFolderDialog(const forms::FileDialogRequest& request) {
    const QString folder = QFileDialog::getExistingDirectory(ParentWindow(), ToQt(request.title),
                                                             ToQt(request.folder));
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    return folder.toStdString();
}

void QtHost::ApplyBusy(bool busy) {
    if (busy && !cursorOverridden_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        cursorOverridden_ = true;
    } else if (!busy && cursorOverridden_) {
        QApplication::restoreOverrideCursor();
        cursorOverridden_ = false;
    }
}

bool QtHost::OpenWithDesktop(const std::string& path) {
    const QString file = ToQt(path);
    if (!QFileInfo(file).isFile()) {
        return false;
    }
    const QString opener = DesktopOpener();
    if (opener.isEmpty()) {
        return ShowInHelpWindow(file);
    }
    // The opener gets this program's environment without the database password.
    QProcessEnvironment environment;
    for (const std::string& variable : basic::ChildProgramEnvironment()) {
        const auto equals = variable.find('=');
        environment.insert(ToQt(variable.substr(0, equals)),
                           equals == std::string::npos ? QString()
                                                       : ToQt(variable.substr(equals + 1)));
    }
    QProcess process;
    process.setProgram(opener);
    process.setArguments({QUrl::fromLocalFile(file).toString()});
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

bool QtHost::ShowInHelpWindow(const QString& file) {
    if (!help_) {
        help_ = std::make_unique<HelpBrowser>();
        help_->setObjectName(QStringLiteral("Ayuda"));
        help_->setOpenExternalLinks(false);
        help_->resize(760, 560);
    }
    help_->setSource(QUrl::fromLocalFile(file));
    if (help_->document()->isEmpty()) {
        return false;
    }
    help_->setWindowTitle(help_->documentTitle().isEmpty() ? QStringLiteral("Ayuda")
                                                           : help_->documentTitle());
    if (!help_->isVisible()) {
        PlaceOver(*help_, ParentWindow(), frame_);
    }
    help_->show();
    help_->raise();
    help_->activateWindow();
    return true;
}

QWidget* QtHost::HelpWindow() const {
    return help_.get();
}

void QtHost::ProgramEnding(int exitCode) {
    for (auto& [form, view] : shown_) {
        view->hide();
    }
    QCoreApplication::exit(exitCode);
}

} // namespace qtview
