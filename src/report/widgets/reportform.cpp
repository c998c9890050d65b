/*
 * Gives each report form named query sources on scratch datasets from the data module, made on
 * first use. A settings query feeds the shop header lines. The report is filled either for a modal
 * preview or for a bare prepared Document.
 */
#include "reportform.h"

#include "dataset.h"
#include "dm.h"
#include "firebird.h"
#include "messages.h"
#include "preview.h"

namespace report {

const QString ReportForm::kSettingsStatement = QStringLiteral("select * from config where idconfig = 1");

ReportForm::ReportForm(TDM &dm, const QString &title) : m_dm(dm), m_report(title)
{
}

ReportForm::~ReportForm() = default;

QueryRowSource &ReportForm::query(const QString &name)
{
    // operator[] inserts an empty pointer for a new name, so only the first call for a name
    // creates a dataset. Entries are never erased, so the returned references stay valid.
    std::unique_ptr<QueryRowSource> &held = m_queries[name];
    if (!held) {
        Dataset *dataset = m_dm.createScratchQuery(this);
        dataset->setObjectName(name);
        held = std::make_unique<QueryRowSource>(dataset);
    }
    return *held;
}

void ReportForm::loadSettings()
{
    settings().reload(kSettingsStatement);
}

void ReportForm::addShopLines(Band &header, double left, double width)
{
    // The four lines sit at fixed tops of 1.9, 11.1, 17.2 and 23.3. Only CAB1 gets 18-point bold
    // Arial; the rest keep the line's default font.
    header.addFieldLine(left, 1.9, width, &settings(), QStringLiteral("CAB1")).setFont(arial(18, true));
    header.addFieldLine(left, 11.1, width, &settings(), QStringLiteral("CAB2"));
    header.addFieldLine(left, 17.2, width, &settings(), QStringLiteral("CAB3"));
    header.addFieldLine(left, 23.3, width, &settings(), QStringLiteral("CAB4"));
}

bool ReportForm::previewFilled(QWidget *parent, const std::function<void()> &fill)
{
    // A false from attempt means fill did not complete, so the preview is skipped.
    if (!Messages::attempt(parent, fill))
        return false;
    preview(m_report, parent);
    return true;
}

Document ReportForm::prepareFilled(const std::function<void()> &fill)
{
    // Unlike previewFilled, fill runs unguarded here, so its exceptions reach the caller.
    fill();
    return m_report.prepare();
}

} // namespace report
