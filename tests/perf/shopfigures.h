#pragma once

// A generated shop and the speed figures measured on it. Each figure runs the
// program's own path and the same statements straight on the Firebird client
// (rawfirebird.h) in the same run, on the same database, so the ratio between
// them means the same on a fast machine and on a loaded one.

#include "rawfirebird.h"

#include <QString>
#include <vector>

namespace ShopFigures {

// Fills a fresh database with a shop of `n`: n clients, 2n service orders, n
// products, 10n stock movements and n/2 sales.
void generateShop(const QString &databasePath, int n);

struct Figure {
    QString name;
    double tavrelMs = 0; // the program's path
    double rawMs = 0;    // the same statements on the client directly
    double ratio() const { return rawMs > 0 ? tavrelMs / rawMs : 0; }
};

// The best of `repeats` runs of each side, the two sides taking turns.
Figure startUp(const QString &databasePath, int repeats);
Figure saveClient(const QString &databasePath, int repeats);
Figure saveMovement(const QString &databasePath, int repeats);
Figure fetchMovements(const QString &databasePath, int repeats);
// The raw side is fetching the rows plus painting the laid-out pages.
Figure stockReportPdf(const QString &databasePath, const QString &pdfPath, int repeats);

// The stock report's preview until its first page is on screen; the raw side
// is fetching the rows plus painting the first laid-out page.
Figure stockReportPreview(const QString &databasePath, int repeats);

// What the cached movements take in memory against the bytes of their values.
struct Memory {
    qint64 rows = 0;
    double cachedBytesPerRow = 0;
    double rawBytesPerRow = 0;
};
Memory movementMemory(const QString &databasePath);

// The memory the stock report's print to PDF took at its peak, in bytes:
// the process's peak resident size less what it held before the print, so
// it means something only as the first and only work of a process.
qint64 stockReportPeakMemory(const QString &databasePath, const QString &pdfPath);
// The same for the preview: opened on its first page, then scrolled to the
// last page and shown there.
qint64 stockReportPreviewPeakMemory(const QString &databasePath);

// A day's work in one running program: what the database's transaction
// counters and the clients' record versions look like after `saves` saves
// made by the program, then after as many made by another workstation while
// the program sits with its lists open, then after the program's quiet moment.
struct GarbageMoment {
    QString moment;
    RawFirebird::TransactionMarks marks;
    RawFirebird::TableVersions clients;
};
std::vector<GarbageMoment> dayOfWork(const QString &databasePath, int saves);

} // namespace ShopFigures
