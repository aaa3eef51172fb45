#include "platform/FilePicker.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QStandardPaths>
#include <QWindow>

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

QWindow *ownerWindow()
{
    if (QWindow *focused = QGuiApplication::focusWindow())
        return focused;
    for (QWindow *window : QGuiApplication::topLevelWindows())
        if (window->isVisible() && window->type() != Qt::Desktop)
            return window;
    return nullptr;
}

// The dialog belongs to the app's window: it stays above it, so that a window manager cannot
// put it behind the window, which would then refuse every click for a dialog nobody sees. When
// it closes, the window gets the keyboard back.
std::optional<QString> runDialog(QFileDialog &dialog)
{
    const QPointer<QWindow> owner = ownerWindow();
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.winId();
    if (owner && dialog.windowHandle())
        dialog.windowHandle()->setTransientParent(owner);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    dialog.hide();
    if (owner)
        owner->requestActivate();
    const QStringList chosen = dialog.selectedFiles();
    if (!accepted || chosen.isEmpty())
        return std::nullopt;
    return answer(chosen.front());
}

} // namespace

std::optional<QString> SystemFilePicker::saveFileName(const QString &suggestedName)
{
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
    dialog.selectFile(suggestedName);
    return runDialog(dialog);
}

std::optional<QString> SystemFilePicker::openFileName(const QStringList &nameFilters)
{
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(nameFilters);
    return runDialog(dialog);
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
