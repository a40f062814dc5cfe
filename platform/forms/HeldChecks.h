#pragma once
// The checks a form holds back. A box is left without its check (Validate, then LostFocus) when
// the focus goes from it to a control that does not check (a button that cancels or leaves), or
// when the form's code hides or disables it while it has the focus: its check waits until the
// focus reaches a control that checks while the box can take the focus again, so that a refusal
// sends the clerk back to a box that can be corrected. Several boxes may wait at once; a box
// left later never takes the place of one left earlier, and they are checked in the order they
// were left. A check is given up when the clerk goes back into its box (it is checked when the
// box is left again), when the form's code puts another text into the box (the entry was
// dropped, or another record loaded), and when the form closes.

#include <vector>

namespace forms {

class Control;

// How a held check ended: the box passed (the focus went on), the box refused its entry (the
// focus goes back to it) or the check showed a message (the focus went on, but the clerk's
// action stops there).
enum class CheckOutcome { Passed, Refused, Interrupted };

class HeldChecks {
public:
    // Holds the check of `box`, after those already held.
    void Hold(Control& box);
    void GiveUp(const Control& box);
    void Clear() { boxes_.clear(); }
    // Takes out the first held box that can take the focus now, other than `except`; nullptr
    // when none can (the others keep waiting).
    Control* TakeReady(const Control* except);

private:
    std::vector<Control*> boxes_;
};

} // namespace forms
