// The one player profile: install id, game-server account, gumdrops, power-ups, owned and
// worn hats and colours, and three one-time flags. Written whole to playerData.dat after
// every change; the worn hat and colour are kept in options.dat instead.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pibbet {

class Blackboard;

// 36 upper-case hex digits in groups of 8-4-4-4-12, the third group starting with "4".
std::string MakeInstallId();
// Whether the text has that form.
bool IsInstallId(std::string_view text);

class Player {
public:
    // The six stored power-up kinds; the first three are bought and spent, the rest are
    // only kept.
    static const std::vector<std::string>& InventoryKinds();
    // More of one power-up than any wallet buys; a file that says otherwise is damaged.
    static constexpr long long kMaxInventoryCount = 1000000;

    // Purchases are counted on the analytics board.
    explicit Player(Blackboard& analytics, std::function<std::string()> makeUuid = MakeInstallId);
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Every field back to its default, with a fresh install id.
    void Init();

    // Where SaveData writes and LoadData reads; no file, no saving (tests, start-up).
    void UseFile(std::string path) { file_ = std::move(path); }
    const std::string& file() const { return file_; }

    void AddGumdrops(long long n);
    // The reward of a built-in level's collectible; a level without one grants nothing.
    void GetCollectible(int levelIndex);
    // Grants one shop row (1-based). A refund takes a gumdrop pack's gumdrops back. No
    // ownership or balance check: the shop offers only what can be bought. An unknown row
    // grants nothing. False when nothing was granted: an unknown row, or a grant that could
    // not be saved (then the profile is as it was before).
    bool GetPurchaseable(int row, bool refund);
    // A hat or colour row that is owned; false for every other row.
    bool HasPurchaseable(int row) const;

    // Rewrites playerData.dat; false (logged) when it could not be written.
    bool SaveData() const;
    // Reads playerData.dat; a missing file changes nothing.
    void LoadData();

    std::string Serialize() const;
    // Reads the file's text over the defaults; false when part of it had to be dropped.
    bool Parse(std::string_view text);

    int InventoryCount(const std::string& kind) const;
    bool OwnsHat(int id) const;
    bool OwnsColor(int id) const;

    std::string uuid;
    long long userID = 0;  // 0: no game-server account
    long long gumdrops = 0;
    std::map<std::string, double> inventory;
    std::vector<int> colors{1};
    std::vector<int> hats{1};
    int currentColor = 1;
    int currentHat = 1;
    bool hasBeenPitied = false;
    bool shakesToChange = true;
    bool gotNoShakeMsg = false;
    std::string gcName;  // game-centre alias, never stored

private:
    Blackboard& analytics_;
    std::function<std::string()> makeUuid_;
    std::string file_;
};

}  // namespace pibbet
