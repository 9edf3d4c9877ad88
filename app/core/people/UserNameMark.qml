import QtQuick
import Kivora.People

// The business mark after a name (see UserName), as large as its loader.
BusinessMark {
    objectName: "userNameBusinessMark"
    iconSize: parent ? parent.height : 14
}
