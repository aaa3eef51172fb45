/*
 * Turns button presses into close requests and calls of one optional callback; confirm and cancel
 * request the close before they report.
 */
#include "ui_kit/modals/ConfirmDialogState.h"

namespace brantel {

ConfirmDialogState::ConfirmDialogState(ConfirmDialogOptions options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
{
}

void ConfirmDialogState::confirm()
{
    if (!m_options.keepOpen)
        emit closeRequested();
    report(true);
}

void ConfirmDialogState::cancel()
{
    emit closeRequested();
    report(false);
}

void ConfirmDialogState::closed()
{
    // After a cancel, this true follows the earlier false.
    if (m_options.confirmOnClose)
        report(true);
}

void ConfirmDialogState::report(bool confirmed)
{
    if (m_options.callback)
        m_options.callback(confirmed);
}

} // namespace brantel
