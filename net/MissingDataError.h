#pragma once

#include <stdexcept>

namespace brantel {

// An answer that lacks the value the caller must have.
class MissingDataError final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace brantel
