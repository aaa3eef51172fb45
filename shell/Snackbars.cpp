/*
 * Builds snackbar values for the queue without showing them. The error, success and info builders
 * differ only in colour and icon; they go through buildRoleSnackbar(), which fills in the default
 * duration, and end in buildAppSnackbar(), which copies everything into the struct.
 */
#include "shell/Snackbars.h"

namespace brantel {

Snackbar buildAppSnackbar(std::optional<QColor> background,
                          std::optional<std::chrono::milliseconds> duration, int iconCodePoint,
                          const QString &message, std::function<void()> onTap, const QString &title)
{
    Snackbar snackbar;
    snackbar.title = title;
    snackbar.message = message;
    snackbar.background = background.value_or(QColor(0, 0, 0));
    snackbar.iconCodePoint = iconCodePoint;
    // A missing duration stays missing here; callers that want the default have to fill it in
    // themselves, as buildRoleSnackbar() does.
    snackbar.duration = duration;
    snackbar.onTap = std::move(onTap);
    return snackbar;
}

namespace {

Snackbar buildRoleSnackbar(const char *colour, int icon,
                           std::optional<std::chrono::milliseconds> duration,
                           const QString &message, std::function<void()> onTap,
                           const QString &title)
{
    // The colour is "#RRGGBB" text that QColor parses; text it cannot read gives an invalid colour
    // and no exception. Only a missing duration becomes 3000 ms: 500 ms stays 500, and an explicit
    // zero stays zero.
    return buildAppSnackbar(QColor(QLatin1String(colour)),
                            duration.value_or(defaultSnackbarDuration), icon, message,
                            std::move(onTap), title);
}

} // namespace

Snackbar buildErrorSnackbar(std::optional<std::chrono::milliseconds> duration,
                            const QString &message, std::function<void()> onTap,
                            const QString &title)
{
    return buildRoleSnackbar("#F44336", 0xE6CC, duration, message, std::move(onTap), title);
}

Snackbar buildSuccessSnackbar(std::optional<std::chrono::milliseconds> duration,
                              const QString &message, std::function<void()> onTap,
                              const QString &title)
{
    return buildRoleSnackbar("#4CAF50", 0xE15A, duration, message, std::move(onTap), title);
}

Snackbar buildInfoSnackbar(std::optional<std::chrono::milliseconds> duration,
                           const QString &message, std::function<void()> onTap,
                           const QString &title)
{
    return buildRoleSnackbar("#FF8F00", 0xE238, duration, message, std::move(onTap), title);
}

} // namespace brantel
