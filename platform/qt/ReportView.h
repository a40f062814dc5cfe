#pragma once
// The preview window of a printed report: the pages one at a time with navigation and zoom,
// printing through the system's print dialog (with the report's number of copies) and saving
// as PDF; Escape closes it, as its close box does. ReportPreviews opens these windows for the
// report control and remembers them by handle, so a form can bring a preview to the front later.

#include "platform/reports/ReportControl.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QPrintDialog;
class QPrinter;
class QScrollArea;

namespace qtview {

class KnownFrame;
class ReportPageWidget;

class ReportView : public QWidget {
public:
    // Sized and placed, with its save dialog, by the window manager's known frame.
    ReportView(std::shared_ptr<const reports::Document> document, const QString& title, int copies,
               const KnownFrame& frame, QWidget* parent = nullptr);
    ~ReportView() override;

    const reports::Document& Document() const { return *document_; }
    int Copies() const { return copies_; }

    // The page shown (0-based) and the moves between pages; a move past the ends stays there.
    int CurrentPage() const { return page_; }
    int PageCount() const;
    void ShowPage(int page);
    void FirstPage() { ShowPage(0); }
    void PreviousPage() { ShowPage(page_ - 1); }
    void NextPage() { ShowPage(page_ + 1); }
    void LastPage() { ShowPage(PageCount() - 1); }
    // "Página 1 de 2".
    QString PageText() const;

    // 1.0 shows the page at its paper size; kept between 0.25 and 4.
    double Zoom() const { return zoom_; }
    void SetZoom(double zoom);

    // Writes the report into a PDF file; a failure is shown in an error box and gives false.
    bool SaveAsPdf(const QString& file);
    // Asks for the file (save dialog) and saves.
    void AskAndSaveAsPdf();
    // Opens the system's print dialog set to the report's copies, and prints when accepted. A PDF
    // file printed from it is proposed in the working folder, as "Guardar como PDF" proposes it.
    void Print();
    // The printer set to the report's page size and copies (what the print dialog starts with).
    void SetUpPrinter(QPrinter& printer) const;

    // Told when the window becomes the active window (true) or stops being it (false).
    void SetActivationListener(std::function<void(bool)> listener) {
        activationListener_ = std::move(listener);
    }
    // The window that asked for the report; closing the preview returns to it while it is shown
    // (to the form open at that time when there is one).
    void SetOpener(QWidget* opener) { opener_ = opener; }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildToolBar();
    void UpdateControls();
    // The name the report's PDF file is proposed with.
    QString PdfName() const;
    void ProposeWorkingFolder(QPrintDialog& dialog) const;

    std::shared_ptr<const reports::Document> document_;
    const KnownFrame& frame_;
    std::function<void(bool)> activationListener_;
    QPointer<QWidget> opener_;
    int copies_ = 1;
    int page_ = 0;
    double zoom_ = 1.0;
    ReportPageWidget* pageWidget_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QAction* first_ = nullptr;
    QAction* previous_ = nullptr;
    QAction* next_ = nullptr;
    QAction* last_ = nullptr;
};

// The preview windows of the program, by handle. A closed window's handle stays unused and
// does nothing when brought to the front.
class ReportPreviews : public reports::Viewer {
public:
    explicit ReportPreviews(const KnownFrame& frame) : frame_(frame) {}
    ~ReportPreviews() override;
    ReportPreviews(const ReportPreviews&) = delete;
    ReportPreviews& operator=(const ReportPreviews&) = delete;

    reports::WindowHandle ShowPreview(std::shared_ptr<const reports::Document> document,
                                      const std::string& title, int copies) override;
    reports::WindowHandle ActiveWindow() override;
    void BringToFront(reports::WindowHandle handle) override;

    // The window of a handle, nullptr once it is closed (or for 0 and unknown handles).
    ReportView* Window(reports::WindowHandle handle) const;

private:
    const KnownFrame& frame_;
    std::map<reports::WindowHandle, QPointer<ReportView>> windows_;
    reports::WindowHandle next_ = 1;
    reports::WindowHandle active_ = 0;
};

} // namespace qtview
