#pragma once

namespace brantel::test {

// When the answer to a form's save comes, told against a second form of its kind that the user
// opens after leaving the first (the list's "+", another record's "edit", the sheet opened again).
enum class FirstAnswer {
    OnTime, // before the user leaves the first form
    Late, // after the second form's own save was sent
    Failed, // late, and refused
    MovedOn, // after the second form was filled in, before its save
};

struct FirstAnswerCase
{
    const char *name;
    FirstAnswer answer;
};

inline constexpr FirstAnswerCase firstAnswerCases[] = {
    {"on time", FirstAnswer::OnTime},
    {"late", FirstAnswer::Late},
    {"failed", FirstAnswer::Failed},
    {"after the user moved on", FirstAnswer::MovedOn},
};

} // namespace brantel::test
