import QtQuick
import Kivora.ChangeRequests

// An entry's waiting change request in the compact banner, made by the card only when it has one.
ChangeBanner {
    objectName: "entryChangeBanner"
    compact: true
}
