#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>

namespace brantel {

// What the tax-payer registry and the e-invoice user list say of a tax number, as the company
// form fills itself from them. `found` is false when neither knows the number.
struct TaxPayerFill
{
    bool found = false;
    std::optional<QString> title;
    std::optional<QString> fullName;
    std::optional<QString> name;
    std::optional<QString> surname;
    std::optional<QString> taxOfficeName;
};

// Looks a number up; the act feature hands it in. A failure is shown by the lookup itself.
using TaxPayerLookup = std::function<QCoro::Task<TaxPayerFill>(std::string number)>;

} // namespace brantel
