import QtQuick
import Kivora.L10n
import Kivora.People
import Kivora.Theme
import Kivora.Widgets

// The personal QR card, in fixed light colours in every theme (it is also the saved and shared picture): the
// identity (a row when compact, else a column), the code as large as the space allows (never under 120) and the
// brand footer. `maxHeight`: the height the card may take.
Item {
    id: card
    objectName: "qrCard"
    property string name: ""
    property string usernameLine: ""
    property string avatarUrl: ""
    property bool business: false
    property string payload: ""
    property bool compact: false
    property real maxHeight: 10000

    readonly property real pad: compact ? 16 : 24
    readonly property real gap: compact ? 12 : 16
    readonly property real inner: width - 2 * pad
    readonly property real codeSide: Math.max(120, Math.min(inner, maxHeight - 2 * pad - identity.height - footer.height - 2 * gap))

    implicitWidth: 360
    implicitHeight: body.height + 2 * pad

    // A soft two-layer shadow under the white card.
    Rectangle {
        x: 0
        y: 6
        width: parent.width
        height: parent.height
        radius: 24
        color: "#0F1B26"
        opacity: 0.05
    }
    Rectangle {
        x: 0
        y: 2
        width: parent.width
        height: parent.height
        radius: 24
        color: "#0F1B26"
        opacity: 0.06
    }
    Rectangle {
        anchors.fill: parent
        radius: 24
        color: "#FFFFFF"
        border.width: 1
        border.color: "#E3E7ED"
    }

    Column {
        id: body
        x: card.pad
        y: card.pad
        width: card.inner
        spacing: card.gap

        Item {
            id: identity
            width: parent.width
            height: card.compact ? Math.max(40, nameColumn.height) : 64 + 12 + nameColumn.height

            UserAvatar {
                id: avatar
                objectName: "qrCardAvatar"
                size: card.compact ? 40 : 64
                x: card.compact ? 0 : (parent.width - width) / 2
                anchors.verticalCenter: card.compact ? parent.verticalCenter : undefined
                name: card.name
                avatarUrl: card.avatarUrl
                isBusiness: card.business
            }
            Column {
                id: nameColumn
                x: card.compact ? avatar.width + 12 : 0
                y: card.compact ? (parent.height - height) / 2 : avatar.height + 12
                width: card.compact ? parent.width - avatar.width - 12 : parent.width
                spacing: 2
                Item {
                    width: parent.width
                    height: userName.height
                    UserName {
                        id: userName
                        objectName: "qrCardName"
                        x: card.compact ? 0 : Math.max(0, (parent.width - width) / 2)
                        name: card.name
                        business: card.business
                        style: Theme.text.titleLarge
                        color: "#0F1B26"
                    }
                }
                KText {
                    objectName: "qrCardUsername"
                    visible: card.usernameLine.length > 0
                    width: parent.width
                    horizontalAlignment: card.compact ? Text.AlignLeft : Text.AlignHCenter
                    LayoutMirroring.enabled: false
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    style: Theme.text.bodyMedium
                    color: "#5A5F66"
                    text: card.usernameLine
                }
            }
        }

        QrCode {
            objectName: "myQr"
            anchors.horizontalCenter: parent.horizontalCenter
            width: card.codeSide
            height: width
            payload: card.payload
            level: QrCode.M
            quietZone: 0
            light: "#FFFFFF"
            dark: "#0F1B26"
            finder: "#003C67"
            Accessible.role: Accessible.Graphic
            Accessible.name: L10n.strings.myQr
        }

        Row {
            id: footer
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6
            BrandLogo {
                anchors.verticalCenter: parent.verticalCenter
                size: 18
                tone: BrandLogo.Navy
            }
            KText {
                anchors.verticalCenter: parent.verticalCenter
                style: Theme.text.labelLarge
                color: "#0F1B26"
                text: L10n.strings.appName
            }
        }
    }
}
