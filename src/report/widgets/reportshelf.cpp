#include "reportshelf.h"

#include "dm.h"

#include <map>
#include <vector>

namespace report {

namespace {

using Forms = std::map<std::type_index, std::unique_ptr<ReportForm>>;

struct Shelf {
    std::map<const TDM *, Forms> kept;
    // The documents of a data module that has ended. Their datasets were
    // closed with its connection; they are deleted on the next call, once the
    // data module is wholly gone (not while it announces its end).
    std::vector<Forms> ended;
};

Shelf &shelf()
{
    static Shelf instance;
    return instance;
}

} // namespace

ReportForm &ReportShelf::held(TDM &dm, std::type_index type, const Make &make)
{
    Shelf &s = shelf();
    s.ended.clear();
    const auto [place, first] = s.kept.try_emplace(&dm);
    if (first)
        QObject::connect(&dm, &QObject::destroyed, [&s, key = &dm] {
            const auto it = s.kept.find(key);
            if (it == s.kept.end())
                return;
            s.ended.push_back(std::move(it->second));
            s.kept.erase(it);
        });
    std::unique_ptr<ReportForm> &form = place->second[type];
    if (!form)
        form = make();
    return *form;
}

int ReportShelf::count(const TDM &dm)
{
    const auto it = shelf().kept.find(&dm);
    return it == shelf().kept.end() ? 0 : int(it->second.size());
}

} // namespace report
