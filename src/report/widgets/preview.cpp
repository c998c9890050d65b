/*
 * Shows a paged report on screen and sends it to a printer, a PDF or an RTF file. PagesView treats
 * the pages as one tall strip in which each page takes pageSize() plus kPageGap. The vertical
 * scroll value is an offset into that strip, and paintEvent draws only the pages crossing the
 * exposed rectangle. PreviewDialog owns the PagedDocument the view reads, refits the zoom on show
 * and resize, and relabels the page number whenever the view's middle page changes. Printing goes
 * back to the Report, while PDF and RTF are written from the PagedDocument.
 */
#include "preview.h"

#include "brformat.h"
#include "filename.h"
#include "messages.h"
#include "outputseams.h"
#include "renderer.h"
#include "rtfwriter.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>

namespace report {

namespace {

// Pixels of dark background above the first page, between pages, below the last page and at each
// side.
constexpr int kPageGap = 10;

// Pixels per millimetre from the logical horizontal DPI. At 96 dpi this is about 3.78, so a 210 mm
// page is about 794 px wide at zoom 1.
double unitsPerMm(const QWidget *widget)
{
    return widget->logicalDpiX() / 25.4;
}

// One copy on a printer already chosen, on the report's own paper, each
// page sent as soon as it is laid out.
bool print(Report &report, QPrinter &printer)
{
    printer.setDocName(report.title());
    printer.setCopyCount(1);
    // Full-page mode puts the origin at the paper's corner instead of the printable area, so the
    // report's positions land where the page size says.
    printer.setFullPage(true);
    printer.setPageSize(Renderer::pageSize(report.format()));
    printer.setPageOrientation(QPageLayout::Portrait);
    return Renderer::paintReport(report, printer);
}

QPushButton *addButton(QHBoxLayout *row, const QString &caption)
{
    auto *button = new QPushButton(caption);
    button->setAccessibleName(caption);
    row->addWidget(button);
    return button;
}

} // namespace

// ---- PagesView ---------------------------------------------------------------

PagesView::PagesView(PagedDocument &document, QWidget *parent) : QAbstractScrollArea(parent), m_document(document)
{
    setAccessibleName(QStringLiteral("Páginas"));
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

// The view stays on the same part of the document when the zoom changes.
void PagesView::setZoom(double zoom)
{
    // The scroll position is taken as a fraction of the content height (e.g. 500 of 2000 px is
    // 0.25) and reapplied at the new height. contentSize() is at least kPageGap tall, so the
    // division never divides by zero.
    const double at = double(verticalScrollBar()->value()) / contentSize().height();
    m_zoom = zoom;
    // The ranges must grow before setValue, or the new value would be clamped to the old range.
    updateScrollBars();
    verticalScrollBar()->setValue(qRound(at * contentSize().height()));
    viewport()->update();
}

QSize PagesView::pageSize() const
{
    const QSizeF mm = m_document.format().sizeMm;
    // Rounded up so that a page is never drawn narrower than its size; fitZoom spares a pixel for
    // this.
    return QSize(qCeil(mm.width() * unitsPerMm(this) * m_zoom), qCeil(mm.height() * unitsPerMm(this) * m_zoom));
}

QSize PagesView::contentSize() const
{
    const QSize page = pageSize();
    // There is one gap above each page and one below the last, plus a gap at each side. For
    // example, 3 pages 1000 px tall give 10 + 3 × 1010 = 3040.
    return QSize(page.width() + 2 * kPageGap, kPageGap + pageCount() * (page.height() + kPageGap));
}

// Centred while the page is narrower than the view; else from the scroll bar.
int PagesView::pageLeft() const
{
    const int free = viewport()->width() - pageSize().width();
    // For example, a 1000 px view and an 800 px page leave 200 free, so the page stands at x 100.
    // With less than 20 free, the page starts 10 px into the content and follows the horizontal
    // scroll bar.
    return free >= 2 * kPageGap ? free / 2 : kPageGap - horizontalScrollBar()->value();
}

QRect PagesView::pageRect(int page) const
{
    const QSize size = pageSize();
    // Page n's top in the strip is kPageGap + n × (page height + gap), minus the scroll offset to
    // give viewport coordinates.
    return QRect(QPoint(pageLeft(), kPageGap + page * (size.height() + kPageGap) - verticalScrollBar()->value()), size);
}

int PagesView::currentPage() const
{
    const int step = pageSize().height() + kPageGap;
    // This is the strip position of the view's middle, less the gap above page 0, divided by the
    // page step. For example, scroll 0, view 600 and step 1010 give 290 / 1010, which is page 0.
    // With no pages, qBound yields 0.
    const int middle = verticalScrollBar()->value() + viewport()->height() / 2 - kPageGap;
    return qBound(0, step > 0 ? middle / step : 0, pageCount() - 1);
}

void PagesView::showPage(int page)
{
    page = qBound(0, page, pageCount() - 1);
    // setValue clamps to the range, so the last pages rise only as far as the bottom of the strip
    // allows.
    verticalScrollBar()->setValue(page * (pageSize().height() + kPageGap));
}

void PagesView::updateScrollBars()
{
    const QSize content = contentSize();
    const QSize view = viewport()->size();
    // The maximum is content minus view, so the furthest position shows the gap below the last
    // page at the bottom. It is 0 when everything fits.
    verticalScrollBar()->setRange(0, qMax(0, content.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    horizontalScrollBar()->setRange(0, qMax(0, content.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    // Called directly so that the viewport repaints and currentPageChanged fires even when the new
    // range leaves the scroll value unchanged.
    scrollContentsBy(0, 0);
}

void PagesView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const int step = pageSize().height() + kPageGap;
    if (step <= 0)
        return;
    const QRect exposed = event->rect();
    // Turns the exposed band into strip positions, shifting the top by the first gap so that top /
    // step is the page at that point. The range may take in one page too many, and the intersects
    // test skips it.
    const int top = verticalScrollBar()->value() + exposed.top() - kPageGap;
    const int bottom = verticalScrollBar()->value() + exposed.bottom();
    const int first = qMax(0, top / step);
    const int last = qMin(pageCount() - 1, bottom / step);
    for (int page = first; page <= last; ++page) {
        const QRect rect = pageRect(page);
        if (!rect.intersects(exposed))
            continue;
        painter.save();
        // Clipping and translating let paintPage draw in page-local pixels at m_zoom without
        // spilling into the gaps.
        painter.setClipRect(rect);
        painter.fillRect(rect, Qt::white);
        painter.translate(rect.topLeft());
        Renderer::paintPage(painter, m_document.page(page), m_zoom);
        painter.restore();
    }
}

void PagesView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new viewport size changes the ranges and page steps; the zoom itself is left to the
    // dialog's fitZoom.
    updateScrollBars();
}

void PagesView::scrollContentsBy(int, int)
{
    viewport()->update();
    const int page = currentPage();
    if (page != m_currentPage) {
        m_currentPage = page;
        emit currentPageChanged(page);
    }
}

void PagesView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    // Only Home and End are handled here. Every other key, the page and arrow keys included, goes
    // to the base class, which moves the scroll bars.
    case Qt::Key_Home: showPage(0); break;
    case Qt::Key_End: showPage(pageCount() - 1); break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

// ---- PreviewDialog -----------------------------------------------------------

PreviewDialog::PreviewDialog(Report &report, QWidget *parent)
    : QDialog(parent), m_report(report), m_document(report), m_view(new PagesView(m_document)), m_pageNumber(new QLabel)
{
    // The initialisers rely on the members' declaration order: m_document must exist before the
    // new PagesView takes a reference to it.
    setWindowTitle(report.title());
    resize(900, 720);

    auto *buttons = new QHBoxLayout;
    connect(addButton(buttons, QStringLiteral("Imprimir")), &QPushButton::clicked, this, &PreviewDialog::printReport);
    connect(addButton(buttons, QStringLiteral("Salvar como PDF")), &QPushButton::clicked, this,
            &PreviewDialog::savePdf);
    connect(addButton(buttons, QStringLiteral("Salvar como RTF")), &QPushButton::clicked, this,
            &PreviewDialog::saveRtf);
    buttons->addStretch();
    buttons->addWidget(m_pageNumber);
    buttons->addStretch();
    connect(addButton(buttons, QStringLiteral("Fechar")), &QPushButton::clicked, this, &QDialog::reject);
    // Connected before the first showPageNumber(0), so the label is right from the start and after
    // every scroll.
    connect(m_view, &PagesView::currentPageChanged, this, &PreviewDialog::showPageNumber);
    showPageNumber(0);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_view);
    // This first fit uses the viewport's size before the dialog is shown; showEvent and
    // resizeEvent fit again once the layout has given it its real size.
    fitZoom();
}

void PreviewDialog::showPageNumber(int page)
{
    // Both numbers are formatted with digit grouping, and the accessible name is kept equal to the
    // visible text.
    m_pageNumber->setText(QStringLiteral("Página %1 de %2")
                              .arg(BrFormat::number(page + 1, QStringLiteral("#,##0")),
                                   BrFormat::number(m_document.pageCount(), QStringLiteral("#,##0"))));
    m_pageNumber->setAccessibleName(m_pageNumber->text());
}

// The page width, or the whole page, fills the visible part of the view
// (beside the vertical scroll bar, which is always there so that the width
// does not change with the page count).
void PreviewDialog::fitZoom()
{
    const QSize view = m_view->viewport()->size();
    const QSizeF pageUnits = m_document.format().sizeMm * unitsPerMm(this);
    // A pixel to spare: the page's size is rounded up.
    const double byWidth = (view.width() - 2 * kPageGap - 1) / pageUnits.width();
    // For example, a viewport 860 px wide and an A4 page of 210 mm at 3.78 px/mm (about 794 units)
    // give (860 − 20 − 1) / 794 ≈ 1.057.
    double zoom = byWidth;
    // The smaller of the width and height ratios makes both dimensions fit; here no spare pixel is
    // taken off.
    if (m_report.previewZoom() == Report::Zoom::WholePage)
        zoom = qMin((view.width() - 2.0 * kPageGap) / pageUnits.width(),
                    (view.height() - 2.0 * kPageGap) / pageUnits.height());
    // Floored at 0.1, so a tiny or not yet sized viewport never yields a zero or negative zoom.
    m_view->setZoom(qMax(0.1, zoom));
}

void PreviewDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fitZoom();
}

void PreviewDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    fitZoom();
}

void PreviewDialog::printReport()
{
    // HighResolution makes the printer paint at its own device resolution instead of the screen's.
    QPrinter printer(QPrinter::HighResolution);
    // Any false from setUpPrinter, a cancelled setup included, is reported as no printer being
    // available.
    if (!OutputSeams::setUpPrinter(printer)) {
        Messages::error(this, QStringLiteral("Não há impressora disponível."));
        return;
    }
    if (!print(m_report, printer))
        Messages::error(this, QStringLiteral("Não foi possível imprimir o relatório."));
}

QString PreviewDialog::askPath(const QString &caption, const QString &extension, const QString &filter)
{
    // Suggests a file name made from the document's title plus the extension, then passes the
    // chosen path through withExtension.
    return withExtension(
        OutputSeams::chooseSaveFile(this, caption, suggestedFileName(m_document.title(), extension), filter),
        extension);
}

void PreviewDialog::savePdf()
{
    const QString path =
        askPath(QStringLiteral("Salvar como PDF"), QStringLiteral(".pdf"), QStringLiteral("Arquivo PDF (*.pdf)"));
    // An empty path is a cancelled choice and shows nothing; only a failed write shows a message.
    if (!path.isEmpty() && !Renderer::writePdf(m_document, path))
        Messages::error(this, QStringLiteral("Não foi possível gravar o arquivo %1.").arg(path));
}

void PreviewDialog::saveRtf()
{
    const QString path =
        askPath(QStringLiteral("Salvar como RTF"), QStringLiteral(".rtf"), QStringLiteral("Arquivo RTF (*.rtf)"));
    if (!path.isEmpty() && !RtfWriter::write(m_document, path))
        Messages::error(this, QStringLiteral("Não foi possível gravar o arquivo %1.").arg(path));
}

void preview(Report &report, QWidget *parent)
{
    // The dialog, and the pages it laid out, last only until execModal returns.
    PreviewDialog dialog(report, parent);
    Messages::execModal(&dialog);
}

} // namespace report
