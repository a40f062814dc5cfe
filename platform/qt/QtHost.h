#pragma once
// The host of the real program: message boxes are QMessageBox (icon, title, buttons and default
// button as asked, Spanish button texts), modal forms are dialogs of a FormView modal to the form
// windows beneath them only (print previews and the help window stay usable whatever is open), the
// save and folder dialogs are Qt's file dialogs, the hourglass is the busy cursor, documents open
// with the desktop's program (in the program's own help window on a machine without one), and
// ending the program leaves every event loop. Message boxes and modal windows open centred over
// their owner, wide enough for their title, in front and active; when one closes, the window the
// clerk was in is active again, its focus on the control that had it, and for a moment an
// activation the program loses to no window comes back to it (never one that another program's
// window took). A window blocked by a modal one that the desktop activates (a click on it) hands
// the activation to the modal window.
//
// A program's main() sets it up with the functions of Application.h, and gives it the known frame
// of the window manager (Look.h) that the report previews share, so that every window is placed
// with the frame the desktop reported last.

#include "platform/forms/Host.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/Look.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QString;
class QTextBrowser;
class QWidget;

namespace qtview {

class FormView;
class FrontWindow;
class KnownFrame;

class QtHost : public forms::Host {
public:
    explicit QtHost(KnownFrame& frame);
    ~QtHost() override;

    void RunModal(forms::Form& form) override;
    void ShowModeless(forms::Form& form) override;
    void Repaint(forms::Form& form) override;

    // The window showing a form, nullptr when it is not shown.
    FormView* ViewOf(const forms::Form& form) const;
    // The program's own help window, nullptr until a page was shown in it.
    QWidget* HelpWindow() const;
    // The clock the form windows time the window system's reports with, and the host the moment
    // after a modal window closed (a test's own clock).
    void SetWindowClock(WindowClock clock) { clock_ = std::move(clock); }
    // Whether the desktop has a window of another program active (Desktop.h; a test's own answer).
    using OtherProgramActiveQuery = std::function<bool()>;
    void SetOtherProgramActive(OtherProgramActiveQuery query) {
        otherProgramActive_ = std::move(query);
    }

protected:
    forms::MsgBoxResult ShowMessageBox(const forms::MessageBoxRequest& request) override;
    std::optional<std::string> ShowSaveFileDialog(const forms::FileDialogRequest& request) override;
    std::optional<std::string> ShowOpenFileDialog(const forms::FileDialogRequest& request) override;
    std::optional<std::string> ShowFolderDialog(const forms::FileDialogRequest& request) override;
    void ApplyBusy(bool busy) override;
    bool OpenWithDesktop(const std::string& path) override;
    void ProgramEnding(int exitCode) override;
    void FormDestroyed(forms::Form& form) override;

private:
    // The form window a new form is shown over: the active form's, else the last modal form's
    // still shown, else the main window; nullptr when no form window is shown.
    QWidget* FormWindowBeneath() const;
    // The owner of dialogs and message boxes: the window the clerk is in (a preview too), else
    // the form window beneath.
    QWidget* ParentWindow() const;
    std::optional<std::string> RunFileDialog(const forms::FileDialogRequest& request, bool save);
    // Shows an HTML page in the help window; false when it cannot be read.
    bool ShowInHelpWindow(const QString& file);

    KnownFrame& frame_;
    WindowClock clock_ = SteadyWindowClock();
    OtherProgramActiveQuery otherProgramActive_ = OtherProgramActive;
    std::map<const forms::Form*, FormView*> shown_;
    std::map<const forms::Form*, std::unique_ptr<FormView>> modeless_;
    std::vector<FormView*> modal_;       // the windows of the modal forms, in the order they opened
    std::unique_ptr<FrontWindow> front_; // the window the clerk is in
    bool cursorOverridden_ = false;
    std::unique_ptr<QTextBrowser> help_;
};

} // namespace qtview
