#pragma once
// The photo pickers' refusals for lack of permission.
#include <exception>

// True only for a platform error with "camera_access_denied", "camera_access_restricted", "photo_access_denied" or
// "photo_access_restricted".
bool isPhotoAccessOff(std::exception_ptr error);
// The camera's two codes (the sheet's camera case); every other error is the photo library's.
bool isCameraAccessOff(std::exception_ptr error);
