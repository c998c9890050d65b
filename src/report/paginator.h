#pragma once

#include "report.h"

#include <array>

namespace report {

// Where a layout stands: the band it prints next and, among the rows, which.
struct LayoutCursor {
    enum class Stage : quint8 { Headers, Rows, SubRows, Footers, End };
    Stage stage = Stage::Headers;
    int band = 0;   // the header, detail or footer among the bands of its kind
    int row = 0;    // the detail band's row
    int sub = 0;    // after that row: the sub-detail band
    int subRow = 0; // and its row
};

// What the layout carries from one page to the next, taken where a page
// begins: the band printed next (the rows the fields read follow from it) and
// the white/silver switches, one entry per switch of the report.
struct PageStart {
    LayoutCursor cursor;
    std::vector<bool> silver;
};

// Lays a report's bands out on pages: page header at the top, header once,
// the rows flowing onto new pages when the next one does not fit, the footer
// after the last row (or at the bottom of the last page), page footers at
// each page's bottom.
//
// A page can be laid out again on its own from where the layout stood when
// it began (its PageStart): the preview keeps those, a few bytes a page, and
// lays out only the pages it shows.
class Paginator
{
public:
    Paginator(const Report &report, const QDateTime &printedAt);
    // Every page, kept.
    Document run();
    // Each page handed to `sink` as soon as it is complete and forgotten
    // after, so a long report takes the memory of one page; returns how many.
    int run(const PageSink &sink);
    // Lays the report out without placing anything on its pages (their
    // breaks depend on the bands' heights only) and returns where each page
    // begins. Advances the shading switches as a print does.
    std::vector<PageStart> pageStarts();
    // Lays pages out again from the start of page `page` (an entry of
    // pageStarts() of the same report and rows), handing each to `sink`
    // until it returns false or the report ends. The shading switches are
    // left alone: the rows take the colours they had in that layout.
    void replay(int page, const PageStart &start, const std::function<bool(Page &page)> &sink);

private:
    const std::vector<const Band *> &bandsOf(BandKind kind) const;
    int rowsOf(const Band &band) const;
    void layOut();
    void normalise();
    void advance();
    void step();
    void setCurrentRows();
    void startPage();
    void finishPage(bool last);
    void flow(const Band &band);
    bool ensureRoom(double height);
    void placeAt(const Band &band, double top);
    QColor takeShade(const Band &band);
    std::vector<bool> shadingNow() const;
    double bottomLimit() const;
    double pageFootersHeight(bool last) const;
    double lastPageFootersHeight() const;

    const Report &m_report;
    const PageFormat m_format;
    PrintContext m_context;
    std::array<std::vector<const Band *>, 6> m_bandsOf; // by BandKind
    std::vector<ShadingSwitch *> m_switches;            // every switch the bands use, once
    std::vector<bool> m_silver;                         // their states while replaying

    bool m_placing = true; // false: only where the pages break
    bool m_live = true;    // the real switches take the colours (not a replay)
    std::vector<PageStart> *m_starts = nullptr;
    std::function<bool(Page &page)> m_sink;
    bool m_stopped = false;

    LayoutCursor m_cursor;
    Page m_page;
    int m_pageCount = 0;
    double m_y = 0;
    bool m_pageHasFlow = false;
};

} // namespace report
