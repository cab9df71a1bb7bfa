// Fuzz target: any bytes as playerData.dat. The profile read must hold only what the game
// can use, and write a file that reads back whole to the same text.
#include <string>

#include "save_file_fuzz.h"
#include "services/blackboard.h"
#include "services/item_catalogues.h"
#include "services/player.h"

namespace {

std::string FreshId() {
    return "01234567-89AB-4CDE-F012-3456789ABCDE";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pibbet;
    Blackboard analytics;
    Player player(analytics, FreshId);
    player.Parse(fuzz::SaveFileText(data, size));
    fuzz::Require(IsInstallId(player.uuid), "a malformed install id");
    fuzz::Require(player.colors.front() == 1 && player.hats.front() == 1,
                  "colour or hat 1 not first");
    for (int id : player.colors) fuzz::Require(ColorList().Has(id), "a colour outside the table");
    for (int id : player.hats) fuzz::Require(HatList().Has(id), "a hat outside the table");
    for (const auto& [kind, count] : player.inventory) {
        fuzz::Require(count >= 0 && count <= Player::kMaxInventoryCount,
                      "a power-up count out of range");
    }
    std::string text = player.Serialize();
    Player again(analytics, FreshId);
    fuzz::Require(again.Parse(text), "the written profile does not read back whole");
    fuzz::Require(again.Serialize() == text, "the written profile reads back otherwise");
    return 0;
}
