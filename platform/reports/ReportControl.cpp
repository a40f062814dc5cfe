#include "platform/reports/ReportControl.h"

#include "platform/reports/Layout.h"

#include <algorithm>

namespace reports {

ReportControl::ReportControl(RowSource& rows, Viewer& viewer, Messages& messages,
                             std::filesystem::path templates, std::function<basic::Date()> today)
    : rows_(rows), viewer_(viewer), messages_(messages), templates_(std::move(templates)),
      today_(std::move(today)) {}

std::filesystem::path ReportControl::TemplateFile() const {
    // The callers write Windows paths ("<folder>\FA1125.rpt"): only the base name counts.
    std::string file = reportFile_;
    std::replace(file.begin(), file.end(), '\\', '/');
    const std::string base = std::filesystem::path(file).stem().string();
    if (base.empty()) {
        return {};
    }
    return templates_ / (base + ".json");
}

std::shared_ptr<const Document> ReportControl::BuildDocument() {
    const std::filesystem::path file = TemplateFile();
    if (file.empty()) {
        throw TemplateError("No se indicó el reporte a imprimir.");
    }
    const Template tpl = LoadTemplate(file);
    Formula selection = Formula::Parse(selectionFormula_);
    RowSet rows = rows_.Read(tpl.source, selection);
    selection.Bind(rows.columns);
    const RowSet selected = selection.Select(rows);
    RenderOptions options;
    options.today = today_ ? today_() : basic::Date();
    return std::make_shared<const Document>(Render(tpl, selected, options));
}

WindowHandle ReportControl::PrintReport() {
    std::shared_ptr<const Document> document;
    try {
        document = BuildDocument();
    } catch (const TemplateError& e) {
        messages_.Error(e.what(), "Error");
        return 0;
    } catch (const FormulaError& e) {
        messages_.Error(e.what(), "Error");
        return 0;
    } catch (const std::exception& e) {
        messages_.Error("No se pudo imprimir el reporte \"" + TemplateFile().stem().string() +
                            "\": " + e.what(),
                        "Error");
        return 0;
    }
    return viewer_.ShowPreview(std::move(document), windowTitle_, copies_);
}

WindowHandle Ventana_Activa(Viewer& viewer) {
    return viewer.ActiveWindow();
}

void Traer_Ventana_al_Frente(Viewer& viewer, WindowHandle handle) {
    if (handle != 0) {
        viewer.BringToFront(handle);
    }
}

} // namespace reports
