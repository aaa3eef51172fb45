#pragma once

#include <stdexcept>

namespace brantel {

// A document or export that could not be put on disk: no folder to put it in, a name that
// would leave its folder, or a failed write.
class DocumentFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace brantel
