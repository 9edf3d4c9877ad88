import QtQuick
import Kivora.Theme
import Kivora.Widgets

// A sentence that names a person, with the business mark right after the first occurrence of the name when the
// person is a business account; otherwise (or with an empty name) the plain sentence. Plain-text runs in a Flow.
Item {
    id: badged
    property string sentence: ""
    property string name: ""
    property bool isBusiness: false
    property textStyle style: Theme.text.bodyMedium
    property color color: Theme.colors.onSurface
    property int alignment: Text.AlignLeft

    readonly property bool marked: isBusiness && name.length > 0
    width: parent ? parent.width : 320
    implicitHeight: marked && runs.item !== null ? (runs.item as Item).implicitHeight : plain.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: sentence

    KText {
        id: plain
        objectName: "badgedNamePlain"
        visible: !badged.marked
        width: parent.width
        style: badged.style
        color: badged.color
        wrapMode: Text.Wrap
        horizontalAlignment: badged.alignment
        text: badged.sentence
        Accessible.ignored: true
    }
    // The sentence has no value marker: its whole text is the part before, where the mark follows the name.
    // Made only for a business: most names are plain, and lists make this for every row.
    Loader {
        id: runs
        active: badged.marked
        width: parent.width
        // The loader makes it outside this file's context.
        // qmllint disable unqualified
        sourceComponent: Component {
            EmphasisText {
                width: badged.width
                sentence: () => badged.sentence
                style: badged.style
                color: badged.color
                badgeName: badged.name
                badge: Component { BusinessMark {} }
                Accessible.ignored: true
            }
        }
        // qmllint enable unqualified
    }
}
