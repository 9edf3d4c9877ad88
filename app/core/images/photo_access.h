#pragma once
// The photo pickers' refusals for lack of permission.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QUrl>
#include <exception>

// True only for a platform error with "camera_access_denied", "camera_access_restricted", "photo_access_denied" or
// "photo_access_restricted".
bool isPhotoAccessOff(std::exception_ptr error);
// The camera's two codes (the sheet's camera case); every other error is the photo library's.
bool isCameraAccessOff(std::exception_ptr error);

// Explains a refused camera or photo library (the camera's two codes get the camera case, anything else the
// library's) in the app's sheet; ends when it is closed. Nothing opens for a context that is gone.
QCoro::Task<void> showPhotoAccessOffSheet(QObject* context, std::exception_ptr error);
QUrl photoAccessOffSheetUrl();
