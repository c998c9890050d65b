#pragma once

// The yardstick of the speed figures: the same statements run straight on
// the Firebird client's object API, values read into plain C++ variables,
// with none of the program's layers in between.

#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace RawFirebird {

// One column of a fetched row as plain variables.
struct RawValue {
    bool null = true;
    int64_t integer = 0;
    double number = 0;
    uint32_t date = 0, time = 0;
    std::string text;
};

class Attachment
{
public:
    explicit Attachment(const QString &path);
    ~Attachment();
    Attachment(const Attachment &) = delete;
    Attachment &operator=(const Attachment &) = delete;

    // Runs a statement without parameters nor result.
    void execute(const char *sql);
    // Runs a statement with integer parameters.
    void execute(const char *sql, const std::vector<int64_t> &params);
    // The first column of the first row as an integer (0 for null).
    int64_t scalar(const char *sql, const std::vector<int64_t> &params = {});
    void commitRetaining();

    // Fetches every row (at most `limit`) into plain variables; returns the
    // row count and adds the bytes the values themselves take to `bytes`.
    int64_t fetchAll(const char *sql, int64_t limit = -1, int64_t *bytes = nullptr,
                     std::vector<std::vector<RawValue>> *keep = nullptr);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Where the database's transaction counters stand, read by an attachment of
// its own: record versions newer than the oldest snapshot cannot be collected
// while a transaction that old is still running.
struct TransactionMarks {
    int64_t next = 0;
    int64_t oldestActive = 0;
    int64_t oldestSnapshot = 0;
};
TransactionMarks transactionMarks(const QString &path);

// A table's record versions as the database's own statistics count them.
struct TableVersions {
    int64_t records = 0;
    int64_t versions = 0;    // back versions kept behind the records
    int64_t maxVersions = 0; // the longest chain behind one record
};
TableVersions tableVersions(const QString &path, const char *table);

} // namespace RawFirebird
