import QtQuick

// While `active`, `item` is hidden and drawn in its place from a live picture of itself: what a modal dialog
// covers stays in sight, but it leaves the accessibility tree's shown nodes (a screen reader reads only the
// dialog) and takes neither keys nor pointer. Made a sibling of the item, above it; the item's own `visible`
// binding comes back when the cover ends.
ShaderEffectSource {
    id: cover
    property Item item: null
    property bool active: false
    readonly property bool covering: active && item !== null
    x: item !== null ? item.x : 0
    y: item !== null ? item.y : 0
    width: item !== null ? item.width : 0
    height: item !== null ? item.height : 0
    visible: covering
    sourceItem: covering ? item : null
    live: true

    Binding {
        target: cover.item
        property: "visible"
        value: false
        when: cover.covering
    }
}
