import QtQuick
import Kivora.Ui

// The shell's branches side by side in one place: each is built when first shown and then kept alive.
Item {
    id: branches
    property NavigationModel navigation: null
    property int count: 4

    Repeater {
        model: branches.count
        // A branch reaches the stacks through its parent and hands its page stack what it needs with bindings,
        // so no id crosses a component.
        delegate: Loader {
            id: branch
            required property int index
            readonly property NavigationModel navigation: (parent as BranchStacks) ? (parent as BranchStacks).navigation
                                                                                   : null
            anchors.fill: parent
            active: branch.navigation !== null && branch.navigation.builtBranches[branch.index] === true
            visible: branch.navigation !== null && branch.navigation.currentBranch === branch.index
            sourceComponent: PageStack {}
            Binding {
                target: branch.item as PageStack
                property: "navigation"
                value: branch.navigation
            }
            Binding {
                target: branch.item as PageStack
                property: "pages"
                value: branch.navigation ? branch.navigation.branchPages(branch.index) : null
            }
        }
    }
}
