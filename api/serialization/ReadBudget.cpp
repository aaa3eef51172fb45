#include "api/serialization/ReadBudget.h"

#include "api/serialization/FormatError.h"

#include <string>

namespace brantel::api {

namespace {

thread_local ReadBudget *currentBudget = nullptr;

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
        throw FormatError("The answer's records would take more than "
                          + std::to_string(budget->m_limit) + " bytes");
}

} // namespace brantel::api
