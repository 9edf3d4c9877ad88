import QtQuick

// While `active`, `item` is drawn in its place from a picture of itself and hidden: what a modal dialog covers
// stays in sight, but it leaves the accessibility tree's shown nodes (a screen reader reads only the dialog) and
// takes neither keys nor pointer. The picture is taken while the item is still shown and then kept as it is: a
// hidden item's rows and layouts drop their children, and a live picture would show the page re-laid out. Made a
// sibling of the item, above it; the item's own `visible` binding comes back when the cover ends.
ShaderEffectSource {
    id: cover
    property Item item: null
    property bool active: false
    readonly property bool covering: active && item !== null
    // The item pictured, and whether its picture has been taken (only then is it hidden).
    property Item held: null
    property bool taken: false

    x: held !== null ? held.x : 0
    y: held !== null ? held.y : 0
    width: held !== null ? held.width : 0
    height: held !== null ? held.height : 0
    visible: held !== null
    sourceItem: held
    live: false

    function follow(): void {
        const wanted = cover.covering ? cover.item : null;
        if (wanted === cover.held) return;
        // The item comes back before the picture goes: its layouts are polished in the same frame, no gap shows.
        cover.taken = false;
        cover.held = wanted;
        if (wanted !== null) cover.scheduleUpdate();
    }
    // A resized item is shown for one frame to be pictured at its new size, not stretched.
    function retake(): void {
        if (cover.held === null || !cover.taken) return;
        cover.taken = false;
        cover.scheduleUpdate();
    }
    onCoveringChanged: follow()
    onItemChanged: follow()
    Component.onCompleted: follow()
    // Emitted while the frame is being drawn: hide the item after it, not inside it.
    onScheduledUpdateCompleted: {
        afterFrame.pictured = cover.held;
        afterFrame.restart();
    }
    Timer {
        id: afterFrame
        property Item pictured: null
        interval: 0
        onTriggered: if (afterFrame.pictured !== null && afterFrame.pictured === cover.held) cover.taken = true
    }

    Connections {
        target: cover.held
        function onWidthChanged(): void { cover.retake(); }
        function onHeightChanged(): void { cover.retake(); }
    }

    Binding {
        target: cover.held
        property: "visible"
        value: false
        when: cover.taken
    }
}
