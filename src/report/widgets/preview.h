#pragma once

#include "pageddocument.h"

#include <QAbstractScrollArea>
#include <QDialog>

class QLabel;

namespace report {

// The pages of a report one under the other at the preview's zoom, centred,
// on a dark sheet. Only the pages in view are laid out and drawn, so a report
// of thousands of pages scrolls like one of two. The scroll bar, the page
// keys, and Home and End (the first and the last page) move through it.
class PagesView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit PagesView(PagedDocument &document, QWidget *parent = nullptr);

    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    int pageCount() const { return m_document.pageCount(); }
    // A page's size on screen at the zoom.
    QSize pageSize() const;
    // Where a page stands in the viewport now.
    QRect pageRect(int page) const;
    // The page in the middle of the view.
    int currentPage() const;
    // Scrolls so that the page's top is at the top of the view.
    void showPage(int page);

signals:
    void currentPageChanged(int page);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void updateScrollBars();
    int pageLeft() const;
    QSize contentSize() const;

    PagedDocument &m_document;
    double m_zoom = 1;
    int m_currentPage = 0;
};

// The modal preview of a report, 900 × 720, pages one under the other,
// zoomed to the page width (or to the whole page), with the page in view and
// the page count beside the buttons. From it the user prints one copy or
// saves the report as PDF or RTF. Printing lays the report out again, so its
// rows take the shading the switch has reached by then; saving writes the
// pages as shown.
class PreviewDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PreviewDialog(Report &report, QWidget *parent = nullptr);

    // The pages as shown, laid out again and kept together.
    Document document() const { return m_document.document(); }
    // The pages as the preview holds them: where each begins, the few on screen laid out.
    const PagedDocument &pages() const { return m_document; }
    PagesView *view() const { return m_view; }
    double zoom() const { return m_view->zoom(); }

    void printReport();
    void savePdf();
    void saveRtf();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fitZoom();
    void showPageNumber(int page);
    QString askPath(const QString &caption, const QString &extension, const QString &filter);

    Report &m_report;
    PagedDocument m_document;
    PagesView *m_view;
    QLabel *m_pageNumber;
};

// Shows the modal preview of a report, laid out with the rows its sources hold now.
void preview(Report &report, QWidget *parent = nullptr);

} // namespace report
