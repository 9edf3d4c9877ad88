import Kivora.Widgets

// The profile's More sheet: the person's name, then Block (profileMoreActions).
ActionSheet {
    objectName: "profileMoreSheet"
    rowPrefix: "profileMore_"
}
