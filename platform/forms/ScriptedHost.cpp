/*
 * Plays the person at the screen for a program under test: its questions are answered from
 * first-in, first-out queues filled beforehand, and its modal forms are driven by callbacks looked
 * up by form name. Message boxes share one queue and the save, open and folder dialogs have one
 * each, so order matters within a queue but not between them. What departs from the script goes
 * through Fail, and the program then runs on with a fallback answer. Verify belongs at the end,
 * since it reports and discards whatever is still queued.
 */
#include "platform/forms/ScriptedHost.h"

#include "platform/forms/Form.h"

#include <algorithm>

namespace forms {

namespace {

std::string Describe(const MessageBoxRequest& request) {
    return "\"" + request.text + "\" (title \"" + request.title + "\", icon " +
           std::string(ToString(request.icon)) + ", buttons " +
           std::string(ToString(request.buttons)) + ")";
}

} // namespace

void ScriptedHost::ExpectMessage(std::string textPart, MsgBoxResult answer) {
    expected_.push_back(Expectation{std::move(textPart), answer});
}

void ScriptedHost::QueueAnswer(MsgBoxResult answer) {
    expected_.push_back(Expectation{std::nullopt, answer});
}

std::vector<std::string> ScriptedHost::MessageTexts() const {
    std::vector<std::string> texts;
    for (const Message& message : messages_) {
        texts.push_back(message.text);
    }
    return texts;
}

void ScriptedHost::WhenShown(std::string formName, FormScript script) {
    scripts_[std::move(formName)] = std::move(script);
}

void ScriptedHost::QueueSaveFile(std::optional<std::string> path) {
    saveFiles_.push_back(std::move(path));
}

void ScriptedHost::QueueOpenFile(std::optional<std::string> path) {
    openFiles_.push_back(std::move(path));
}

void ScriptedHost::QueueFolder(std::optional<std::string> folder) {
    folders_.push_back(std::move(folder));
}

// The failure is stored before the callback runs, so Failures() holds it even when OnFailure is
// unset or throws.
void ScriptedHost::Fail(const std::string& what) {
    failures_.push_back(what);
    if (OnFailure) {
        OnFailure(what);
    }
}

// Judges only what is left in the queues: failures reported earlier do not turn the result false.
// The queues are emptied, so a second call returns true unless more was queued in between.
bool ScriptedHost::Verify() {
    bool clean = true;
    for (const Expectation& expectation : expected_) {
        Fail("A message that was expected never came" +
             (expectation.textPart ? ": \"" + *expectation.textPart + "\"" : std::string()));
        clean = false;
    }
    expected_.clear();
    const auto neverCame = [this, &clean](std::deque<std::optional<std::string>>& answers,
                                          const std::string& dialog) {
        for (const auto& answer : answers) {
            Fail(dialog + " that was expected never came (answer " + answer.value_or("cancel") +
                 ")");
            clean = false;
        }
        answers.clear();
    };
    neverCame(saveFiles_, "A save-file dialog");
    neverCame(openFiles_, "An open-file dialog");
    neverCame(folders_, "A folder dialog");
    return clean;
}

MsgBoxResult ScriptedHost::ShowMessageBox(const MessageBoxRequest& request) {
    // The answer starts as the request's default; OnMessage sees that one, and it stands whenever
    // the script has no usable answer.
    Message message{request.text, request.title,         request.buttons,
                    request.icon, request.defaultButton, request.DefaultAnswer()};
    // Runs before the queue is looked at, so the callback can still queue the answer to this very
    // box.
    if (OnMessage) {
        OnMessage(message);
    }
    if (expected_.empty()) {
        Fail("Unexpected message box " + Describe(request));
        messages_.push_back(message);
        // The count is not reset by ClearMessages or Verify. With a limit of 10, nine unexpected
        // boxes get their default answer and the tenth calls End.
        if (++unexpectedMessages_ >= kUnexpectedMessagesToEnd) {
            Fail("Too many unexpected message boxes: the program is ended");
            End();
        }
        return message.answer;
    }
    // Copied because pop_front destroys the element. It is used up even when the text turns out
    // not to match, so one wrong message does not shift the answers of the later ones.
    const Expectation expectation = expected_.front();
    expected_.pop_front();
    if (expectation.textPart && request.text.find(*expectation.textPart) == std::string::npos) {
        Fail("Expected a message holding \"" + *expectation.textPart + "\", got " +
             Describe(request));
    }
    const auto answers = request.Answers();
    // A queued answer counts only if the box has that button; otherwise the default set above is
    // returned, never a result the program could not get.
    if (std::find(answers.begin(), answers.end(), expectation.answer) == answers.end()) {
        Fail("The answer " + std::string(ToString(expectation.answer)) +
             " is not a button of the message box " + Describe(request));
    } else {
        message.answer = expectation.answer;
    }
    messages_.push_back(message);
    return message.answer;
}

// The name is recorded and the activation handlers run before the script is looked up, so a form
// that closes itself on activation needs no script.
void ScriptedHost::RunModal(Form& form) {
    shownForms_.push_back(form.Name());
    NotifyFormActivated(form);
    if (!form.IsLoaded() || !form.IsVisible()) {
        return; // the form closed itself while being activated
    }
    auto script = scripts_.find(form.Name());
    if (script == scripts_.end()) {
        Fail("The form " + form.Name() + " was shown modally, but no script says what it does");
        form.Hide();
        return;
    }
    script->second(form);
    // A script that ended the program is not blamed for leaving its form open.
    if (form.IsLoaded() && form.IsVisible() && !Ended()) {
        Fail("The form " + form.Name() + " was left open by its script");
        form.Hide();
    }
}

void ScriptedHost::ShowModeless(Form& form) {
    shownForms_.push_back(form.Name());
    NotifyFormActivated(form);
}

void ScriptedHost::Repaint(Form& /*form*/) {
    ++repaints_;
}

// An empty result means cancel, whether it was queued as such or nothing was queued; only the
// second is a failure. The request is recorded in both cases.
std::optional<std::string>
ScriptedHost::NextDialogAnswer(std::deque<std::optional<std::string>>& queue,
                               const FileDialogRequest& request, const char* kind) {
    fileDialogs_.push_back(request);
    if (queue.empty()) {
        Fail(std::string("Unexpected ") + kind + " dialog \"" + request.title + "\"");
        return std::nullopt;
    }
    auto answer = queue.front();
    queue.pop_front();
    return answer;
}

std::optional<std::string> ScriptedHost::ShowSaveFileDialog(const FileDialogRequest& request) {
    return NextDialogAnswer(saveFiles_, request, "save-file");
}

std::optional<std::string> ScriptedHost::ShowOpenFileDialog(const FileDialogRequest& request) {
    return NextDialogAnswer(openFiles_, request, "open-file");
}

std::optional<std::string> ScriptedHost::ShowFolderDialog(const FileDialogRequest& request) {
    return NextDialogAnswer(folders_, request, "folder");
}

void ScriptedHost::ApplyBusy(bool busy) {
    busyHistory_.push_back(busy);
}

bool ScriptedHost::OpenWithDesktop(const std::string& path) {
    openedDocuments_.push_back(path);
    return openSucceeds_;
}

void ScriptedHost::ProgramEnding(int /*exitCode*/) {}

} // namespace forms
