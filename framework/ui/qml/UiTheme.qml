pragma Singleton
import QtQuick

// The few colours the hosts and the shells need, light or dark; the root app sets `dark`.
QtObject {
    property bool dark: false
    readonly property color background: dark ? "#111418" : "#FDFCFF"
    readonly property color surface: dark ? "#1A1C1E" : "#FFFFFF"
    readonly property color surfaceContainerHigh: dark ? "#282A2D" : "#ECEEF2"
    readonly property color bar: dark ? "#1D2024" : "#F6F8FB"
    readonly property color divider: dark ? "#33373C" : "#DDE1E6"
    readonly property color primary: dark ? "#9ECAFF" : "#0061A4"
    readonly property color onPrimary: dark ? "#003258" : "#FFFFFF"
    readonly property color primaryContainer: dark ? "#00497D" : "#D1E4FF"
    readonly property color onSurface: dark ? "#E2E2E6" : "#1A1C1E"
    readonly property color onSurfaceVariant: dark ? "#C3C7CF" : "#43474E"
    readonly property color inverseSurface: dark ? "#E2E2E6" : "#2F3033"
    readonly property color onInverseSurface: dark ? "#2F3033" : "#F1F0F4"
    readonly property color error: dark ? "#FFB4AB" : "#BA1A1A"
    readonly property color success: dark ? "#1E8E3E" : "#6DD58C"
    readonly property color danger: dark ? "#D93025" : "#FF8A80"
    readonly property color badge: dark ? "#FFB4AB" : "#BA1A1A"
    readonly property string fontFamily: "Rabar, Vazirmatn"
    readonly property string iconFamily: "Material Design Icons"
    readonly property int motionMs: 250
}
