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

} // namespace RawFirebird
