// The desktop's game centre: one local player, with its best scores and its achievements
// kept in the documents folder.
#include <fmt/format.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <set>

#include "platform/alert.h"
#include "platform/files.h"
#include "platform/game_centre.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/timer.h"
#include "platform/uuid.h"

namespace pibbet {
namespace {

// Holds one player's id, alias, scores and achievements in memory and writes the whole set back to
// a single JSON file whenever a score or achievement changes it. Init loads that file, or makes a
// new player, and sets ready_; until then new scores and achievements are dropped and no player is
// reported. Answers to Init and LoadLocalPlayer are queued on the timers with a zero delay, while
// the two lists are built from memory when asked for.
constexpr const char* kFileName = "gamecentre.json";

// An empty USER counts as unset; the password database comes next, then a fixed name, so the alias
// is not left empty for want of a variable.
std::string ComputerUserName() {
    if (const char* user = std::getenv("USER"); user && *user) return user;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name) return pw->pw_name;
    return "Player";
}

class LocalGameCentre : public GameCentre {
public:
    LocalGameCentre(std::filesystem::path documents, Alerts& alerts, Timers& timers)
        : path_((documents / kFileName).string()), alerts_(alerts), timers_(timers) {}

    void Init(std::function<void(bool)> done) override {
        // Only the first call loads. A repeat at a resume just answers, so scores in memory are
        // not replaced by those on disk.
        if (!ready_) {
            Load();
            ready_ = true;
        }
        Later([done] {
            if (done) done(true);
        });
    }

    void LoadLocalPlayer(std::function<void(std::optional<GameCentrePlayer>)> done) override {
        std::optional<GameCentrePlayer> player;
        // The player is copied now, not when the timer fires. As Init loads before it returns, a
        // call straight after it already gets the player.
        if (ready_) player = player_;
        Later([done, player] {
            if (done) done(player);
        });
    }

    void SetHighScore(const std::string& category, std::int64_t value) override {
        if (!ready_) return;
        auto it = scores_.find(category);
        // With a best of 120, both 120 and 90 stop here without a write, and 121 goes on to be
        // saved. The first score of a category is stored whatever its value, zero and below
        // included.
        if (it != scores_.end() && it->second >= value) return;
        scores_[category] = value;
        Save();
    }

    void UnlockAchievement(const std::string& id, bool) override {
        // The order of the tests matters: before Init nothing may enter the set. An id already
        // there makes insert report false, so a repeat is neither logged nor saved.
        if (!ready_ || !achievements_.insert(id).second) return;
        Log("game centre: achievement {} unlocked", id);
        Save();
    }

    void ShowLeaderboards() override {
        std::string list;
        // The map sorts by category name, so the list is alphabetical, not by score.
        for (const auto& [category, score] : scores_) {
            list += fmt::format("{}{}: {}", list.empty() ? "" : "\n", category, score);
        }
        alerts_.Show("Leaderboards", list.empty() ? "No scores yet." : list, {"Done"});
    }

    void ShowAchievements() override {
        std::string list;
        for (const std::string& id : achievements_) list += (list.empty() ? "" : "\n") + id;
        alerts_.Show("Achievements", list.empty() ? "None yet." : list, {"Done"});
    }

private:
    void Later(std::function<void()> fn) { timers_.After(0, std::move(fn)); }

    void Load() {
        std::optional<std::string> text = FileExists(path_) ? ReadFile(path_) : std::nullopt;
        std::optional<Json> data = text ? ParseJson(*text) : std::nullopt;
        // Indexing by key throws on a value such as an array or number, hence is_object first.
        // Only a non-empty playerID is required; the other parts may each be absent.
        bool good = data && data->is_object() && (*data)["playerID"].is_string() &&
                    !(*data)["playerID"].get<std::string>().empty();
        if (good) {
            player_.playerID = (*data)["playerID"];
            const Json& alias = (*data)["alias"];
            player_.alias = alias.is_string() ? alias.get<std::string>() : ComputerUserName();
            if ((*data)["scores"].is_object()) {
                for (const auto& [category, score] : (*data)["scores"].items()) {
                    // Entries of another type are skipped one by one, so a bad score does not cost
                    // the rest.
                    if (score.is_number_integer()) scores_[category] = score.get<std::int64_t>();
                }
            }
            if ((*data)["achievements"].is_array()) {
                for (const Json& id : (*data)["achievements"]) {
                    if (id.is_string()) achievements_.insert(id.get<std::string>());
                }
            }
            return;
        }
        if (text) {
            // Kept aside, not overwritten: it may still hold the player's id.
            Log("game centre: {} is unreadable; kept as {}.bad and starting afresh", path_, path_);
            // This must come before the Save below, which writes to the same path. An earlier .bad
            // file is replaced.
            RenameFile(path_, path_ + ".bad");
        }
        // Saved at once, so that the next start finds the same id.
        player_ = {"G:" + RandomUuid(), ComputerUserName()};
        Save();
    }

    void Save() {
        Json data = {{"playerID", player_.playerID},
                     {"alias", player_.alias},
                     {"scores", scores_},
                     {"achievements", achievements_}};
        // A failed write leaves the state in memory, and the next change tries again with
        // everything.
        if (!WriteFileAtomically(path_, JsonText(data))) {
            Log("game centre: cannot save {}", path_);
        }
    }

    std::string path_;
    // Both references must outlive this object.
    Alerts& alerts_;
    Timers& timers_;
    bool ready_ = false;
    GameCentrePlayer player_;
    std::map<std::string, std::int64_t> scores_;
    std::set<std::string> achievements_;
};

}  // namespace

std::unique_ptr<GameCentre> CreateLocalGameCentre(std::filesystem::path documents, Alerts& alerts,
                                                  Timers& timers) {
    return std::make_unique<LocalGameCentre>(std::move(documents), alerts, timers);
}

}  // namespace pibbet
