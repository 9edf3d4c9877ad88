#pragma once
// Registers the fonts the app ships (Vazirmatn faces and the icon font) with the font database, once.
void loadBundledFonts();
