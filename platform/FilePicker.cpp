#include "platform/FilePicker.h"

#include <QFileDialog>
#include <QStandardPaths>

namespace brantel {

namespace {

std::unique_ptr<FilePicker> &current()
{
    static std::unique_ptr<FilePicker> picker;
    return picker;
}

std::optional<QString> answer(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace

std::optional<QString> SystemFilePicker::saveFileName(const QString &suggestedName)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return answer(QFileDialog::getSaveFileName(nullptr, {}, folder + u'/' + suggestedName));
}

std::optional<QString> SystemFilePicker::openFileName(const QStringList &nameFilters)
{
    return answer(QFileDialog::getOpenFileName(nullptr, {}, {}, nameFilters.join(u";;")));
}

FilePicker &filePicker()
{
    if (!current())
        current() = std::make_unique<SystemFilePicker>();
    return *current();
}

void setFilePicker(std::unique_ptr<FilePicker> picker)
{
    current() = std::move(picker);
}

} // namespace brantel
