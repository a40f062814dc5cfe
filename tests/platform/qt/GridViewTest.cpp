// A grid in the Qt view: the table asks only for the rows it draws, gets the next page of a
// source read in pages as it is scrolled, follows the source's current row both ways, and a
// grid wider than its room scrolls sideways instead of widening its window.

#include "platform/forms/Forms.h"
#include "platform/qt/FormView.h"
#include "platform/qt/Look.h"
#include "support/ScriptedHostFixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace {

// A million rows read 500 at a time, each cell computed when asked; it notes the rows asked for.
class Rollo : public forms::RowSource {
public:
    int ColumnCount() const override { return 2; }
    std::string ColumnName(int column) const override { return column == 0 ? "Fila" : "Texto"; }
    int RowCount() const override { return read_; }
    bool HasMoreRows() const override { return read_ < kTotal; }
    void ReadMoreRows() override { read_ = std::min(kTotal, read_ + 500); }
    std::string Text(int row, int column) const override {
        asked.insert(row);
        return column == 0 ? std::to_string(row) : "fila " + std::to_string(row);
    }
    int CurrentRow() const override { return current_; }
    void SetCurrentRow(int row) override { current_ = row; }
    std::uint64_t Revision() const override { return 1; }

    static constexpr int kTotal = 1'000'000;
    mutable std::set<int> asked;

private:
    int read_ = 500;
    int current_ = 0;
};

class Frm_Grilla : public forms::Form {
public:
    explicit Frm_Grilla(forms::Host& host) : Form(host, "Frm_Grilla", "Grilla") {
        SetResizable(true);
        Dbg.Place(0, 0).SetWidthChars(30);
    }
    forms::Grid Dbg{*this, "Dbg"};
};

class GridViewTest : public testsupport::HostTest {
protected:
    void Open() {
        form.Show();
        view = std::make_unique<qtview::FormView>(form, frame);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        table = view->findChild<QTableView*>("Dbg");
        ASSERT_NE(table, nullptr);
    }
    void TearDown() override {
        view.reset();
        HostTest::TearDown();
    }

    Frm_Grilla form{host};
    qtview::KnownFrame frame;
    std::unique_ptr<qtview::FormView> view;
    QTableView* table = nullptr;
};

TEST_F(GridViewTest, TheTableAsksOnlyForTheRowsItDrawsAndReadsOnAtTheBottom) {
    auto rollo = std::make_shared<Rollo>();
    form.Dbg.SetRowSource(rollo);
    Open();
    QApplication::processEvents();
    EXPECT_EQ(table->model()->rowCount(), 500);
    ASSERT_FALSE(rollo->asked.empty());
    EXPECT_LT(*rollo->asked.rbegin(), 100) << "rows drawn: " << rollo->asked.size();

    table->scrollToBottom();
    QApplication::processEvents();
    EXPECT_EQ(table->model()->rowCount(), 1000) << "the next page, at the bottom";
    EXPECT_LT(rollo->asked.size(), 200u);

    // The source's current row moved by the program shows as the table's; a row chosen in the
    // table becomes the source's.
    form.Dispatch([&] { rollo->SetCurrentRow(742); });
    EXPECT_EQ(table->currentIndex().row(), 742);
    table->selectionModel()->setCurrentIndex(table->model()->index(745, 0),
                                             QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    EXPECT_EQ(rollo->CurrentRow(), 745);
}

TEST_F(GridViewTest, AWideGridScrollsSidewaysAndItsHeadersShowWhole) {
    std::vector<forms::GridColumn> columns;
    std::vector<std::string> names;
    for (int k = 0; k < 12; ++k) {
        names.push_back("Columna_" + std::to_string(k));
        columns.push_back({.caption = names.back(), .field = names.back(), .widthChars = 20});
    }
    columns.push_back(
        {.caption = "Interes_Plan_Cuotas", .field = "Interes_Plan_Cuotas", .widthChars = 3});
    names.push_back("Interes_Plan_Cuotas");
    form.Dbg.SetColumns(columns);
    form.Dbg.AddRow({"1"});
    Open();
    int total = 0;
    for (int k = 0; k < table->model()->columnCount(); ++k) {
        total += table->columnWidth(k);
    }
    EXPECT_LT(view->sizeHint().width(), total / 3) << "the window keeps the grid's own width";
    // A window narrower than the grid's width (a small screen) gets it narrower, scrolling.
    const int declared = table->sizeHint().width();
    view->resize(declared / 2, view->sizeHint().height());
    QApplication::processEvents();
    EXPECT_LT(table->width(), declared);
    EXPECT_GT(table->horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(table->horizontalScrollBar()->isVisible());
    const int cut = static_cast<int>(names.size()) - 1;
    EXPECT_GT(table->columnWidth(cut),
              table->horizontalHeader()->fontMetrics().horizontalAdvance("Interes_Plan_Cuotas"));
}

} // namespace
