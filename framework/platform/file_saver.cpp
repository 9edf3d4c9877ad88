/*
 * Asks the user for a path in a save dialog and writes the bytes there. save() awaits askPath(),
 * which a subclass can replace, and goes on only with a non-empty path, so cancelling writes
 * nothing. Both are coroutines: the event loop keeps running while the dialog is open, and
 * arguments are taken by value so that they last across the wait.
 */
#include "framework/platform/file_saver.h"

#include "framework/platform/platform_error.h"

#include <QCoroSignal>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QWindow>

namespace fw {

QString FileSaver::startFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt can name a Documents folder that does not exist, so it is checked on disk.
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

QCoro::Task<std::optional<QString>> FileSaver::save(QByteArray bytes, QString suggestedName, QString nameFilter) {
    const std::optional<QString> path = co_await askPath(std::move(suggestedName), std::move(nameFilter));
    if (!path || path->isEmpty()) co_return std::nullopt;
    QSaveFile file(*path);
    // QSaveFile writes to a temporary file and renames it in commit(), so a failed or short write
    // leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw PlatformError(QStringLiteral("save_failed"), file.errorString());
    co_return *path;
}

QCoro::Task<std::optional<QString>> FileSaver::askPath(QString suggestedName, QString nameFilter) {
    // Not deleted on close: the awaited signal arrives queued, and a dialog deleted first would drop it.
    QPointer<QFileDialog> dialog = new QFileDialog();
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    if (!nameFilter.isEmpty()) dialog->setNameFilter(nameFilter);
    // "receipt.pdf" gives "pdf", which the dialog adds when the user types a name without a
    // suffix.
    const QString suffix = QFileInfo(suggestedName).suffix();
    if (!suffix.isEmpty()) dialog->setDefaultSuffix(suffix);
    dialog->setDirectory(startFolder());
    dialog->selectFile(suggestedName);
    dialog->winId();  // makes the window handle, so it can sit above the app's window
    if (QWindow* handle = dialog->windowHandle()) handle->setTransientParent(QGuiApplication::focusWindow());
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog) co_return std::nullopt;
    // Deletion waits for the event loop, so the selection can still be read below.
    dialog->deleteLater();
    if (result != QDialog::Accepted || dialog->selectedFiles().isEmpty()) co_return std::nullopt;
    co_return dialog->selectedFiles().first();
}

const Provider<std::shared_ptr<FileSaver>> fileSaverProvider("fileSaverProvider",
                                                             [](Ref&) { return std::make_shared<FileSaver>(); });

}  // namespace fw
