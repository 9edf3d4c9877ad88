import Kivora.Widgets
import Kivora.Theme

// The profile's More sheet: the person's name, then Block (profileMoreActions).
ActionSheet {
    objectName: "profileMoreSheet"
    rowPrefix: "profileMore_"
}
