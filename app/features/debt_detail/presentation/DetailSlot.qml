import QtQuick

// An empty place in the page's list (its header or footer) that the page fills with an item of its own.
Item {
    objectName: "detailSlot"
}
