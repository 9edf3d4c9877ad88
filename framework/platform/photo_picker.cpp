#include "framework/platform/photo_picker.h"

#include <QCoroSignal>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QStandardPaths>
#include <QWindow>

namespace fw {

QCoro::Task<QStringList> PhotoPicker::pick(bool camera, int max, QString nameFilter) {
    if (camera || max < 1) co_return QStringList();
    // Not deleted on close: the awaited signal arrives queued, and a dialog deleted first would drop it.
    QPointer<QFileDialog> dialog = new QFileDialog();
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(max == 1 ? QFileDialog::ExistingFile : QFileDialog::ExistingFiles);
    dialog->setNameFilter(nameFilter);
    // A folder that does not exist would leave the dialog in the working folder (the program's): home then.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    dialog->setDirectory(!pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath());
    dialog->winId();  // makes the window handle, so it can sit above the app's window
    if (QWindow* handle = dialog->windowHandle()) handle->setTransientParent(QGuiApplication::focusWindow());
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog) co_return QStringList();
    dialog->deleteLater();
    if (result != QDialog::Accepted) co_return QStringList();
    QStringList files = dialog->selectedFiles();
    if (files.size() > max) files = files.mid(0, max);
    co_return files;
}

const Provider<std::shared_ptr<PhotoPicker>> photoPickerProvider("photoPickerProvider",
                                                                 [](Ref&) { return std::make_shared<PhotoPicker>(); });

}  // namespace fw
