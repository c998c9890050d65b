/*
 * Times the program's own paths against the same database work done straight on the Firebird
 * client, on a shop that generateShop fills. Each figure function builds its fixtures once: a
 * connected TDM, a raw attachment and, for the reports, pages laid out in advance. It then hands
 * two lambdas to best, which times each one with msOf and keeps the fastest run of each side. The
 * memory figures read the allocator's counters (glibc's mallinfo2) or the resident sizes in
 * Linux's /proc/self/status around a single piece of work. dayOfWork records the transaction marks
 * and the record versions of CLIENTES at five moments of a working session.
 */
#include "shopfigures.h"

#include "dataset.h"
#include "dm.h"
#include "estoquemovimento.h"
#include "preview.h"
#include "rawfirebird.h"
#include "recordconventions.h"
#include "recordeditor.h"
#include "relestoqueimp.h"
#include "renderer.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollBar>
#include <cstring>
#include <functional>
#include <limits>
#include <malloc.h>

namespace ShopFigures {

namespace {

// Runs `body` (a PSQL loop over :i from 1 to n) as one execute block.
void loop(RawFirebird::Attachment &db, int n, const char *body)
{
    // The counter starts at 1 and the condition is i <= n, so body sees :i run from 1 to n
    // inclusive; with n = 0 or less nothing runs. body must end in a semicolon, because " i = i +
    // 1;" follows it directly. The whole loop runs on the server as one statement, so n inserts
    // cost a single round trip.
    const QByteArray sql = QByteArray("execute block as declare i integer = 1; begin while (i <= ")
                           + QByteArray::number(n) + ") do begin " + body + " i = i + 1; end end";
    db.execute(sql.constData());
}

double msOf(const std::function<void()> &work)
{
    // Only work runs between start and the reading, so any setup the caller does outside the
    // lambda is not counted.
    QElapsedTimer timer;
    timer.start();
    work();
    // Nanoseconds divided by 1e6 give fractional milliseconds: 2,500,000 ns becomes 2.5 ms.
    return double(timer.nsecsElapsed()) / 1e6;
}

// The best of `repeats` runs of each side, taking turns.
Figure best(const QString &name, int repeats, const std::function<double()> &tavrel, const std::function<double()> &raw)
{
    // Both sides start at the largest double, so the first run of each always replaces it. With
    // repeats of 0 both stay at that maximum, and ratio() then gives 1.
    Figure f{name, std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    for (int i = 0; i < repeats; ++i) {
        // In each round the raw side runs first and the program side second. std::min keeps the
        // fastest round of each side, however the other rounds went.
        f.rawMs = std::min(f.rawMs, raw());
        f.tavrelMs = std::min(f.tavrelMs, tavrel());
    }
    return f;
}

// The raw start-up side runs select * on each of these thirteen tables, reading at most
// Dataset::kFetchBatch rows from each.
const char *const kStartTables[] = {"CLIENTES", "FORNECEDORES", "CONFIG",  "ORDEMSERV", "PRODFORNE",
                                    "PRODENT",  "CONTASPAGAR",  "CHEQUES", "AGENDAOS",  "VENDAS",
                                    "CARNES",   "CONFIGEMAIL",  "USUARIOS"};

qint64 heapInUse()
{
    // uordblks counts the bytes in chunks that malloc has handed out from its arenas, and hblkhd
    // counts the bytes in blocks it mapped separately for large requests. Both are added so that a
    // large row buffer is counted wherever it lives.
    return qint64(mallinfo2().uordblks) + qint64(mallinfo2().hblkhd);
}

// The resident memory now and at its peak, in bytes.
qint64 statusFigure(const char *name)
{
    // A status line reads like "VmRSS:   12345 kB". The name, colon included, is cut off, the rest
    // is trimmed, its first word is parsed and the kB are multiplied by 1024, so "VmHWM:   2048
    // kB" gives 2,097,152. An unreadable file, or a name not found, gives 0.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(qsizetype(std::strlen(name))).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}

void printStockReport(TDM &dm, const QString &pdfPath)
{
    TImpEstoqueForm form(dm);
    form.fill();
    // A failed write is raised as fb::Error, so a print that produced nothing cannot pass as a
    // fast figure.
    if (!report::Renderer::writePdf(form.report(), pdfPath))
        throw fb::Error(QStringLiteral("the PDF could not be written"));
}

// Opens the preview of a filled report as the user sees it: shown and its
// visible pages drawn.
std::unique_ptr<report::PreviewDialog> showPreview(report::Report &report)
{
    auto dialog = std::make_unique<report::PreviewDialog>(report);
    dialog->show();
    // grab renders the dialog into a pixmap, which is thrown away. This makes the visible pages
    // paint now, inside the caller's timing, rather than on a later turn of the event loop.
    dialog->grab();
    return dialog;
}

// The pages as the report lays them out, for the raw side to paint.
report::Document laidOutStockReport(TDM &dm)
{
    TImpEstoqueForm form(dm);
    form.fill();
    // The form is destroyed on return and only the laid-out Document is kept. Callers build it
    // once, outside any timing, so that the raw side only fetches and paints.
    return form.report().prepare();
}

} // namespace

void generateShop(const QString &databasePath, int n)
{
    // The keys of each table run from 1 to its row count. Foreign keys are computed as mod(:i, n)
    // + 1, which keeps them between 1 and n: with n = 3000, service order 3001 belongs to client 2
    // and movement 6005 to product 6.
    RawFirebird::Attachment db(databasePath);
    loop(db, n,
         "insert into clientes (idcliente, nome, foneres, end1, cidade, uf, cep, email, datacadastro, tipopessoa) "
         "values (:i, 'Cliente ' || :i, '11 5555-' || mod(:i, 10000), 'Rua das Oficinas, ' || :i, 'São Paulo', "
         "'SP', '01000-000', 'cliente' || :i || '@exemplo.com.br', cast('2025-01-01' as date) + mod(:i, 700), "
         "mod(:i, 2));");
    // The execute block takes no parameters here, so n is spliced into the SQL as text. clients
    // and products are both the same n.
    const QByteArray clients = QByteArray::number(n);
    loop(db, 2 * n,
         QByteArray("insert into ordemserv (idordem, descricao, solicitante, situacao, valortot, idcliente, nordem, "
                    "datacad) values (:i, 'Conserto de aparelho ' || :i, 'Cliente ' || (mod(:i, "
                    + clients
                    + ") + 1), "
                      "'Em andamento', 150.5 + mod(:i, 300), mod(:i, "
                    + clients + ") + 1, :i, '01/02/2026');")
             .constData());
    // Every product has supplier 1 and starts with qtdedisp 1000000.
    loop(db, n,
         "insert into prodforne (idprod, descricao, idfornece, grupo, marca, custocompra, custovenda, qtdedisp, "
         "qtdemin, datacad, nomeforne, nprod) values (:i, 'Peça de reposição modelo ' || :i, 1, 'Peças', "
         "'Marca ' || mod(:i, 40), 10.25 + mod(:i, 90), 19.9 + mod(:i, 150), 1000000, 5, "
         "cast('2024-06-01' as date) + mod(:i, 500), 'Distribuidora Central', 'P' || :i);");
    const QByteArray products = QByteArray::number(n);
    // Movements whose :i is a multiple of 3 are 'saida' and all others are 'entrada', with
    // quantities from 1 to 7.
    loop(db, 10 * n,
         QByteArray("insert into prodent (idprodent, idprod, datacad, qtdeent, obs, tipo, nomeforne, descricao, "
                    "nprod, idvenda) values (:i, mod(:i, "
                    + products
                    + ") + 1, cast('2025-01-01' as date) + "
                      "mod(:i, 600), mod(:i, 7) + 1, '', case when mod(:i, 3) = 0 then 'saida' else 'entrada' end, "
                      "'Distribuidora Central', 'Peça de reposição modelo ' || (mod(:i, "
                    + products
                    + ") + 1), "
                      "'P' || (mod(:i, "
                    + products + ") + 1), null);")
             .constData());
    // n / 2 is integer division, so n = 3 gives one sale.
    loop(db, n / 2,
         QByteArray("insert into vendas (idvenda, idcliente, datavenda, vendedor, formapagto, desconto, totalvenda, "
                    "nomecli) values (:i, mod(:i, "
                    + products
                    + ") + 1, '03/02/2026', 'Balcão', 'Dinheiro', 0, "
                      "99.9 + mod(:i, 50), 'Cliente ' || :i);")
             .constData());
    // The inserts of all five loops become visible to other attachments only here.
    db.commitRetaining();
}

Figure startUp(const QString &databasePath, int repeats)
{
    return best(
        QStringLiteral("start-up to the login window"), repeats,
        [&] {
            return msOf([&] {
                // The program side builds, connects and closes a whole TDM inside the timing, and
                // the raw side opens a fresh attachment inside its own timing, so both sides pay
                // for connecting.
                TDM dm;
                dm.connect(databasePath);
                dm.openStartDatasets();
                dm.closeAll();
            });
        },
        [&] {
            return msOf([&] {
                RawFirebird::Attachment db(databasePath);
                for (const char *table : kStartTables)
                    db.fetchAll(QByteArray("select * from ").append(table).constData(), Dataset::kFetchBatch);
            });
        });
}

// The fixtures are built once, and each timed run adds one client on each side, so the table grows
// by two rows a round.
Figure saveClient(const QString &databasePath, int repeats)
{
    TDM dm;
    dm.connect(databasePath);
    dm.openStartDatasets();
    RawFirebird::Attachment db(databasePath);
    RecordEditor editor(
        *dm.ClientesQuery,
        RecordRules{QStringLiteral("select * from clientes"), QStringLiteral("IDCLIENTE"), dm.AuxQuery, {}, {}});
    return best(
        QStringLiteral("save of one client"), repeats,
        [&] {
            return msOf([&] {
                editor.beginNew(false);
                dm.ClientesQuery->field(QStringLiteral("NOME")).setValue(QStringLiteral("Cliente novo"));
                dm.ClientesQuery->field(QStringLiteral("CIDADE")).setValue(QStringLiteral("Campinas"));
                editor.save();
            });
        },
        [&] {
            return msOf([&] {
                // scalar gives 0 for null, so on an empty table the new key is 1. Because each
                // side commits, this max also sees the keys the program side saved.
                const int64_t key = db.scalar("select max(idcliente) from clientes") + 1;
                db.execute("insert into clientes (idcliente, nome, cidade, datacadastro) "
                           "values (?, 'Cliente novo', 'Campinas', 'now')",
                           {key});
                db.commitRetaining();
            });
        });
}

Figure saveMovement(const QString &databasePath, int repeats)
{
    TDM dm;
    dm.connect(databasePath);
    dm.openStartDatasets();
    RawFirebird::Attachment db(databasePath);
    RecordEditor movement = StockMovement::movementEditor(*dm.ProdEntQuery, *dm.AuxQuery5);
    Dataset &products = *dm.ProdForneQuery;
    return best(
        QStringLiteral("save of one stock movement"), repeats,
        [&] {
            return msOf([&] {
                products.moveTo(1);
                movement.beginNew(false);
                products.edit();
                Dataset &m = *dm.ProdEntQuery;
                m.field(QStringLiteral("IDPROD")).setValue(products.field(QStringLiteral("IDPROD")).value());
                m.field(QStringLiteral("QTDEENT")).setValue(2);
                m.field(QStringLiteral("TIPO")).setValue(QStringLiteral("entrada"));
                m.field(QStringLiteral("DESCRICAO")).setValue(products.field(QStringLiteral("DESCRICAO")).value());
                m.field(QStringLiteral("NPROD")).setValue(products.field(QStringLiteral("NPROD")).value());
                // Any outcome other than Saved throws, so a refused movement appears as an error
                // and not as a fast figure.
                if (StockMovement::save(StockMovement::Kind::Entry, products, movement)
                    != StockMovement::Outcome::Saved)
                    throw fb::Error(QStringLiteral("the movement was not saved"));
            });
        },
        [&] {
            return msOf([&] {
                // with lock takes the row lock on product 2 before the update. The row then stays
                // locked against other writers until the commitRetaining below.
                db.scalar("select qtdedisp from prodforne where idprod = ? with lock", {2});
                db.execute("update prodforne set qtdedisp = qtdedisp + 2 where idprod = ?", {2});
                // Each raw run adds a movement of 2 to product 2 and raises its stock by the same
                // 2.
                const int64_t key = db.scalar("select max(idprodent) from prodent") + 1;
                db.execute("insert into prodent (idprodent, idprod, datacad, qtdeent, tipo, descricao, nprod) "
                           "values (?, 2, 'today', 2, 'entrada', 'Peça de reposição modelo 2', 'P2')",
                           {key});
                db.commitRetaining();
            });
        });
}

Figure fetchMovements(const QString &databasePath, int repeats)
{
    TDM dm;
    dm.connect(databasePath);
    RawFirebird::Attachment db(databasePath);
    return best(
        QStringLiteral("whole-table fetch (stock movements)"), repeats,
        [&] {
            // Dropping the rows afterwards is not part of the fetch.
            Dataset movements(dm.Database(), Schema::table(QStringLiteral("PRODENT")));
            return msOf([&] {
                // The Dataset is built before the timing starts and destroyed after msOf returns,
                // so only opening and reading every row is measured.
                movements.open();
                movements.fetchAll();
            });
        },
        [&] { return msOf([&] { db.fetchAll("select * from prodent"); }); });
}

Memory movementMemory(const QString &databasePath)
{
    TDM dm;
    dm.connect(databasePath);
    Memory m;
    Dataset movements(dm.Database(), Schema::table(QStringLiteral("PRODENT")));
    movements.open();
    // The heap is read after open, so cached is the growth across fetchAll alone.
    const qint64 before = heapInUse();
    movements.fetchAll();
    const qint64 cached = heapInUse() - before;
    m.rows = movements.rowCount();
    RawFirebird::Attachment db(databasePath);
    int64_t bytes = 0;
    // The -1 limit reads every row, and bytes receives the size of the values themselves.
    db.fetchAll("select * from prodent", -1, &bytes);
    // With no rows, both per-row figures stay 0 instead of dividing by zero. Otherwise, 30,000
    // rows and 9,000,000 cached bytes give 300 bytes a row.
    if (m.rows > 0) {
        m.cachedBytesPerRow = double(cached) / double(m.rows);
        m.rawBytesPerRow = double(bytes) / double(m.rows);
    }
    return m;
}

Figure stockReportPdf(const QString &databasePath, const QString &pdfPath, int repeats)
{
    TDM dm;
    dm.connect(databasePath);
    RawFirebird::Attachment db(databasePath);
    const report::Document pages = laidOutStockReport(dm);
    // The raw side writes to a separate ".raw.pdf" file, so the two sides never write the same
    // file. The raw side's writePdf result is not checked.
    const QString rawPdf = pdfPath + QStringLiteral(".raw.pdf");
    return best(
        QStringLiteral("stock report to PDF"), repeats, [&] { return msOf([&] { printStockReport(dm, pdfPath); }); },
        [&] {
            return msOf([&] {
                db.fetchAll("select * from prodforne");
                report::Renderer::writePdf(pages, rawPdf);
            });
        });
}

Figure stockReportPreview(const QString &databasePath, int repeats)
{
    TDM dm;
    dm.connect(databasePath);
    RawFirebird::Attachment db(databasePath);
    const report::Document pages = laidOutStockReport(dm);
    return best(
        QStringLiteral("stock report preview, first page"), repeats,
        [&] {
            TImpEstoqueForm form(dm);
            // The dialog is declared outside msOf, so closing and destroying the preview happen
            // when the lambda returns, after the time has been taken.
            std::unique_ptr<report::PreviewDialog> dialog;
            const double ms = msOf([&] {
                form.fill();
                dialog = showPreview(form.report());
            });
            return ms;
        },
        [&] {
            return msOf([&] {
                db.fetchAll("select * from prodforne");
                report::Renderer::pageImage(pages, 0, 96);
            });
        });
}

qint64 stockReportPreviewPeakMemory(const QString &databasePath)
{
    TDM dm;
    dm.connect(databasePath);
    // VmRSS is the resident size now. VmHWM, read at the end, is the highest resident size the
    // process has reached, and the difference between the two is floored at 0.
    const qint64 before = statusFigure("VmRSS:");
    TImpEstoqueForm form(dm);
    form.fill();
    std::unique_ptr<report::PreviewDialog> dialog = showPreview(form.report());
    // The first QAbstractScrollArea inside the dialog is scrolled to its maximum, so the grab that
    // follows draws the last pages.
    QScrollBar *scroll = dialog->findChild<QAbstractScrollArea *>()->verticalScrollBar();
    scroll->setValue(scroll->maximum());
    dialog->grab();
    return std::max<qint64>(0, statusFigure("VmHWM:") - before);
}

qint64 stockReportPeakMemory(const QString &databasePath, const QString &pdfPath)
{
    // Run first in a process of its own, so that the peak is the print's.
    TDM dm;
    dm.connect(databasePath);
    const qint64 before = statusFigure("VmRSS:");
    printStockReport(dm, pdfPath);
    return std::max<qint64>(0, statusFigure("VmHWM:") - before);
}

std::vector<GarbageMoment> dayOfWork(const QString &databasePath, int saves)
{
    std::vector<GarbageMoment> moments;
    // Each note takes a fresh attachment for its read. transactionMarks and tableVersions each
    // open an attachment of their own, which leaves the program's attachment untouched.
    const auto note = [&](const QString &moment) {
        // A whole read from another attachment first, so that whatever may be
        // collected is collected before the versions are counted.
        RawFirebird::Attachment(databasePath).fetchAll("select * from clientes");
        moments.push_back({moment, RawFirebird::transactionMarks(databasePath),
                           RawFirebird::tableVersions(databasePath, "CLIENTES")});
    };
    TDM dm;
    dm.connect(databasePath);
    dm.openStartDatasets();
    Dataset &clients = *dm.ClientesQuery;
    // Ordering by name decides which rows moveTo(i % 20) reaches: the program's saves cycle over
    // the first 20 clients in name order.
    clients.reopen(QStringLiteral("select * from clientes order by nome"));
    RecordEditor editor(
        clients,
        RecordRules{QStringLiteral("select * from clientes"), QStringLiteral("IDCLIENTE"), dm.AuxQuery, {}, {}});
    note(QStringLiteral("at the start"));
    // Every save changes CIDADE through the RecordEditor, just as a user edits the current row.
    for (int i = 0; i < saves; ++i) {
        clients.moveTo(i % 20);
        editor.beginChangeOfCurrent();
        clients.field(QStringLiteral("CIDADE")).setValue(QStringLiteral("Cidade %1").arg(i));
        editor.save();
    }
    note(QStringLiteral("after %1 saves in the program").arg(saves));
    {
        // The other workstation is scoped to this block, so its attachment is gone before the next
        // note is taken.
        RawFirebird::Attachment other(databasePath);
        for (int i = 0; i < saves; ++i) {
            // This side changes clients 21 to 40 by key: save 25 updates client 21 + 5 = 26 with
            // end2 'Rua 25'. Each update is committed retaining before the next.
            other.execute("update clientes set end2 = 'Rua ' || ? where idcliente = ?", {i, 21 + i % 20});
            other.commitRetaining();
        }
    }
    note(QStringLiteral("after %1 saves at another workstation").arg(saves));
    dm.quietMoment();
    note(QStringLiteral("after the program's quiet moment"));
    dm.closeAll();
    note(QStringLiteral("after the program closed"));
    return moments;
}

} // namespace ShopFigures
