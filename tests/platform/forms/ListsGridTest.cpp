// Option groups, check boxes, lists, the data-bound combo and grid following their row source,
// the date picker's tick box, timers, menus, tab pages and control arrays.

#include "platform/forms/UserActions.h"
#include "support/SampleForm.h"
#include "support/ScriptedHostFixture.h"

#include <gtest/gtest.h>

using namespace forms::user;
using Log = std::vector<std::string>;

namespace {

// GoogleTest builds a new fixture for every test, so each one starts with its own form and log.
// The host comes from the base class, so it exists before the form and outlives it.
class ControlsTest : public testsupport::HostTest {
protected:
    void SetUp() override {
        form.Show();
        // Start from a button, whose leaving raises nothing.
        Focus(form.Cmd_Aceptar);
        // The tests compare the whole log, so whatever showing the form and moving the focus wrote
        // must go first.
        form.log.clear();
    }
    testsupport::Frm_Muestra form{host};
};

// Opt_Moto and Opt_Auto exclude each other, as do Opt_Particular and Opt_Comercial. Two choices
// from different groups can stand at once.
TEST_F(ControlsTest, OptionButtonsFormOneGroupPerContainer) {
    Click(form.Opt_Moto);
    EXPECT_TRUE(form.Opt_Moto.Value());
    EXPECT_FALSE(form.Opt_Auto.Value());
    EXPECT_TRUE(form.Opt_Particular.Value()) << "another frame is another group";
    form.Opt_Comercial.SetValue(true);
    // Choosing a chosen option from code is as silent as clicking it: four actions in this test
    // leave two log entries.
    form.Opt_Comercial.SetValue(true);
    EXPECT_FALSE(form.Opt_Particular.Value());
    EXPECT_TRUE(form.Opt_Moto.Value());
    // Clicking the chosen option again changes nothing and raises nothing.
    Click(form.Opt_Moto);
    EXPECT_EQ(form.log, (Log{"Opt_Moto.Click", "Opt_Comercial.Click"}));
}

TEST_F(ControlsTest, CheckBoxValueFromCodeOrClickRaisesClick) {
    Click(form.Chk_Postal);
    // The click already ticked the box, so this call raises nothing. Only the change to 1 and the
    // change back to 0 are logged.
    form.Chk_Postal.SetValue(forms::vbChecked);
    form.Chk_Postal.SetChecked(false);
    EXPECT_EQ(form.log, (Log{"Chk_Postal.Click 1", "Chk_Postal.Click 0"}));
    // A handler that clears the box again (refusing the tick) sees its own second Click.
    form.Chk_Postal.Click = [this] {
        // The entry is written before the box is cleared because SetValue runs this handler again
        // before it returns. The outer call logs 1, the inner one logs 0, finds the box clear and
        // stops the recursion. Logging after the clearing would give 0 twice.
        form.log.push_back("Click " + std::to_string(form.Chk_Postal.Value()));
        if (form.Chk_Postal.Checked()) {
            form.Chk_Postal.SetValue(forms::vbUnchecked);
        }
    };
    form.log.clear();
    Click(form.Chk_Postal);
    EXPECT_EQ(form.log, (Log{"Click 1", "Click 0"}));
    EXPECT_FALSE(form.Chk_Postal.Checked());
    EXPECT_THROW(form.Chk_Postal.SetValue(5), forms::RuntimeError);
}

TEST_F(ControlsTest, ComboBoxItemsCarryTheirDataAndChoosingRaisesClick) {
    // The entry is found whatever the case of its letters, and the combo then shows the list's own
    // spelling.
    Choose(form.Cbo_Plan, "tres CUOTAS");
    EXPECT_EQ(form.Cbo_Plan.ListIndex(), 1);
    EXPECT_EQ(form.Cbo_Plan.ItemData(form.Cbo_Plan.ListIndex()), 3);
    EXPECT_EQ(form.Cbo_Plan.Text(), "Tres cuotas");
    // Entry 1 is already chosen, so this raises no Click. Setting the text to that of another
    // entry does choose it, and raises the second Click.
    form.Cbo_Plan.SetListIndex(1);
    form.Cbo_Plan.SetText("Seis cuotas");
    EXPECT_EQ(form.log, (Log{"Cbo_Plan.Click Tres cuotas", "Cbo_Plan.Click Seis cuotas"}));
    // This removes the chosen entry, "Seis cuotas". The choice is dropped and the text emptied; no
    // neighbouring entry takes its place.
    form.Cbo_Plan.RemoveItem(2);
    EXPECT_EQ(form.Cbo_Plan.ListIndex(), -1);
    EXPECT_EQ(form.Cbo_Plan.Text(), "");
    // The second argument is the position: the new entry goes in at 0 and pushes "Contado" from 0
    // to 1.
    form.Cbo_Plan.AddItem("Una cuota", 0);
    EXPECT_EQ(form.Cbo_Plan.List(1), "Contado");
    try {
        // An index past the end must throw. FAIL reports the case where the call returns normally,
        // which the catch alone would let pass.
        form.Cbo_Plan.SetListIndex(7);
        FAIL() << "no error";
    } catch (const forms::RuntimeError& error) {
        EXPECT_EQ(error.Number(), 381);
    }
}

TEST_F(ControlsTest, AnEditableComboTakesTypedText) {
    forms::ComboBox& combo = form.Cbo_Plan;
    combo.SetStyle(forms::ComboStyle::DropdownCombo);
    int changes = 0;
    combo.Change = [&changes] { ++changes; };
    // The edit arrives as one whole text. The omega is dropped, the rest is kept although it
    // matches no entry (so the index is -1), and Change is raised once, not once per character.
    combo.UserEdit("Doce cuotasΩ");
    EXPECT_EQ(combo.Text(), "Doce cuotas");
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(changes, 1);
}

// The rows pair a bound value with a shown text: 24 with DNI, 30 with CUIT, and 27 in row 2.
// Setting the bound value or the text from code logs no Click; only the user's choice of row 2
// does.
TEST_F(ControlsTest, DataComboShowsTheListFieldAndGivesTheBoundColumn) {
    forms::DataCombo& combo = form.Dcbo_Documentos;
    ASSERT_EQ(combo.ListCount(), 3);
    EXPECT_EQ(combo.ListText(1), "CUIT");
    combo.SetBoundText("30");
    EXPECT_EQ(combo.Text(), "CUIT");
    EXPECT_EQ(combo.SelectedRow(), 1);
    // A value no row has selects nothing: no text, no bound value.
    combo.SetBoundText("99");
    EXPECT_EQ(combo.Text(), "");
    EXPECT_EQ(combo.BoundText(), "");
    EXPECT_FALSE(combo.MatchedWithList());
    ChooseRow(combo, 2);
    EXPECT_EQ(combo.BoundText(), "27");
    EXPECT_EQ(form.log, Log{"Dcbo_Documentos.Click 27"});
    combo.SetText("dni");
    EXPECT_EQ(combo.BoundText(), "") << "a drop-down list matches its text exactly";
    combo.SetText("DNI");
    EXPECT_EQ(combo.BoundText(), "24");
}

TEST_F(ControlsTest, DataComboFollowsItsRowSource) {
    forms::DataCombo& combo = form.Dcbo_Documentos;
    // The value 27 is in row 2 at this point. The combo must remember the value and not the row
    // number, as the source is emptied and 27 comes back in row 0.
    combo.SetBoundText("27");
    // The source is queried again (new order, a row less): the choice follows its value.
    form.documentos->Clear();
    form.documentos->AddRow({"27", "CUIL"});
    form.documentos->AddRow({"24", "DNI"});
    EXPECT_EQ(combo.SelectedRow(), 0);
    EXPECT_EQ(combo.ListCount(), 2);
    // With the row of 27 gone nothing is selected, though "DNI" has moved up into row 0. Keeping
    // the old row number would silently choose another document.
    form.documentos->RemoveRow(0);
    EXPECT_EQ(combo.SelectedRow(), -1);
    EXPECT_EQ(form.documentos->CurrentRow(), 0) << "the combo does not move its source";
}

TEST_F(ControlsTest, GridShowsItsSourceAndSharesItsCurrentRow) {
    forms::Grid& grid = form.Dbg_Cuotas;
    ASSERT_EQ(grid.ColumnCount(), 3);
    EXPECT_EQ(grid.Column(0).caption, "Año");
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.CellText(2, 2), "$ 131,00");
    EXPECT_EQ(grid.Row(), 0);
    // Moving the source moves the grid, and the other way round.
    form.cuotas->SetCurrentRow(2);
    EXPECT_EQ(grid.Row(), 2);
    // The grid is on page 1 and cannot take the focus until that page is in front. The log is
    // cleared afterwards so that it holds the grid's events alone.
    SelectTab(form.Tabs_Datos, 1);
    form.log.clear();
    SelectRow(grid, 1);
    EXPECT_EQ(form.cuotas->CurrentRow(), 1);
    // Row 1 is already the current one, so the double click adds DblClick without a second
    // RowColChange.
    DoubleClickRow(grid, 1);
    EXPECT_EQ(form.log, (Log{"Dbg_Cuotas.RowColChange 1", "Dbg_Cuotas.DblClick 1"}));
    // A filter on the source shows at once.
    form.cuotas->RemoveRow(0);
    // Each removal moves the later rows up, so removing row 0 twice takes away the first two and
    // leaves the old row 2, now at 0.
    form.cuotas->RemoveRow(0);
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.CellText(0, 0), "2006");
    // While a source feeds the grid, its rows cannot be added by code.
    EXPECT_THROW(grid.AddRow({"x"}), std::logic_error);
}

TEST_F(ControlsTest, GridRowsSetByCode) {
    forms::Grid& grid = form.Dbg_Cuotas;
    // Taking the source away empties the grid and leaves it without a current row. From here on
    // AddRow is allowed.
    grid.SetRowSource(nullptr);
    EXPECT_EQ(grid.RowCount(), 0);
    EXPECT_EQ(grid.Row(), -1);
    grid.AddRow({"2007", "1", "10"});
    // A row may have fewer cells than the grid has columns; the third is filled in by the next
    // call. It shows as "$ 11", so the column's format outlasts the source.
    grid.AddRow({"2007", "2"});
    grid.SetCellText(1, 2, "11");
    EXPECT_EQ(grid.CellText(1, 2), "$ 11");
    EXPECT_EQ(grid.Row(), 0);
    grid.SetRow(1);
    EXPECT_EQ(grid.Row(), 1);
    grid.Clear();
    EXPECT_EQ(grid.RowCount(), 0);
    // A cleared grid has no row 3, and asking for it throws instead of settling on the nearest
    // row.
    EXPECT_THROW(grid.SetRow(3), forms::RuntimeError);
}

TEST_F(ControlsTest, DatePickerWithATickBoxHoldsNoDateWhileTheTickIsOff) {
    forms::DatePicker& picker = form.DTP_Fecha;
    // Taking the tick off removes the value but keeps the date shown, so putting it back restores
    // 20/12/2006.
    SetTick(picker, false);
    EXPECT_EQ(picker.Value(), std::nullopt);
    EXPECT_EQ(picker.ShownDate(), basic::DateSerial(2006, 12, 20));
    SetTick(picker, true);
    EXPECT_EQ(picker.Value(), basic::DateSerial(2006, 12, 20));
    picker.SetValue(std::nullopt);
    // Picking a date puts the tick back by itself and drops the time, here 10:30. Each of the four
    // steps so far raises one Change.
    PickDate(picker, basic::DateTime(2007, 3, 1, 10, 30, 0));
    EXPECT_EQ(picker.Value(), basic::DateSerial(2007, 3, 1)) << "the day alone";
    EXPECT_EQ(form.log, (Log{"DTP_Fecha.Change sin fecha", "DTP_Fecha.Change 20/12/2006",
                             "DTP_Fecha.Change sin fecha", "DTP_Fecha.Change 01/03/2007"}));
    picker.SetCheckBox(false);
    // Without a tick box the picker has no way to show that it holds no date, so an empty value is
    // refused.
    EXPECT_THROW(picker.SetValue(std::nullopt), forms::RuntimeError);
}

// What is typed into a date picker goes in at the part the caret is in: a whole date typed, with
// or without separators, is that date from whatever part; a part typed alone changes that part,
// and digits typed on go into the parts after it.
TEST_F(ControlsTest, ADateTypedIntoAPickerIsTheDateTyped) {
    using forms::DatePart;
    // Each case starts from 20/12/2006. "0111" typed at the day gives day 01 and then month 11,
    // with the year kept: 1/11/2006. "31/02" ends as 28/02, since February 2006 has no day 31. A
    // whole date typed at the month still begins with its day.
    const struct {
        DatePart caret;
        const char* typed;
        basic::Date expected;
    } cases[] = {
        {DatePart::Day, "01/11/2026", basic::DateSerial(2026, 11, 1)},
        {DatePart::Month, "01/11/2026", basic::DateSerial(2026, 11, 1)},
        {DatePart::Year, "01112026", basic::DateSerial(2026, 11, 1)},
        {DatePart::Month, "1-11-2026", basic::DateSerial(2026, 11, 1)},
        {DatePart::Day, "01", basic::DateSerial(2006, 12, 1)},
        {DatePart::Month, "03", basic::DateSerial(2006, 3, 20)},
        {DatePart::Year, "2025", basic::DateSerial(2025, 12, 20)},
        {DatePart::Day, "0111", basic::DateSerial(2006, 11, 1)},
        {DatePart::Day, "31/02", basic::DateSerial(2006, 2, 28)}, // the month's last day
        {DatePart::Day, "7/3", basic::DateSerial(2006, 3, 7)},
    };
    forms::DatePicker& picker = form.DTP_Fecha;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        picker.SetValue(basic::DateSerial(2006, 12, 20));
        Focus(picker);
        picker.UserPlaceCaret(c.caret);
        TypeKeys(form, c.typed);
        EXPECT_EQ(forms::DayMonthYear(picker.ShownDate()), forms::DayMonthYear(c.expected));
        // Leaving the picker makes the next case enter it afresh, so no half-typed part carries
        // over.
        Focus(form.Cmd_Aceptar);
    }
    // Reached by Tab the typing starts at the day; after a whole date the next one starts there.
    picker.SetValue(basic::DateSerial(2006, 12, 20));
    // The combo comes just before the picker in the tab order, so one Tab reaches it.
    Focus(form.Dcbo_Documentos);
    PressTab(form);
    ASSERT_EQ(form.ActiveControl(), &picker);
    TypeKeys(form, "01112026");
    EXPECT_EQ(picker.Value(), basic::DateSerial(2026, 11, 1));
    // Two digits complete the day, so 15 replaces it, month and year stay, and the caret moves on
    // to the month.
    TypeKeys(form, "15");
    EXPECT_EQ(picker.Value(), basic::DateSerial(2026, 11, 15));
    EXPECT_EQ(picker.CaretPart(), DatePart::Month);
}

// The timer starts disabled but with an interval. The first tick is therefore ignored, the second
// is raised, and the third is ignored because the interval is 0.
TEST_F(ControlsTest, ATimerTicksOnlyWhileEnabledWithAnInterval) {
    Tick(form.Timer1);
    form.Timer1.SetEnabled(true);
    Tick(form.Timer1);
    form.Timer1.SetInterval(0);
    Tick(form.Timer1);
    EXPECT_EQ(form.log, Log{"Timer1.Tick"});
}

TEST_F(ControlsTest, MenuItemsClickOnlyWhenTheyAndTheirMenusAreUsable) {
    Click(form.mnuNuevo);
    Click(form.mnuAyuda);
    // Hiding the menu blocks the item inside it, though the item itself is unchanged. Of the two
    // clicks on mnuNuevo only the first is logged.
    form.mnuArchivo.SetVisible(false);
    Click(form.mnuNuevo);
    form.mnuArchivo.SetVisible(true);
    EXPECT_EQ(form.FindMenuItem("mnuSalir"), &form.mnuSalir);
    EXPECT_TRUE(form.mnuSeparador.IsSeparator());
    EXPECT_EQ(form.MenuBar().size(), 2U);
    // This item closes the form, which logs QueryUnload and Unload, so it has to be the last
    // click.
    Click(form.mnuSalir);
    EXPECT_EQ(form.log, (Log{"mnuNuevo.Click", "QueryUnload 1", "Unload"}));
}

TEST_F(ControlsTest, TabPagesShowTheirControlsOnlyInFront) {
    EXPECT_TRUE(form.Opt_Auto.CanHaveFocus());
    EXPECT_FALSE(form.Dbg_Cuotas.CanHaveFocus());
    SelectTab(form.Tabs_Datos, 1);
    EXPECT_EQ(form.Tabs_Datos.Tab(), 1);
    EXPECT_FALSE(form.Opt_Auto.CanHaveFocus());
    EXPECT_TRUE(form.Dbg_Cuotas.CanHaveFocus());
    EXPECT_EQ(form.Tabs_Datos.TabCaption(1), "Cuotas");
    // Page 1 is still in front here, so it is the disabled tab control that keeps the focus from
    // the grid.
    form.Tabs_Datos.SetEnabled(false);
    EXPECT_FALSE(form.Dbg_Cuotas.CanHaveFocus());
}

TEST_F(ControlsTest, ControlArraysAreFoundByNameAndIndex) {
    EXPECT_EQ(form.lblFieldLabel(4).Caption(), "Plan:");
    EXPECT_EQ(&form.lblFieldLabel(4).Parent(), &form.Tabs_Datos.Page(0));
    EXPECT_EQ(form.FindControl("lblFieldLabel", 2), &form.lblFieldLabel(2));
    // An array's name without an index finds no control, while a control outside an array is found
    // by its name alone.
    EXPECT_EQ(form.FindControl("lblFieldLabel"), nullptr);
    EXPECT_EQ(form.FindControl("txtDominio"), &form.txtDominio);
    EXPECT_EQ(form.lblFieldLabel(3).FullName(), "lblFieldLabel(3)");
    try {
        // An index the array does not have throws error 340; no label is created for it.
        form.lblFieldLabel(9);
        FAIL() << "no error";
    } catch (const forms::RuntimeError& error) {
        EXPECT_EQ(error.Number(), 340);
    }
}

TEST_F(ControlsTest, LayoutPlacesUnplacedControlsBelowThePlacedOnes) {
    const auto cells = form.Layout();
    // Timer1 was not placed: it goes after row 5, the last placed one.
    auto timer = std::find_if(cells.begin(), cells.end(),
                              [this](const auto& cell) { return cell.first == &form.Timer1; });
    // This must stop the test when the timer is missing, because the next line dereferences the
    // iterator.
    ASSERT_NE(timer, cells.end());
    EXPECT_EQ(timer->second.row, 6);
    EXPECT_EQ(form.Lbl_Cartel.Placement().columnSpan, 4);
}

} // namespace
