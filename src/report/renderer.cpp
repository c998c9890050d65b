/*
 * Paints laid-out pages and sends them to PDF files, paged devices and images. Every output ends
 * in paintPage. It scales page millimetres by the device's logical dots per inch and leaves the
 * zoom to the painter's transform. paintDocument paints a kept Document. paintEach paints pages as
 * a layout hands them over, so a report or PagedDocument is never held whole. Each PDF writer is
 * set up with the document's paper and zero margins before painting, so the paper's corner is the
 * device's origin.
 */
#include "renderer.h"

#include "pageddocument.h"
#include "report.h"

#include <QPainter>
#include <QPdfWriter>

namespace report {

namespace {

// Paints one element in device units of `unitsPerMm`.
class ElementPainter
{
public:
    ElementPainter(QPainter &painter, double unitsPerMm) : m_painter(painter), m_unitsPerMm(unitsPerMm) {}

    void operator()(const TextElement &text) const
    {
        // Unhinted, as the layout measured it, whatever font the report was given.
        QFont font = text.font;
        font.setHintingPreference(QFont::PreferNoHinting);
        m_painter.setFont(font);
        m_painter.setPen(text.color);
        m_painter.drawText(scaled(text.rect),
                           int(text.alignment | Qt::AlignTop) | Qt::TextSingleLine | Qt::TextDontClip, text.text);
    }

    void operator()(const LineElement &line) const
    {
        // FlatCap ends the stroke exactly at the line's endpoints, so a line meets the items
        // beside it without overshooting.
        m_painter.setPen(QPen(line.color, line.widthMm * m_unitsPerMm, Qt::SolidLine, Qt::FlatCap));
        m_painter.drawLine(QLineF(line.line.p1() * m_unitsPerMm, line.line.p2() * m_unitsPerMm));
    }

    void operator()(const BoxElement &box) const
    {
        if (box.penMm > 0)
            m_painter.setPen(QPen(box.pen, box.penMm * m_unitsPerMm, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        else
            m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(box.fill.isValid() ? QBrush(box.fill) : QBrush(Qt::NoBrush));
        m_painter.drawRect(scaled(box.rect));
        // Reset so the fill chosen here does not stay on the painter after the box.
        m_painter.setBrush(Qt::NoBrush);
    }

private:
    QRectF scaled(const QRectF &mm) const { return QRectF(mm.topLeft() * m_unitsPerMm, mm.size() * m_unitsPerMm); }

    QPainter &m_painter;
    double m_unitsPerMm;
};

} // namespace

// Fonts are sized in points, which the device turns into its own units; so
// positions are given in the device's logical units too and the zoom is left
// to the painter's transform.
void Renderer::paintPage(QPainter &painter, const Page &page, double zoom)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(zoom, zoom);
    // Millimetres to device units: at 96 logical dpi one mm is 3.78 units; on a 1200-dpi PDF
    // writer it is 47.24.
    const ElementPainter paint(painter, painter.device()->logicalDpiX() / 25.4);
    for (const Element &element : page.elements)
        std::visit(paint, element);
    painter.restore();
}

QPageSize Renderer::pageSize(const PageFormat &format)
{
    return QPageSize(format.sizeMm, QPageSize::Millimeter, format.name, QPageSize::ExactMatch);
}

bool Renderer::paintDocument(const Document &document, QPagedPaintDevice &device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // A paged device starts with one page open, so newPage is called before every page but the
    // first.
    for (size_t i = 0; i < document.pages.size(); ++i) {
        if (i > 0)
            device.newPage();
        Renderer::paintPage(painter, document.pages[i]);
    }
    // end() reports whether the painting reached the device; that is the function's result.
    return painter.end();
}

namespace {

void setUp(QPdfWriter &writer, const QString &title, const PageFormat &format)
{
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Tavrel"));
    // The resolution sets the PDF's logical dpi, and with it how finely element positions are
    // stored.
    writer.setResolution(1200);
    writer.setPageSize(Renderer::pageSize(format));
    // Zero margins put the paper's top-left corner at the device origin, as paintPage expects.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
}

} // namespace

bool Renderer::writePdf(const Document &document, const QString &path)
{
    QPdfWriter writer(path);
    setUp(writer, document.title, document.format);
    return paintDocument(document, writer);
}

namespace {

// Paints the pages a layout hands out, each on a new page of the device.
bool paintEach(QPagedPaintDevice &device, const std::function<void(const PageSink &)> &layOut)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    bool first = true;
    // The layout calls this once per page as each is finished; the page is painted and not kept.
    layOut([&](Page &page) {
        if (!first)
            device.newPage();
        first = false;
        Renderer::paintPage(painter, page);
    });
    return painter.end();
}

} // namespace

bool Renderer::paintReport(Report &report, QPagedPaintDevice &device)
{
    return paintEach(device, [&](const PageSink &sink) { report.prepare(sink); });
}

bool Renderer::writePdf(const PagedDocument &document, const QString &path)
{
    QPdfWriter writer(path);
    setUp(writer, document.title(), document.format());
    return paintEach(writer, [&](const PageSink &sink) { document.forEachPage(sink); });
}

bool Renderer::writePdf(Report &report, const QString &path)
{
    QPdfWriter writer(path);
    setUp(writer, report.title(), report.format());
    return paintReport(report, writer);
}

QImage Renderer::pageImage(const Document &document, int page, double dpi)
{
    const QSizeF mm = document.format.sizeMm;
    // Pixel size from the paper: 210 mm at 96 dpi is 210 / 25.4 × 96 = 793.7, rounded to 794.
    QImage image(qRound(mm.width() / 25.4 * dpi), qRound(mm.height() / 25.4 * dpi), QImage::Format_RGB32);
    // Setting dots per metre (96 dpi gives 3780) makes the image's logical dpi match `dpi`, so
    // paintPage scales millimetres to the same pixels.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    // at() throws std::out_of_range for a page index outside the document.
    paintPage(painter, document.pages.at(size_t(page)));
    return image;
}

} // namespace report
