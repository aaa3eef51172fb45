#include "api/serialization/ReadBudget.h"

#include "api/serialization/FormatError.h"

#include <new>
#include <string>

namespace brantel::api {

namespace {

thread_local ReadBudget *currentBudget = nullptr;

class ChargedHeap final : public boost::json::memory_resource
{
    void *do_allocate(std::size_t bytes, std::size_t alignment) override
    {
        ReadBudget::charge(heapBlockBytes(bytes));
        return ::operator new(bytes, std::align_val_t(alignment));
    }
    void do_deallocate(void *block, std::size_t bytes, std::size_t alignment) override
    {
        ::operator delete(block, bytes, std::align_val_t(alignment));
    }
    bool do_is_equal(const memory_resource &other) const noexcept override
    {
        return this == &other;
    }
};

} // namespace

ReadBudget::ReadBudget(std::size_t bytes)
    : m_limit(bytes)
    , m_outer(currentBudget)
{
    currentBudget = this;
}

ReadBudget::~ReadBudget()
{
    currentBudget = m_outer;
}

void ReadBudget::charge(std::size_t bytes)
{
    ReadBudget *budget = currentBudget;
    if (!budget)
        return;
    budget->m_spent += bytes;
    if (budget->m_spent > budget->m_limit)
        throw FormatError("The answer would take more than " + std::to_string(budget->m_limit)
                          + " bytes to read");
}

boost::json::memory_resource *ReadBudget::heap()
{
    static ChargedHeap heap;
    return &heap;
}

} // namespace brantel::api
