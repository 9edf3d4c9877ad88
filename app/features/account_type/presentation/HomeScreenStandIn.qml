import QtQuick
import Kivora.Routing
import Kivora.AccountType

// Stand-in for the home screen until its feature builds it: the route placeholder with the home prompts, so the
// server's account-type question and shop-mode offer reach the running app. The real home screen keeps
// HomePrompts.
ScreenPlaceholder {
    HomePrompts {}
}
