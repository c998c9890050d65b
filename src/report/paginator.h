#pragma once

#include "report.h"

#include <array>

namespace report {

// Lays a report's bands out on pages: page header at the top, header once,
// the rows flowing onto new pages when the next one does not fit, the footer
// after the last row (or at the bottom of the last page), page footers at
// each page's bottom.
class Paginator
{
public:
    Paginator(const Report &report, const QDateTime &printedAt);
    // Every page, kept.
    Document run();
    // Each page handed to `sink` as soon as it is complete and forgotten
    // after, so a long report takes the memory of one page; returns how many.
    int run(const PageSink &sink);

private:
    const std::vector<const Band *> &bandsOf(BandKind kind) const;
    void startPage();
    void finishPage(bool last);
    void flow(const Band &band);
    void ensureRoom(double height);
    void placeAt(const Band &band, double top);
    void printRows(const Band &detail);
    void forEachRow(const Band &band, const std::function<void()> &afterEach);
    double bottomLimit() const;
    double pageFootersHeight(bool last) const;
    double lastPageFootersHeight() const;

    const Report &m_report;
    const PageFormat m_format;
    PrintContext m_context;
    std::array<std::vector<const Band *>, 6> m_bandsOf; // by BandKind
    PageSink m_sink;
    Page m_page;
    int m_pageCount = 0;
    double m_y = 0;
    bool m_pageHasFlow = false;
};

} // namespace report
