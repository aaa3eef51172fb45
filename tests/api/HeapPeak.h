#pragma once

#include <cstddef>

namespace brantel::api::test {

// The most the heap held, beyond what it held at the start, while an instance lived. Counts
// every operator new of the test binary (HeapPeak.cpp replaces it), the JSON arena's included.
class HeapPeak final
{
public:
    HeapPeak();
    std::size_t grown() const;

private:
    std::size_t m_start;
};

} // namespace brantel::api::test
