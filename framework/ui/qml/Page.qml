import QtQuick
import Kivora.Ui

// The root of every routed page. The navigation host gives it its route, whether it is the page the user sees
// (current), whether it can go back, and the data keys it revalidates; backRequested() goes back as Escape does.
// A guard (a function; false keeps the page) is asked first by Escape, the mouse's back button and
// backRequested. finish(value) leaves the page with a result for whoever pushed it.
Item {
    id: page
    // The page's description: key, location, pattern, name, params, query, hasRecord, isForm, revalidateKeys,
    // error and its context.
    property var route: ({})
    property bool current: false
    property bool canGoBack: false
    property var revalidateKeys: []
    property var guard: null
    // The page's name for screen readers when it shows as a dialog (a form page on the desktop).
    property string dialogTitle: ""
    // The page's context: its typed record for a PageViewModel (`page: pageContext`).
    readonly property PageContext pageContext: route && route.context ? route.context : null
    signal backRequested()

    function finish(value) {
        return page.pageContext !== null && page.pageContext.finish(value);
    }

    function installGuard(): void {
        if (page.pageContext !== null) page.pageContext.guard = page.guard;
    }
    onGuardChanged: installGuard()
    onPageContextChanged: installGuard()
}
