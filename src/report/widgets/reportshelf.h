#pragma once

#include "reportform.h"

#include <functional>
#include <typeindex>

class TDM;

namespace report {

// Where the program keeps its printed documents: each is made on first use,
// with its queries on the given data module's connection, and kept for the
// run, so every print refills the same template (and the stock reports'
// white/silver switches go on from print to print). The documents of a data
// module that ends are let go with it.
//
//   TRelOSForm &form = ReportShelf::get<TRelOSForm>(*DM);
class ReportShelf
{
public:
    template <class Form>
    static Form &get(TDM &dm)
    {
        return static_cast<Form &>(held(dm, typeid(Form), [&dm] { return std::make_unique<Form>(dm); }));
    }

    // How many documents are kept for `dm`.
    static int count(const TDM &dm);

private:
    using Make = std::function<std::unique_ptr<ReportForm>()>;
    static ReportForm &held(TDM &dm, std::type_index type, const Make &make);
};

} // namespace report
