import QtQuick
import Kivora.Ui

// The screen of a route whose feature has not built its screen yet: its name, location and parameters. The page
// frame around it draws the page background (rounded when the page is a dialog).
Item {
    id: page
    objectName: "routePlaceholder"
    property var route: ({})

    function describe(map) {
        const keys = Object.keys(map || {});
        return keys.map(k => k + " = " + map[k]).join("\n");
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 520)
        spacing: 8
        Text {
            objectName: "placeholderName"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            font.family: UiTheme.fontFamily
            font.pixelSize: 22
            font.bold: true
            color: UiTheme.onSurface
            text: page.route.name || ""
        }
        Text {
            objectName: "placeholderLocation"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            font.family: UiTheme.fontFamily
            font.pixelSize: 15
            color: UiTheme.primary
            text: page.route.location || ""
            wrapMode: Text.WrapAnywhere
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            font.family: UiTheme.fontFamily
            font.pixelSize: 13
            color: UiTheme.onSurfaceVariant
            wrapMode: Text.WrapAnywhere
            text: [page.describe(page.route.params), page.describe(page.route.query), page.route.error || ""]
                  .filter(t => t.length > 0).join("\n")
        }
    }
}
