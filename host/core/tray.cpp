/*
 * Tracks whether the icon is in the tray and keeps its labels, so labels set while it is absent
 * are used when it is next added. Shell calls that need an icon are skipped without one.
 */
#include "host/core/tray.h"

#include "host/core/text.h"

namespace host {

bool TrayIconModel::Show() {
    if (added_) return true;
    // A failed add leaves the flag false, so a later call tries again.
    added_ = shell_.Add(tooltip_);
    return added_;
}

void TrayIconModel::Remove() {
    if (!added_) return;
    shell_.Delete();
    added_ = false;
}

void TrayIconModel::SetLabels(const std::u16string& tooltip, const std::u16string& open, const std::u16string& quit) {
    open_ = open;
    quit_ = quit;
    tooltip_ = CutUtf16(tooltip, kTooltipUnits);
    if (added_) shell_.Modify(tooltip_);
}

void TrayIconModel::ShowBalloon(const std::u16string& title, const std::u16string& body) {
    if (!added_) return;
    shell_.Balloon(CutUtf16(title, kBalloonTitleUnits), CutUtf16(body, kBalloonBodyUnits));
}

int TrayIconModel::HandleCallback(std::uint64_t wParam, std::uint64_t lParam, TrayMenu& menu) const {
    // Only the low words count; the high words are ignored.
    if ((wParam & 0xFFFF) != kTrayIconId) return kTrayNothing;
    switch (lParam & 0xFFFF) {
    case kContextMenuEvent:
    case kRightButtonUp: {
        // A dismissed menu and one that could not be created both end as kTrayNothing.
        const std::optional<int> chosen = menu.Track(open_, quit_);
        return chosen ? *chosen : kTrayNothing;
    }
    case kLeftButtonUp:
    case kBalloonUserClick: return kTrayOpen;
    default: return kTrayNothing;
    }
}

}  // namespace host
