#pragma once

#include <stdexcept>

namespace brantel {

// A text that does not read as an amount in the Turkish form.
class AmountFormatError : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

} // namespace brantel
