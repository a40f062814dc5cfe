#pragma once
// The report control of the main window (`Cry_Impresion`) and the preview windows it opens.
//
// A print request sets the report file, the window title and, when wanted, a selection
// formula and a number of copies, then prints: the control reads the template, reads its rows
// (only those the formula selects), lays out the pages and hands them to the viewer, which
// opens a preview window (print with the copies, save as PDF). The settings stay on the control
// until they are set again; callers that set a formula or copies set them back afterwards.

#include "platform/basic/Date.h"
#include "platform/reports/Document.h"
#include "platform/reports/Formula.h"
#include "platform/reports/Template.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace reports {

// A window of the program as the callers keep it: 0 is no window.
using WindowHandle = std::int32_t;

// Where finished reports go: the preview windows of the screen, or a recording in tests.
class Viewer {
public:
    virtual ~Viewer() = default;
    // Opens a preview window of the document with that caption, ready to print the given
    // number of copies, and makes it the active window. Returns its handle (never 0).
    virtual WindowHandle ShowPreview(std::shared_ptr<const Document> document,
                                     const std::string& title, int copies) = 0;
    // The handle of the active window, 0 when it is none of the previews.
    virtual WindowHandle ActiveWindow() = 0;
    // Puts the window at the top of the window order without moving or resizing it; a handle
    // of a window already closed (or 0) does nothing.
    virtual void BringToFront(WindowHandle handle) = 0;
};

// The error boxes the report services show.
class Messages {
public:
    virtual ~Messages() = default;
    // An error box (error icon, OK button) with the text and title; an empty title means the
    // program's own title.
    virtual void Error(const std::string& text, const std::string& title) = 0;
};

// Reads the rows a template names. `selection` is the print's formula, already parsed; a
// reader may use it to read fewer rows (as bound values, never as SQL text): the control
// applies it again to what is read.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual RowSet Read(const Source& source, const Formula& selection) = 0;
};

class ReportControl {
public:
    // `templates`: the folder of the report templates (the program folder's "reports").
    // `today`: the office's date (the guarded clock), printed by CurrentDate.
    ReportControl(RowSource& rows, Viewer& viewer, Messages& messages,
                  std::filesystem::path templates, std::function<basic::Date()> today);

    // The report file as the callers set it: the program folder, a separator and the template's
    // file name ("…\Recibo.rpt"), or the name alone. The template read is the one of that base
    // name in the templates folder ("Recibo.json").
    void SetReportFileName(std::string file) { reportFile_ = std::move(file); }
    const std::string& ReportFileName() const { return reportFile_; }
    void SetWindowTitle(std::string title) { windowTitle_ = std::move(title); }
    const std::string& WindowTitle() const { return windowTitle_; }
    // Empty, or a formula such as "{RNAPagos_Sellos.Nro_Boleta} = 123".
    void SetSelectionFormula(std::string formula) { selectionFormula_ = std::move(formula); }
    const std::string& SelectionFormula() const { return selectionFormula_; }
    // Copies to the printer; fewer than 1 is taken as 1.
    void SetCopiesToPrinter(int copies) { copies_ = copies < 1 ? 1 : copies; }
    int CopiesToPrinter() const { return copies_; }

    // Prints with the current settings: the report opens in a preview window, which becomes
    // the active window, and its handle is returned. A missing or malformed template, a
    // malformed formula or rows that cannot be read are shown in an error box, and 0 is
    // returned with no window opened.
    WindowHandle PrintReport();

    // The report's pages with the current settings, without opening a window. Throws
    // TemplateError, FormulaError, or what the row source throws.
    std::shared_ptr<const Document> BuildDocument();

    // The template file the current report file stands for.
    std::filesystem::path TemplateFile() const;

    static constexpr const char* kDefaultTitle = "Impresión del Recibo";

private:
    RowSource& rows_;
    Viewer& viewer_;
    Messages& messages_;
    std::filesystem::path templates_;
    std::function<basic::Date()> today_;
    std::string reportFile_;
    std::string windowTitle_ = kDefaultTitle;
    std::string selectionFormula_;
    int copies_ = 1;
};

// The active window of the program (right after a print: its preview window).
WindowHandle Ventana_Activa(Viewer& viewer);
// Puts the window at the top of the window order, keeping its place and size; a closed
// window's handle, or 0, does nothing.
void Traer_Ventana_al_Frente(Viewer& viewer, WindowHandle handle);

} // namespace reports
