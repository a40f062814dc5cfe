#include "platform/qt/FormView.h"

#include "platform/forms/Controls.h"
#include "platform/forms/CountScope.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Grid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Lists.h"
#include "platform/forms/Menu.h"
#include "platform/forms/RowSource.h"
#include "platform/qt/Look.h"
#include "platform/qt/Pictures.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace qtview {

QString ToQt(const std::string& text) {
    return QString::fromStdString(text);
}

namespace {

// A label's caption as the screens show it: "&" marks an access key (not drawn), "&&" is
// one "&".
QString LabelText(const std::string& caption) {
    QString shown;
    const QString text = ToQt(caption);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&') {
                shown += u'&';
                ++i;
            }
            continue;
        }
        shown += text[i];
    }
    return shown;
}

Qt::Alignment ToQt(forms::Alignment alignment) {
    switch (alignment) {
    case forms::Alignment::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case forms::Alignment::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case forms::Alignment::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QDate ToQDate(basic::Date date) {
    return QDate(basic::Year(date), basic::Month(date), basic::Day(date));
}

basic::Date FromQDate(const QDate& date) {
    return basic::DateSerial(date.year(), date.month(), date.day());
}

int CharsWidth(const QWidget* widget, int chars) {
    return widget->fontMetrics().horizontalAdvance(QString(chars, u'0')) + 12;
}

// Whether another control of the container is placed in exactly the same spot as `control`.
bool SharesItsSpot(const std::vector<std::pair<forms::Control*, forms::Cell>>& layout,
                   const forms::Control& control, const forms::Cell& cell) {
    return std::any_of(layout.begin(), layout.end(), [&](const auto& other) {
        const forms::Cell& c = other.second;
        return other.first != &control && c.row == cell.row && c.column == cell.column &&
               c.rowSpan == cell.rowSpan && c.columnSpan == cell.columnSpan;
    });
}

// A picture drawn once, centred in `area`, keeping its proportions: made smaller to fit a
// smaller area, never larger than it is (an enlarged picture only blurs).
void DrawPictureCentred(QPainter& painter, const QRect& area, const QPixmap& picture) {
    if (picture.isNull() || area.isEmpty()) {
        return;
    }
    QSize size = picture.deviceIndependentSize().toSize();
    if (size.width() > area.width() || size.height() > area.height()) {
        size.scale(area.size(), Qt::KeepAspectRatio);
    }
    QRect target(QPoint(), size);
    target.moveCenter(area.center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, picture);
}

// Scrolls `area` so that `widget` (inside it) shows, its start first when it is larger than the
// area: a wide grid shows its first columns.
void ScrollIntoView(QScrollArea& area, const QWidget& widget) {
    constexpr int kMargin = 8;
    const QRect place(widget.mapTo(area.widget(), QPoint()), widget.size());
    const auto bring = [](QScrollBar* bar, int start, int length, int room) {
        int value = bar->value();
        if (start + length + kMargin > value + room) {
            value = start + length + kMargin - room;
        }
        if (start - kMargin < value) {
            value = start - kMargin;
        }
        bar->setValue(value);
    };
    bring(area.horizontalScrollBar(), place.left(), place.width(), area.viewport()->width());
    bring(area.verticalScrollBar(), place.top(), place.height(), area.viewport()->height());
}

// The date box of a picker: its line edit shows "dd/MM/yyyy", whose caret tells the part the
// clerk's typing goes into.
class DateEdit : public QDateEdit {
public:
    explicit DateEdit(QWidget* parent) : QDateEdit(parent) {}
    using QDateEdit::lineEdit;
};

// The part of "dd/MM/yyyy" the caret at `position` is in (right after a part still counts as in
// it).
forms::DatePart PartAt(int position) {
    if (position <= 2) {
        return forms::DatePart::Day;
    }
    return position <= 5 ? forms::DatePart::Month : forms::DatePart::Year;
}

QDateTimeEdit::Section SectionOf(forms::DatePart part) {
    switch (part) {
    case forms::DatePart::Day:
        return QDateTimeEdit::DaySection;
    case forms::DatePart::Month:
        return QDateTimeEdit::MonthSection;
    case forms::DatePart::Year:
        break;
    }
    return QDateTimeEdit::YearSection;
}

// An Image control. It stays a label (its pixmap is the picture) but draws the picture itself,
// once and centred, and lets its window be made smaller than the picture.
class PictureLabel : public QLabel {
public:
    explicit PictureLabel(QWidget* parent) : QLabel(parent) {}

    QSize minimumSizeHint() const override {
        const QSize natural = sizeHint();
        return natural.isEmpty() ? natural : natural.scaled(QSize(64, 64), Qt::KeepAspectRatio);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        DrawPictureCentred(painter, contentsRect(), pixmap());
    }
};

// A text box's line edit. Every way of pasting into it (Ctrl+V, Shift+Insert, the context menu,
// the middle button, dropping text) hands the text to `paste` at the caret instead of inserting
// it, so that the model puts it through the box's key rule.
class PastingLineEdit : public QLineEdit {
public:
    explicit PastingLineEdit(QWidget* parent) : QLineEdit(parent) {}

    std::function<void(const QString&)> paste;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Paste) ||
            (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ShiftModifier)) {
            Paste(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

    void contextMenuEvent(QContextMenuEvent* event) override {
        std::unique_ptr<QMenu> menu(createStandardContextMenu());
        if (QAction* action = PasteAction(*menu)) {
            disconnect(action, &QAction::triggered, this, nullptr);
            connect(action, &QAction::triggered, this,
                    [this] { Paste(QGuiApplication::clipboard()->text(QClipboard::Clipboard)); });
        }
        menu->exec(event->globalPos());
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection()) {
            setCursorPosition(cursorPositionAt(event->position().toPoint()));
            Paste(QGuiApplication::clipboard()->text(QClipboard::Selection));
            event->accept();
            return;
        }
        QLineEdit::mouseReleaseEvent(event);
    }

    void dropEvent(QDropEvent* event) override {
        if (isReadOnly() || !event->mimeData()->hasText()) {
            event->ignore();
            return;
        }
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        event->setDropAction(Qt::CopyAction);
        event->accept();
        Paste(event->mimeData()->text());
    }

private:
    // The standard menu's "Paste", known by its caption (the shortcut follows a tab).
    static QAction* PasteAction(const QMenu& menu) {
        const QString caption = QCoreApplication::translate("QLineEdit", "&Paste");
        for (QAction* action : menu.actions()) {
            if (action->text().section(u'\t', 0, 0) == caption) {
                return action;
            }
        }
        return nullptr;
    }

    void Paste(const QString& text) {
        if (!isReadOnly() && paste) {
            paste(text);
        }
    }
};

bool TakesTypedKeys(forms::ControlKind kind) {
    return kind == forms::ControlKind::TextBox || kind == forms::ControlKind::CommandButton ||
           kind == forms::ControlKind::CheckBox || kind == forms::ControlKind::OptionButton;
}

bool IsButtonKind(forms::ControlKind kind) {
    return kind == forms::ControlKind::CommandButton || kind == forms::ControlKind::CheckBox ||
           kind == forms::ControlKind::OptionButton;
}

} // namespace

// The rows of a grid as a Qt table model. The view asks for the cells it draws, and the model
// reads each from the grid then, never a copy of the rows. The rows it tells the view of are
// counted when the grid's rows change (Reset, Grow); a grid whose rows are read in pages gets its
// next page when the view is scrolled to the last row it has.
class GridModel : public QAbstractTableModel {
public:
    GridModel(forms::Grid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(&grid) {}

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
    bool canFetchMore(const QModelIndex& parent) const override {
        return !parent.isValid() && Guarded([this] { return grid_->HasMoreRows(); }, false);
    }
    void fetchMore(const QModelIndex& parent) override {
        if (!parent.isValid()) {
            Guarded(
                [this] {
                    grid_->ReadMoreRows();
                    return 0;
                },
                0);
            Grow();
        }
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : Guarded([this] { return grid_->ColumnCount(); }, 0);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) {
            return {};
        }
        if (role == Qt::DisplayRole) {
            return Guarded(
                [&] { return QVariant(ToQt(grid_->CellText(index.row(), index.column()))); },
                QVariant());
        }
        if (role == Qt::TextAlignmentRole) {
            return Guarded(
                [&] {
                    return QVariant(
                        static_cast<int>(ToQt(grid_->Column(index.column()).alignment)));
                },
                QVariant());
        }
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole) {
            return {};
        }
        if (orientation == Qt::Vertical) {
            return section + 1;
        }
        return Guarded([&] { return QVariant(ToQt(grid_->Column(section).caption)); }, QVariant());
    }
    void Reset() {
        beginResetModel();
        rows_ = GridRows();
        endResetModel();
    }
    // The grid's rows are the same, with more read after them.
    void Grow() {
        const int rows = GridRows();
        if (rows > rows_) {
            beginInsertRows(QModelIndex(), rows_, rows - 1);
            rows_ = rows;
            endInsertRows();
        }
    }
    int Rows() const { return rows_; }

private:
    // A source that fails while being drawn shows nothing rather than ending the program.
    template <class F, class T> static T Guarded(F read, T fallback) {
        try {
            return read();
        } catch (...) {
            return fallback;
        }
    }

    int GridRows() const {
        return Guarded([this] { return grid_->RowCount(); }, 0);
    }

    forms::Grid* grid_;
    int rows_ = 0;
};

// A grid's table: it asks for the width the form declared (at least the default width) and can
// be made narrower than its columns, which then scroll sideways: a wide grid never widens its
// window.
class GridTable : public QTableView {
public:
    GridTable(int widthChars, QWidget* parent) : QTableView(parent), widthChars_(widthChars) {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    }
    QSize sizeHint() const override {
        QSize hint = QTableView::sizeHint();
        if (widthChars_ > 0) {
            hint.setWidth(std::max(hint.width(), CharsWidth(this, widthChars_)));
        }
        return hint;
    }
    QSize minimumSizeHint() const override {
        return QTableView::minimumSizeHint().boundedTo(sizeHint());
    }

private:
    int widthChars_;
};

FormView::FormView(forms::Form& form, KnownFrame& frame, QWidget* parent, WindowClock clock)
    : QDialog(parent), form_(&form), frame_(frame), catchUp_(std::move(clock)) {
    // The programs' look, also where a window is made without the programs' start-up (tests).
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        ApplyLook(*application);
    }
    setObjectName(ToQt(form.Name()));
    setWindowFlags(WindowFlagsOf(form));
    Build();
    form.SetObserver(this);
    SyncForm();
    for (auto& binding : bindings_) {
        Sync(*binding, true);
    }
    for (auto& [item, action] : actions_) {
        SyncMenu(*const_cast<forms::MenuItem*>(item));
    }
}

Qt::WindowFlags FormView::WindowFlagsOf(const forms::Form& form) {
    // A title always; the buttons only as the form has them: no control box, no close,
    // minimise or maximise button; a form of fixed size is never maximised.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (form.ControlBox()) {
        flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
        if (form.Resizable()) {
            flags |= Qt::WindowMinMaxButtonsHint;
        }
    }
    return flags;
}

FormView::~FormView() {
    if (form_->Observer() == this) {
        form_->SetObserver(nullptr);
    }
}

QWidget* FormView::WidgetOf(const forms::Control& control) const {
    auto found = byControl_.find(&control);
    return found == byControl_.end()         ? nullptr
           : found->second->focus != nullptr ? found->second->focus
                                             : found->second->outer;
}

QAction* FormView::ActionOf(const forms::MenuItem& item) const {
    auto found = actions_.find(&item);
    return found == actions_.end() ? nullptr : found->second;
}

QTimer* FormView::TimerOf(const forms::Timer& timer) const {
    auto found = byControl_.find(&timer);
    return found == byControl_.end() ? nullptr : found->second->timer;
}

// ---- Building ----

void FormView::Build() {
    // The window holds the menu bar and the form's controls on a surface of their own, which goes
    // into a scrolled area when the screen is too small for it (FitOnScreen).
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("Controles"));
    outer->addWidget(content_);
    BuildContainer(*form_, content_);
    auto* layout = static_cast<QGridLayout*>(content_->layout());
    if (!form_->MenuBar().empty()) {
        menuBar_ = new QMenuBar(this);
        menuBar_->setObjectName(QStringLiteral("menuBar"));
        menuBar_->setNativeMenuBar(false);
        for (forms::MenuItem* item : form_->MenuBar()) {
            BuildMenu(*item, nullptr, menuBar_);
        }
        outer->setMenuBar(menuBar_);
    }
    // A row of no height as wide as the title needs, so that no window cuts its title.
    titleStrut_ = new QWidget(this);
    titleStrut_->setObjectName(QStringLiteral("titleStrut"));
    titleStrut_->setFixedHeight(0);
    layout->addWidget(titleStrut_, layout->rowCount(), 0, 1, std::max(1, layout->columnCount()));
    if (!form_->Resizable()) {
        outer->setSizeConstraint(QLayout::SetFixedSize);
    }
}

void FormView::FitOnScreen(const QWidget* owner) {
    const QSize room = RoomOnScreen(ScreenOf(*this, owner), frame_);
    const QSize needed = NeededSize();
    if (needed.width() <= room.width() && needed.height() <= room.height()) {
        if (scroll_ != nullptr) {
            UnscrollControls(); // shrunk back: the whole form shows again, no empty strip
        }
        return;
    }
    if (scroll_ == nullptr) {
        ScrollControls();
    } else if (needed == scrolledFor_) {
        return; // the clerk's own size of a scrolled window stays
    }
    // Too large for the screen: the controls keep their size in a scrolled area, and the window
    // takes what the screen has.
    scrolledFor_ = needed;
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
    const QSize full = needed + QSize(bar, bar);
    if (form_->Resizable()) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(full.boundedTo(room));
    } else {
        // Still of fixed size: the window manager frames it as it did (a resizable window may get
        // a thicker border), and the frame it reported stays the one to place it with.
        setFixedSize(full.boundedTo(room));
    }
}

QSize FormView::NeededSize() const {
    QLayout* controls = content_->layout();
    controls->activate();
    QSize needed = form_->Resizable() ? controls->totalMinimumSize() : controls->totalSizeHint();
    if (menuBar_ != nullptr) {
        needed.rheight() += menuBar_->sizeHint().height();
    }
    return needed;
}

void FormView::ScrollControls() {
    QLayout* outer = layout();
    outer->removeWidget(content_);
    outer->setSizeConstraint(QLayout::SetDefaultConstraint);
    if (!form_->Resizable()) {
        content_->layout()->setSizeConstraint(QLayout::SetFixedSize);
    }
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("Desplazamiento"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setWidget(content_);
    content_->setAutoFillBackground(false);
    scroll_->viewport()->setAutoFillBackground(false);
    content_->show();
    outer->addWidget(scroll_);
    scroll_->show();
    content_->installEventFilter(this);
    // The control that takes the focus is scrolled into view.
    connect(qApp, &QApplication::focusChanged, scroll_, [this](QWidget*, QWidget* now) {
        if (now != nullptr && content_->isAncestorOf(now)) {
            ScrollIntoView(*scroll_, *now);
        }
    });
}

void FormView::UnscrollControls() {
    QLayout* outer = layout();
    scroll_->takeWidget();
    outer->removeWidget(scroll_);
    // Not deleted at once: the area may be on the way of the event that shrank the form.
    scroll_->hide();
    scroll_->setParent(nullptr);
    scroll_->deleteLater();
    scroll_ = nullptr;
    content_->removeEventFilter(this);
    content_->setParent(this);
    outer->addWidget(content_);
    content_->show();
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (!form_->Resizable()) {
        // The surface was of fixed size in the scrolled area: it takes what its controls need
        // again, also when a panel shows once more.
        content_->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        content_->setMinimumSize(0, 0);
        content_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        outer->setSizeConstraint(QLayout::SetFixedSize);
    }
}

void FormView::BuildContainer(const forms::Container& container, QWidget* surface) {
    auto* grid = new QGridLayout(surface);
    const auto layout = container.Layout();
    for (const auto& [control, cell] : layout) {
        if (QWidget* widget = BuildControl(*control, surface)) {
            grid->addWidget(widget, cell.row, cell.column, cell.rowSpan, cell.columnSpan);
            // Panels placed in one spot take turns there (one shown, the others hidden): the spot
            // keeps the room of the largest, so the window neither shrinks nor grows, and no
            // button moves, as the clerk switches between them.
            if (SharesItsSpot(layout, *control, cell)) {
                QSizePolicy policy = widget->sizePolicy();
                policy.setRetainSizeWhenHidden(true);
                widget->setSizePolicy(policy);
            }
        }
    }
}

FormView::Binding& FormView::Bind(forms::Control& control, QWidget* outer, QWidget* focus) {
    auto binding = std::make_unique<Binding>();
    binding->control = &control;
    binding->outer = outer;
    binding->focus = focus;
    const QString name = ToQt(control.FullName());
    if (focus != nullptr && focus != outer) {
        focus->setObjectName(name);
        outer->setObjectName(name + QStringLiteral("_box"));
        byWidget_[focus] = binding.get();
    } else if (outer != nullptr) {
        outer->setObjectName(name);
    }
    if (outer != nullptr) {
        byWidget_[outer] = binding.get();
        Watch(outer);
    }
    Binding& result = *binding;
    byControl_[&control] = binding.get();
    bindings_.push_back(std::move(binding));
    return result;
}

void FormView::Watch(QWidget* widget) {
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
}

QComboBox* FormView::BuildCombo(forms::Control& control, bool editable, QWidget* parent,
                                std::function<void(int)> select,
                                std::function<void(const std::string&)> edit) {
    auto* combo = new QComboBox(parent);
    combo->setEditable(editable);
    Binding& binding = Bind(control, combo, combo);
    connect(combo, &QComboBox::activated, this, [this, select, &binding](int index) {
        select(index);
        Sync(binding, false);
    });
    if (combo->lineEdit() != nullptr) {
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, edit](const QString& text) {
            if (syncing_ == 0) {
                edit(text.toStdString());
            }
        });
    }
    return combo;
}

void FormView::ConnectClicks(Binding& binding, QAbstractButton* button) {
    // The press moves the focus (LostFocus and Validate of the field left run now); the release
    // clicks only when the focus got there with nothing in between.
    button->setFocusPolicy(Qt::TabFocus);
    connect(button, &QAbstractButton::pressed, this, [this, &binding, button] {
        binding.armed = form_->UserMouseDown(*binding.control);
        if (!binding.armed) {
            button->setDown(false);
        }
        SyncFocus();
    });
    connect(button, &QAbstractButton::clicked, this, [this, &binding] {
        const bool armed = std::exchange(binding.armed, false);
        form_->UserMouseUp(*binding.control, armed);
        Sync(binding, false);
    });
}

QWidget* FormView::BuildControl(forms::Control& control, QWidget* parent) {
    using Kind = forms::ControlKind;
    switch (control.Kind()) {
    case Kind::Label: {
        auto* label = new QLabel(parent);
        Bind(control, label, nullptr);
        return label;
    }
    case Kind::TextBox: {
        auto& box = static_cast<forms::TextBox&>(control);
        auto* edit = new PastingLineEdit(parent);
        edit->setMaxLength(32767); // the model holds typing to MaxLength
        int chars = control.WidthChars();
        if (chars == 0 && box.MaxLength() > 0) {
            chars = std::min(box.MaxLength(), 40) + 1;
        }
        if (chars > 0) {
            edit->setMinimumWidth(CharsWidth(edit, chars));
        }
        Bind(control, edit, edit);
        connect(edit, &QLineEdit::textEdited, this, [this, &box, edit](const QString& text) {
            if (syncing_ == 0) {
                box.UserEdit(text.toStdString(), edit->cursorPosition());
            }
        });
        edit->paste = [this, &box](const QString& text) {
            if (syncing_ == 0) {
                box.UserPaste(text.toStdString());
            }
        };
        auto selection = [this, &box, edit] {
            if (syncing_ != 0) {
                return;
            }
            if (edit->hasSelectedText()) {
                box.UserSelect(edit->selectionStart(),
                               static_cast<int>(edit->selectedText().size()));
            } else {
                box.UserSelect(edit->cursorPosition(), 0);
            }
        };
        connect(edit, &QLineEdit::selectionChanged, this, selection);
        connect(edit, &QLineEdit::cursorPositionChanged, this, selection);
        return edit;
    }
    case Kind::CommandButton: {
        auto* button = new QPushButton(parent);
        button->setAutoDefault(false);
        ConnectClicks(Bind(control, button, button), button);
        return button;
    }
    case Kind::CheckBox: {
        auto* check = new QCheckBox(parent);
        ConnectClicks(Bind(control, check, check), check);
        return check;
    }
    case Kind::OptionButton: {
        auto* option = new QRadioButton(parent);
        option->setAutoExclusive(false); // the model keeps the group
        ConnectClicks(Bind(control, option, option), option);
        return option;
    }
    case Kind::Frame: {
        auto& frame = static_cast<forms::Frame&>(control);
        QWidget* surface = frame.Border() ? new QGroupBox(parent) : new QWidget(parent);
        Bind(control, surface, nullptr);
        BuildContainer(frame, surface);
        if (!frame.Border()) {
            surface->layout()->setContentsMargins(0, 0, 0, 0);
        }
        return surface;
    }
    case Kind::TabContainer: {
        auto& tabs = static_cast<forms::TabContainer&>(control);
        auto* widget = new QTabWidget(parent);
        widget->setFocusPolicy(Qt::TabFocus);
        Binding& binding = Bind(control, widget, widget);
        for (int tab = 0; tab < tabs.Tabs(); ++tab) {
            auto* page = new QWidget(widget);
            page->setObjectName(ToQt(control.FullName()) + QStringLiteral("_page%1").arg(tab));
            BuildContainer(tabs.Page(tab), page);
            widget->addTab(page, ToQt(tabs.TabCaption(tab)));
        }
        connect(widget, &QTabWidget::currentChanged, this, [this, &tabs, &binding](int tab) {
            if (syncing_ == 0) {
                tabs.UserSelectTab(tab);
                Sync(binding, false);
            }
        });
        return widget;
    }
    case Kind::ComboBox: {
        auto& list = static_cast<forms::ComboBox&>(control);
        return BuildCombo(
            control, list.Style() == forms::ComboStyle::DropdownCombo, parent,
            [&list](int index) { list.UserSelect(index); },
            [&list](const std::string& text) { list.UserEdit(text); });
    }
    case Kind::ListBox: {
        auto& list = static_cast<forms::ListBox&>(control);
        auto* widget = new QListWidget(parent);
        Binding& binding = Bind(control, widget, widget);
        connect(widget, &QListWidget::currentRowChanged, this, [this, &list, &binding](int row) {
            if (syncing_ == 0) {
                list.UserSelect(row);
                Sync(binding, false);
            }
        });
        return widget;
    }
    case Kind::DataCombo: {
        auto& data = static_cast<forms::DataCombo&>(control);
        QComboBox* combo = BuildCombo(
            control, data.Style() == forms::ComboStyle::DropdownCombo, parent,
            [&data](int row) { data.UserSelectRow(row); },
            [&data](const std::string& text) { data.UserEdit(text); });
        if (control.WidthChars() > 0) {
            combo->setMinimumWidth(CharsWidth(combo, control.WidthChars()));
        }
        return combo;
    }
    case Kind::Grid: {
        auto& grid = static_cast<forms::Grid&>(control);
        auto* table = new GridTable(control.WidthChars(), parent);
        auto* model = new GridModel(grid, table);
        table->setModel(model);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->verticalHeader()->setVisible(false);
        table->horizontalHeader()->setStretchLastSection(true);
        Binding& binding = Bind(control, table, table);
        binding.gridModel = model;
        connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, &grid](const QModelIndex& current) {
                    if (syncing_ == 0 && current.isValid()) {
                        grid.UserMoveToRow(current.row());
                    }
                });
        connect(table, &QTableView::clicked, this, [&grid](const QModelIndex& index) {
            if (index.isValid()) {
                grid.UserSelectRow(index.row());
            }
        });
        connect(table, &QTableView::doubleClicked, this,
                [this, &grid](const QModelIndex&) { form_->UserDoubleClick(grid); });
        return table;
    }
    case Kind::DatePicker: {
        auto& picker = static_cast<forms::DatePicker&>(control);
        auto* box = new QWidget(parent);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        auto* tick = new QCheckBox(box);
        tick->setFocusPolicy(Qt::NoFocus);
        auto* date = new DateEdit(box);
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        // Where the clerk puts the caret (a click, the arrow keys) is where typing goes in.
        connect(date->lineEdit(), &QLineEdit::cursorPositionChanged, this,
                [this, &picker](int, int position) {
                    if (syncing_ == 0) {
                        picker.UserPlaceCaret(PartAt(position));
                    }
                });
        row->addWidget(tick);
        row->addWidget(date, 1);
        Binding& binding = Bind(control, box, date);
        binding.tick = tick;
        tick->setObjectName(ToQt(control.FullName()) + QStringLiteral("_tick"));
        connect(date, &QDateEdit::dateChanged, this, [this, &picker](const QDate& day) {
            if (syncing_ == 0 && day.isValid()) {
                picker.UserSetDate(FromQDate(day));
            }
        });
        connect(tick, &QCheckBox::clicked, this, [this, &picker, &binding](bool checked) {
            picker.UserSetChecked(checked);
            Sync(binding, false);
        });
        return box;
    }
    case Kind::Timer: {
        auto& timer = static_cast<forms::Timer&>(control);
        auto* qtimer = new QTimer(this);
        qtimer->setObjectName(ToQt(control.FullName()));
        Binding& binding = Bind(control, nullptr, nullptr);
        binding.timer = qtimer;
        connect(qtimer, &QTimer::timeout, this, [&timer] { timer.UserTick(); });
        return nullptr;
    }
    case Kind::ProgressBar: {
        auto* bar = new QProgressBar(parent);
        Bind(control, bar, nullptr);
        return bar;
    }
    case Kind::Image: {
        auto* image = new PictureLabel(parent);
        Bind(control, image, nullptr);
        return image;
    }
    }
    return nullptr;
}

void FormView::BuildMenu(forms::MenuItem& item, QMenu* menu, QMenuBar* bar) {
    const QString caption = ToQt(item.Caption());
    QAction* action = nullptr;
    if (!item.Items().empty()) {
        QMenu* submenu = bar != nullptr ? bar->addMenu(caption) : menu->addMenu(caption);
        submenu->setObjectName(ToQt(item.Name()));
        action = submenu->menuAction();
        for (forms::MenuItem* child : item.Items()) {
            BuildMenu(*child, submenu, nullptr);
        }
    } else if (item.IsSeparator()) {
        action = bar != nullptr ? bar->addSeparator() : menu->addSeparator();
    } else {
        action = bar != nullptr ? bar->addAction(caption) : menu->addAction(caption);
        connect(action, &QAction::triggered, this, [&item] { item.UserClick(); });
    }
    action->setObjectName(ToQt(item.Name()));
    actions_[&item] = action;
}

// ---- Model to widgets ----

void FormView::ControlChanged(forms::Control& control) {
    auto found = byControl_.find(&control);
    if (found != byControl_.end()) {
        Sync(*found->second, true);
    }
}

void FormView::MenuChanged(forms::MenuItem& item) {
    SyncMenu(item);
}

void FormView::FormChanged() {
    SyncForm();
}

void FormView::FocusChanged() {
    SyncFocus();
}

void FormView::EventFinished() {
    for (auto& binding : bindings_) {
        const auto kind = binding->control->Kind();
        if (kind == forms::ControlKind::Grid || kind == forms::ControlKind::DataCombo) {
            Sync(*binding, false);
        }
    }
    SyncFocus();
}

void FormView::SyncForm() {
    setWindowTitle(ToQt(form_->Caption()));
    if (!form_->Icon().empty()) {
        setWindowIcon(QIcon(ToQt(form_->Icon())));
    }
    const QString title = ToQt(form_->Caption());
    const int titleWidth = TitleWidth(*this, title);
    if (titleStrut_ != nullptr && titleStrut_->minimumWidth() != titleWidth) {
        titleStrut_->setMinimumWidth(titleWidth);
    }
    if (ToQt(form_->Picture()) != pictureFile_) {
        pictureFile_ = ToQt(form_->Picture());
        picture_ = pictureFile_.isEmpty() ? QPixmap() : QPixmap(pictureFile_);
        update();
    }
    if ((!form_->IsLoaded() || !form_->IsVisible()) && isVisible() && !closing_) {
        if (form_->IsLoaded()) {
            done(0); // hidden: the modal loop ends, the window can come back
        } else {
            close(); // unloaded: closing the last window ends the program's loop
        }
    }
    for (auto& binding : bindings_) {
        if (binding->timer != nullptr) {
            SyncTimer(*binding);
        }
    }
}

void FormView::SyncFocus() {
    if (syncingFocus_) {
        return;
    }
    forms::Control* active = form_->ActiveControl();
    auto found = byControl_.find(active);
    if (found == byControl_.end() || found->second->focus == nullptr) {
        return;
    }
    QWidget* target = found->second->focus;
    if (target->hasFocus() || !target->isEnabled() || !target->isVisibleTo(this)) {
        return;
    }
    syncingFocus_ = true;
    target->setFocus(Qt::OtherFocusReason);
    syncingFocus_ = false;
}

void FormView::SyncLook(Binding& binding) {
    QWidget* widget = binding.outer;
    const forms::Control& control = *binding.control;
    if (widget == nullptr) {
        return;
    }
    widget->setVisible(control.Visible());
    widget->setEnabled(control.Enabled());
    QString tip = ToQt(control.ToolTipText());
    if (control.Kind() == forms::ControlKind::CommandButton) {
        // A picture button without a caption says what it does: its own tooltip, else the
        // picture's name; screen readers read the same.
        const auto& button = static_cast<const forms::CommandButton&>(control);
        if (LabelText(button.Caption()).trimmed().isEmpty() && !button.Picture().empty()) {
            if (tip.isEmpty()) {
                tip = PictureName(button.Picture());
            }
            widget->setAccessibleName(tip);
        } else {
            widget->setAccessibleName(LabelText(button.Caption()));
        }
    }
    widget->setToolTip(tip);
    QFont font = widget->font();
    font.setBold(control.FontBold());
    if (control.FontSize() > 0) {
        font.setPointSizeF(control.FontSize());
    }
    widget->setFont(font);
    const bool locked = control.Kind() == forms::ControlKind::TextBox &&
                        static_cast<const forms::TextBox&>(control).Locked();
    if (control.ForeColor() || locked || binding.shaded) {
        QPalette shades = QApplication::palette(widget);
        if (control.ForeColor()) {
            const QColor color = QColor::fromRgb(static_cast<QRgb>(*control.ForeColor()));
            for (auto group : {QPalette::Active, QPalette::Inactive}) {
                for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
                    shades.setColor(group, role, color);
                }
            }
        }
        if (locked) {
            // A locked field shows its data on the window's grey, as a disabled one, so that
            // it does not look editable; its text keeps its colour.
            for (auto group : {QPalette::Active, QPalette::Inactive}) {
                shades.setColor(group, QPalette::Base, shades.color(group, QPalette::Window));
            }
        }
        widget->setPalette(shades);
        binding.shaded = control.ForeColor().has_value() || locked;
    }
}

void FormView::Sync(Binding& binding, bool force) {
    forms::CountScope syncing(syncing_);
    SyncLook(binding);
    forms::Control& control = *binding.control;
    using Kind = forms::ControlKind;
    switch (control.Kind()) {
    case Kind::Label: {
        auto& label = static_cast<forms::Label&>(control);
        auto* widget = static_cast<QLabel*>(binding.outer);
        widget->setText(LabelText(label.Caption()));
        widget->setAlignment(ToQt(label.TextAlignment()));
        widget->setWordWrap(label.WordWrap());
        break;
    }
    case Kind::TextBox:
        SyncText(binding);
        break;
    case Kind::CommandButton: {
        auto& button = static_cast<forms::CommandButton&>(control);
        auto* widget = static_cast<QPushButton*>(binding.outer);
        widget->setText(ToQt(button.Caption()));
        widget->setIcon(PictureIcon(button.Picture(), style()));
        widget->setDefault(button.Default());
        if (!widget->isDown()) {
            binding.armed = false;
        }
        break;
    }
    case Kind::CheckBox: {
        auto& check = static_cast<forms::CheckBox&>(control);
        auto* widget = static_cast<QCheckBox*>(binding.outer);
        widget->setText(ToQt(check.Caption()));
        widget->setTristate(check.Value() == forms::vbGrayed);
        widget->setCheckState(check.Value() == forms::vbChecked  ? Qt::Checked
                              : check.Value() == forms::vbGrayed ? Qt::PartiallyChecked
                                                                 : Qt::Unchecked);
        break;
    }
    case Kind::OptionButton: {
        auto& option = static_cast<forms::OptionButton&>(control);
        auto* widget = static_cast<QRadioButton*>(binding.outer);
        widget->setText(ToQt(option.Caption()));
        widget->setChecked(option.Value());
        break;
    }
    case Kind::Frame: {
        auto& frame = static_cast<forms::Frame&>(control);
        if (auto* box = qobject_cast<QGroupBox*>(binding.outer)) {
            box->setTitle(ToQt(frame.Caption()));
        }
        break;
    }
    case Kind::TabContainer: {
        auto& tabs = static_cast<forms::TabContainer&>(control);
        auto* widget = static_cast<QTabWidget*>(binding.outer);
        for (int tab = 0; tab < tabs.Tabs() && tab < widget->count(); ++tab) {
            widget->setTabText(tab, ToQt(tabs.TabCaption(tab)));
        }
        widget->setCurrentIndex(tabs.Tab());
        break;
    }
    case Kind::ComboBox:
    case Kind::ListBox:
        SyncList(binding);
        break;
    case Kind::DataCombo:
        SyncDataCombo(binding, force);
        break;
    case Kind::Grid:
        SyncGrid(binding, force);
        break;
    case Kind::DatePicker:
        SyncDate(binding);
        break;
    case Kind::Timer:
        SyncTimer(binding);
        break;
    case Kind::ProgressBar: {
        auto& progress = static_cast<forms::ProgressBar&>(control);
        auto* bar = static_cast<QProgressBar*>(binding.outer);
        bar->setRange(progress.Min(), progress.Max());
        bar->setValue(progress.Value());
        break;
    }
    case Kind::Image: {
        auto& image = static_cast<forms::Image&>(control);
        auto* label = static_cast<QLabel*>(binding.outer);
        label->setPixmap(QPixmap(ToQt(image.Picture())));
        label->setScaledContents(image.Stretch());
        break;
    }
    }
}

void FormView::SyncText(Binding& binding) {
    auto& box = static_cast<forms::TextBox&>(*binding.control);
    auto* edit = static_cast<QLineEdit*>(binding.outer);
    const QString text = ToQt(box.Text());
    if (edit->text() != text) {
        edit->setText(text);
    }
    edit->setReadOnly(box.Locked());
    edit->setAlignment(ToQt(box.TextAlignment()));
    if (box.SelLength() > 0) {
        if (edit->selectionStart() != box.SelStart() ||
            edit->selectedText().size() != box.SelLength()) {
            edit->setSelection(box.SelStart(), box.SelLength());
        }
    } else if (edit->hasSelectedText() || edit->cursorPosition() != box.SelStart()) {
        edit->deselect();
        edit->setCursorPosition(box.SelStart());
    }
}

void FormView::SyncList(Binding& binding) {
    auto& list = static_cast<forms::ListControl&>(*binding.control);
    QStringList items;
    for (int index = 0; index < list.ListCount(); ++index) {
        items << ToQt(list.List(index));
    }
    if (auto* combo = qobject_cast<QComboBox*>(binding.outer)) {
        QStringList shown;
        for (int index = 0; index < combo->count(); ++index) {
            shown << combo->itemText(index);
        }
        if (shown != items) {
            combo->clear();
            combo->addItems(items);
        }
        combo->setCurrentIndex(list.ListIndex());
        const auto& text = static_cast<forms::ComboBox&>(list).Text();
        if (combo->isEditable() && combo->currentText() != ToQt(text)) {
            combo->setEditText(ToQt(text));
        }
    } else if (auto* widget = qobject_cast<QListWidget*>(binding.outer)) {
        QStringList shown;
        for (int index = 0; index < widget->count(); ++index) {
            shown << widget->item(index)->text();
        }
        if (shown != items) {
            widget->clear();
            widget->addItems(items);
        }
        widget->setCurrentRow(list.ListIndex());
    }
}

void FormView::SyncDataCombo(Binding& binding, bool /*force*/) {
    auto& data = static_cast<forms::DataCombo&>(*binding.control);
    auto* combo = static_cast<QComboBox*>(binding.outer);
    const forms::RowSource* source = data.Rows().get();
    const std::uint64_t revision = source != nullptr ? source->Revision() : 0;
    const int rows = data.ListCount();
    if (source != binding.source || revision != binding.revision || rows != binding.rows ||
        combo->count() != rows) {
        QStringList items;
        for (int row = 0; row < rows; ++row) {
            items << ToQt(data.ListText(row));
        }
        QStringList shown;
        for (int index = 0; index < combo->count(); ++index) {
            shown << combo->itemText(index);
        }
        if (shown != items) {
            combo->clear();
            combo->addItems(items);
        }
        binding.source = source;
        binding.revision = revision;
        binding.rows = rows;
    }
    combo->setCurrentIndex(data.SelectedRow());
    if (combo->isEditable() && combo->currentText() != ToQt(data.Text())) {
        combo->setEditText(ToQt(data.Text()));
    }
}

void FormView::SyncGrid(Binding& binding, bool /*force*/) {
    auto& grid = static_cast<forms::Grid&>(*binding.control);
    auto* table = static_cast<QTableView*>(binding.outer);
    const forms::RowSource* source = &grid.Rows();
    const std::uint64_t revision = source->Revision();
    const int rows = grid.RowCount();
    const int columns = grid.ColumnCount();
    QStringList captions;
    for (int column = 0; column < columns; ++column) {
        captions << ToQt(grid.Column(column).caption);
    }
    // Resetting the table only when what it shows changed keeps a click or double click that is
    // under way (and the scroll position) intact; rows read further on are only added.
    if (source != binding.source || revision != binding.revision ||
        rows < binding.gridModel->Rows() || captions != binding.captions) {
        binding.gridModel->Reset();
        // A column is as wide as declared in characters, and never narrower than its header.
        QHeaderView* header = table->horizontalHeader();
        for (int column = 0; column < columns; ++column) {
            const int chars = grid.Column(column).widthChars;
            const int declared = chars > 0 ? CharsWidth(table, chars) : header->sectionSize(column);
            table->setColumnWidth(column, std::max(declared, header->sectionSizeHint(column)));
        }
        binding.source = source;
        binding.revision = revision;
        binding.captions = captions;
    } else if (rows > binding.gridModel->Rows()) {
        binding.gridModel->Grow();
    }
    const int row = grid.Row();
    const QModelIndex current = table->currentIndex();
    if (row < 0) {
        table->clearSelection();
    } else if (!current.isValid() || current.row() != row) {
        const QModelIndex index = binding.gridModel->index(row, 0);
        table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
        table->scrollTo(index);
    }
}

void FormView::SyncDate(Binding& binding) {
    auto& picker = static_cast<forms::DatePicker&>(*binding.control);
    auto* date = static_cast<QDateEdit*>(binding.focus);
    binding.tick->setVisible(picker.HasCheckBox());
    binding.tick->setChecked(picker.Checked());
    const QDate shown = ToQDate(picker.ShownDate());
    if (date->date() != shown) {
        date->setDate(shown);
    }
    // With the tick off the day stays shown, greyed, as on Windows.
    date->setEnabled(picker.Checked());
}

void FormView::SyncTimer(Binding& binding) {
    auto& timer = static_cast<forms::Timer&>(*binding.control);
    QTimer* qtimer = binding.timer;
    const bool run = timer.Running() && form_->IsLoaded();
    if (qtimer->interval() != timer.Interval()) {
        qtimer->setInterval(timer.Interval());
    }
    if (run && !qtimer->isActive()) {
        qtimer->start();
    } else if (!run && qtimer->isActive()) {
        qtimer->stop();
    }
}

void FormView::SyncMenu(forms::MenuItem& item) {
    QAction* action = ActionOf(item);
    if (action == nullptr) {
        return;
    }
    if (!item.IsSeparator()) {
        action->setText(ToQt(item.Caption()));
    }
    action->setEnabled(item.Enabled());
    action->setVisible(item.Visible());
    action->setCheckable(item.Checked());
    action->setChecked(item.Checked());
}

// ---- Widgets to model ----

FormView::Binding* FormView::BindingOf(QObject* object) const {
    for (QObject* current = object; current != nullptr && current != this;
         current = current->parent()) {
        auto found = byWidget_.find(current);
        if (found != byWidget_.end()) {
            return found->second;
        }
    }
    return nullptr;
}

bool FormView::HandleKey(Binding* binding, QKeyEvent* event) {
    const auto modifiers = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if ((modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0) {
        return false; // shortcuts, access keys, copy and paste
    }
    switch (event->key()) {
    case Qt::Key_Tab:
        form_->UserTab(false);
        SyncFocus();
        return true;
    case Qt::Key_Backtab:
        form_->UserTab(true);
        SyncFocus();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        form_->UserKeyPress(forms::vbKeyReturn);
        return true;
    case Qt::Key_Escape:
        form_->UserKeyPress(forms::vbKeyEscape);
        return true;
    default:
        break;
    }
    if (binding != nullptr && binding->control->Kind() == forms::ControlKind::DatePicker) {
        // The characters typed go to the picker, which reads the date from them; the arrow keys,
        // Home, End and backspace stay the date box's own.
        if (!TypeCharacters(event)) {
            return false;
        }
        ShowDateCaret(*binding);
        return true;
    }
    if (binding == nullptr || !TakesTypedKeys(binding->control->Kind())) {
        return false;
    }
    if (event->key() == Qt::Key_Backspace) {
        form_->UserKeyPress(forms::vbKeyBack);
        return true;
    }
    if (TypeCharacters(event)) {
        return true;
    }
    // Arrow keys would move Qt's focus among buttons behind the model's back.
    if (IsButtonKind(binding->control->Kind())) {
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            return true;
        default:
            break;
        }
    }
    return false;
}

bool FormView::TypeCharacters(const QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint()) {
        return false;
    }
    for (char32_t code : text.toUcs4()) {
        form_->UserKeyPress(static_cast<int>(code));
    }
    return true;
}

void FormView::ShowDateCaret(Binding& binding) {
    auto* date = static_cast<DateEdit*>(binding.focus);
    const forms::DatePart part = static_cast<forms::DatePicker&>(*binding.control).CaretPart();
    if (date->hasFocus() && PartAt(date->lineEdit()->cursorPosition()) != part) {
        forms::CountScope syncing(syncing_);
        date->setSelectedSection(SectionOf(part));
    }
}

void FormView::HandleFocusIn(Binding& binding, QFocusEvent* event) {
    if (syncingFocus_ || syncing_ != 0 || form_->ActiveControl() == binding.control) {
        return;
    }
    if (event->reason() == Qt::MouseFocusReason) {
        form_->UserFocus(*binding.control);
    }
    // Qt moved its focus by itself (or the model refused the move): go where the model says,
    // once this focus event is over.
    QTimer::singleShot(0, this, [this] { SyncFocus(); });
}

bool FormView::HandleMousePress(Binding& binding, QObject* /*watched*/) {
    forms::Control& control = *binding.control;
    if (!control.Focusable() || IsButtonKind(control.Kind())) {
        return false;
    }
    if (form_->ActiveControl() != &control) {
        form_->UserFocus(control);
        SyncFocus();
    }
    // A refused move leaves the press undone: no list drops down, no row is chosen.
    return form_->ActiveControl() != &control;
}

bool FormView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content_ && event->type() == QEvent::Resize && scroll_ != nullptr) {
        // The controls in the scrolled area grew or shrank: the window fits itself to them again.
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
    }
    switch (event->type()) {
    case QEvent::KeyPress:
        if (IsMenuKey(static_cast<QKeyEvent*>(event)) && OpenMenuBar()) {
            return true;
        }
        if (HandleKey(BindingOf(watched), static_cast<QKeyEvent*>(event))) {
            return true;
        }
        break;
    case QEvent::FocusIn:
        if (Binding* binding = BindingOf(watched)) {
            HandleFocusIn(*binding, static_cast<QFocusEvent*>(event));
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (Binding* binding = BindingOf(watched)) {
            if (HandleMousePress(*binding, watched)) {
                return true;
            }
        }
        break;
    case QEvent::MouseButtonRelease:
        // A click into a date box starts the typing at the part clicked, also when the caret was
        // already there.
        if (Binding* binding = BindingOf(watched);
            binding != nullptr && binding->control->Kind() == forms::ControlKind::DatePicker &&
            watched == static_cast<DateEdit*>(binding->focus)->lineEdit()) {
            static_cast<forms::DatePicker&>(*binding->control)
                .UserPlaceCaret(
                    PartAt(static_cast<DateEdit*>(binding->focus)->lineEdit()->cursorPosition()));
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void FormView::keyPressEvent(QKeyEvent* event) {
    if (IsMenuKey(event) && OpenMenuBar()) {
        return;
    }
    if (!HandleKey(nullptr, event)) {
        QDialog::keyPressEvent(event);
    }
}

bool FormView::IsMenuKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_F10 &&
           (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool FormView::OpenMenuBar() {
    if (menuBar_ == nullptr || !menuBar_->isVisible()) {
        return false;
    }
    for (QAction* action : menuBar_->actions()) {
        if (action->isVisible() && action->isEnabled() && !action->isSeparator()) {
            menuBar_->setActiveAction(action);
            return true;
        }
    }
    return false;
}

void FormView::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // The form's picture behind its controls, unless an Image control of the form shows it.
    if (picture_.isNull()) {
        return;
    }
    for (const auto& binding : bindings_) {
        if (binding->control->Kind() == forms::ControlKind::Image &&
            ToQt(static_cast<const forms::Image&>(*binding->control).Picture()) == pictureFile_ &&
            binding->outer->isVisible()) {
            return;
        }
    }
    QPainter painter(this);
    QRect area = rect();
    if (menuBar_ != nullptr && menuBar_->isVisible()) {
        area.setTop(menuBar_->geometry().bottom() + 1);
    }
    DrawPictureCentred(painter, area, picture_);
}

const QWidget* FormView::Owner() const {
    return parentWidget() != nullptr ? parentWidget()->window() : nullptr;
}

void FormView::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window of a form shown over another opens centred over it, the others in the middle of
    // the screen; all of them wholly inside the screen.
    if (!event->spontaneous()) {
        placedByClerk_ = false;
        PlaceOverOwner();
    }
}

QSize FormView::OwnSize() const {
    if (minimumSize() == maximumSize()) {
        return minimumSize(); // of fixed size
    }
    return size().expandedTo(minimumSize());
}

void FormView::PlaceOverOwner() {
    FitOnScreen(Owner());
    if (size() != OwnSize()) {
        resize(OwnSize());
    }
    PlaceOver(*this, Owner(), frame_);
    laidOut_ = OwnSize();
    placedWith_ = FrameAround(frame_);
    catchUp_.NoteOwnChange(geometry());
}

void FormView::PlaceAfterResizing() {
    if (placedByClerk_) {
        FitOnScreen(Owner());
        KeepOnScreen(*this, Owner(), frame_);
    } else {
        PlaceOverOwner();
    }
}

void FormView::FollowWindowGeometry(const QEvent& event) {
    if (!event.spontaneous()) {
        catchUp_.NoteOwnGeometry(geometry()); // placed by the view, or resized by the form's layout
        return;
    }
    if (!isVisible()) {
        return;
    }
    switch (catchUp_.Weigh(geometry())) {
    case CatchUp::Report::Clerks:
        placedByClerk_ = true; // moved or resized through the window manager
        KeepTitleInReach(*this, Owner(), frame_);
        break;
    case CatchUp::Report::NotApplied:
        // A place the window system reports before it applies the view's own (the place the
        // window had in the window manager's frame while it takes it in): the window stays where
        // the view placed it.
        setGeometry(catchUp_.OwnPlacement());
        break;
    case CatchUp::Report::Own:
        break;
    }
}

bool FormView::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        form_->GetHost().NotifyFormActivated(*form_);
        SyncFocus();
    }
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::LayoutRequest && isVisible()) {
        // A panel shown or hidden after opening makes the form larger or smaller: it is placed
        // again as it opened, scrolling while the screen is too small for it, no longer once it
        // fits.
        if (OwnSize() != laidOut_) {
            PlaceAfterResizing();
        } else if (scroll_ != nullptr) {
            FitOnScreen(Owner());
            if (OwnSize() != laidOut_) {
                PlaceAfterResizing();
            }
        }
        laidOut_ = OwnSize();
    } else if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
        FollowWindowGeometry(*event);
        if (isVisible()) {
            FollowFrame();
        }
    }
    return handled;
}

void FormView::FollowFrame() {
    frame_.NoteFrameOf(*this);
    if (FrameAround(frame_) != placedWith_) {
        // The window manager told its frame once the window was up (or another window's showed
        // another one): the window moves back inside the screen with that frame.
        placedWith_ = FrameAround(frame_);
        KeepOnScreen(*this, Owner(), frame_);
    }
}

void FormView::closeEvent(QCloseEvent* event) {
    if (form_->IsLoaded() && form_->IsVisible()) {
        // The close box asks the form (QueryUnload); the window goes when the form is unloaded.
        closing_ = true;
        form_->UserClose();
        closing_ = false;
        if (form_->IsLoaded() && form_->IsVisible()) {
            event->ignore();
            return;
        }
    }
    QDialog::closeEvent(event);
}

void FormView::reject() {
    // Escape belongs to the form's cancel button and the close box to the form: only a form that
    // is gone lets its window go.
    if (!form_->IsLoaded() || !form_->IsVisible()) {
        QDialog::reject();
    }
}

} // namespace qtview
