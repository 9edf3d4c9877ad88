import QtQuick
import Kivora.Widgets

// A list or screen with nothing to show: the icon in the badge's default colours (88), the title and the message;
// a button only when both `actionLabel` and `action` (a function) are given.
StateView {
    objectName: "emptyState"
    badgeSize: 88
}
