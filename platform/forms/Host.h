#pragma once
// Everything a screen asks of the person or of the desktop goes through a Host: message boxes,
// showing a form modally, the save-file and choose-folder dialogs, the hourglass, opening a
// document with the desktop and ending the program. The Qt view implements it with real windows;
// tests use the scripted host, which answers from a queue and records what was asked.
//
// The host is also where an event coming from outside enters the program (Guard): an exception
// that escapes a handler is shown as "Error " with its number and description, and the program
// goes on.

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

class Form;

// The style argument of a message box: one button set, one icon and one default button, joined
// with | (MsgBoxStyle::YesNo | MsgBoxStyle::Question |
// MsgBoxStyle::DefaultButton2).
enum class MsgBoxStyle : unsigned {
    OKOnly = 0,
    OKCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    DefaultButton1 = 0,
    DefaultButton2 = 256,
    DefaultButton3 = 512,
};

constexpr MsgBoxStyle operator|(MsgBoxStyle a, MsgBoxStyle b) {
    return static_cast<MsgBoxStyle>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

enum class MsgBoxButtons { OKOnly, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgBoxIcon { None, Critical, Question, Exclamation, Information };
enum class MsgBoxResult { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// A message box as asked: the text, the title (the program's title when the caller gave none),
// the buttons, the icon and which button is the default (0 = first).
struct MessageBoxRequest {
    std::string text{};
    std::string title{};
    MsgBoxButtons buttons = MsgBoxButtons::OKOnly;
    MsgBoxIcon icon = MsgBoxIcon::None;
    int defaultButton = 0;

    // The answers of the buttons, left to right.
    std::vector<MsgBoxResult> Answers() const;
    // The answer of the default button (what Enter gives).
    MsgBoxResult DefaultAnswer() const;
};

MessageBoxRequest MakeMessageBox(std::string_view text, MsgBoxStyle style, std::string_view title,
                                 std::string_view programTitle);
std::string_view ToString(MsgBoxResult result);
std::string_view ToString(MsgBoxIcon icon);
std::string_view ToString(MsgBoxButtons buttons);

// A save-file, open-file or choose-folder dialog: its title, the folder and file name it proposes,
// and for a file the filter ("Archivos de texto (*.txt)"), the extension added to a name typed
// without one, and whether saving over an existing file asks first (answering No cancels).
struct FileDialogRequest {
    std::string title{};
    std::string folder{};
    std::string fileName{};
    std::string filter{};
    std::string defaultExtension{};
    bool confirmOverwrite = false;
};

// Thrown by Host::End to unwind every handler at once; the event boundary stops it. It is not a
// std::exception, so that a handler trapping run-time errors does not trap the end of the program.
struct ProgramEnd {
    int exitCode = 0;
};

// A run-time error with the error number the clerk sees (5 invalid call, 13 type mismatch ...).
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(long number, const std::string& description)
        : std::runtime_error(description), number_(number) {}
    long Number() const { return number_; }

private:
    long number_;
};

// The number shown for an exception: a RuntimeError's own, otherwise the usual number for
// the kind of failure (13 type mismatch, 6 overflow, 9 subscript out of range, 7 out of memory,
// 5 for any other).
long ErrorNumberOf(const std::exception& error);

class Host {
public:
    Host();
    virtual ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Message box; an empty title means the program's title.
    MsgBoxResult MsgBox(std::string_view text, MsgBoxStyle style = MsgBoxStyle::OKOnly,
                        std::string_view title = {});

    // No message box shows while writes that stand or fall together are under way: while
    // `writes` runs, a box with an OK button alone is kept and answered OK at once, and the kept
    // boxes are shown in the order they were asked for once `writes` has returned. Should it throw,
    // the kept boxes are dropped (they tell of writes that were not made) and its exception goes
    // on. A hold inside another adds to it: the outer one shows. A question asked meanwhile is a
    // fault of the caller (std::logic_error).
    void WithMessagesHeld(const std::function<void()>& writes);

    // Called by Form::ShowModal once the form is loaded and shown: returns when the form has been
    // hidden or unloaded.
    virtual void RunModal(Form& form) = 0;
    // Called by Form::Show: the form's window appears and the call returns at once.
    virtual void ShowModeless(Form& form) = 0;
    // Paints a form now, before a long operation that keeps the program busy.
    virtual void Repaint(Form& form);

    // The file or folder chosen (a full path), nothing when the person cancelled.
    std::optional<std::string> SaveFileDialog(const FileDialogRequest& request);
    std::optional<std::string> OpenFileDialog(const FileDialogRequest& request);
    std::optional<std::string> ChooseFolder(const FileDialogRequest& request);

    // The hourglass (true) or the normal pointer (false); not a counter.
    void SetBusy(bool busy);
    bool Busy() const { return busy_; }

    // Opens a document (the help page) with the desktop's program for it; false when that failed.
    bool OpenDocument(const std::string& path);

    // Ends the program at once: no further handler code runs.
    [[noreturn]] void End(int exitCode = 0);
    bool Ended() const { return ended_; }
    int ExitCode() const { return exitCode_; }

    const std::string& ProgramTitle() const { return programTitle_; }
    void SetProgramTitle(std::string title) { programTitle_ = std::move(title); }

    // Runs an event that comes from outside (a person's action, a timer, the start of the
    // program): an exception escaping it is shown as "Error N: description" and swallowed; after
    // the end of the program nothing runs.
    void Guard(const std::function<void()>& action);
    // Teaches the boundary the numbers of other layers' exceptions.
    void SetErrorNumbering(std::function<std::optional<long>(const std::exception&)> numbering);

    // The form that was activated last (nullptr when none is shown). Activating another one
    // raises its Activate event; going back to the same form raises nothing.
    Form* ActiveForm() const { return active_; }
    void NotifyFormActivated(Form& form);
    // A form was hidden or unloaded.
    void NotifyFormClosed(Form& form);
    // A form object is going away (its destructor); a host must outlive its forms.
    void NotifyFormDestroyed(Form& form);

    // Counts what takes the person away from the form (message boxes, dialogs, modal forms): a
    // click whose button press was interrupted by one of them does not happen.
    std::uint64_t Interruptions() const { return interruptions_; }
    void NoteInterruption() { ++interruptions_; }

protected:
    virtual MsgBoxResult ShowMessageBox(const MessageBoxRequest& request) = 0;
    virtual std::optional<std::string> ShowSaveFileDialog(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> ShowOpenFileDialog(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> ShowFolderDialog(const FileDialogRequest& request) = 0;
    virtual void ApplyBusy(bool busy) = 0;
    virtual bool OpenWithDesktop(const std::string& path) = 0;
    // The program is ending: close what is shown and leave the event loops.
    virtual void ProgramEnding(int exitCode) = 0;
    // A form object is going away: drop whatever shows it.
    virtual void FormDestroyed(Form& /*form*/) {}

private:
    void ReportError(const std::exception& error);
    void ShowHeldMessages();

    std::string programTitle_ = "Quilvane";
    bool busy_ = false;
    bool ended_ = false;
    int exitCode_ = 0;
    Form* active_ = nullptr;
    std::uint64_t interruptions_ = 0;
    std::function<std::optional<long>(const std::exception&)> numbering_;
    std::optional<std::vector<MessageBoxRequest>> held_;
};

} // namespace forms
