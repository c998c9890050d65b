/*
 * Lays the report out once in the constructor only to record where each page starts. It then
 * rebuilds single pages on demand by replaying the Paginator from those starts, keeping a small
 * cache with the most recent first. forEachPage and document replay from the first start to the
 * end. Every replay uses the one stored printedAt, so the times printed on the pages agree.
 */
#include "pageddocument.h"

#include <algorithm>

namespace report {

PagedDocument::PagedDocument(const Report &report)
    : m_report(report), m_printedAt(Report::now()), m_starts(Paginator(report, m_printedAt).pageStarts())
{
}

const Page &PagedDocument::page(int index)
{
    Q_ASSERT(index >= 0 && index < pageCount());
    const auto kept = std::find_if(m_kept.begin(), m_kept.end(), [&](const auto &p) { return p.first == index; });
    if (kept != m_kept.end()) {
        // A hit moves to the front, so eviction always drops the page asked for least recently.
        if (kept != m_kept.begin()) {
            auto page = std::move(*kept);
            m_kept.erase(kept);
            m_kept.push_front(std::move(page));
        }
        return m_kept.front().second;
    }
    Page laidOut;
    // The sink returns false after the first page, which stops the replay once page `index` is
    // laid out.
    Paginator(m_report, m_printedAt).replay(index, m_starts[size_t(index)], [&](Page &page) {
        laidOut = std::move(page);
        return false;
    });
    m_kept.emplace_front(index, std::move(laidOut));
    // Asking for a fifth distinct page evicts the oldest.
    if (m_kept.size() > size_t(kKeptPages))
        m_kept.pop_back();
    return m_kept.front().second;
}

void PagedDocument::forEachPage(const PageSink &sink) const
{
    // Returning true lets the replay run to the end of the report.
    Paginator(m_report, m_printedAt).replay(0, m_starts.front(), [&](Page &page) {
        sink(page);
        return true;
    });
}

Document PagedDocument::document() const
{
    Document document;
    document.title = title();
    document.format = format();
    forEachPage([&](Page &page) { document.pages.push_back(std::move(page)); });
    return document;
}

} // namespace report
