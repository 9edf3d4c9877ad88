#pragma once
// The one test of the layout: a window at least 900 logical pixels wide uses the desktop layout. A width that is
// not a number (a window not yet laid out) is compact.
namespace fw {

inline constexpr double kDesktopLayoutMinWidth = 900;

constexpr bool isDesktopLayout(double width) { return width >= kDesktopLayoutMinWidth; }  // false for NaN

}  // namespace fw
