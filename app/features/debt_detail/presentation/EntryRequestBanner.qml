import QtQuick
import Kivora.ChangeRequests
import Kivora.DebtDetail

// An entry's waiting change request in the compact banner, made by the card only when it has one; `banner` is
// the card's decided banner, taken whole so that the card binds one value into it.
ChangeBanner {
    property changeBannerItem banner
    objectName: "entryChangeBanner"
    compact: true
    glyph: banner.glyph
    first: banner.first
    second: banner.second
    button: banner.button
    buttonLabel: banner.buttonLabel
    theirTurn: banner.theirTurn
}
