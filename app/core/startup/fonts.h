#pragma once
// The fonts the app ships (Vazirmatn faces and the icon font), registered with the font database once.

// Starts registering them on a worker thread (the font database is thread-safe), so the start-up does other work
// meanwhile; later calls do nothing.
void startLoadingBundledFonts();
// Returns once they are registered (starting the registration if nobody has).
void loadBundledFonts();
