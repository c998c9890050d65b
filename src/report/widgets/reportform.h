#pragma once

#include "queryrowsource.h"
#include "report.h"

#include <QObject>
#include <functional>
#include <map>
#include <memory>

class QWidget;
class TDM;

namespace report {

// A printed document of the shop (the service order, the stock reports, the
// receipt...): a report template with the queries it reads, built once and
// refilled for every print. The queries are the document's own read-only
// datasets on the program's one connection, so printing never moves the data
// module's datasets; a fill reloads them with statements whose values (keys,
// dates, searched text) are bound to '?' marks, never written into the text.
// The program keeps one of each document for the run (ReportShelf).
class ReportForm : public QObject
{
    Q_OBJECT
public:
    ReportForm(TDM &dm, const QString &title);
    ~ReportForm() override;

    Report &report() { return m_report; }

    // The settings row: the shop's header lines CAB1 to CAB4 and the warranty conditions.
    static const QString kSettingsStatement;

protected:
    // The query called `name` (its dataset's object name), made on first
    // use. The reference stays valid for the document's life: bands read it.
    QueryRowSource &query(const QString &name);
    // The settings row's query; loadSettings() reloads it.
    QueryRowSource &settings() { return query(QStringLiteral("ConfigRelQuery")); }
    void loadSettings();
    // The shop's four lines from the settings row at the top of a list
    // report's header, the name large, each on one line `width` wide.
    void addShopLines(Band &header, double left, double width);

    // Runs `fill` (which reloads the queries and sets the texts set by code),
    // then shows the modal preview. A database error stops the print before
    // the preview and is shown; returns whether the preview was shown.
    bool previewFilled(QWidget *parent, const std::function<void()> &fill);
    // Runs `fill`, then lays the pages out without a preview (the pictures
    // sent by e-mail). A database error is the caller's.
    Document prepareFilled(const std::function<void()> &fill);

private:
    TDM &m_dm;
    std::map<QString, std::unique_ptr<QueryRowSource>> m_queries;
    Report m_report;
};

} // namespace report
