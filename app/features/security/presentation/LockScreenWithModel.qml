import QtQuick
import Kivora.Security

// The lock screen with its own model, loaded by address when the lock is first enabled: its types stay off the
// start-up path of users without a lock.
LockScreen {
    model: LockScreenModel {}
}
