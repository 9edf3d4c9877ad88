import QtQuick
import Kivora.Widgets

// An attachment's picture (its thumbnail when asked) filling its box, loaded through the app's network pictures
// (https only, no bearer). Nothing for a missing address. Stand-in until the photos feature brings its own viewer.
Image {
    id: image
    // The attachment's addresses as its record gives them.
    property string url
    property string thumbnailUrl
    property bool thumbnail: true

    readonly property string address: thumbnail && thumbnailUrl.length > 0 ? thumbnailUrl : url
    source: WidgetRules.networkPictureSource(address)
    fillMode: Image.PreserveAspectCrop
    asynchronous: true
    cache: true
    clip: true
}
