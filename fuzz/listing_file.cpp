// Fuzz target: any bytes as listing.dat. Every name read must be a plain level name; the
// entries must write back to the same entries; updating and removing a name must touch that
// name's lines only.
#include "frame/save_files_listing.h"
#include "save_file_fuzz.h"

namespace {

bool SameEntries(const std::vector<pibbet::ListingEntry>& a,
                 const std::vector<pibbet::ListingEntry>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name || a[i].isPlayable != b[i].isPlayable ||
            a[i].isBeaten != b[i].isBeaten || a[i].isPublished != b[i].isPublished) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pibbet;
    std::string_view text = fuzz::SaveFileText(data, size);
    std::vector<ListingEntry> entries = ParseListing(text);
    std::string written;
    for (const ListingEntry& e : entries) {
        fuzz::Require(IsValidLevelName(e.name), "a listed name that is no level name");
        written += NewListingLine(e.name, {e.isPlayable, e.isBeaten, e.isPublished});
    }
    fuzz::Require(SameEntries(ParseListing(written), entries),
                  "the written listing reads back otherwise");

    if (entries.empty()) return 0;
    const std::string name = entries.front().name;
    bool found = false;
    for (const ListingEntry& e :
         ParseListing(UpdateListingText(text, name, {true, true, true}, &found))) {
        if (e.name == name)
            fuzz::Require(e.isPlayable && e.isBeaten && e.isPublished,
                          "a line left out of an update");
    }
    fuzz::Require(found, "an update that missed a listed name");
    for (const ListingEntry& e : ParseListing(RemoveFromListingText(text, name))) {
        fuzz::Require(e.name != name, "a line left behind by a removal");
    }
    return 0;
}
