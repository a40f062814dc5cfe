/*
 * Draws a laid-out report through a QPainter. Items are placed in millimetres and multiplied by
 * one factor k, device pixels per millimetre, so the same code serves the screen, a PDF file and a
 * printer. PaintReportPage hands a page's items to PagePainter in their stored order, later ones
 * over earlier ones, and PaintAll repeats that for pages and copies. WriteReportPdf and
 * PrintReportPages take k from the device's resolution and begin and end the painter; page size
 * and margins have to be set before that beginning.
 */
#include "platform/qt/ReportPdf.h"

#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>

namespace qtview {
namespace {

constexpr double kPdfResolution = 600; // dots per inch

QRectF ToDevice(const reports::Rect& r, double k) {
    return QRectF(r.x * k, r.y * k, r.width * k, r.height * k);
}

// At least one device pixel wide, so thin lines do not fade: 0.2 mm is about 4.7 pixels at 600
// dpi, but 0.76 at 96 dpi, which becomes 1.
QPen PenOf(double widthMm, double k) {
    QPen pen(Qt::black);
    pen.setWidthF(std::max(widthMm * k, 1.0));
    return pen;
}

// The visitor for std::visit, with one overload for each kind of item; a new kind in PageItem does
// not compile until it has an overload here.
class PagePainter {
public:
    PagePainter(QPainter& painter, double k) : painter_(painter), k_(k) {
        // Font sizes are points of the paper; the device turns points into its own pixels,
        // so only the zoom beyond the device's resolution is applied to them.
        const double devicePerMm = painter.device()->logicalDpiY() / 25.4;
        // At 96 dpi and zoom 1.5, k is 5.67 and devicePerMm 3.78, so a 10 point font is set as 15.
        // In a PDF both are equal and the size stays 10.
        fontScale_ = devicePerMm > 0 ? k / devicePerMm : 1.0;
    }

    void operator()(const reports::TextItem& t) {
        QFont font(QString::fromStdString(t.font.name));
        // Qt refuses point sizes of zero or less, hence the floor.
        font.setPointSizeF(std::max(t.font.size * fontScale_, 0.5));
        font.setBold(t.font.bold);
        font.setItalic(t.font.italic);
        font.setUnderline(t.font.underline);
        painter_.setFont(font);
        painter_.setPen(Qt::black);
        const QRectF box = ToDevice(t.box, k_);
        int flags = Qt::AlignTop;
        flags |= t.align == reports::Align::Right    ? Qt::AlignRight
                 : t.align == reports::Align::Center ? Qt::AlignHCenter
                                                     : Qt::AlignLeft;
        flags |= t.wrap ? Qt::TextWordWrap : Qt::TextSingleLine;
        painter_.drawText(box, flags, QString::fromStdString(t.text));
        if (t.frame) {
            painter_.setPen(PenOf(0.2, k_));
            // The frame is drawn after the text, so a brush left from before would cover it.
            painter_.setBrush(Qt::NoBrush);
            painter_.drawRect(box);
        }
    }

    void operator()(const reports::LineItem& l) {
        painter_.setPen(PenOf(l.width, k_));
        painter_.drawLine(QPointF(l.x1 * k_, l.y1 * k_), QPointF(l.x2 * k_, l.y2 * k_));
    }

    void operator()(const reports::BoxItem& b) {
        painter_.setPen(PenOf(b.lineWidth, k_));
        painter_.setBrush(b.filled ? QBrush(QColor(220, 220, 220)) : QBrush(Qt::NoBrush));
        painter_.drawRect(ToDevice(b.rect, k_));
        painter_.setBrush(Qt::NoBrush);
    }

    void operator()(const reports::PictureItem& p) {
        QImage image;
        if (!image.loadFromData(p.data.data(), static_cast<int>(p.data.size()))) {
            return; // bytes that are no picture print nothing, as an empty field
        }
        // Bars must stay sharp: no smoothing when the picture is stretched.
        painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter_.drawImage(ToDevice(p.rect, k_), image);
    }

private:
    QPainter& painter_;
    double k_;
    double fontScale_ = 1.0;
};

QPageSize PageSizeOf(const reports::Document& document) {
    // ExactMatch keeps the report's own millimetres; a fuzzy match would snap a nearly standard
    // size to the standard one.
    return QPageSize(QSizeF(document.width, document.height), QPageSize::Millimeter, QString(),
                     QPageSize::ExactMatch);
}

void PaintAll(QPainter& painter, QPagedPaintDevice& device, const reports::Document& document,
              double k, int copies) {
    // Spans all the copies: a new page is started before every page but the very first, so none
    // trails blank. Two copies of three pages come out as 1 2 3 1 2 3, with five page breaks.
    bool first = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (std::size_t page = 0; page < document.pages.size(); ++page) {
            if (!first) {
                device.newPage();
            }
            first = false;
            PaintReportPage(painter, document, static_cast<int>(page), k);
        }
    }
}

} // namespace

void PaintReportPage(QPainter& painter, const reports::Document& document, int page,
                     double pixelsPerMm) {
    // An empty document has no page 0 either, so nothing is drawn for it.
    if (page < 0 || static_cast<std::size_t>(page) >= document.pages.size()) {
        return;
    }
    // Pen, brush, font and hints go back to the caller as they were.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    PagePainter paint(painter, pixelsPerMm);
    for (const reports::PageItem& item : document.pages[static_cast<std::size_t>(page)].items) {
        std::visit(paint, item);
    }
    painter.restore();
}

bool WriteReportPdf(const reports::Document& document, const QString& file, QString* error) {
    QPdfWriter writer(file);
    writer.setResolution(static_cast<int>(kPdfResolution));
    writer.setPageLayout(QPageLayout(PageSizeOf(document), QPageLayout::Portrait, QMarginsF()));
    writer.setTitle(QString::fromStdString(document.name));
    writer.setCreator(QStringLiteral("Trumane"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error) {
            *error = QStringLiteral("No se pudo escribir el archivo \"%1\".").arg(file);
        }
        return false;
    }
    PaintAll(painter, writer, document, kPdfResolution / 25.4, 1);
    painter.end();
    // Checked after end(), which finishes the file: a missing or empty file counts as a failure
    // even though painting began.
    if (!QFileInfo(file).exists() || QFileInfo(file).size() == 0) {
        if (error) {
            *error = QStringLiteral("No se pudo escribir el archivo \"%1\".").arg(file);
        }
        return false;
    }
    return true;
}

void SetUpPrinter(QPrinter& printer, const reports::Document& document, int copies) {
    printer.setPageLayout(QPageLayout(PageSizeOf(document), QPageLayout::Portrait, QMarginsF()));
    // Puts the origin at the corner of the paper instead of the printable area, so the items'
    // millimetres are measured from the paper's edge.
    printer.setFullPage(true);
    printer.setCopyCount(std::max(copies, 1));
    printer.setDocName(QString::fromStdString(document.name));
}

bool PrintReportPages(QPrinter& printer, const reports::Document& document) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    // Read from the printer only now, so a resolution chosen in the print dialog is the one used.
    const double k = printer.resolution() / 25.4;
    // A printer that cannot make the copies itself gets the pages as many times.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(printer.copyCount(), 1);
    PaintAll(painter, printer, document, k, copies);
    painter.end();
    return true;
}

} // namespace qtview
