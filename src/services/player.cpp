/*
 * Holds the player's profile in memory and writes it as nine lines of text. Changes made through
 * the grant methods are saved at once, and Parse reads the lines back in the order in which
 * Serialize writes them, so the two must change together. Loading is forgiving: a bad part is
 * logged and dropped, the rest is kept, and the damaged text is copied aside before a later save
 * can replace it. UseFile has to come before LoadData, and without a file purchases are refused
 * because they cannot be saved.
 */
#include "services/player.h"

#include <algorithm>
#include <random>

#include "core/save_line.h"
#include "platform/log.h"
#include "services/blackboard.h"
#include "services/item_catalogues.h"

namespace pibbet {
namespace {

// Whole numbers that a double holds exactly.
constexpr long long kLargestWhole = 9007199254740992LL;

// Appends each listed id that the table has and that is not owned yet. Ids written by a
// newer or tampered file would otherwise index past the tables later.
template <class Row>
bool ReadOwnedIds(std::string_view line, const Catalogue<Row>& table, std::vector<int>& owned,
                  const char* what) {
    // The list already holds the default id 1 when Parse calls this. With a table of 5 rows,
    // "1,3,3,99," gives 1 and 3: the repeats are ignored without counting as damage, while 99 is
    // logged and makes the result false.
    bool whole = true;
    for (std::string_view piece : SplitList(line, ',')) {
        // IdList ends each id with a comma, so an empty last piece is normal.
        if (piece.empty()) continue;
        std::optional<long long> id = ParseWholeNumber(piece, 1, table.Count());
        if (!id) {
            Log("playerData.dat: dropped the unknown {} \"{}\"", what, piece);
            whole = false;
            continue;
        }
        if (std::find(owned.begin(), owned.end(), *id) == owned.end()) {
            owned.push_back(static_cast<int>(*id));
        }
    }
    return whole;
}

std::string IdList(const std::vector<int>& ids) {
    std::string text;
    for (int id : ids) text += std::to_string(id) + ",";
    return text;
}

}  // namespace

std::string MakeInstallId() {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::random_device source;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    // Positions count the dashes too: those at 8, 13, 18 and 23 give groups of 8-4-4-4-12, and 14
    // is the first character of the third group.
    for (int i = 0; i < 36; ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            id += '-';
        } else if (i == 14) {
            id += '4';
        } else {
            id += kHex[digit(source)];
        }
    }
    return id;
}

// Must accept whatever MakeInstallId produces, or a saved id would be replaced at the next load.
// Lower-case digits are refused.
bool IsInstallId(std::string_view text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (i == 14) {
            if (c != '4') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return true;
}

const std::vector<std::string>& Player::InventoryKinds() {
    static const std::vector<std::string> kinds = {"bulletTime", "powerDown",  "beatLevel",
                                                   "pegLegs",    "checkpoint", "grapple"};
    return kinds;
}

Player::Player(Blackboard& analytics, std::function<std::string()> makeUuid)
    : analytics_(analytics), makeUuid_(std::move(makeUuid)) {
    // Init calls makeUuid_, so the function must not be empty.
    Init();
}

// The file path stays set, so a SaveData after this writes the defaults over the stored profile.
void Player::Init() {
    uuid = makeUuid_();
    userID = 0;
    gumdrops = 0;
    inventory.clear();
    // Every kind gets an entry, so Serialize also writes the ones with a count of zero.
    for (const std::string& kind : InventoryKinds()) inventory[kind] = 0;
    colors = {1};
    hats = {1};
    currentColor = 1;
    currentHat = 1;
    hasBeenPitied = false;
    shakesToChange = true;
    gotNoShakeMsg = false;
    gcName.clear();
}

// A negative n takes gumdrops away, as a refund does. The balance may go below zero, and Parse
// accepts a negative count.
void Player::AddGumdrops(long long n) {
    gumdrops += n;
    SaveData();
}

void Player::GetCollectible(int levelIndex) {
    const CollectibleEntry* entry = FindCollectible(levelIndex);
    if (!entry) {
        Log("level {} has no collectible to grant", levelIndex);
        return;
    }
    if (entry->type == CollectibleType::Gumdrops) {
        gumdrops += entry->count.value_or(0);
    } else if (entry->index) {
        hats.push_back(*entry->index);
    }
    SaveData();
}

bool Player::GetPurchaseable(int row, bool refund) {
    const PurchaseObject* item = PurchaseObjectList().Find(row);
    if (!item) {
        Log("no shop row {} to grant", row);
        return false;
    }
    // A refund has already happened in the store, so it stands whatever the save does.
    if (refund) {
        // Only gumdrop packs are taken back; a refund of any other row changes nothing and still
        // returns true.
        if (item->type == PurchaseType::GumdropPack) AddGumdrops(-item->count.value_or(0));
        return true;
    }
    // A grant that cannot be saved would be lost at the next start, after the player was
    // told it succeeded: it is taken back in memory too, and the caller says so.
    const long long gumdropsBefore = gumdrops;
    // Together with the gumdrops, these copies cover everything the switch can change; a new
    // purchase type that touches another field needs a copy too. If a hat costing 200 is bought
    // with 500 gumdrops and the save fails, the balance returns from 300 to 500 and the hat goes.
    const std::vector<int> hatsBefore = hats, colorsBefore = colors;
    const std::map<std::string, double> inventoryBefore = inventory;
    const auto cost = static_cast<long long>(item->cost);
    switch (item->type) {
        case PurchaseType::GumdropPack:
            // The cost is not deducted here, since a pack is not paid for in gumdrops.
            gumdrops += item->count.value_or(0);
            break;
        case PurchaseType::Hat:
            hats.push_back(item->index.value_or(1));
            gumdrops -= cost;
            break;
        case PurchaseType::Color:
            colors.push_back(item->index.value_or(1));
            gumdrops -= cost;
            break;
        case PurchaseType::PowerUp:
            inventory[item->powerUpKind.value_or("")] += 1;
            gumdrops -= cost;
            break;
    }
    if (!SaveData()) {
        Log("the purchase of shop row {} could not be saved; nothing was granted", row);
        gumdrops = gumdropsBefore;
        hats = hatsBefore;
        colors = colorsBefore;
        inventory = inventoryBefore;
        return false;
    }
    // Posted after the save, so a purchase that was undone is not counted.
    analytics_.Post("SumPurchase_" + item->name, 1, BoardOp::Add);
    return true;
}

bool Player::HasPurchaseable(int row) const {
    const PurchaseObject* item = PurchaseObjectList().Find(row);
    // Power-ups and gumdrop packs are never reported as owned, so they can be bought repeatedly.
    if (!item || !item->index) return false;
    if (item->type == PurchaseType::Hat) return OwnsHat(*item->index);
    if (item->type == PurchaseType::Color) return OwnsColor(*item->index);
    return false;
}

int Player::InventoryCount(const std::string& kind) const {
    auto it = inventory.find(kind);
    return it == inventory.end() ? 0 : static_cast<int>(it->second);
}

bool Player::OwnsHat(int id) const {
    return std::find(hats.begin(), hats.end(), id) != hats.end();
}

bool Player::OwnsColor(int id) const {
    return std::find(colors.begin(), colors.end(), id) != colors.end();
}

// The worn hat and colour and gcName are left out. Colours come before hats, and the install id
// comes last with no line break after it.
std::string Player::Serialize() const {
    std::string inventoryLine;
    for (const auto& [kind, count] : inventory)
        inventoryLine += kind + ":" + FormatNumber(count) + ",";
    return std::to_string(userID) + "\n" + std::to_string(gumdrops) + "\n" + inventoryLine + "\n" +
           IdList(colors) + "\n" + IdList(hats) + "\n" + (hasBeenPitied ? "t" : "f") + "\n" +
           (shakesToChange ? "t" : "f") + "\n" + (gotNoShakeMsg ? "t" : "f") + "\n" + uuid;
}

// A short text ends the reading at the first missing line: the fields read so far stay, and the
// later ones keep the values they had, apart from the colours and hats, which are reset first.
bool Player::Parse(std::string_view text) {
    std::vector<std::string> lines = SplitLines(text);
    bool whole = lines.size() >= 9;
    if (!whole) Log("playerData.dat ends after {} of its 9 lines", lines.size());
    // Counts lines from 1 and returns null past the end, which the checks below rely on.
    auto line = [&lines](size_t n) -> const std::string* {
        return n <= lines.size() ? &lines[n - 1] : nullptr;
    };
    auto readWhole = [&whole](const std::string& field, const char* what) {
        std::optional<long long> n = ParseWholeNumber(field, -kLargestWhole, kLargestWhole);
        if (!n) {
            Log("playerData.dat: {} \"{}\" is not a whole number", what, field);
            whole = false;
        }
        return n;
    };

    colors = {1};
    hats = {1};
    if (!line(1)) return whole;
    // A number that cannot be read leaves the field as it was. A stored 17 is read as 0, the value
    // for no account.
    if (auto id = readWhole(*line(1), "the user id")) userID = *id == 17 ? 0 : *id;
    if (!line(2)) return whole;
    if (auto n = readWhole(*line(2), "the gumdrop count")) gumdrops = *n;
    if (!line(3)) return whole;
    for (std::string_view piece : SplitList(*line(3), ',')) {
        if (piece.empty()) continue;
        size_t colon = piece.find(':');
        std::optional<long long> count;
        // The kind must not be empty and the count must lie between 0 and the limit: "beatLevel:2"
        // sets 2, while ":5" and "beatLevel:-1" are dropped. A kind outside InventoryKinds is kept
        // and written back.
        if (colon != std::string_view::npos && colon > 0) {
            count = ParseWholeNumber(piece.substr(colon + 1), 0, kMaxInventoryCount);
        }
        if (!count) {
            Log("playerData.dat: dropped the power-up entry \"{}\"", piece);
            whole = false;
            continue;
        }
        inventory[std::string(piece.substr(0, colon))] = static_cast<double>(*count);
    }
    if (!line(4)) return whole;
    // The call stands on the left of the && on purpose: with whole first, earlier damage would
    // skip the reading and lose the owned colours. The same holds for the hats.
    whole = ReadOwnedIds(*line(4), ColorList(), colors, "colour") && whole;
    if (!line(5)) return whole;
    whole = ReadOwnedIds(*line(5), HatList(), hats, "hat") && whole;
    if (!line(6)) return whole;
    hasBeenPitied = line(6)->find('t') != std::string::npos;
    if (!line(7)) return whole;
    // Unexpected text gives true here and false for the next flag, which are their defaults, and
    // it does not count as damage.
    shakesToChange = *line(7) != "f";
    if (!line(8)) return whole;
    gotNoShakeMsg = *line(8) == "t";
    if (!line(9)) return whole;
    if (IsInstallId(*line(9))) {
        uuid = *line(9);
    } else {
        // The analytics would carry it as is; the fresh id stays, the old one in the copy.
        Log("playerData.dat: the install id \"{}\" is malformed; a new one is kept", *line(9));
        whole = false;
    }
    return whole;
}

bool Player::SaveData() const {
    if (file_.empty()) return false;
    return WriteSaveFile(file_, Serialize());
}

void Player::LoadData() {
    SaveFileText file = ReadSaveFile(file_);
    // With the path cleared, SaveData fails from now on, so the unreadable file is not overwritten
    // and purchases are undone.
    if (file.status == SaveFileText::Unreadable) file_.clear();
    if (file.status != SaveFileText::Read) return;
    if (!Parse(file.text)) KeepDamagedCopy(file_, file.text);
}

}  // namespace pibbet
