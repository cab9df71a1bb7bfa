#include "editor/level_name_field.h"

#include "frame/save_files_listing.h"

namespace pibbet {

std::string FilterLevelName(std::string_view typed) {
    std::string kept;
    for (unsigned char c : typed) {
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) continue;
        kept += static_cast<char>(c);
    }
    if (kept.size() <= kMaxLevelNameBytes) return kept;
    // Back to the start of the character that the limit would cut.
    std::size_t cut = kMaxLevelNameBytes;
    while (cut > 0 && (static_cast<unsigned char>(kept[cut]) & 0xC0) == 0x80) --cut;
    return kept.substr(0, cut);
}

bool NamesALevel(std::string_view name) {
    return IsValidLevelName(name);
}

}  // namespace pibbet
