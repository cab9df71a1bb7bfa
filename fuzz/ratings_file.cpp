// Fuzz target: any bytes as ratings.dat. What is read must write a file that reads back whole
// to the same ratings.
#include "frame/save_files_ratings.h"
#include "save_file_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pibbet;
    RatingTable ratings;
    ParseRatings(fuzz::SaveFileText(data, size), ratings);
    RatingTable again;
    fuzz::Require(ParseRatings(SerializeRatings(ratings), again),
                  "the written ratings do not read back whole");
    fuzz::Require(again == ratings, "the written ratings read back otherwise");
    return 0;
}
