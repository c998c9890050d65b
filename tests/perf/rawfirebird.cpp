/*
 * Runs the benchmark's statements directly on the Firebird client, without the program's own data
 * layer, so their times can be compared. An Attachment opens a database with the program's user,
 * password, WIN1252 and dialect 1. It then starts one read-committed, nowait write transaction
 * that every statement of that attachment runs in, and that transaction is committed when the
 * attachment is destroyed. Statements are prepared, run and freed on each call. Integer parameters
 * are bound as BIGINT, scalar reads the first column of the first row, and fetchAll decodes every
 * row from the message buffer. Two free functions read the transaction marks from the monitoring
 * table and the record-version statistics from the service manager. Through checked, every client
 * failure leaves as fb::Error carrying the formatted status text.
 */
#include "rawfirebird.h"

#include "firebird.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QRegularExpression>
#include <cstring>

using namespace Firebird;

namespace RawFirebird {

namespace {

// Every interface used in this file is obtained through this master interface.
IMaster *master()
{
    return fb_get_master_interface();
}

// Runs a call, turning the client's exception into the program's error type
// so that a failing benchmark says what the server said.
template <typename F>
auto checked(F &&call) -> decltype(call())
{
    try {
        return call();
    } catch (const FbException &e) {
        // formatStatus writes the status text into this fixed buffer, so a longer message is cut
        // to fit.
        char buffer[1024];
        master()->getUtilInterface()->formatStatus(buffer, sizeof buffer, e.getStatus());
        throw fb::Error(QString::fromLatin1(buffer));
    }
}

} // namespace

// One status object serves every call of the attachment. Wrapped in ThrowStatusWrapper, it turns
// each failing call into an FbException, which checked then translates.
struct Attachment::Private {
    IStatus *status = master()->getStatus();
    ThrowStatusWrapper st{status};
    IAttachment *attachment = nullptr;
    ITransaction *transaction = nullptr;

    // Work left in the transaction is committed, not rolled back. Client errors are swallowed here
    // so the destructor never throws, and the status is disposed of last because st still wraps it
    // until then.
    ~Private()
    {
        try {
            if (transaction)
                transaction->commit(&st);
            if (attachment)
                attachment->detach(&st);
        } catch (const FbException &) {
        }
        status->dispose();
    }

    // Integer parameters bound as BIGINT.
    std::pair<IMessageMetadata *, std::vector<unsigned char>> inputs(IStatement *stmt,
                                                                     const std::vector<int64_t> &params)
    {
        // With no parameters, execute and scalar pass a null message and buffer.
        if (params.empty())
            return {nullptr, {}};
        // The statement's own input metadata is rebuilt so that each given parameter becomes a
        // nullable (type | 1) 8-byte INT64 with scale 0. Each value can then be copied straight
        // into the buffer.
        IMessageMetadata *meta = stmt->getInputMetadata(&st);
        IMetadataBuilder *b = meta->getBuilder(&st);
        // The original metadata is released once the builder exists. The rebuilt metadata that is
        // returned must be released by the caller, as execute and scalar do.
        meta->release();
        for (unsigned i = 0; i < params.size(); ++i) {
            b->setType(&st, i, SQL_INT64 | 1);
            b->setLength(&st, i, 8);
            b->setScale(&st, i, 0);
        }
        meta = b->getMetadata(&st);
        b->release();
        std::vector<unsigned char> buffer(meta->getMessageLength(&st), 0);
        for (unsigned i = 0; i < params.size(); ++i) {
            std::memcpy(buffer.data() + meta->getOffset(&st, i), &params[i], 8);
            // A null indicator of 0 marks the parameter as not null.
            std::memset(buffer.data() + meta->getNullOffset(&st, i), 0, 2);
        }
        return {meta, std::move(buffer)};
    }
};

// The path is passed to the client in the local 8-bit encoding.
Attachment::Attachment(const QString &path) : d(std::make_unique<Private>())
{
    const QByteArray name = path.toLocal8Bit();
    checked([&] {
        IXpbBuilder *dpb = master()->getUtilInterface()->getXpbBuilder(&d->st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&d->st, isc_dpb_user_name, fb::Connection::kUser);
        dpb->insertString(&d->st, isc_dpb_password, fb::Connection::kPassword);
        dpb->insertString(&d->st, isc_dpb_lc_ctype, "WIN1252");
        dpb->insertInt(&d->st, isc_dpb_sql_dialect, 1);
        IProvider *provider = master()->getDispatcher();
        d->attachment =
            provider->attachDatabase(&d->st, name.constData(), dpb->getBufferLength(&d->st), dpb->getBuffer(&d->st));
        provider->release();
        dpb->dispose();
        IXpbBuilder *tpb = master()->getUtilInterface()->getXpbBuilder(&d->st, IXpbBuilder::TPB, nullptr, 0);
        // With rec_version and nowait, a read-committed read sees the latest committed version,
        // and a conflicting lock fails at once instead of waiting.
        tpb->insertTag(&d->st, isc_tpb_read_committed);
        tpb->insertTag(&d->st, isc_tpb_rec_version);
        tpb->insertTag(&d->st, isc_tpb_nowait);
        tpb->insertTag(&d->st, isc_tpb_write);
        d->transaction = d->attachment->startTransaction(&d->st, tpb->getBufferLength(&d->st), tpb->getBuffer(&d->st));
        tpb->dispose();
    });
}

Attachment::~Attachment() = default;

void Attachment::execute(const char *sql)
{
    execute(sql, {});
}

void Attachment::execute(const char *sql, const std::vector<int64_t> &params)
{
    checked([&] {
        // A length of 0 means the SQL is zero-terminated, and 1 is the dialect. Preparing anew on
        // every call puts the prepare time into each measurement.
        IStatement *stmt = d->attachment->prepare(&d->st, d->transaction, 0, sql, 1, 0);
        auto [meta, buffer] = d->inputs(stmt, params);
        stmt->execute(&d->st, d->transaction, meta, buffer.empty() ? nullptr : buffer.data(), nullptr, nullptr);
        if (meta)
            meta->release();
        stmt->free(&d->st);
    });
}

// Only column 0 is coerced, to a nullable INT64. The result is 0 when no row comes back or when
// the value is null.
int64_t Attachment::scalar(const char *sql, const std::vector<int64_t> &params)
{
    return checked([&] {
        IStatement *stmt = d->attachment->prepare(&d->st, d->transaction, 0, sql, 1, 0);
        auto [in, inBuffer] = d->inputs(stmt, params);
        IMessageMetadata *raw = stmt->getOutputMetadata(&d->st);
        IMetadataBuilder *b = raw->getBuilder(&d->st);
        raw->release();
        b->setType(&d->st, 0, SQL_INT64 | 1);
        b->setLength(&d->st, 0, 8);
        b->setScale(&d->st, 0, 0);
        IMessageMetadata *out = b->getMetadata(&d->st);
        b->release();
        std::vector<unsigned char> buffer(out->getMessageLength(&d->st), 0);
        IResultSet *rs =
            stmt->openCursor(&d->st, d->transaction, in, inBuffer.empty() ? nullptr : inBuffer.data(), out, 0);
        int64_t value = 0;
        // The value is copied only when a row came and its null indicator is 0.
        if (rs->fetchNext(&d->st, buffer.data()) == IStatus::RESULT_OK
            && *reinterpret_cast<short *>(buffer.data() + out->getNullOffset(&d->st, 0)) == 0)
            std::memcpy(&value, buffer.data() + out->getOffset(&d->st, 0), 8);
        rs->close(&d->st);
        out->release();
        if (in)
            in->release();
        stmt->free(&d->st);
        return value;
    });
}

// The commit keeps the transaction open, so later statements on this attachment still have
// d->transaction to run in.
void Attachment::commitRetaining()
{
    checked([&] { d->transaction->commitRetaining(&d->st); });
}

// A negative limit fetches every row. The byte count is added to *bytes rather than stored, and
// each decoded row is copied into keep when one is given.
int64_t Attachment::fetchAll(const char *sql, int64_t limit, int64_t *bytes, std::vector<std::vector<RawValue>> *keep)
{
    return checked([&] {
        IStatement *stmt = d->attachment->prepare(&d->st, d->transaction, 0, sql, 1, 0);
        IMessageMetadata *meta = stmt->getOutputMetadata(&d->st);
        const unsigned n = meta->getCount(&d->st);
        struct Column {
            unsigned type, offset, nullOffset;
            int scale;
        };
        std::vector<Column> columns(n);
        for (unsigned i = 0; i < n; ++i)
            columns[i] = {meta->getType(&d->st, i) & ~1u, meta->getOffset(&d->st, i), meta->getNullOffset(&d->st, i),
                          meta->getScale(&d->st, i)};
        std::vector<unsigned char> buffer(meta->getMessageLength(&d->st), 0);
        IResultSet *rs = stmt->openCursor(&d->st, d->transaction, nullptr, nullptr, meta, 0);
        // A single row vector is reused for every fetch, and a null column keeps its earlier
        // values with only null set.
        std::vector<RawValue> row(n);
        int64_t rows = 0, size = 0;
        // The limit is checked before fetching, so no row is read beyond it.
        while ((limit < 0 || rows < limit) && rs->fetchNext(&d->st, buffer.data()) == IStatus::RESULT_OK) {
            const unsigned char *b = buffer.data();
            for (unsigned i = 0; i < n; ++i) {
                const Column &c = columns[i];
                RawValue &v = row[i];
                v.null = *reinterpret_cast<const short *>(b + c.nullOffset) != 0;
                if (v.null)
                    continue;
                const unsigned char *p = b + c.offset;
                switch (c.type) {
                case SQL_SHORT: {
                    int16_t x;
                    std::memcpy(&x, p, 2);
                    v.integer = x;
                    size += 2;
                    break;
                }
                case SQL_LONG: {
                    int32_t x;
                    std::memcpy(&x, p, 4);
                    v.integer = x;
                    size += 4;
                    break;
                }
                case SQL_INT64:
                    std::memcpy(&v.integer, p, 8);
                    size += 8;
                    break;
                case SQL_DOUBLE:
                    std::memcpy(&v.number, p, 8);
                    size += 8;
                    break;
                case SQL_TIMESTAMP:
                    // A timestamp is a 4-byte day followed by a 4-byte time, and its eight bytes
                    // are counted as one value.
                    std::memcpy(&v.date, p, 4);
                    std::memcpy(&v.time, p + 4, 4);
                    size += 8;
                    break;
                case SQL_TYPE_DATE:
                    std::memcpy(&v.date, p, 4);
                    size += 4;
                    break;
                // A varying value starts with a 2-byte length. Only the text bytes after that
                // prefix are counted.
                case SQL_VARYING: {
                    uint16_t len;
                    std::memcpy(&len, p, 2);
                    v.text.assign(reinterpret_cast<const char *>(p + 2), len);
                    size += len;
                    break;
                }
                // Fixed-length text is taken at its full declared length, padding included.
                case SQL_TEXT: {
                    const unsigned len = meta->getLength(&d->st, i);
                    v.text.assign(reinterpret_cast<const char *>(p), len);
                    size += len;
                    break;
                }
                default: break;
                }
            }
            if (keep)
                keep->push_back(row);
            ++rows;
        }
        rs->close(&d->st);
        meta->release();
        stmt->free(&d->st);
        if (bytes)
            *bytes += size;
        return rows;
    });
}

// Each call opens an attachment of its own, so its transaction is running while the marks are
// read. All three marks come from mon$database.
TransactionMarks transactionMarks(const QString &path)
{
    Attachment db(path);
    TransactionMarks marks;
    marks.next = db.scalar("select mon$next_transaction from mon$database");
    marks.oldestActive = db.scalar("select mon$oldest_active from mon$database");
    marks.oldestSnapshot = db.scalar("select mon$oldest_snapshot from mon$database");
    return marks;
}

// The table's figures are returned in this order: total records, total versions and max versions.
TableVersions tableVersions(const QString &path, const char *table)
{
    // The statistics service (what gstat -r prints), run by the engine in
    // this process, so it also reads a database the process holds open.
    const QString report = checked([&] {
        IStatus *status = master()->getStatus();
        ThrowStatusWrapper st(status);
        IUtil *util = master()->getUtilInterface();
        IProvider *provider = master()->getDispatcher();
        IService *service = nullptr;
        QString text;
        try {
            IXpbBuilder *attach = util->getXpbBuilder(&st, IXpbBuilder::SPB_ATTACH, nullptr, 0);
            attach->insertString(&st, isc_spb_user_name, fb::Connection::kUser);
            attach->insertString(&st, isc_spb_password, fb::Connection::kPassword);
            service = provider->attachServiceManager(&st, "service_mgr", attach->getBufferLength(&st),
                                                     attach->getBuffer(&st));
            attach->dispose();
            IXpbBuilder *start = util->getXpbBuilder(&st, IXpbBuilder::SPB_START, nullptr, 0);
            start->insertTag(&st, isc_action_svc_db_stats);
            start->insertString(&st, isc_spb_dbname, path.toLocal8Bit().constData());
            start->insertInt(&st, isc_spb_options, isc_spb_sts_record_versions);
            start->insertString(&st, isc_spb_sts_table, table);
            service->start(&st, start->getBufferLength(&st), start->getBuffer(&st));
            start->dispose();
            // Each answer holds a line tag, a 2-byte little-endian length and the line text. For
            // example, the bytes tag, 0x10, 0x00 carry 16 characters. The loop ends when another
            // tag or an empty line comes back.
            const unsigned char request[] = {isc_info_svc_line};
            std::vector<unsigned char> answer(32768);
            for (;;) {
                service->query(&st, 0, nullptr, sizeof request, request, unsigned(answer.size()), answer.data());
                if (answer[0] != isc_info_svc_line)
                    break;
                const unsigned length = answer[1] | (answer[2] << 8);
                if (length == 0)
                    break;
                text += QString::fromLatin1(reinterpret_cast<const char *>(answer.data() + 3), int(length));
                text += QLatin1Char('\n');
            }
            service->detach(&st);
        } catch (...) {
            if (service)
                service->release();
            provider->release();
            status->dispose();
            throw;
        }
        provider->release();
        status->dispose();
        return text;
    });
    // Finds the first label followed by a colon and digits, so "total versions: 12" gives 12. A
    // missing label is an error whose message quotes the whole report.
    const auto number = [&](const char *label) -> int64_t {
        const QRegularExpression pattern(QString::fromLatin1(label) + QStringLiteral(":\\s*(\\d+)"));
        const QRegularExpressionMatch m = pattern.match(report);
        if (!m.hasMatch())
            throw fb::Error(QStringLiteral("the statistics of %1 say no \"%2\":\n%3")
                                .arg(QString::fromLatin1(table), QString::fromLatin1(label), report));
        return m.captured(1).toLongLong();
    };
    return {number("total records"), number("total versions"), number("max versions")};
}

} // namespace RawFirebird
