#pragma once
// Picking photo files with the system's file dialog: window-modal, awaited through its signals (no nested event
// loop). This platform has no camera: a camera pick gives no paths.
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <memory>

namespace fw {

class PhotoPicker {
public:
    virtual ~PhotoPicker() = default;
    // One file when max is 1, else several, cut to max; none when cancelled or max is below 1. nameFilter: the
    // dialog's filter, e.g. "Images (*.jpg *.png)".
    virtual QCoro::Task<QStringList> pick(bool camera, int max, QString nameFilter);
};

extern const Provider<std::shared_ptr<PhotoPicker>> photoPickerProvider;

}  // namespace fw
