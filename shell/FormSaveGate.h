#pragma once

#include "shell/WriteAction.h"

#include <memory>
#include <utility>

namespace brantel {

// The save gate of a form that its view model opens afresh for each record: the view model
// keeps one form, and every opening loads it with another record (a new bank, the bank edited).
// One save of an opening runs at a time, so a second tap sends nothing. A later opening is
// another form: its own save goes out whatever the save of the one before still waits for.
// The hold tells that earlier save whether the form is still the one it was sent from; once
// another opening holds it, the answer neither marks the form nor tells its success there.
class FormSaveGate final
{
public:
    // One opening of the form, as a save or a step after it holds it.
    class Opening final
    {
    public:
        Opening() = default;
        // Whether the form still holds that opening's record: no opening came since, and the
        // view model that holds the form lives.
        bool isCurrent() const { return !m_marker.expired(); }

    private:
        friend class FormSaveGate;
        explicit Opening(std::weak_ptr<const int> marker)
            : m_marker(std::move(marker))
        {
        }

        std::weak_ptr<const int> m_marker;
    };

    class Hold final
    {
    public:
        Hold() = default;
        explicit operator bool() const { return bool(m_running); }
        // Whether the form still holds what this save sent.
        bool ownsForm() const { return m_opening.isCurrent(); }
        // The opening the save was sent from, for the steps after it.
        Opening opening() const { return m_opening; }
        // Frees the gate before the save ends (the read after the write runs outside it); the
        // hold still tells whose the form is.
        void release() { m_running.release(); }

    private:
        friend class FormSaveGate;
        Hold(ActionGate::Hold running, Opening opening)
            : m_running(std::move(running))
            , m_opening(std::move(opening))
        {
        }

        ActionGate::Hold m_running;
        Opening m_opening;
    };

    // The form is opened for another record: a save still under way is the last opening's.
    void reopen()
    {
        m_gate = ActionGate();
        m_opening = std::make_shared<const int>(0);
    }
    bool running() const { return m_gate.running(); }
    // The opening the form holds now, for a step that writes into it later (a sheet opened over
    // it that hands it its new record).
    Opening opening() const { return Opening(m_opening); }
    // Marks the gate for this opening; empty while a save of this opening goes on.
    Hold enter()
    {
        ActionGate::Hold running = m_gate.enter();
        if (!running)
            return {};
        return Hold(std::move(running), Opening(m_opening));
    }

private:
    ActionGate m_gate;
    std::shared_ptr<const int> m_opening = std::make_shared<const int>(0);
};

} // namespace brantel
