import Kivora.Widgets
import Kivora.Theme

// A friend's menu: the name as title, then Unfriend and Block (friendMenuActions).
ActionSheet {
    objectName: "friendMenuSheet"
    rowPrefix: "friendMenu_"
}
