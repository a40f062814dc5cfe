#pragma once
// Painting a laid-out report (reports::Document) with Qt: one page onto any painter, every page
// into a PDF file or onto a printer.

#include "platform/reports/Document.h"

#include <QString>

class QPainter;
class QPrinter;

namespace qtview {

// Paints page `page` (0-based) of the document with its top-left corner at the painter's
// origin, `pixelsPerMm` device pixels to the millimetre (fonts follow the same scale).
void PaintReportPage(QPainter& painter, const reports::Document& document, int page,
                     double pixelsPerMm);

// Writes every page of the document into a PDF file of the document's page size. Returns
// false, with the reason in `error`, when the file cannot be written.
bool WriteReportPdf(const reports::Document& document, const QString& file,
                    QString* error = nullptr);

// Sets the printer to the document's page size, no margins, and the number of copies.
void SetUpPrinter(QPrinter& printer, const reports::Document& document, int copies);
// Prints every page of the document on the printer as it is set up. False when the printer
// cannot be started.
bool PrintReportPages(QPrinter& printer, const reports::Document& document);

} // namespace qtview
