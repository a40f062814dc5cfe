/*
 * Builds and shows message boxes and file dialogs, turns exceptions into numbered error messages,
 * and carries the end of the program out through the running handlers. Each box or dialog shown
 * raises interruptions_ beforehand, so comparing the count before and after an action tells
 * whether something came up. Guard is the outer boundary: it absorbs the ProgramEnd thrown by End
 * and reports other exceptions. Messages can be held back while a group of writes runs, and are
 * then shown in order or dropped if it fails.
 */
#include "platform/forms/Host.h"

#include "platform/forms/Form.h"

#include <algorithm>
#include <new>

namespace forms {

std::vector<MsgBoxResult> MessageBoxRequest::Answers() const {
    switch (buttons) {
    case MsgBoxButtons::OKOnly:
        return {MsgBoxResult::OK};
    case MsgBoxButtons::OKCancel:
        return {MsgBoxResult::OK, MsgBoxResult::Cancel};
    case MsgBoxButtons::AbortRetryIgnore:
        return {MsgBoxResult::Abort, MsgBoxResult::Retry, MsgBoxResult::Ignore};
    case MsgBoxButtons::YesNoCancel:
        return {MsgBoxResult::Yes, MsgBoxResult::No, MsgBoxResult::Cancel};
    case MsgBoxButtons::YesNo:
        return {MsgBoxResult::Yes, MsgBoxResult::No};
    case MsgBoxButtons::RetryCancel:
        return {MsgBoxResult::Retry, MsgBoxResult::Cancel};
    }
    // A value outside the enum still gets one button, so the list is never empty and DefaultAnswer
    // can rely on front().
    return {MsgBoxResult::OK};
}

MsgBoxResult MessageBoxRequest::DefaultAnswer() const {
    const auto answers = Answers();
    const auto index = static_cast<std::size_t>(std::clamp(defaultButton, 0, 2));
    // An index past the buttons there are falls back to the first: 2 on a Yes/No box gives Yes.
    return index < answers.size() ? answers[index] : answers.front();
}

MessageBoxRequest MakeMessageBox(std::string_view text, MsgBoxStyle style, std::string_view title,
                                 std::string_view programTitle) {
    // The style packs three choices: the low three bits pick the buttons, bits 4 to 6 the icon and
    // bits 8 and 9 the default button. For 292 (4 + 32 + 256) that is button set 4, the question
    // icon and default index 1.
    const auto bits = static_cast<unsigned>(style);
    MessageBoxRequest request;
    request.text = std::string(text);
    request.title = std::string(title.empty() ? programTitle : title);
    const unsigned buttons = bits & 0x7U;
    request.buttons = buttons <= 5 ? static_cast<MsgBoxButtons>(buttons) : MsgBoxButtons::OKOnly;
    switch (bits & 0x70U) {
    case 16:
        request.icon = MsgBoxIcon::Critical;
        break;
    case 32:
        request.icon = MsgBoxIcon::Question;
        break;
    case 48:
        request.icon = MsgBoxIcon::Exclamation;
        break;
    case 64:
        request.icon = MsgBoxIcon::Information;
        break;
    default:
        request.icon = MsgBoxIcon::None;
        break;
    }
    const int lastButton = static_cast<int>(request.Answers().size()) - 1;
    // The index is cut to the last button the box has, so 3 on a two-button box becomes 1.
    request.defaultButton = std::min(static_cast<int>((bits >> 8) & 0x3U), lastButton);
    return request;
}

std::string_view ToString(MsgBoxResult result) {
    switch (result) {
    case MsgBoxResult::OK:
        return "OK";
    case MsgBoxResult::Cancel:
        return "Cancel";
    case MsgBoxResult::Abort:
        return "Abort";
    case MsgBoxResult::Retry:
        return "Retry";
    case MsgBoxResult::Ignore:
        return "Ignore";
    case MsgBoxResult::Yes:
        return "Yes";
    case MsgBoxResult::No:
        return "No";
    }
    return "?";
}

std::string_view ToString(MsgBoxIcon icon) {
    switch (icon) {
    case MsgBoxIcon::None:
        return "none";
    case MsgBoxIcon::Critical:
        return "critical";
    case MsgBoxIcon::Question:
        return "question";
    case MsgBoxIcon::Exclamation:
        return "exclamation";
    case MsgBoxIcon::Information:
        return "information";
    }
    return "?";
}

std::string_view ToString(MsgBoxButtons buttons) {
    switch (buttons) {
    case MsgBoxButtons::OKOnly:
        return "OK";
    case MsgBoxButtons::OKCancel:
        return "OK/Cancel";
    case MsgBoxButtons::AbortRetryIgnore:
        return "Abort/Retry/Ignore";
    case MsgBoxButtons::YesNoCancel:
        return "Yes/No/Cancel";
    case MsgBoxButtons::YesNo:
        return "Yes/No";
    case MsgBoxButtons::RetryCancel:
        return "Retry/Cancel";
    }
    return "?";
}

long ErrorNumberOf(const std::exception& error) {
    // An error carrying its own number keeps it; the tests below go by exception type. Text that
    // std::stoi cannot read thus gives 13, and a number too large for it gives 9.
    if (const auto* numbered = dynamic_cast<const RuntimeError*>(&error)) {
        return numbered->Number();
    }
    if (dynamic_cast<const std::invalid_argument*>(&error) != nullptr) {
        return 13;
    }
    if (dynamic_cast<const std::overflow_error*>(&error) != nullptr ||
        dynamic_cast<const std::underflow_error*>(&error) != nullptr ||
        dynamic_cast<const std::range_error*>(&error) != nullptr) {
        return 6;
    }
    if (dynamic_cast<const std::out_of_range*>(&error) != nullptr) {
        return 9;
    }
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
        return 7;
    }
    return 5;
}

Host::Host() = default;
Host::~Host() = default;

MsgBoxResult Host::MsgBox(std::string_view text, MsgBoxStyle style, std::string_view title) {
    const MessageBoxRequest request = MakeMessageBox(text, style, title, programTitle_);
    if (held_) {
        // Only a message with a single OK can wait, because its answer is known beforehand; a
        // question needs the person's reply before the caller can go on, so it throws.
        if (request.buttons != MsgBoxButtons::OKOnly) {
            throw std::logic_error("Pregunta con los mensajes retenidos: " + request.text);
        }
        held_->push_back(request);
        return MsgBoxResult::OK;
    }
    ++interruptions_;
    return ShowMessageBox(request);
}

void Host::WithMessagesHeld(const std::function<void()>& writes) {
    // A nested call joins the outer one, so its messages wait until the outermost group has
    // finished, and are dropped with it if that fails.
    if (held_) {
        writes();
        return;
    }
    held_.emplace();
    try {
        writes();
    } catch (...) {
        // What was held tells of writes that were not made: only the error is shown.
        held_.reset();
        throw;
    }
    ShowHeldMessages();
}

void Host::ShowHeldMessages() {
    // The list is moved out and holding is switched off before the first box appears, so a message
    // raised while these are on screen is shown at once and cannot alter the list being walked.
    // The reset is needed because a moved-from optional still counts as holding.
    const std::vector<MessageBoxRequest> kept = std::move(*held_);
    held_.reset();
    for (const MessageBoxRequest& request : kept) {
        ++interruptions_;
        ShowMessageBox(request);
    }
}

void Host::Repaint(Form& /*form*/) {}

std::optional<std::string> Host::SaveFileDialog(const FileDialogRequest& request) {
    ++interruptions_;
    return ShowSaveFileDialog(request);
}

std::optional<std::string> Host::OpenFileDialog(const FileDialogRequest& request) {
    ++interruptions_;
    return ShowOpenFileDialog(request);
}

std::optional<std::string> Host::ChooseFolder(const FileDialogRequest& request) {
    ++interruptions_;
    return ShowFolderDialog(request);
}

void Host::SetBusy(bool busy) {
    // The state is remembered so that End can take the hourglass away.
    busy_ = busy;
    ApplyBusy(busy);
}

bool Host::OpenDocument(const std::string& path) {
    return OpenWithDesktop(path);
}

void Host::End(int exitCode) {
    // The closing steps run once and the first exit code stays: End(2) after End(1) throws
    // ProgramEnd with 1. Every call ends in a throw, so no statement after a call to End runs.
    if (!ended_) {
        ended_ = true;
        exitCode_ = exitCode;
        if (busy_) {
            SetBusy(false);
        }
        ProgramEnding(exitCode);
    }
    throw ProgramEnd{exitCode_};
}

void Host::Guard(const std::function<void()>& action) {
    // Once the program has ended, events still arriving run no handler.
    if (ended_) {
        return;
    }
    try {
        action();
    } catch (const ProgramEnd&) {
        // The program is ending: nothing more to do here.
    } catch (const std::exception& error) {
        ReportError(error);
    } catch (...) {
        ReportError(std::runtime_error("Error desconocido"));
    }
}

void Host::SetErrorNumbering(std::function<std::optional<long>(const std::exception&)> numbering) {
    numbering_ = std::move(numbering);
}

void Host::ReportError(const std::exception& error) {
    std::optional<long> number;
    if (numbering_) {
        // The installed numbering may answer with no value, and ErrorNumberOf then decides.
        number = numbering_(error);
    }
    const long shown = number.value_or(ErrorNumberOf(error));
    try {
        MsgBox("Error " + std::to_string(shown) + ": " + error.what(), MsgBoxStyle::Critical);
    } catch (...) {
        // Reporting must not fail the program a second time.
    }
}

void Host::NotifyFormActivated(Form& form) {
    if (ended_ || active_ == &form || !form.IsLoaded() || !form.IsVisible()) {
        return;
    }
    // Set before the event runs, so a second notice for this form, arriving while Form_Activate
    // shows a box for instance, does not raise Activate again.
    active_ = &form;
    form.Dispatch([&form] { form.RaiseActivate(); });
}

void Host::NotifyFormClosed(Form& form) {
    if (active_ == &form) {
        active_ = nullptr;
    }
}

void Host::NotifyFormDestroyed(Form& form) {
    // The pointer must be cleared here too: a later form created at the same address would
    // otherwise pass for the active one and miss its Activate.
    NotifyFormClosed(form);
    FormDestroyed(form);
}

} // namespace forms
