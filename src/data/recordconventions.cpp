#include "recordconventions.h"

#include "brformat.h"
#include "dataset.h"
#include "firebird.h"
#include "savepoint.h"

#include <QHash>

#include <algorithm>

namespace Sql {

std::optional<qint64> integer(const QString &text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

std::optional<QString> dateForComparison(const QString &ddmmyyyy)
{
    const QDate d = BrFormat::parseDate(ddmmyyyy);
    if (!d.isValid())
        return std::nullopt;
    return d.toString(QStringLiteral("yyyy/MM/dd"));
}

QString searchText(const QString &typed)
{
    qsizetype begin = 0, end = typed.size();
    auto blank = [](QChar c) { return c.unicode() <= 0x20; };
    while (begin < end && blank(typed[begin]))
        ++begin;
    while (end > begin && blank(typed[end - 1]))
        --end;
    const QString text = typed.mid(begin, end - begin);
    if (fb::firstUnstorable(text) >= 0)
        throw InputError(
            QStringLiteral("O texto procurado contém caracteres que o banco de dados não guarda: %1").arg(text));
    return text;
}

namespace {

// The inside of a like pattern matching `text` literally ('\' escapes).
QString likeLiteral(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return out;
}

// Letters a to z in capitals, the only ones a column without a character set folds.
QString asciiUpper(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 'a' + 'A');
    return out;
}

// What a search needs to know of a text column: whether the database's
// UPPER() of it folds accented letters too (columns declared in a character
// set do; those of older databases, without one, fold only a to z), and how
// many characters it holds.
struct TextColumn {
    bool upperFoldsAccents = true;
    int length = 0; // 0 when unknown
};

TextColumn textColumn(fb::Connection &db, const QString &table, const QString &column)
{
    static QHash<QString, TextColumn> known; // by database, table and column; columns do not change
    const QString id = db.databaseName() + u'|' + table.toUpper() + u'|' + column.toUpper();
    auto it = known.constFind(id);
    if (it != known.constEnd())
        return *it;
    auto cursor = db.openCursor(
        QStringLiteral("select coalesce(f.rdb$character_set_id, 0), coalesce(f.rdb$character_length, 0) "
                       "from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                       "where rf.rdb$relation_name = ? and rf.rdb$field_name = ?"),
        {table.toUpper(), column.toUpper()});
    TextColumn found;
    std::vector<QVariant> row;
    if (cursor->fetch(row))
        found = {row[0].toInt() > 1 /* 0 NONE, 1 OCTETS */, row[1].toInt()};
    known.insert(id, found);
    return found;
}

} // namespace

Statement searchStatement(fb::Connection &db, const Search &search, const QString &typed)
{
    const QString text = searchText(typed);
    const bool conditioned = !search.condition.isEmpty();
    // " where (condition)" or " where (condition) and ", as the rest needs it.
    const QString condition = conditioned ? QStringLiteral("(%1)").arg(search.condition) : QString();
    if (text.isEmpty()) {
        if (!search.whenBlank.isEmpty())
            return {search.whenBlank, {}};
        if (conditioned)
            return {QStringLiteral("%1 where %2 %3").arg(search.select, condition, search.orderBy),
                    search.conditionParams};
        return {search.select + u' ' + search.orderBy, {}};
    }
    const QString where = conditioned ? QStringLiteral(" where %1 and ").arg(condition) : QStringLiteral(" where ");
    const TextColumn info = textColumn(db, search.table, search.column);
    // A text longer than the column is in no row of it.
    if (info.length > 0 && text.size() > info.length)
        return {QStringLiteral("%1 where 1 = 0 %2").arg(search.select, search.orderBy), {}};
    const QString pattern = u'%' + likeLiteral(text) + u'%';
    const QString upperColumn = QStringLiteral("upper(%1)").arg(search.column);
    QVariantList params = search.conditionParams;
    if (info.upperFoldsAccents) {
        params << pattern;
        return {QStringLiteral("%1%2%3 like upper(?) escape \"\\\" %4")
                    .arg(search.select, where, upperColumn, search.orderBy),
                params};
    }
    const QString asTyped = asciiUpper(pattern);
    const QString capitals = pattern.toUpper();
    if (asTyped == capitals || fb::firstUnstorable(capitals) >= 0) {
        params << asTyped;
        return {QStringLiteral("%1%2%3 like ? escape \"\\\" %4").arg(search.select, where, upperColumn, search.orderBy),
                params};
    }
    params << asTyped << capitals;
    return {QStringLiteral("%1%2(%3 like ? escape \"\\\" or %3 like ? escape \"\\\") %4")
                .arg(search.select, where, upperColumn, search.orderBy),
            params};
}

} // namespace Sql

namespace Records {

int allocateKey(Dataset &scratch, const QString &table, const QString &keyColumn)
{
    scratch.reopen(QStringLiteral("select max(%1)as cod from %2").arg(keyColumn.toLower(), table.toLower()));
    const int largest = scratch.field(QStringLiteral("cod")).asInteger();
    scratch.close();
    return largest + 1;
}

void saveAtomically(Dataset &dataset)
{
    fb::Connection &db = dataset.connection();
    dataset.post();
    try {
        atomically(db, [&] { dataset.applyUpdates(); });
    } catch (...) {
        dataset.resumeFailedUpdate();
        throw;
    }
    db.commitRetaining();
}

bool reopenAt(Dataset &dataset, const QString &wholeTable, const QString &keyColumn, int key)
{
    dataset.reopen(wholeTable);
    // A record another workstation deleted is found missing through the key's
    // index, not by reading the whole table to its end.
    if (const TableDef *table = dataset.table()) {
        const QString exists = QStringLiteral("select count(*) from %1 where %2 = ?").arg(table->name, keyColumn);
        if (dataset.connection().scalar(exists, {key}).toInt() == 0)
            return false;
    }
    return dataset.locate(keyColumn, key);
}

bool findAgain(Dataset &dataset, const QString &keyColumn, int key)
{
    if (dataset.isOpen() && dataset.locateFetched(keyColumn, key)) {
        if (dataset.refresh())
            return true;
        dataset.forgetCurrentRow();
        return false;
    }
    const TableDef *table = dataset.table();
    Q_ASSERT(table);
    dataset.reopen(QStringLiteral("select * from %1 where %2 = ?").arg(table->name.toLower(), keyColumn.toLower()),
                   {key});
    return !dataset.isEmpty();
}

bool lockRow(fb::Connection &db, const QString &table, const QString &keyColumn, int key)
{
    auto cursor =
        db.openCursor(QStringLiteral("select %1 from %2 where %1 = ? with lock").arg(keyColumn, table), {key});
    std::vector<QVariant> row;
    return cursor->fetch(row);
}

} // namespace Records
