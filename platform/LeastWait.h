#pragma once

#include <QTimer>

#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include <chrono>

namespace brantel {

// A pause whose length a rule names ends no sooner than that. A QTimer object, and so
// QCoro::sleepFor, is coarse by default and may fire up to a twentieth early; this one is precise.
// (QTimer::singleShot is precise by itself below two seconds.)
inline QCoro::Task<> sleepAtLeast(std::chrono::milliseconds length)
{
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(length);
    co_await timer;
}

} // namespace brantel
