// Lays captured frames out in rows of equal cells, each picture scaled into its cell and
// named underneath, on one PNG.
#pragma once

#include <string>
#include <vector>

namespace pibbet::contact {

struct Shot {
    std::string path;   // a PNG file
    std::string label;  // the caption under it
};

struct SheetLayout {
    int columns = 4;
    int cellWidth = 360;  // a picture's width on the sheet; its height keeps the picture's shape
};

// Writes the sheet to `out`. A picture that cannot be read takes its cell as a red cross with
// its caption, so a missing stop is seen rather than skipped. Returns false when nothing could
// be written (no shots, or the output file).
bool WriteSheet(const std::vector<Shot>& shots, const SheetLayout& layout, const std::string& out,
                std::string& error);

}  // namespace pibbet::contact
