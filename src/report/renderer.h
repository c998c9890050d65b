#pragma once

#include "document.h"

#include <QImage>
#include <QPageSize>

class QPagedPaintDevice;
class QPainter;

namespace report {

class PagedDocument;
class Report;

// Paints prepared pages. Every output goes through paintPage, so the
// preview, the PDF, the printer and the page images show the same thing.
namespace Renderer {

// Paints a page on the painter's device, the paper's top-left corner at the
// device's origin; `zoom` scales it (1 draws it at its real size on paper).
void paintPage(QPainter &painter, const Page &page, double zoom = 1.0);

QPageSize pageSize(const PageFormat &format);

// Writes every page to a PDF file; false when the file cannot be written.
bool writePdf(const Document &document, const QString &path);

// Paints every page on a paged device (a PDF writer, a printer set up for
// the document's paper), a new page for each; false when it cannot be painted.
bool paintDocument(const Document &document, QPagedPaintDevice &device);

// Lays `report` out and writes each page to a PDF file as soon as it is laid
// out, keeping none: the memory of a print does not grow with its pages.
bool writePdf(Report &report, const QString &path);

// The same on a paged device (a printer set up for the report's paper).
bool paintReport(Report &report, QPagedPaintDevice &device);

// Writes the pages of a document laid out for the screen, as it shows them,
// laying each out again and keeping none.
bool writePdf(const PagedDocument &document, const QString &path);

// One page drawn on a white image at `dpi` dots per inch.
QImage pageImage(const Document &document, int page, double dpi);

} // namespace Renderer

} // namespace report
