// Fuzz target: any bytes as medals.dat, then the start-up check of the stored values. What
// is read must write a file that reads back whole to the same text.
#include <string>

#include "save_file_fuzz.h"
#include "services/blackboard.h"
#include "services/medal_manager.h"
#include "services/player.h"

namespace {

std::string FreshId() {
    return "01234567-89AB-4CDE-F012-3456789ABCDE";
}

// Reads the text as start-up does; the text it would save next.
std::string Loaded(std::string_view text, bool* whole) {
    pibbet::Blackboard board;
    pibbet::Blackboard analytics;
    pibbet::Player player(analytics, FreshId);
    int lastLevelPlayed = 12;
    pibbet::MedalManager medals(board, analytics, player, lastLevelPlayed);
    *whole = medals.Parse(text);
    medals.Update(false);
    return medals.Serialize();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pibbet;
    bool whole = false;
    std::string text = Loaded(fuzz::SaveFileText(data, size), &whole);
    fuzz::Require(Loaded(text, &whole) == text, "the written medals read back otherwise");
    fuzz::Require(whole, "the written medals do not read back whole");
    return 0;
}
