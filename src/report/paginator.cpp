#include "paginator.h"

#include <algorithm>

namespace report {

namespace {

bool printsOn(const Band &band, bool firstPage, bool lastPage)
{
    switch (band.pages()) {
    case Pages::First: return firstPage;
    case Pages::Last: return lastPage;
    case Pages::Every: break;
    }
    return true;
}

} // namespace

Paginator::Paginator(const Report &report, const QDateTime &printedAt) : m_report(report), m_format(report.format())
{
    m_context.printedAt = printedAt;
    // Asked for at every row: sorted once.
    for (const auto &band : report.bands()) {
        m_bandsOf[size_t(band->kind())].push_back(band.get());
        ShadingSwitch *shading = band->shading();
        if (shading && std::find(m_switches.begin(), m_switches.end(), shading) == m_switches.end())
            m_switches.push_back(shading);
    }
}

const std::vector<const Band *> &Paginator::bandsOf(BandKind kind) const
{
    return m_bandsOf[size_t(kind)];
}

// A band prints once per row of its source, or once when it has none.
int Paginator::rowsOf(const Band &band) const
{
    return band.source() ? band.source()->rowCount() : 1;
}

Document Paginator::run()
{
    Document document;
    document.title = m_report.title();
    document.format = m_format;
    run([&](Page &page) { document.pages.push_back(std::move(page)); });
    return document;
}

int Paginator::run(const PageSink &sink)
{
    m_sink = [&sink](Page &page) {
        sink(page);
        return true;
    };
    layOut();
    return m_pageCount;
}

std::vector<PageStart> Paginator::pageStarts()
{
    std::vector<PageStart> starts;
    m_placing = false;
    m_starts = &starts;
    layOut();
    m_starts = nullptr;
    return starts;
}

void Paginator::replay(int page, const PageStart &start, const std::function<bool(Page &page)> &sink)
{
    m_live = false;
    m_cursor = start.cursor;
    m_silver = start.silver;
    m_silver.resize(m_switches.size());
    m_pageCount = page;
    m_sink = sink;
    layOut();
}

// From the cursor to the end of the report (or until the sink has had
// enough): the headers, each detail row followed by the sub-detail rows, the
// footers, and the last page's footers.
void Paginator::layOut()
{
    m_stopped = false;
    normalise();
    setCurrentRows();
    startPage();
    while (!m_stopped) {
        const bool end = m_cursor.stage == LayoutCursor::Stage::End;
        setCurrentRows();
        step();
        if (end)
            break;
        advance();
    }
}

// Moves the cursor past what prints nothing: the end of a kind of band, a
// source without rows.
void Paginator::normalise()
{
    using Stage = LayoutCursor::Stage;
    LayoutCursor &c = m_cursor;
    for (;;) {
        switch (c.stage) {
        case Stage::Headers:
            if (c.band < int(bandsOf(BandKind::Header).size()))
                return;
            c = {Stage::Rows, 0, 0, 0, 0};
            continue;
        case Stage::Rows: {
            const auto &details = bandsOf(BandKind::Detail);
            if (c.band >= int(details.size())) {
                c = {Stage::Footers, 0, 0, 0, 0};
                continue;
            }
            if (c.row >= rowsOf(*details[size_t(c.band)])) {
                c = {Stage::Rows, c.band + 1, 0, 0, 0};
                continue;
            }
            return;
        }
        case Stage::SubRows: {
            const auto &subs = bandsOf(BandKind::SubDetail);
            if (c.sub >= int(subs.size())) {
                c = {Stage::Rows, c.band, c.row + 1, 0, 0};
                continue;
            }
            if (c.subRow >= rowsOf(*subs[size_t(c.sub)])) {
                c = {Stage::SubRows, c.band, c.row, c.sub + 1, 0};
                continue;
            }
            return;
        }
        case Stage::Footers:
            if (c.band >= int(bandsOf(BandKind::Footer).size()))
                c.stage = Stage::End;
            return;
        case Stage::End: return;
        }
    }
}

void Paginator::advance()
{
    using Stage = LayoutCursor::Stage;
    LayoutCursor &c = m_cursor;
    switch (c.stage) {
    case Stage::Headers:
    case Stage::Footers: ++c.band; break;
    case Stage::Rows:
        c.stage = Stage::SubRows;
        c.sub = 0;
        c.subRow = 0;
        break;
    case Stage::SubRows: ++c.subRow; break;
    case Stage::End: break;
    }
    normalise();
}

// The rows the fields read: the detail band's row while it and its
// sub-details print, the sub-detail's own row; none before and after the rows.
void Paginator::setCurrentRows()
{
    if (!m_placing)
        return;
    using Stage = LayoutCursor::Stage;
    m_context.currentRow.clear();
    if (m_cursor.stage != Stage::Rows && m_cursor.stage != Stage::SubRows)
        return;
    if (const RowSource *source = bandsOf(BandKind::Detail)[size_t(m_cursor.band)]->source())
        m_context.currentRow[source] = m_cursor.row;
    if (m_cursor.stage == Stage::SubRows)
        if (const RowSource *source = bandsOf(BandKind::SubDetail)[size_t(m_cursor.sub)]->source())
            m_context.currentRow[source] = m_cursor.subRow;
}

void Paginator::step()
{
    using Stage = LayoutCursor::Stage;
    switch (m_cursor.stage) {
    case Stage::Headers: flow(*bandsOf(BandKind::Header)[size_t(m_cursor.band)]); break;
    case Stage::Rows: flow(*bandsOf(BandKind::Detail)[size_t(m_cursor.band)]); break;
    case Stage::SubRows: flow(*bandsOf(BandKind::SubDetail)[size_t(m_cursor.sub)]); break;
    case Stage::Footers: {
        const Band &footer = *bandsOf(BandKind::Footer)[size_t(m_cursor.band)];
        if (!footer.atPageBottom()) {
            flow(footer);
        } else if (ensureRoom(footer.height() + lastPageFootersHeight())) {
            m_y = m_format.contentBottom() - pageFootersHeight(true);
            placeAt(footer, m_y - footer.height());
        }
        break;
    }
    case Stage::End:
        if (ensureRoom(lastPageFootersHeight()))
            finishPage(true);
        break;
    }
}

// The page footers printed on every page reserve their room on each page;
// those of the last page only are made room for at the end.
double Paginator::pageFootersHeight(bool last) const
{
    double height = 0;
    for (const Band *footer : bandsOf(BandKind::PageFooter))
        if (footer->pages() == Pages::Every || (last && footer->pages() == Pages::Last))
            height += footer->height();
    return height;
}

double Paginator::lastPageFootersHeight() const
{
    return pageFootersHeight(true) - pageFootersHeight(false);
}

double Paginator::bottomLimit() const
{
    return m_format.contentBottom() - pageFootersHeight(false);
}

std::vector<bool> Paginator::shadingNow() const
{
    if (!m_live)
        return m_silver;
    std::vector<bool> states;
    for (const ShadingSwitch *shading : m_switches)
        states.push_back(shading->isSilver());
    return states;
}

void Paginator::startPage()
{
    if (m_starts)
        m_starts->push_back({m_cursor, shadingNow()});
    const bool first = m_pageCount == 0;
    ++m_pageCount;
    m_page = Page();
    m_y = m_format.marginTop;
    m_pageHasFlow = false;
    for (const Band *header : bandsOf(BandKind::PageHeader))
        if (printsOn(*header, first, false)) {
            placeAt(*header, m_y);
            m_y += header->height();
        }
}

void Paginator::finishPage(bool last)
{
    const bool first = m_pageCount == 1;
    double y = m_format.contentBottom() - pageFootersHeight(last);
    for (const Band *footer : bandsOf(BandKind::PageFooter))
        if (printsOn(*footer, first, last) && footer->pages() != Pages::First) {
            placeAt(*footer, y);
            y += footer->height();
        }
    if (m_sink && !m_sink(m_page))
        m_stopped = true;
}

// A band that does not fit below what is on the page goes to the next page,
// unless the page holds nothing of the flow yet: a band taller than a page
// is printed and cut rather than pushed on forever. False when the sink has
// had the pages it wanted.
bool Paginator::ensureRoom(double height)
{
    if (m_y + height > bottomLimit() + 0.001 && m_pageHasFlow) {
        finishPage(false);
        if (m_stopped)
            return false;
        startPage();
    }
    return true;
}

void Paginator::flow(const Band &band)
{
    if (!ensureRoom(band.height()))
        return;
    placeAt(band, m_y);
    m_y += band.height();
    m_pageHasFlow = true;
}

void Paginator::placeAt(const Band &band, double top)
{
    const QColor background = takeShade(band);
    if (m_placing)
        band.place(m_context, QPointF(m_format.marginLeft, top), m_format.contentWidth(), m_page, background);
}

// The row's colour from the band's switch: the report's own switch in a
// print, the copy taken at the page's start when a page is laid out again.
QColor Paginator::takeShade(const Band &band)
{
    ShadingSwitch *shading = band.shading();
    if (!shading)
        return {};
    if (m_live)
        return shading->take();
    const size_t i = size_t(std::find(m_switches.begin(), m_switches.end(), shading) - m_switches.begin());
    const bool silver = m_silver[i];
    m_silver[i] = !silver;
    return silver ? ShadingSwitch::silver() : ShadingSwitch::white();
}

} // namespace report
