#pragma once

#include <cstddef>

namespace brantel::api {

// What the records read from one answer may take of the heap. A record keeps a slot for every
// one of its fields, given or not, so two bytes of JSON (`{}` or `[]`) can make a record of a
// kilobyte; the budget is charged as each record is made, whatever JSON it is read from, and the
// read fails with a FormatError once it is spent. A budget covers the reads on its thread while
// it lives; reads outside any budget are not charged.
class ReadBudget final
{
public:
    explicit ReadBudget(std::size_t bytes);
    ~ReadBudget();
    ReadBudget(const ReadBudget &) = delete;
    ReadBudget &operator=(const ReadBudget &) = delete;

    // Charges the budget of this thread's current read, if there is one.
    static void charge(std::size_t bytes);

    std::size_t limit() const { return m_limit; }
    std::size_t spent() const { return m_spent; }

private:
    std::size_t m_limit;
    std::size_t m_spent = 0;
    ReadBudget *m_outer;
};

} // namespace brantel::api
