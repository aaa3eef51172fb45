/*
 * Numbers stretches of work by keeping a list of why each one ended: the list's size is the
 * current generation, and a smaller number is the index of an ended one. Work takes its number
 * when it begins and is later checked against the list. The list is shared by all threads, while
 * the bound scopes are kept per thread.
 */
#include "net/WorkGeneration.h"

#include <vector>

namespace brantel {

namespace {

// Why each generation before the current one ended; the current one is their count.
std::vector<WorkEnd> &ends()
{
    static std::vector<WorkEnd> ended;
    return ended;
}

thread_local std::vector<std::optional<WorkGeneration>> boundScopes;

QString describe(WorkEnd cause)
{
    switch (cause) {
    case WorkEnd::CompanyLeft:
        return QStringLiteral("its company was left");
    case WorkEnd::LoggedOut:
        return QStringLiteral("its session was logged out");
    case WorkEnd::SessionRefused:
        return QStringLiteral("its session was refused");
    }
    return {};
}

} // namespace

WorkGeneration currentWorkGeneration()
{
    return WorkGeneration(ends().size());
}

std::optional<WorkGeneration> workGenerationToBind()
{
    // A scope bound to nullopt is returned as it is; only an empty stack falls back to the current
    // generation.
    return boundScopes.empty() ? std::optional(currentWorkGeneration()) : boundScopes.back();
}

BoundWork::BoundWork(std::optional<WorkGeneration> generation)
{
    boundScopes.push_back(generation);
}

BoundWork::~BoundWork()
{
    // Removes whatever is on top, so scopes must end in reverse order, on the thread that made
    // them.
    boundScopes.pop_back();
}

void endWorkGeneration(WorkEnd cause)
{
    // With two ends listed the current generation is 2; this push records its cause at index 2 and
    // makes 3 current.
    ends().push_back(cause);
}

std::optional<WorkEnd> whyWorkEnded(WorkGeneration generation)
{
    if (generation >= ends().size())
        return std::nullopt;
    return ends()[generation];
}

bool sessionRefusedSince(WorkGeneration generation)
{
    // Starts at the generation's own end. With CompanyLeft then SessionRefused listed, generation
    // 0 gives true and generation 2 false.
    for (auto g = generation; g < ends().size(); ++g)
        if (ends()[g] == WorkEnd::SessionRefused)
            return true;
    return false;
}

WorkEndedError::WorkEndedError(WorkEnd cause, QString what)
    : m_cause(cause)
    , m_what((QStringLiteral("Ended, as ") + describe(cause)
              + (what.isEmpty() ? QString() : QStringLiteral(": ") + what))
                 .toUtf8())
{
}

const char *WorkEndedError::what() const noexcept
{
    return m_what.constData();
}

void throwIfWorkEnded(std::optional<WorkGeneration> since, const QString &what)
{
    if (!since)
        return;
    if (const auto cause = whyWorkEnded(*since))
        throw WorkEndedError(*cause, what);
}

bool sessionEndedSince(WorkGeneration generation)
{
    for (auto g = generation; g < ends().size(); ++g)
        if (ends()[g] != WorkEnd::CompanyLeft)
            return true;
    return false;
}

void throwIfSessionEnded(std::optional<WorkGeneration> since, const QString &what)
{
    if (!since)
        return;
    // Reports the first session end, skipping companies left: with CompanyLeft then LoggedOut, 0
    // throws LoggedOut, where throwIfWorkEnded would throw CompanyLeft.
    for (auto g = *since; g < ends().size(); ++g)
        if (ends()[g] != WorkEnd::CompanyLeft)
            throw WorkEndedError(ends()[g], what);
}

bool isWorkEnded(const std::exception_ptr &failure)
{
    if (!failure)
        return false;
    try {
        std::rethrow_exception(failure);
    } catch (const WorkEndedError &) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace brantel
