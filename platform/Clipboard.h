#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace brantel {

// The system clipboard, behind an interface so that tests never touch the real one.
class Clipboard
{
public:
    virtual ~Clipboard() = default;

    // Whether the text is now on the clipboard.
    virtual bool setText(const QString &text) = 0;
};

// The clipboard of the window system.
class SystemClipboard final : public Clipboard
{
public:
    bool setText(const QString &text) override;
};

// Keeps what was copied, in order; can be told to refuse.
class FakeClipboard final : public Clipboard
{
public:
    bool setText(const QString &text) override;

    const QStringList &copiedTexts() const { return m_copiedTexts; }
    void setFailing(bool failing) { m_failing = failing; }

private:
    QStringList m_copiedTexts;
    bool m_failing = false;
};

// The process's clipboard: the system one unless another was put in place.
Clipboard &clipboard();
void useClipboard(std::unique_ptr<Clipboard> replacement);

} // namespace brantel
