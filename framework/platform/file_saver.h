#pragma once
// Saving a file where the user chooses: the desktop's save dialog (the platform's own where one exists, Qt's
// otherwise), window-modal and awaited without a nested event loop, then the bytes written there. For files the
// user keeps, unlike the file share, whose copy lives in the app's private temporary folder.
#include "framework/providers/providers.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>

namespace fw {

class FileSaver {
public:
    virtual ~FileSaver() = default;
    // The path written, or none when the user cancelled. suggestedName: the name the dialog offers, in the
    // Documents folder (home when there is none); nameFilter: e.g. "PDF (*.pdf)". An existing file is replaced
    // only once the user agreed (the dialog asks); a write that fails throws PlatformError("save_failed").
    QCoro::Task<std::optional<QString>> save(QByteArray bytes, QString suggestedName, QString nameFilter);
    // The folder a save dialog opens in.
    static QString startFolder();

protected:
    // The dialog: the chosen path, or none when cancelled.
    virtual QCoro::Task<std::optional<QString>> askPath(QString suggestedName, QString nameFilter);
};

extern const Provider<std::shared_ptr<FileSaver>> fileSaverProvider;

}  // namespace fw
