/*
 * Shows a report one page at a time in a window of its own, with buttons for paging, zoom,
 * printing and saving as PDF, and keeps the open previews under numeric handles. ShowPage and
 * SetZoom bring their value into range, resize and repaint the page widget, then refresh the tool
 * bar. ReportPreviews creates the windows, which delete themselves on closing, and learns through
 * a listener on each one which preview is active. Activation is also recorded at once when a
 * preview is shown or brought forward, ahead of the window system's report.
 */
#include "platform/qt/ReportView.h"

#include "platform/qt/Look.h"
#include "platform/qt/ReportPdf.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace qtview {

// One page on white paper, at the view's zoom.
class ReportPageWidget : public QWidget {
public:
    explicit ReportPageWidget(const reports::Document& document, QWidget* parent)
        : QWidget(parent), document_(document) {
        setObjectName(QStringLiteral("Pagina"));
        setAutoFillBackground(false);
    }

    void Show(int page, double zoom) {
        page_ = page;
        zoom_ = zoom;
        const double k = PixelsPerMm();
        // Rounded up so the last fraction of a pixel is not cut off: 210 mm at 96 dpi and zoom 1
        // is 793.7 pixels, so 794.
        setFixedSize(static_cast<int>(std::ceil(document_.width * k)),
                     static_cast<int>(std::ceil(document_.height * k)));
        // Needed when only the page changes: setting the same fixed size again repaints nothing.
        update();
    }

    // At 96 dpi this is 3.78 for zoom 1 and 7.56 for zoom 2. The size of the widget and the
    // painting both use it, so the page always fills the widget.
    double PixelsPerMm() const { return zoom_ * logicalDpiX() / 25.4; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        PaintReportPage(painter, document_, page_, PixelsPerMm());
    }

private:
    // A reference only: the view holds the shared document this widget paints from.
    const reports::Document& document_;
    int page_ = 0;
    double zoom_ = 1.0;
};

namespace {

// The steps offered in the zoom box; SetZoom also takes values between them.
const double kZooms[] = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0};

QString PercentText(double zoom) {
    // Rounded, not truncated: 0.29 * 100 falls just below 29 in floating point and would read 28%.
    return QString::number(static_cast<int>(std::lround(zoom * 100))) + QStringLiteral("%");
}

} // namespace

ReportView::ReportView(std::shared_ptr<const reports::Document> document, const QString& title,
                       int copies, const KnownFrame& frame, QWidget* parent)
    : QWidget(parent, Qt::Window), document_(std::move(document)), frame_(frame),
      copies_(std::max(copies, 1)) {
    setObjectName(QStringLiteral("VistaPrevia"));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The layout has to exist by now, since BuildToolBar adds the bar through layout(); the bar in
    // turn has to exist before UpdateControls, which writes to its label, buttons and zoom box.
    BuildToolBar();
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("Paginas"));
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    pageWidget_ = new ReportPageWidget(*document_, scroll_);
    scroll_->setWidget(pageWidget_);
    layout->addWidget(scroll_);
    // Gives the page widget its size, from which the window's size is worked out below.
    pageWidget_->Show(page_, zoom_);
    UpdateControls();

    // Wide enough for the whole page width, tall as the screen allows.
    QSize wanted(pageWidget_->width() + 60, pageWidget_->height() + 100);
    // The smaller of both limits holds in each direction. A 210 x 297 mm page at 96 dpi and zoom 1
    // wants 854 x 1223; with 1920 x 1040 available, nine tenths allow 1728 x 936, so the height
    // drops to 936 at most and the page scrolls. Without a screen the wanted size stands.
    if (const QScreen* screen = ScreenOf(*this, parent)) {
        wanted = wanted.boundedTo(screen->availableGeometry().size() * 0.9)
                     .boundedTo(RoomOnScreen(screen, frame_));
    }
    resize(wanted);
}

ReportView::~ReportView() = default;

void ReportView::BuildToolBar() {
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("Herramientas"));
    layout()->addWidget(bar);
    // Makes a button and connects it with the view as context, so the connection ends with the
    // view. The returned action is kept only for the paging buttons, which UpdateControls switches
    // on and off.
    auto add = [&](const char* name, const QString& text, const QString& tip, auto slot) {
        QAction* action = bar->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setToolTip(tip);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    first_ = add("Primera", QStringLiteral("|<"), QStringLiteral("Primera página"),
                 [this] { FirstPage(); });
    previous_ = add("Anterior", QStringLiteral("<"), QStringLiteral("Página anterior"),
                    [this] { PreviousPage(); });
    pageLabel_ = new QLabel(bar);
    pageLabel_->setObjectName(QStringLiteral("NumeroPagina"));
    pageLabel_->setContentsMargins(8, 0, 8, 0);
    bar->addWidget(pageLabel_);
    next_ = add("Siguiente", QStringLiteral(">"), QStringLiteral("Página siguiente"),
                [this] { NextPage(); });
    last_ = add("Ultima", QStringLiteral(">|"), QStringLiteral("Última página"),
                [this] { LastPage(); });
    bar->addSeparator();
    zoomBox_ = new QComboBox(bar);
    zoomBox_->setObjectName(QStringLiteral("Zoom"));
    for (double z : kZooms) {
        zoomBox_->addItem(PercentText(z), z);
    }
    zoomBox_->setCurrentIndex(zoomBox_->findData(1.0));
    // activated comes only from the clerk's choice, not from setCurrentIndex, so UpdateControls
    // can select an entry without calling SetZoom again.
    connect(zoomBox_, &QComboBox::activated, this,
            [this](int index) { SetZoom(zoomBox_->itemData(index).toDouble()); });
    bar->addWidget(zoomBox_);
    bar->addSeparator();
    add("Imprimir", QStringLiteral("Imprimir..."), QStringLiteral("Imprimir el reporte"),
        [this] { Print(); });
    add("GuardarPdf", QStringLiteral("Guardar como PDF..."),
        QStringLiteral("Guardar el reporte en un archivo PDF"), [this] { AskAndSaveAsPdf(); });
}

int ReportView::PageCount() const {
    return static_cast<int>(document_->pages.size());
}

void ReportView::ShowPage(int page) {
    // Pages count from 0: of five pages, 7 becomes 4 and -1 becomes 0. Without pages the upper
    // limit is held at 0, because std::clamp needs it not below the lower one.
    page_ = std::clamp(page, 0, std::max(PageCount() - 1, 0));
    pageWidget_->Show(page_, zoom_);
    UpdateControls();
}

QString ReportView::PageText() const {
    // Counts from 1 for the clerk, except that an empty document reads "Página 0 de 0".
    return QStringLiteral("Página %1 de %2").arg(PageCount() == 0 ? 0 : page_ + 1).arg(PageCount());
}

void ReportView::SetZoom(double zoom) {
    // The limits are wider than the zoom box's own steps, 0.5 to 2.
    zoom_ = std::clamp(zoom, 0.25, 4.0);
    pageWidget_->Show(page_, zoom_);
    UpdateControls();
}

void ReportView::UpdateControls() {
    pageLabel_->setText(PageText());
    first_->setEnabled(page_ > 0);
    previous_->setEnabled(page_ > 0);
    // Written as a sum so that an empty document, with page_ 0 and a count of 0, disables these
    // two as well.
    next_->setEnabled(page_ + 1 < PageCount());
    last_->setEnabled(page_ + 1 < PageCount());
    const int index = zoomBox_->findData(zoom_);
    if (index >= 0) {
        zoomBox_->setCurrentIndex(index);
    } else {
        zoomBox_->setEditText(PercentText(zoom_));
    }
}

// Tells the clerk of a failure itself, so a caller has no message to show when it returns false.
bool ReportView::SaveAsPdf(const QString& file) {
    QString error;
    if (WriteReportPdf(*document_, file, &error)) {
        return true;
    }
    QMessageBox::critical(this, QStringLiteral("Error"), error);
    return false;
}

void ReportView::AskAndSaveAsPdf() {
    // In the working folder, beside the database, where the clerk finds the program's files.
    const QString name = PdfName();
    QFileDialog dialog(this, QStringLiteral("Guardar como PDF"), QDir::currentPath(),
                       QStringLiteral("Documentos PDF (*.pdf)"));
    dialog.setObjectName(QStringLiteral("SaveFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(QDir::current().filePath(name));
    WidenForFileName(dialog, name, frame_);
    // Cancelling leaves without writing anything.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    QString file = dialog.selectedFiles().constFirst();
    // A typed "ventas" is saved as "ventas.pdf", while "VENTAS.PDF" stays as it is.
    if (!file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        file += QStringLiteral(".pdf");
    }
    SaveAsPdf(file);
}

void ReportView::SetUpPrinter(QPrinter& printer) const {
    // Qualified because the member of the same name hides the free function.
    qtview::SetUpPrinter(printer, *document_, copies_);
}

void ReportView::Print() {
    QPrinter printer(QPrinter::HighResolution);
    // Before the dialog is made, so that it opens with the report's page size and copies; what the
    // clerk changes there is kept, as the printer is not set up again before printing.
    SetUpPrinter(printer);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    // After the dialog has built its fields and before it is shown.
    ProposeWorkingFolder(dialog);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    if (!PrintReportPages(printer, *document_)) {
        QMessageBox::critical(this, QStringLiteral("Error"),
                              QStringLiteral("No se pudo imprimir el reporte."));
    }
}

void ReportView::ProposeWorkingFolder(QPrintDialog& dialog) const {
    // Qt proposes the home folder (the working folder only when it lies under home). The file
    // name alone is set: the dialog still starts on the printer, not on printing to a file.
    if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))) {
        // The field is looked up by its object name inside Qt's own dialog; where the dialog has
        // no such field, its proposal stays.
        file->setText(QDir::current().filePath(PdfName()));
    }
}

QString ReportView::PdfName() const {
    return QString::fromStdString(document_->name) + QStringLiteral(".pdf");
}

void ReportView::changeEvent(QEvent* event) {
    // Qt sends this both when the window gains and when it loses the activation; isActiveWindow
    // tells which.
    if (event->type() == QEvent::ActivationChange) {
        if (activationListener_) {
            activationListener_(isActiveWindow());
        }
    }
    QWidget::changeEvent(event);
}

void ReportView::keyPressEvent(QKeyEvent* event) {
    // Escape closes the preview, as its close box does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ReportView::closeEvent(QCloseEvent* event) {
    // First, so that isAccepted below tells whether the window really closes.
    QWidget::closeEvent(event);
    // Another window that holds the focus keeps it.
    const QWidget* active = QApplication::activeWindow();
    // No active window at all counts like this one being active: the activation would otherwise go
    // to no window of the program.
    if (!event->isAccepted() || (active != nullptr && active != this)) {
        return;
    }
    // A modal window goes before the opener, since it may block the opener from being used. The
    // opener serves when there is no modal window, and a hidden one is left alone.
    QWidget* back = QApplication::activeModalWidget();
    if (back == nullptr || back == this) {
        back = opener_;
    }
    if (back != nullptr && back != this && back->isVisible()) {
        back->activateWindow();
    }
}

// --- ReportPreviews ------------------------------------------------------------------------

ReportPreviews::~ReportPreviews() {
    // Previews can outlive this object, and their listeners capture it; without this, a later
    // activation would call into a destroyed object.
    for (auto& [handle, window] : windows_) {
        if (window) {
            window->SetActivationListener({});
        }
    }
}

reports::WindowHandle ReportPreviews::ShowPreview(std::shared_ptr<const reports::Document> document,
                                                  const std::string& title, int copies) {
    // A window of its own, owned by no form: the form that asked for it does not block it, and it
    // stays open when that form closes.
    auto* view = new ReportView(std::move(document), QString::fromStdString(title), copies, frame_);
    // Closing deletes the view; nothing here does it.
    view->setAttribute(Qt::WA_DeleteOnClose);
    // Asked before the preview is shown, while the active window is still the one the clerk came
    // from; closeEvent may hand the activation back to it.
    view->SetOpener(QApplication::activeWindow());
    // In front of the window that asked, wholly on its screen.
    PlaceOver(*view, QApplication::activeWindow(), frame_);
    // A fresh number for each preview; 0 is kept in active_ to mean that no preview is active.
    const reports::WindowHandle handle = next_++;
    windows_[handle] = view;
    // A loss clears active_ only if it still names this preview. When the clerk goes from preview
    // 1 to 2 and the gain of 2 is reported first, active_ is already 2 and the late loss of 1
    // leaves it alone.
    view->SetActivationListener([this, handle](bool active) {
        if (active) {
            active_ = handle;
        } else if (active_ == handle) {
            active_ = 0;
        }
    });
    view->show();
    view->raise();
    view->activateWindow();
    // The window system tells of the activation later; the new preview is the active window
    // from now on, as the callers take its handle right after the print.
    active_ = handle;
    return handle;
}

reports::WindowHandle ReportPreviews::ActiveWindow() {
    // Checks that the window still exists, so the handle of a preview that is gone is answered
    // with 0.
    return Window(active_) ? active_ : 0;
}

void ReportPreviews::BringToFront(reports::WindowHandle handle) {
    ReportView* view = Window(handle);
    // A handle without a window is ignored, and active_ keeps its value.
    if (!view) {
        return;
    }
    view->raise();
    view->activateWindow();
    // Set at once, as in ShowPreview, so ActiveWindow answers correctly before the window system
    // reports the change.
    active_ = handle;
}

ReportView* ReportPreviews::Window(reports::WindowHandle handle) const {
    // find adds no entry for an unknown handle, as operator[] would; such a handle gives nullptr.
    const auto found = windows_.find(handle);
    return found == windows_.end() ? nullptr : found->second.data();
}

} // namespace qtview
