// Typing into text boxes: KeyPress filters and replaces keys, MaxLength and Locked hold back
// typing, only Windows-1252 characters enter, and Change follows every change of the text,
// also one made by code.

#include "platform/forms/UserActions.h"
#include "support/SampleForm.h"
#include "support/ScriptedHostFixture.h"

#include <gtest/gtest.h>

using namespace forms::user;

namespace {

// Type names the box it types into, while TypeKeys sends its keys to whichever control has the
// focus, so tests that use TypeKeys focus a box first.
class TextBoxTest : public testsupport::HostTest {
protected:
    void SetUp() override {
        form.Show();
        // Showing the form may log events, and the tests compare the log from its first entry.
        form.log.clear();
    }
    testsupport::Frm_Muestra form{host};
};

TEST_F(TextBoxTest, KeyPressReplacesEachTypedCharacter) {
    Type(form.txtDominio, "abc1ñ");
    EXPECT_EQ(form.txtDominio.Text(), "ABC1Ñ");
    EXPECT_EQ(form.log, (std::vector<std::string>{"txtDominio.Change A", "txtDominio.Change AB",
                                                  "txtDominio.Change ABC", "txtDominio.Change ABC1",
                                                  "txtDominio.Change ABC1Ñ"}));
    // The caret counts characters, not bytes: "ABC1Ñ" is five characters but six bytes in UTF-8.
    EXPECT_EQ(form.txtDominio.SelStart(), 5);
}

struct TypingCase {
    const char* typed;
    const char* expected;
};

class DigitsOnlyBox : public TextBoxTest, public ::testing::WithParamInterface<TypingCase> {};

// The box takes digits only, four at most. In "20-0.5" the hyphen and the point are dropped and
// the rest gives 2005; in "200567" the last two digits find the box full. Backspace has to pass
// the filter, or "19\b\b20" would stay 19.
TEST_P(DigitsOnlyBox, KeepsWhatTheFilterAndMaxLengthLetThrough) {
    Type(form.txtAnio, GetParam().typed);
    EXPECT_EQ(form.txtAnio.Text(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, DigitsOnlyBox,
                         ::testing::Values(TypingCase{"2005", "2005"}, TypingCase{"20-0.5", "2005"},
                                           TypingCase{"abc", ""}, TypingCase{"200567", "2005"},
                                           TypingCase{"19\b\b20", "20"}));

TEST_F(TextBoxTest, TypingReplacesTheSelectionAndBackspaceDeletesIt) {
    Type(form.txtAnio, "2005");
    // Coming back into the box selects its whole text (its GotFocus does), so typing replaces it.
    Focus(form.txtDominio);
    Focus(form.txtAnio);
    EXPECT_EQ(form.txtAnio.SelLength(), 4);
    TypeKeys(form, "1999");
    EXPECT_EQ(form.txtAnio.Text(), "1999");

    // This selects the two middle nines of 1999. The first backspace deletes just the selection,
    // giving 19 with the caret at 1. The second deletes the 1 before the caret, and the third
    // finds nothing before it.
    form.txtAnio.SetSelStart(1);
    form.txtAnio.SetSelLength(2);
    PressBackspace(form);
    EXPECT_EQ(form.txtAnio.Text(), "19");
    EXPECT_EQ(form.txtAnio.SelStart(), 1);
    PressBackspace(form);
    EXPECT_EQ(form.txtAnio.Text(), "9");
    PressBackspace(form);
    EXPECT_EQ(form.txtAnio.Text(), "9") << "backspace at the start deletes nothing";
}

TEST_F(TextBoxTest, AFullBoxTakesAKeyOnlyInPlaceOfASelection) {
    Type(form.txtDominio, "ABCDEFGHIJ");
    EXPECT_EQ(form.txtDominio.Text(), "ABCDEFGH");
    form.txtDominio.SetSelStart(2);
    form.txtDominio.SetSelLength(3);
    TypeKeys(form, "xy");
    EXPECT_EQ(form.txtDominio.Text(), "ABXYFGH");
}

TEST_F(TextBoxTest, ALockedBoxRaisesKeyPressButKeepsItsText) {
    int keys = 0;
    // This handler replaces the form's own and only counts. Both the letter and the backspace must
    // reach it, although neither may change the locked text.
    form.txtDominio.KeyPress = [&keys](int&) { ++keys; };
    form.txtDominio.SetText("ABC123");
    form.txtDominio.SetLocked(true);
    form.log.clear();
    Type(form.txtDominio, "x\b");
    EXPECT_EQ(form.txtDominio.Text(), "ABC123");
    EXPECT_EQ(keys, 2);
    // An edit that arrives without keys is held back by the lock too.
    form.txtDominio.UserEdit("otro", 4);
    EXPECT_EQ(form.txtDominio.Text(), "ABC123");
}

TEST_F(TextBoxTest, OnlyCharactersOfWindows1252Enter) {
    // Greek omega and a CJK character cannot go into the tax office's files; € and Œ can.
    Type(form.txtDominio, "a€Ω中œ“");
    EXPECT_EQ(form.txtDominio.Text(), "A€œ“");
    // An edit without keys does not pass through KeyPress, so its letters stay in lower case. Only
    // the omega is removed.
    form.txtDominio.UserEdit("añΩb", 3);
    EXPECT_EQ(form.txtDominio.Text(), "añb");
}

TEST_F(TextBoxTest, AnEditWithoutKeysIsFilteredCutAndRaisesOneChange) {
    // The text is cut to eight characters and the caret, given as 12, is pulled back to the new
    // end.
    form.txtDominio.UserEdit("abcdefghijkl", 12);
    EXPECT_EQ(form.txtDominio.Text(), "abcdefgh");
    EXPECT_EQ(form.txtDominio.SelStart(), 8);
    EXPECT_EQ(form.log, std::vector<std::string>{"txtDominio.Change abcdefgh"});
}

// Four calls raise three Changes, as the second sets the text already there. Emptying the box
// counts as a change, and after a text set by code the caret is at the start.
TEST_F(TextBoxTest, SettingTextFromCodeRaisesChangeOnlyWhenItDiffers) {
    form.txtDominio.SetText("ABC123");
    form.txtDominio.SetText("ABC123");
    form.txtDominio.SetText("");
    // Code is not held to MaxLength.
    form.txtDominio.SetText("ABCDEFGHIJ");
    EXPECT_EQ(form.log, (std::vector<std::string>{"txtDominio.Change ABC123", "txtDominio.Change ",
                                                  "txtDominio.Change ABCDEFGHIJ"}));
    EXPECT_EQ(form.txtDominio.SelStart(), 0);
}

TEST_F(TextBoxTest, SelectionIsCountedInCharacters) {
    form.txtDominio.SetText("ÑANDÚ");
    form.txtDominio.SetSelStart(1);
    // Only four characters follow the Ñ, so a length of 10 is cut to 4. Counting bytes would split
    // the Ñ, which takes two in UTF-8.
    form.txtDominio.SetSelLength(10);
    EXPECT_EQ(form.txtDominio.SelLength(), 4);
    EXPECT_EQ(form.txtDominio.SelText(), "ANDÚ");
    // Text put in place of the selection by code skips KeyPress, so the "o" is not turned into a
    // capital.
    form.txtDominio.SetSelText("o");
    EXPECT_EQ(form.txtDominio.Text(), "Ño");
}

} // namespace
