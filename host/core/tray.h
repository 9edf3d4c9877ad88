#pragma once
// The tray icon's state and rules; the shell calls and the popup menu are behind interfaces.
#include <cstdint>
#include <optional>
#include <string>

namespace host {

inline constexpr std::size_t kTooltipUnits = 127;
inline constexpr std::size_t kBalloonTitleUnits = 63;
inline constexpr std::size_t kBalloonBodyUnits = 255;
inline constexpr std::uint32_t kTrayIconId = 1;
inline constexpr std::uint32_t kTrayCallbackMessage = 0x8000 + 1;  // WM_APP + 1

// Window messages the tray callback carries in the low word of its second parameter.
inline constexpr std::uint32_t kContextMenuEvent = 0x007B;  // WM_CONTEXTMENU
inline constexpr std::uint32_t kLeftButtonUp = 0x0202;      // WM_LBUTTONUP
inline constexpr std::uint32_t kRightButtonUp = 0x0205;     // WM_RBUTTONUP
inline constexpr std::uint32_t kBalloonUserClick = 0x0405;  // NIN_BALLOONUSERCLICK

enum TrayCommand : int { kTrayNothing = 0, kTrayOpen = 1, kTrayQuit = 2 };

class TrayShell {
public:
    virtual ~TrayShell() = default;
    virtual bool Add(const std::u16string& tooltip) = 0;
    virtual void Modify(const std::u16string& tooltip) = 0;
    virtual void Delete() = 0;
    // Title and body arrive already cut.
    virtual void Balloon(const std::u16string& title, const std::u16string& body) = 0;
};

class TrayMenu {
public:
    virtual ~TrayMenu() = default;
    // Shows open, a separator and quit (open as the default item) and returns the chosen command (0 when
    // dismissed), or none when the menu cannot be created.
    virtual std::optional<int> Track(const std::u16string& openLabel, const std::u16string& quitLabel) = 0;
};

class TrayIconModel {
public:
    explicit TrayIconModel(TrayShell& shell) : shell_(shell) {}

    // True when the icon is shown; otherwise tries to add it again.
    bool Show();
    void Remove();
    void SetLabels(const std::u16string& tooltip, const std::u16string& open, const std::u16string& quit);
    void ShowBalloon(const std::u16string& title, const std::u16string& body);
    // Maps the callback's two parameters to a command.
    int HandleCallback(std::uint64_t wParam, std::uint64_t lParam, TrayMenu& menu) const;

    bool added() const { return added_; }
    const std::u16string& tooltip() const { return tooltip_; }
    const std::u16string& openLabel() const { return open_; }
    const std::u16string& quitLabel() const { return quit_; }

private:
    TrayShell& shell_;
    bool added_ = false;
    std::u16string tooltip_ = u"Kivora";
    std::u16string open_ = u"Open Kivora";
    std::u16string quit_ = u"Quit";
};

}  // namespace host
