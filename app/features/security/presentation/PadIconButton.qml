import QtQuick

// A round icon key of the pad's kind, 72 across (the lock screen's biometric key).
PadKey {
    size: 72
}
