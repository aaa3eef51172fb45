#include "net/WorkGeneration.h"

#include <QByteArray>

namespace brantel {

namespace {

WorkGeneration &generation()
{
    static WorkGeneration current = 0;
    return current;
}

thread_local int unboundScopes = 0;

} // namespace

WorkGeneration currentWorkGeneration()
{
    return generation();
}

std::optional<WorkGeneration> workGenerationToBind()
{
    return unboundScopes > 0 ? std::nullopt : std::optional(generation());
}

UnboundWork::UnboundWork()
{
    ++unboundScopes;
}

UnboundWork::~UnboundWork()
{
    --unboundScopes;
}

void endWorkGeneration()
{
    ++generation();
}

WorkEndedError::WorkEndedError(QString what)
    : m_what((what.isEmpty() ? QStringLiteral("The work's company or session has ended")
                             : QStringLiteral("Ended with its company or session: ") + what)
                 .toUtf8())
{
}

const char *WorkEndedError::what() const noexcept
{
    return m_what.constData();
}

void throwIfWorkEnded(std::optional<WorkGeneration> since, const QString &what)
{
    if (since && generation() != *since)
        throw WorkEndedError(what);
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
