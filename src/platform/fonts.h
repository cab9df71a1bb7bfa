// Fonts by the game's names and text measurement. Internal to the platform.
#pragma once

#include <string>

typedef struct _TTF_Font TTF_Font;

namespace pibbet {

// "appleberry" (Comic Neue Bold), "system" / "systemBold" (DejaVu Sans), or a .ttf path or
// resource name. nullptr (logged once) when no font can be opened.
TTF_Font* OpenFont(const std::string& name, int pixelSize);
struct TextSize {
    double width = 0, height = 0;
    double lineSkip = 0;
};
// Lines split at "\n": the widest line, and the height of all lines.
TextSize MeasureText(const std::string& font, double size, const std::string& text);

}  // namespace pibbet
