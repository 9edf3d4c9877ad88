import QtQuick
import Kivora.People
import Kivora.Theme
import Kivora.Widgets

// Who owes whom: the sentence with its emphasised amount, and the business mark after the name. Not a bound
// file: the mark's component is made by the sentence itself.
EmphasisText {
    id: hero
    objectName: "debtHero"
    property string text_: ""
    sentence: () => hero.text_
    style: Theme.text.titleLarge
    emphasisStyle: Theme.text.headlineSmall
    badge: Component { BusinessMark {} }
}
