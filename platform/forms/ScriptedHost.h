#pragma once
// The host of tests: message boxes are answered from a queue of expected messages and every
// message is recorded (text, title, buttons, icon, default button); a message nobody expected,
// or one that does not match the next expectation, is a failure. A form shown modally is handed
// to the script registered for its name, which plays the person (types, clicks, closes it); a
// form shown without a script is a failure too. Failures go to OnFailure (tests wire it to
// their framework) and are kept in Failures(). After a handful of unexpected message boxes the
// host ends the program, so a loop that asks again after every OK (a clock that keeps refusing)
// fails the test at once instead of running forever.

#include "platform/forms/Host.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace forms {

class ScriptedHost : public Host {
public:
    struct Message {
        std::string text;
        std::string title;
        MsgBoxButtons buttons = MsgBoxButtons::OKOnly;
        MsgBoxIcon icon = MsgBoxIcon::None;
        int defaultButton = 0;
        MsgBoxResult answer = MsgBoxResult::OK;
    };
    using FormScript = std::function<void(Form&)>;

    ScriptedHost() = default;

    // How many unexpected message boxes end the program.
    static constexpr int kUnexpectedMessagesToEnd = 10;

    // The next message box is expected to hold `textPart` in its text, and gets `answer`.
    void ExpectMessage(std::string textPart, MsgBoxResult answer = MsgBoxResult::OK);
    // The next message box, whatever its text, gets `answer`.
    void QueueAnswer(MsgBoxResult answer);
    const std::vector<Message>& Messages() const { return messages_; }
    std::vector<std::string> MessageTexts() const;
    void ClearMessages() { messages_.clear(); }

    // What a form of that name does when a screen shows it modally (every time it is shown).
    void WhenShown(std::string formName, FormScript script);
    // Names of the forms shown, modally or not, in order.
    const std::vector<std::string>& ShownForms() const { return shownForms_; }

    // Answers of the next save-file / open-file / choose-folder dialogs (nothing: the person
    // cancels).
    void QueueSaveFile(std::optional<std::string> path);
    void QueueOpenFile(std::optional<std::string> path);
    void QueueFolder(std::optional<std::string> folder);
    const std::vector<FileDialogRequest>& FileDialogs() const { return fileDialogs_; }

    const std::vector<std::string>& OpenedDocuments() const { return openedDocuments_; }
    void SetOpenDocumentSucceeds(bool succeeds) { openSucceeds_ = succeeds; }
    // Every change of the pointer: true the hourglass, false the normal pointer.
    const std::vector<bool>& BusyHistory() const { return busyHistory_; }
    int Repaints() const { return repaints_; }

    // Runs as each message box shows, before it is answered: a test looks at the state the
    // program shows it in (an open transaction, a half-written row).
    std::function<void(const Message&)> OnMessage;

    // Failures of the script: unexpected or mismatched messages, forms or dialogs.
    std::function<void(const std::string&)> OnFailure;
    const std::vector<std::string>& Failures() const { return failures_; }
    // Reports a failure for every expectation never used; true when there was none.
    bool Verify();

    void RunModal(Form& form) override;
    void ShowModeless(Form& form) override;
    void Repaint(Form& form) override;

protected:
    MsgBoxResult ShowMessageBox(const MessageBoxRequest& request) override;
    std::optional<std::string> ShowSaveFileDialog(const FileDialogRequest& request) override;
    std::optional<std::string> ShowOpenFileDialog(const FileDialogRequest& request) override;
    std::optional<std::string> ShowFolderDialog(const FileDialogRequest& request) override;
    void ApplyBusy(bool busy) override;
    bool OpenWithDesktop(const std::string& path) override;
    void ProgramEnding(int exitCode) override;

private:
    struct Expectation {
        std::optional<std::string> textPart;
        MsgBoxResult answer;
    };
    void Fail(const std::string& what);
    std::optional<std::string> NextDialogAnswer(std::deque<std::optional<std::string>>& queue,
                                                const FileDialogRequest& request, const char* kind);

    std::deque<Expectation> expected_;
    std::vector<Message> messages_;
    std::map<std::string, FormScript> scripts_;
    std::vector<std::string> shownForms_;
    std::deque<std::optional<std::string>> saveFiles_;
    std::deque<std::optional<std::string>> openFiles_;
    std::deque<std::optional<std::string>> folders_;
    std::vector<FileDialogRequest> fileDialogs_;
    std::vector<std::string> openedDocuments_;
    bool openSucceeds_ = true;
    std::vector<bool> busyHistory_;
    int repaints_ = 0;
    std::vector<std::string> failures_;
    int unexpectedMessages_ = 0;
};

} // namespace forms
