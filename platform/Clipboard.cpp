/*
 * Hands out one process-wide clipboard from a function-local static, built on first request, and
 * lets another be swapped in.
 */
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace brantel {

namespace {
std::unique_ptr<Clipboard> &clipboardHolder()
{
    static std::unique_ptr<Clipboard> holder;
    return holder;
}
} // namespace

bool SystemClipboard::setText(const QString &text)
{
    QClipboard *system = QGuiApplication::clipboard();
    if (!system)
        return false;
    system->setText(text);
    return true;
}

bool FakeClipboard::setText(const QString &text)
{
    if (m_failing)
        return false;
    m_copiedTexts.append(text);
    return true;
}

Clipboard &clipboard()
{
    auto &holder = clipboardHolder();
    if (!holder)
        holder = std::make_unique<SystemClipboard>();
    return *holder;
}

void useClipboard(std::unique_ptr<Clipboard> replacement)
{
    // Destroys the previous object, so references taken from clipboard() earlier must not be used
    // afterwards; after a null replacement the next call builds a SystemClipboard again.
    clipboardHolder() = std::move(replacement);
}

} // namespace brantel
