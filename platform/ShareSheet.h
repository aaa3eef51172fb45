#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace brantel {

// Passing a document or a link on. The desktop has no share sheet: a file that is already
// saved is shown in its folder, an unsaved one is saved where the user chooses; a text goes to
// the mail program as a new message.
class ShareSheet
{
public:
    enum class Outcome { Shared, Cancelled, Failed };

    virtual ~ShareSheet() = default;
    // The saved path is the copy the caller has written already, or empty.
    virtual Outcome shareFile(const QByteArray &bytes, const QString &fileName,
                              const QString &savedPath)
        = 0;
    virtual Outcome shareText(const QString &text, const QString &subject) = 0;
};

// A saved copy is shown in its folder (it is not saved a second time); without one, save-as
// through the file picker. The text share opens a new mail in the mail program.
class DesktopShareSheet final : public ShareSheet
{
public:
    Outcome shareFile(const QByteArray &bytes, const QString &fileName,
                      const QString &savedPath) override;
    Outcome shareText(const QString &text, const QString &subject) override;
};

// Tests: remembers every share and answers with the outcome set beforehand.
class FakeShareSheet final : public ShareSheet
{
public:
    struct Share
    {
        QByteArray bytes;
        QString name;
        QString text;
        QString subject;
        QString savedPath;
    };
    std::vector<Share> shares;
    Outcome answer = Outcome::Shared;

    Outcome shareFile(const QByteArray &bytes, const QString &fileName,
                      const QString &savedPath) override
    {
        shares.push_back({bytes, fileName, {}, {}, savedPath});
        return answer;
    }
    Outcome shareText(const QString &text, const QString &subject) override
    {
        shares.push_back({{}, {}, text, subject, {}});
        return answer;
    }
};

ShareSheet &shareSheet();
// Replaces the process's share sheet (tests); none puts the desktop one back.
void setShareSheet(std::unique_ptr<ShareSheet> sheet);

} // namespace brantel
