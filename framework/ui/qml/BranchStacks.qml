import QtQuick
import Kivora.Ui

// The shell's branches side by side in one place: each is built when first shown and then kept alive.
Item {
    id: branches
    property var navigation: null
    property int count: 4

    Repeater {
        model: branches.count
        delegate: Loader {
            required property int index
            anchors.fill: parent
            active: branches.navigation !== null && branches.navigation.builtBranches[index] === true
            visible: branches.navigation !== null && branches.navigation.currentBranch === index
            sourceComponent: PageStack {
                navigation: branches.navigation
                pages: branches.navigation.branchPages(index)
            }
        }
    }
}
