// tavrel-bench: generates a shop of N rows in a fresh embedded database and
// prints, for each figure, the program's time and the same statements' time
// on the Firebird client directly, measured in the same run.
//
//   tavrel-bench [N] [repeats]      (N defaults to 20000, repeats to 3)

#include "shopfigures.h"
#include "testdatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The print's peak memory is measured in a process of its own.
    if ((args.size() == 4 && args[1] == QLatin1String("--report-memory"))
        || (args.size() == 3 && args[1] == QLatin1String("--preview-memory"))) {
        try {
            std::printf("%lld\n", args.size() == 4 ? ShopFigures::stockReportPeakMemory(args[2], args[3])
                                                   : ShopFigures::stockReportPreviewPeakMemory(args[2]));
            return 0;
        } catch (const std::exception &e) {
            std::fprintf(stderr, "tavrel-bench: %s\n", e.what());
            return 1;
        }
    }
    const int n = args.size() > 1 ? args[1].toInt() : 20000;
    const int repeats = args.size() > 2 ? std::max(1, args[2].toInt()) : 3;
    if (n <= 0) {
        std::fprintf(stderr, "usage: tavrel-bench [N] [repeats]\n");
        return 2;
    }
    try {
        TestDatabase files;
        QElapsedTimer generation;
        generation.start();
        ShopFigures::generateShop(files.path(), n);
        std::printf("shop of N = %d: %d clients, %d service orders, %d products, %d stock movements, %d sales "
                    "(generated in %.1f s)\n\n",
                    n, n, 2 * n, n, 10 * n, n / 2, double(generation.elapsed()) / 1000);
        std::printf("%-40s %12s %12s %8s\n", "figure", "Tavrel ms", "raw ms", "ratio");
        const QString pdf = files.root() + QStringLiteral("/estoque.pdf");
        const auto show = [](const ShopFigures::Figure &f) {
            std::printf("%-40s %12.1f %12.1f %8.2f\n", qPrintable(f.name), f.tavrelMs, f.rawMs, f.ratio());
            std::fflush(stdout);
        };
        show(ShopFigures::startUp(files.path(), repeats));
        show(ShopFigures::saveClient(files.path(), std::max(repeats, 5)));
        show(ShopFigures::saveMovement(files.path(), std::max(repeats, 5)));
        show(ShopFigures::fetchMovements(files.path(), repeats));
        show(ShopFigures::stockReportPdf(files.path(), pdf, repeats));
        show(ShopFigures::stockReportPreview(files.path(), repeats));
        const ShopFigures::Memory m = ShopFigures::movementMemory(files.path());
        std::printf("\ncached stock movements: %lld rows, %.0f bytes a row in the dataset, %.0f bytes of values "
                    "(%.2f x)\n",
                    m.rows, m.cachedBytesPerRow, m.rawBytesPerRow,
                    m.rawBytesPerRow > 0 ? m.cachedBytesPerRow / m.rawBytesPerRow : 0.0);
        const auto peakOf = [&](const QStringList &arguments) {
            QProcess child;
            child.start(app.applicationFilePath(), arguments);
            child.waitForFinished(-1);
            return child.readAllStandardOutput().trimmed().toDouble() / 1048576.0;
        };
        std::printf("stock report to PDF: peak memory above the resident size before it %.1f MB\n",
                    peakOf({QStringLiteral("--report-memory"), files.path(), pdf}));
        std::printf("stock report preview, first and last page shown: peak memory above the resident size before "
                    "it %.1f MB\n",
                    peakOf({QStringLiteral("--preview-memory"), files.path()}));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "tavrel-bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
