import QtQuick
import Kivora.Widgets
import Kivora.Theme

// The foot of every request form: the other party must agree before anything changes (the text from the form's
// view model).
InfoNote {
    objectName: "needsAgreementNote"
    // The promise's icon: the one agreement symbol of the debt screens.
    glyph: Theme.glyph(Icon.CalendarClock)
}
