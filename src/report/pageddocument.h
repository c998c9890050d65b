#pragma once

#include "paginator.h"

#include <deque>

namespace report {

// A report laid out for reading on screen without keeping its pages: it
// knows where each page begins (a few bytes a page) and lays a page out again
// when it is asked for, keeping the last few. A report of thousands of pages
// takes the memory of those few, and showing its first page waits only for
// the page breaks, which the bands' heights alone decide.
//
// The report and the rows of its sources must stay as they are while it is
// read (the preview is modal: nothing reloads them meanwhile).
class PagedDocument
{
public:
    // Lays the report out with the rows its sources hold now, at the clock's
    // time; the shading switches advance by the rows, as in a print.
    explicit PagedDocument(const Report &report);

    QString title() const { return m_report.title(); }
    const PageFormat &format() const { return m_report.format(); }
    int pageCount() const { return int(m_starts.size()); }

    // Page `index` (from 0) as the whole layout has it, laid out again from
    // where it begins unless it is among the last few asked for. The
    // reference holds until the next call.
    const Page &page(int index);
    // How many laid-out pages it holds now: never more than kKeptPages.
    int keptPages() const { return int(m_kept.size()); }
    static constexpr int kKeptPages = 4;

    // Every page in order, laid out one at a time and forgotten after (a PDF
    // or an RTF file of what is shown).
    void forEachPage(const PageSink &sink) const;
    // Every page at once: for short documents and the tests.
    Document document() const;

private:
    const Report &m_report;
    QDateTime m_printedAt;
    std::vector<PageStart> m_starts;
    std::deque<std::pair<int, Page>> m_kept; // the most recently asked for first
};

} // namespace report
