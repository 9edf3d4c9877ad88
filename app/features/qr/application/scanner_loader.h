#pragma once
// The scanner controller over the scanner library, loaded the first time one is made; without the library the
// controller fails on start and reads no photo.
#include "app/features/qr/application/camera_access.h"

#include <QString>
#include <memory>

std::unique_ptr<ScannerController> loadScannerController();
// libraryPath: the library's file (tests); empty for the one beside the executable.
std::unique_ptr<ScannerController> makeScannerController(const QString& libraryPath);
