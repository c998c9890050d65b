// tavrel-bench: generates a shop of N rows in a fresh embedded database and
// prints, for each figure, the program's time and the same statements' time
// on the Firebird client directly, measured in the same run.
//
//   tavrel-bench [N] [repeats]      (N defaults to 20000, repeats to 3)
//   tavrel-bench --fetch /path/shop.gdb [repeats]      only the whole-table fetch
//   TAVREL_BENCH_SHOP=/path/shop.gdb tavrel-bench N   keeps the shop, or measures a kept one

#include "shopfigures.h"
#include "testdatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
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
    // Only the whole-table fetch, on a kept shop, for profiling it.
    if (args.size() >= 3 && args[1] == QLatin1String("--fetch")) {
        try {
            const auto f = ShopFigures::fetchMovements(args[2], args.size() > 3 ? std::max(1, args[3].toInt()) : 3);
            std::printf("%s: %.1f ms, raw %.1f ms, ratio %.2f\n", qPrintable(f.name), f.tavrelMs, f.rawMs, f.ratio());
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
        // TAVREL_BENCH_SHOP keeps the generated shop in that file, and a later
        // run with the same setting measures it again instead of generating it
        // anew (the figures' saves then land in it too).
        const QString kept = qEnvironmentVariable("TAVREL_BENCH_SHOP");
        QString shop = files.path();
        if (!kept.isEmpty() && QFile::exists(kept)) {
            shop = kept;
            std::printf("shop of N = %d kept in %s\n\n", n, qPrintable(kept));
        } else {
            QElapsedTimer generation;
            generation.start();
            ShopFigures::generateShop(shop, n);
            std::printf("shop of N = %d: %d clients, %d service orders, %d products, %d stock movements, %d sales "
                        "(generated in %.1f s)\n\n",
                        n, n, 2 * n, n, 10 * n, n / 2, double(generation.elapsed()) / 1000);
            if (!kept.isEmpty() && !QFile::copy(shop, kept))
                throw fb::Error(QStringLiteral("the shop could not be kept in %1").arg(kept));
        }
        std::printf("%-40s %12s %12s %8s\n", "figure", "Tavrel ms", "raw ms", "ratio");
        const QString pdf = files.root() + QStringLiteral("/estoque.pdf");
        const auto show = [](const ShopFigures::Figure &f) {
            std::printf("%-40s %12.1f %12.1f %8.2f\n", qPrintable(f.name), f.tavrelMs, f.rawMs, f.ratio());
            std::fflush(stdout);
        };
        show(ShopFigures::startUp(shop, repeats));
        show(ShopFigures::saveClient(shop, std::max(repeats, 5)));
        show(ShopFigures::saveMovement(shop, std::max(repeats, 5)));
        show(ShopFigures::fetchMovements(shop, repeats));
        show(ShopFigures::stockReportPdf(shop, pdf, repeats));
        show(ShopFigures::stockReportPreview(shop, repeats));
        const ShopFigures::Memory m = ShopFigures::movementMemory(shop);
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
                    peakOf({QStringLiteral("--report-memory"), shop, pdf}));
        std::printf("stock report preview, first and last page shown: peak memory above the resident size before "
                    "it %.1f MB\n",
                    peakOf({QStringLiteral("--preview-memory"), shop}));
        const int saves = 10000;
        std::printf("\na day's work, %d saves at each workstation:\n%-46s %10s %10s %10s %10s %10s\n", saves, "moment",
                    "next tr.", "oldest act", "oldest snap", "versions", "max chain");
        for (const ShopFigures::GarbageMoment &g : ShopFigures::dayOfWork(shop, saves))
            std::printf("%-46s %10lld %10lld %10lld %10lld %10lld\n", qPrintable(g.moment), (long long)g.marks.next,
                        (long long)g.marks.oldestActive, (long long)g.marks.oldestSnapshot,
                        (long long)g.clients.versions, (long long)g.clients.maxVersions);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "tavrel-bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
