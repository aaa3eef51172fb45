#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace brantel {

// The platform's file dialogs: where to save a document, which file to open. None when the
// user cancels.
class FilePicker
{
public:
    virtual ~FilePicker() = default;
    virtual std::optional<QString> saveFileName(const QString &suggestedName) = 0;
    virtual std::optional<QString> openFileName(const QStringList &nameFilters) = 0;
};

// The desktop's own dialogs.
class SystemFilePicker final : public FilePicker
{
public:
    std::optional<QString> saveFileName(const QString &suggestedName) override;
    std::optional<QString> openFileName(const QStringList &nameFilters) override;
};

// Tests: answers with the paths set beforehand and remembers what it was asked.
class FakeFilePicker final : public FilePicker
{
public:
    std::optional<QString> saveAnswer;
    std::optional<QString> openAnswer;
    QString lastSuggestedName;

    std::optional<QString> saveFileName(const QString &suggestedName) override
    {
        lastSuggestedName = suggestedName;
        return saveAnswer;
    }
    std::optional<QString> openFileName(const QStringList &) override { return openAnswer; }
};

FilePicker &filePicker();
// Replaces the process's file picker (tests); none puts the desktop's back.
void setFilePicker(std::unique_ptr<FilePicker> picker);

} // namespace brantel
