#pragma once

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace brantel {

// The user's work runs under one company and one session. Each request, and each step of an
// action that awaits one, belongs to the generation it started under: leaving a company or
// ending the session starts the next, and what the last one still had under way ends there.
using WorkGeneration = std::uint64_t;

// Why a generation ended. The first two end the user's work quietly; a session the backend
// refused is told once, by the session's end (see AuthStore).
enum class WorkEnd {
    CompanyLeft,
    LoggedOut,
    SessionRefused,
};

WorkGeneration currentWorkGeneration();

// The generation that work begun now belongs to: the one a BoundWork scope names (none inside
// an UnboundWork scope), else the current one.
std::optional<WorkGeneration> workGenerationToBind();

// While one lives, requests and steps begun on this thread belong to `generation` instead of
// the current one: a step that a layer's close or a page's end starts for work begun before
// (a sheet opened under a company left) sends nothing once that work has ended.
class BoundWork
{
public:
    explicit BoundWork(std::optional<WorkGeneration> generation);
    ~BoundWork();
    BoundWork(const BoundWork &) = delete;
    BoundWork &operator=(const BoundWork &) = delete;
};

// While one lives, requests and steps begun on this thread belong to no company or session: a
// write whose answer is kept for the company it was made for (by that company's own key), not
// put into whatever company is current then.
class UnboundWork final : public BoundWork
{
public:
    UnboundWork()
        : BoundWork(std::nullopt)
    {
    }
};

// The company was left or the session ended: answers to work begun before land nowhere.
void endWorkGeneration(WorkEnd cause);

// Why the generation `generation` ended; none while it lasts.
std::optional<WorkEnd> whyWorkEnded(WorkGeneration generation);

// Whether a refused token ended a session after `generation` began.
bool sessionRefusedSince(WorkGeneration generation);

// An answer, or the next step of an action, that came after its company was left or its
// session ended. It ends the action quietly: nothing is stored, sent or shown. What the backend
// had taken stays taken and shows again when its company is current again.
class WorkEndedError final : public std::exception
{
public:
    explicit WorkEndedError(WorkEnd cause, QString what = {});
    const char *what() const noexcept override;
    WorkEnd cause() const { return m_cause; }

private:
    WorkEnd m_cause;
    QByteArray m_what;
};

// Throws WorkEndedError when the generation `since` has ended; nothing when there is none.
void throwIfWorkEnded(std::optional<WorkGeneration> since, const QString &what = {});

// Whether a logout or a refused token ended a session after `generation` began.
bool sessionEndedSince(WorkGeneration generation);

// Throws WorkEndedError when a session has ended since `since` began; a company left ends
// nothing here.
void throwIfSessionEnded(std::optional<WorkGeneration> since, const QString &what = {});

// Whether the failure is the end of its work rather than a failure to show.
bool isWorkEnded(const std::exception_ptr &failure);

// The step's result, or its failure, only while the generation `since` lasts; after it the step
// ends as WorkEndedError.
template<typename T>
QCoro::Task<T> withinWork(std::optional<WorkGeneration> since, QCoro::Task<T> step)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(step);
            throwIfWorkEnded(since);
        } else {
            T result = co_await std::move(step);
            throwIfWorkEnded(since);
            co_return result;
        }
    } catch (const WorkEndedError &) {
        throw;
    } catch (...) {
        throwIfWorkEnded(since);
        throw;
    }
}

} // namespace brantel
