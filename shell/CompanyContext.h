#pragma once

#include <optional>
#include <string>

namespace brantel {

// The company the user works in, as the layers below the company feature read it; the
// company store is the one that holds it.
class CompanyContext
{
public:
    virtual ~CompanyContext() = default;

    virtual std::optional<std::string> currentCompanyId() const = 0;
    virtual bool hasInvoiceProviderRegistration() const = 0;
    virtual bool hasInvoiceProviderRegistrationActivation() const = 0;
};

} // namespace brantel
