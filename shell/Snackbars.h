/*
 * Declares the builders of the app's message bars: a general one that takes colour and icon from
 * the caller, and three with a fixed look for errors, successes and news. Each returns a Snackbar
 * that the caller still has to put in the queue.
 */
#pragma once

#include "platform/SnackbarQueue.h"

#include <QColor>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace brantel {

// Used by the three role builders when they get no duration; buildAppSnackbar() does not apply it.
inline constexpr std::chrono::milliseconds defaultSnackbarDuration {3000};

// A message bar at the top of the window; black when no colour is given.
Snackbar buildAppSnackbar(std::optional<QColor> background,
                          std::optional<std::chrono::milliseconds> duration, int iconCodePoint,
                          const QString &message, std::function<void()> onTap,
                          const QString &title);

Snackbar buildErrorSnackbar(std::optional<std::chrono::milliseconds> duration,
                            const QString &message, std::function<void()> onTap,
                            const QString &title);
Snackbar buildSuccessSnackbar(std::optional<std::chrono::milliseconds> duration,
                              const QString &message, std::function<void()> onTap,
                              const QString &title);
Snackbar buildInfoSnackbar(std::optional<std::chrono::milliseconds> duration,
                           const QString &message, std::function<void()> onTap,
                           const QString &title);

} // namespace brantel
