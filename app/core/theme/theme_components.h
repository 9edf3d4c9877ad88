/*
 * Holds the finished look of each component as plain values, with no logic beyond comparison.
 * ThemeData::components() returns a ThemeComponents for one theme; ThemeQml keeps the result,
 * renews it on a theme change and offers it to QML as Theme.components. The style structs come
 * first because ThemeComponents stores them by value and needs their full definitions. A style
 * given a new field needs the matching property for QML to see it, and a new style type also needs
 * its registration in theme_qml.h.
 */
#pragma once
// The settings of our own styled components, resolved to values for one theme (Theme.components.card.radius).
// Gadgets, so QML reads them as typed values.
#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>

// The app bar.
struct AppBarStyle {
    // MEMBER ties a property straight to the field below it, so no getter is written. The code moc
    // generates names the field, so the two must be renamed together.
    Q_GADGET
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor foreground MEMBER foreground)
    Q_PROPERTY(qreal elevation MEMBER elevation)
    Q_PROPERTY(qreal iconSize MEMBER iconSize)
    Q_PROPERTY(QColor iconColor MEMBER iconColor)
    Q_PROPERTY(bool centerTitle MEMBER centerTitle)
    Q_PROPERTY(QFont titleFont MEMBER titleFont)
public:
    // Colours start invalid, which QColor::isValid() can tell apart from a transparent colour that
    // was set on purpose. A number that starts at 0 gives no such hint.
    QColor background;
    QColor foreground;
    qreal elevation = 0;
    qreal iconSize = 0;
    QColor iconColor;
    bool centerTitle = false;
    // A default-built QFont is the application's default font, so a font left unset still draws
    // text, in that font rather than one chosen by the theme.
    QFont titleFont;
    // Written by the compiler from all fields, so a new field is compared without a change here.
    // qreal fields are compared exactly: 0.1 + 0.2 does not equal 0.3, so sizes worked out in
    // different ways can differ.
    bool operator==(const AppBarStyle&) const = default;
};

// Cards.
struct CardStyle {
    Q_GADGET
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(qreal elevation MEMBER elevation)
    Q_PROPERTY(qreal margin MEMBER margin)
    Q_PROPERTY(qreal radius MEMBER radius)
    Q_PROPERTY(qreal borderWidth MEMBER borderWidth)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
public:
    QColor color;
    qreal elevation = 0;
    qreal margin = 0;
    qreal radius = 0;
    // Width and colour start at 0 and invalid, so a card with a border needs both set.
    qreal borderWidth = 0;
    QColor borderColor;
    bool operator==(const CardStyle&) const = default;
};

// The floating action button.
struct FabStyle {
    Q_GADGET
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor foreground MEMBER foreground)
    Q_PROPERTY(qreal elevation MEMBER elevation)
    Q_PROPERTY(qreal radius MEMBER radius)
    Q_PROPERTY(qreal borderWidth MEMBER borderWidth)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
    Q_PROPERTY(QFont labelFont MEMBER labelFont)
public:
    QColor background;
    QColor foreground;
    qreal elevation = 0;
    qreal radius = 0;
    qreal borderWidth = 0;
    QColor borderColor;
    QFont labelFont;
    bool operator==(const FabStyle&) const = default;
};

// Filled, outlined, text and icon buttons; a button kind leaves what it does not use at its default.
struct ButtonStyle {
    Q_GADGET
    Q_PROPERTY(qreal minWidth MEMBER minWidth)
    Q_PROPERTY(qreal minHeight MEMBER minHeight)
    Q_PROPERTY(qreal radius MEMBER radius)
    Q_PROPERTY(QFont font MEMBER font)
    Q_PROPERTY(qreal elevation MEMBER elevation)
    Q_PROPERTY(qreal padding MEMBER padding)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor foreground MEMBER foreground)
    Q_PROPERTY(QColor disabledBackground MEMBER disabledBackground)
    Q_PROPERTY(QColor disabledForeground MEMBER disabledForeground)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
public:
    // One type serves filledButton, outlinedButton, textButton and iconButton in ThemeComponents,
    // so a field added here appears on all four. A 0 can mean unused as well as a real zero; the
    // struct cannot tell them apart.
    qreal minWidth = 0;
    qreal minHeight = 0;
    qreal radius = 0;
    QFont font;
    qreal elevation = 0;
    qreal padding = 0;
    QColor background;
    QColor foreground;
    // The disabled look is a pair of colours of its own; the struct has no opacity field for
    // fading the normal pair.
    QColor disabledBackground;
    QColor disabledForeground;
    // Only the colour is kept here: unlike CardStyle and FabStyle there is no border width, so
    // that has to come from the control that draws it.
    QColor borderColor;
    bool operator==(const ButtonStyle&) const = default;
};

// Text fields.
struct InputStyle {
    Q_GADGET
    Q_PROPERTY(QColor fill MEMBER fill)
    Q_PROPERTY(qreal paddingH MEMBER paddingH)
    Q_PROPERTY(qreal paddingV MEMBER paddingV)
    Q_PROPERTY(QColor border MEMBER border)
    Q_PROPERTY(QColor enabledBorder MEMBER enabledBorder)
    Q_PROPERTY(QColor focusedBorder MEMBER focusedBorder)
    Q_PROPERTY(qreal focusedBorderWidth MEMBER focusedBorderWidth)
    Q_PROPERTY(qreal radius MEMBER radius)
    Q_PROPERTY(QColor errorBorder MEMBER errorBorder)
    Q_PROPERTY(QColor disabledBorder MEMBER disabledBorder)
    Q_PROPERTY(QFont labelFont MEMBER labelFont)
    Q_PROPERTY(QColor labelColor MEMBER labelColor)
    Q_PROPERTY(QFont floatingLabelFont MEMBER floatingLabelFont)
    Q_PROPERTY(QColor floatingLabelErrorColor MEMBER floatingLabelErrorColor)
    Q_PROPERTY(QColor floatingLabelFocusedColor MEMBER floatingLabelFocusedColor)
    Q_PROPERTY(QColor floatingLabelColor MEMBER floatingLabelColor)
    Q_PROPERTY(QFont helperFont MEMBER helperFont)
    Q_PROPERTY(int helperMaxLines MEMBER helperMaxLines)
    Q_PROPERTY(QFont hintFont MEMBER hintFont)
    Q_PROPERTY(QColor hintColor MEMBER hintColor)
    Q_PROPERTY(QFont errorFont MEMBER errorFont)
    Q_PROPERTY(QColor errorColor MEMBER errorColor)
    Q_PROPERTY(int errorMaxLines MEMBER errorMaxLines)
    Q_PROPERTY(QColor iconColor MEMBER iconColor)
public:
    QColor fill;
    qreal paddingH = 0;
    qreal paddingV = 0;
    // The border colours of the different states are held side by side; the struct does not choose
    // among them, so the text field has to pick by its state. Only the focused border has a width
    // of its own, and one radius serves them all.
    QColor border;
    QColor enabledBorder;
    QColor focusedBorder;
    qreal focusedBorderWidth = 0;
    qreal radius = 0;
    QColor errorBorder;
    QColor disabledBorder;
    QFont labelFont;
    QColor labelColor;
    QFont floatingLabelFont;
    // The floating label has one font and three colours, so a change of state can change its
    // colour but not its size.
    QColor floatingLabelErrorColor;
    QColor floatingLabelFocusedColor;
    QColor floatingLabelColor;
    QFont helperFont;
    int helperMaxLines = 0;
    QFont hintFont;
    QColor hintColor;
    QFont errorFont;
    QColor errorColor;
    int errorMaxLines = 0;
    QColor iconColor;
    bool operator==(const InputStyle&) const = default;
};

// Bottom sheets.
struct BottomSheetStyle {
    Q_GADGET
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(qreal topRadius MEMBER topRadius)
    Q_PROPERTY(QColor handleColor MEMBER handleColor)
    Q_PROPERTY(qreal handleWidth MEMBER handleWidth)
    Q_PROPERTY(qreal handleHeight MEMBER handleHeight)
public:
    // background and handleColor also go into UiColors through ThemeQml::uiColorsOf(), so a change
    // to them reaches what the framework's hosts draw and not just the app's own sheets.
    QColor background;
    qreal topRadius = 0;
    QColor handleColor;
    qreal handleWidth = 0;
    qreal handleHeight = 0;
    bool operator==(const BottomSheetStyle&) const = default;
};

// Dialogs and popup menus.
struct SurfaceStyle {
    Q_GADGET
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(qreal radius MEMBER radius)
public:
    // Used twice in ThemeComponents, as dialog and as popupMenu; the two are separate values and
    // can differ. The background of dialog is also copied into UiColors as dialogBackground, that
    // of popupMenu is not.
    QColor background;
    qreal radius = 0;
    bool operator==(const SurfaceStyle&) const = default;
};

// Date pickers.
struct DatePickerStyle {
    Q_GADGET
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(qreal radius MEMBER radius)
    Q_PROPERTY(QColor headerForeground MEMBER headerForeground)
    Q_PROPERTY(QColor todayBorder MEMBER todayBorder)
    Q_PROPERTY(QColor rangeBackground MEMBER rangeBackground)
    Q_PROPERTY(QColor rangeSelection MEMBER rangeSelection)
    Q_PROPERTY(QColor divider MEMBER divider)
public:
    QColor background;
    qreal radius = 0;
    QColor headerForeground;
    QColor todayBorder;
    QColor rangeBackground;
    QColor rangeSelection;
    QColor divider;
    bool operator==(const DatePickerStyle&) const = default;
};

// Snack bars.
struct SnackBarStyle {
    Q_GADGET
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QFont font MEMBER font)
    Q_PROPERTY(QColor foreground MEMBER foreground)
    Q_PROPERTY(qreal elevation MEMBER elevation)
    Q_PROPERTY(qreal radius MEMBER radius)
    Q_PROPERTY(qreal inset MEMBER inset)
public:
    QColor background;
    QFont font;
    QColor foreground;
    qreal elevation = 0;
    qreal radius = 0;
    qreal inset = 0;
    bool operator==(const SnackBarStyle&) const = default;
};

// Dividers.
struct DividerStyle {
    Q_GADGET
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(qreal space MEMBER space)
    Q_PROPERTY(qreal thickness MEMBER thickness)
public:
    QColor color;
    qreal space = 0;
    qreal thickness = 0;
    bool operator==(const DividerStyle&) const = default;
};

// List tiles.
struct ListTileStyle {
    Q_GADGET
    Q_PROPERTY(QColor iconColor MEMBER iconColor)
    Q_PROPERTY(QFont titleFont MEMBER titleFont)
    Q_PROPERTY(QFont subtitleFont MEMBER subtitleFont)
    Q_PROPERTY(qreal paddingH MEMBER paddingH)
    Q_PROPERTY(qreal paddingV MEMBER paddingV)
    Q_PROPERTY(qreal minHeight MEMBER minHeight)
public:
    QColor iconColor;
    // Neither font carries a colour, and the struct names none for the title or subtitle, so those
    // colours have to come from elsewhere; iconColor is for the icon alone.
    QFont titleFont;
    QFont subtitleFont;
    qreal paddingH = 0;
    qreal paddingV = 0;
    qreal minHeight = 0;
    bool operator==(const ListTileStyle&) const = default;
};

// Switches.
struct SwitchStyle {
    Q_GADGET
    Q_PROPERTY(QColor selectedTrackOutline MEMBER selectedTrackOutline)
    Q_PROPERTY(QColor trackOutline MEMBER trackOutline)
public:
    // Covers just the outline of the track, on and off; thumb and fill colours are not part of
    // this struct.
    QColor selectedTrackOutline;
    QColor trackOutline;
    bool operator==(const SwitchStyle&) const = default;
};

// Chips.
struct ChipStyle {
    Q_GADGET
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(qreal paddingH MEMBER paddingH)
    Q_PROPERTY(qreal paddingV MEMBER paddingV)
    Q_PROPERTY(QColor border MEMBER border)
    Q_PROPERTY(QFont font MEMBER font)
    Q_PROPERTY(QColor foreground MEMBER foreground)
public:
    QColor background;
    qreal paddingH = 0;
    qreal paddingV = 0;
    QColor border;
    QFont font;
    QColor foreground;
    bool operator==(const ChipStyle&) const = default;
};

// Progress bars.
struct ProgressStyle {
    Q_GADGET
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(QColor track MEMBER track)
    Q_PROPERTY(qreal minHeight MEMBER minHeight)
    Q_PROPERTY(qreal radius MEMBER radius)
public:
    QColor color;
    QColor track;
    qreal minHeight = 0;
    qreal radius = 0;
    bool operator==(const ProgressStyle&) const = default;
};

// Tooltips.
struct TooltipStyle {
    Q_GADGET
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(qreal radius MEMBER radius)
    Q_PROPERTY(QFont font MEMBER font)
    Q_PROPERTY(QColor foreground MEMBER foreground)
public:
    QColor background;
    qreal radius = 0;
    QFont font;
    QColor foreground;
    bool operator==(const TooltipStyle&) const = default;
};

// One shadow layer.
struct ShadowStyle {
    // Declared before TabBarStyle, which keeps a list of these and needs both the full type and
    // its == for its own comparison.
    Q_GADGET
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(qreal offsetX MEMBER offsetX)
    Q_PROPERTY(qreal offsetY MEMBER offsetY)
    Q_PROPERTY(qreal blur MEMBER blur)
public:
    // The alpha channel carries the strength of the shadow, as there is no opacity field: an alpha
    // of 0x33 is 51 of 255, a fifth.
    QColor color;
    qreal offsetX = 0;
    qreal offsetY = 0;
    qreal blur = 0;
    bool operator==(const ShadowStyle&) const = default;
};

// Segmented tab bars; the shadows of the indicator, none in the dark theme.
struct TabBarStyle {
    Q_GADGET
    Q_PROPERTY(QColor indicator MEMBER indicator)
    Q_PROPERTY(qreal indicatorRadius MEMBER indicatorRadius)
    Q_PROPERTY(QList<ShadowStyle> shadows MEMBER shadows)
    Q_PROPERTY(QColor selected MEMBER selected)
    Q_PROPERTY(QColor unselected MEMBER unselected)
    Q_PROPERTY(QFont font MEMBER font)
public:
    QColor indicator;
    qreal indicatorRadius = 0;
    // An empty list means no shadow, so no separate flag is needed. Two lists are equal only with
    // the same layers in the same order.
    QList<ShadowStyle> shadows;
    QColor selected;
    QColor unselected;
    QFont font;
    bool operator==(const TabBarStyle&) const = default;
};

// Scroll bars.
struct ScrollbarStyle {
    Q_GADGET
    Q_PROPERTY(bool alwaysVisible MEMBER alwaysVisible)
    Q_PROPERTY(qreal thickness MEMBER thickness)
    Q_PROPERTY(bool interactive MEMBER interactive)
    Q_PROPERTY(qreal radius MEMBER radius)
public:
    // The same four settings as ScrollbarSettings, but with another default: interactive starts
    // false here and true there. Filling this struct therefore means copying all four fields; a
    // default-built one does not stand for default settings.
    bool alwaysVisible = false;
    qreal thickness = 0;
    bool interactive = false;
    qreal radius = 0;
    bool operator==(const ScrollbarStyle&) const = default;
};

// The shell's sidebar, bottom bar, top bar, account menu and search box. The selected colour is opaque (the
// tinted container over the bar) so that a badge on a selected row can be ringed in the row's own colour.
struct NavigationStyle {
    Q_GADGET
    Q_PROPERTY(QColor bar MEMBER bar)
    Q_PROPERTY(QColor divider MEMBER divider)
    Q_PROPERTY(QColor selected MEMBER selected)
    Q_PROPERTY(QColor selectedForeground MEMBER selectedForeground)
    Q_PROPERTY(QColor foreground MEMBER foreground)
    Q_PROPERTY(QColor hover MEMBER hover)
    Q_PROPERTY(QColor pressed MEMBER pressed)
    Q_PROPERTY(QColor selectedHover MEMBER selectedHover)
    Q_PROPERTY(QColor focusRing MEMBER focusRing)
    Q_PROPERTY(QColor newDebt MEMBER newDebt)
    Q_PROPERTY(QColor newDebtHover MEMBER newDebtHover)
    Q_PROPERTY(QColor onNewDebt MEMBER onNewDebt)
    Q_PROPERTY(QColor newDebtShadow MEMBER newDebtShadow)
    Q_PROPERTY(QColor logo MEMBER logo)
    Q_PROPERTY(QColor onLogo MEMBER onLogo)
    Q_PROPERTY(QColor avatar MEMBER avatar)
    Q_PROPERTY(QColor onAvatar MEMBER onAvatar)
    Q_PROPERTY(QColor danger MEMBER danger)
    Q_PROPERTY(QColor menu MEMBER menu)
    Q_PROPERTY(QColor menuBorder MEMBER menuBorder)
    Q_PROPERTY(QColor panelShadow MEMBER panelShadow)
    Q_PROPERTY(QColor searchFill MEMBER searchFill)
    Q_PROPERTY(QColor searchBorder MEMBER searchBorder)
    Q_PROPERTY(QColor searchFocusBorder MEMBER searchFocusBorder)
    Q_PROPERTY(QColor searchHint MEMBER searchHint)
    Q_PROPERTY(QColor selection MEMBER selection)
    Q_PROPERTY(QColor progressTrack MEMBER progressTrack)
    Q_PROPERTY(QColor debtIcon MEMBER debtIcon)
public:
    // All fields are colours; sizes and fonts of the shell are not kept here.
    QColor bar;
    QColor divider;
    // Already mixed with bar, so a change of bar calls for mixing it anew. For example, a tint
    // channel of 200 at 25 percent opacity over a bar channel of 100 gives 0.25 * 200 + 0.75 * 100
    // = 125.
    QColor selected;
    QColor selectedForeground;
    QColor foreground;
    QColor hover;
    QColor pressed;
    // A row that is both selected and hovered has its own colour, so a control has to test for the
    // two states together before it tests for either alone.
    QColor selectedHover;
    QColor focusRing;
    QColor newDebt;
    QColor newDebtHover;
    QColor onNewDebt;
    QColor newDebtShadow;
    QColor logo;
    QColor onLogo;
    QColor avatar;
    QColor onAvatar;
    QColor danger;
    QColor menu;
    QColor menuBorder;
    QColor panelShadow;
    QColor searchFill;
    QColor searchBorder;
    QColor searchFocusBorder;
    QColor searchHint;
    QColor selection;
    QColor progressTrack;
    QColor debtIcon;
    bool operator==(const NavigationStyle&) const = default;
};

// Code points of the icon font, and the icon size.
struct IconsStyle {
    Q_GADGET
    Q_PROPERTY(int back MEMBER back)
    Q_PROPERTY(int close MEMBER close)
    Q_PROPERTY(int size MEMBER size)
public:
    // An int, because code points of an icon font can lie above U+FFFF and would not fit 16 bits.
    // ThemeQml::glyph() takes one and returns it as text. The 0 it starts with is not an icon.
    int back = 0;
    int close = 0;
    // A whole number, unlike AppBarStyle::iconSize, which is a qreal and can hold a value such as
    // 22.5.
    int size = 0;
    bool operator==(const IconsStyle&) const = default;
};

// The count bubble of badges.
struct CountBadgeStyle {
    Q_GADGET
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor foreground MEMBER foreground)
    Q_PROPERTY(QFont font MEMBER font)
    Q_PROPERTY(QFont smallFont MEMBER smallFont)
public:
    QColor background;
    QColor foreground;
    QFont font;
    QFont smallFont;
    bool operator==(const CountBadgeStyle&) const = default;
};

// One value with the settings of all the components above, returned whole by Theme.components.
// That property has no setter and its getter returns a copy, so QML cannot change the theme
// through it; a new look arrives as a whole new value.
struct ThemeComponents {
    Q_GADGET
    Q_PROPERTY(AppBarStyle appBar MEMBER appBar)
    Q_PROPERTY(CardStyle card MEMBER card)
    Q_PROPERTY(FabStyle fab MEMBER fab)
    Q_PROPERTY(ButtonStyle filledButton MEMBER filledButton)
    Q_PROPERTY(ButtonStyle outlinedButton MEMBER outlinedButton)
    Q_PROPERTY(ButtonStyle textButton MEMBER textButton)
    Q_PROPERTY(ButtonStyle iconButton MEMBER iconButton)
    Q_PROPERTY(InputStyle input MEMBER input)
    Q_PROPERTY(BottomSheetStyle bottomSheet MEMBER bottomSheet)
    Q_PROPERTY(SurfaceStyle dialog MEMBER dialog)
    Q_PROPERTY(SurfaceStyle popupMenu MEMBER popupMenu)
    Q_PROPERTY(DatePickerStyle datePicker MEMBER datePicker)
    Q_PROPERTY(SnackBarStyle snackBar MEMBER snackBar)
    Q_PROPERTY(DividerStyle divider MEMBER divider)
    Q_PROPERTY(ListTileStyle listTile MEMBER listTile)
    Q_PROPERTY(SwitchStyle switchStyle MEMBER switchStyle)
    Q_PROPERTY(ChipStyle chip MEMBER chip)
    Q_PROPERTY(ProgressStyle progress MEMBER progress)
    Q_PROPERTY(TooltipStyle tooltip MEMBER tooltip)
    Q_PROPERTY(TabBarStyle tabBar MEMBER tabBar)
    Q_PROPERTY(ScrollbarStyle scrollbar MEMBER scrollbar)
    Q_PROPERTY(NavigationStyle navigation MEMBER navigation)
    Q_PROPERTY(CountBadgeStyle countBadge MEMBER countBadge)
    Q_PROPERTY(IconsStyle icons MEMBER icons)
public:
    AppBarStyle appBar;
    CardStyle card;
    FabStyle fab;
    ButtonStyle filledButton;
    ButtonStyle outlinedButton;
    ButtonStyle textButton;
    ButtonStyle iconButton;
    InputStyle input;
    BottomSheetStyle bottomSheet;
    SurfaceStyle dialog;
    SurfaceStyle popupMenu;
    DatePickerStyle datePicker;
    SnackBarStyle snackBar;
    DividerStyle divider;
    ListTileStyle listTile;
    // Not named switch, which is a C++ keyword; QML reads it as Theme.components.switchStyle.
    SwitchStyle switchStyle;
    ChipStyle chip;
    ProgressStyle progress;
    TooltipStyle tooltip;
    TabBarStyle tabBar;
    ScrollbarStyle scrollbar;
    NavigationStyle navigation;
    CountBadgeStyle countBadge;
    IconsStyle icons;
    // Needs == on each nested style: one without it would make this operator deleted, and the
    // first comparison would fail to compile.
    bool operator==(const ThemeComponents&) const = default;
};
