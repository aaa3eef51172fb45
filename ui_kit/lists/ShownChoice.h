#pragma once

#include <QObject>
#include <QPointer>
#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include <memory>
#include <utility>

namespace brantel {

// What a list's chips and filter chose (a range, its days, a filter) beside what the rows, the
// count and the total it shows were read for. Each read of the list's rows for a choice runs
// through run(): once it has ended well, its choice is the shown one; when it fails while no
// later read began, the list is given the shown choice back, so that a chip or a date line never
// names a range whose rows were not read. A later read's choice stands whatever an earlier
// read's end, and an earlier read ending after it changes nothing.
template<typename Choice> class ShownChoice final
{
public:
    explicit ShownChoice(Choice initial)
        : m_state(std::make_shared<State>(State {0, std::move(initial)}))
    {
    }

    const Choice &shown() const { return m_state->shown; }

    // Runs `read` for `chosen` and passes its failure on; `restore` puts a choice back on the
    // list while `owner` lives. The state is shared with the run, so a list gone meanwhile is
    // left alone.
    template<typename Restore>
    QCoro::Task<> run(const QObject *owner, Choice chosen, QCoro::Task<> read, Restore restore)
    {
        return runFor(m_state, QPointer<const QObject>(owner), std::move(chosen), std::move(read),
                      std::move(restore));
    }

    // The rows shown are gone with their company: what is chosen now is what the list shows.
    void forget(Choice current)
    {
        ++m_state->latest;
        m_state->shown = std::move(current);
    }

private:
    struct State
    {
        quint64 latest = 0; // the read begun last
        Choice shown;
    };

    template<typename Restore>
    static QCoro::Task<> runFor(std::shared_ptr<State> state, QPointer<const QObject> owner,
                                Choice chosen, QCoro::Task<> read, Restore restore)
    {
        const quint64 mine = ++state->latest;
        try {
            co_await std::move(read);
        } catch (...) {
            if (owner && state->latest == mine)
                restore(std::as_const(state->shown));
            throw;
        }
        if (state->latest == mine)
            state->shown = std::move(chosen);
    }

    std::shared_ptr<State> m_state;
};

} // namespace brantel
