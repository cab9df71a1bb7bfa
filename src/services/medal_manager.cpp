/*
 * Turns posts on the medal board into earned medals. Update looks at the ids posted since its last
 * pass, evaluates each unearned medal that names one of them, and saves when there is something to
 * keep. Toasts leave through postMessage and achievements through gameCentre; with neither set,
 * medals are still earned. Call UseFile before LoadFromFile, and both before the per-frame Update,
 * because loading puts the saved values back on the board and checks them silently.
 */
#include "services/medal_manager.h"

#include <cctype>

#include "core/save_line.h"
#include "platform/game_centre.h"
#include "platform/log.h"
#include "services/player.h"

namespace pibbet {
namespace {

// Marks a saved entry as a medal. Parse tests for it before ordinary ids, so no board id may have
// this name.
constexpr std::string_view kEarned = "MedalEarned";

// Letters, digits and white space, line breaks included: what a medal name is made of.
bool IsMedalName(std::string_view text) {
    if (text.empty()) return false;
    // The unsigned char matters: isalnum and isspace are undefined for the negative values that a
    // plain char can hold.
    for (unsigned char c : text) {
        if (!std::isalnum(c) && !std::isspace(c)) return false;
    }
    return true;
}

// Carries no times, so the toast keeps Notification's default phase ends.
ValueRecord ToastOf(const MedalRow& medal) {
    return {{"name", medal.name}, {"description", medal.description}, {"image", medal.image}};
}

}  // namespace

// The boards, the player and the level number are held by reference and must outlive the manager;
// the level is read afresh at each use.
MedalManager::MedalManager(Blackboard& medalBoard, Blackboard& analyticsBoard, Player& player,
                           const int& lastLevelPlayed)
    : blackboard(medalBoard),
      analytics_(analyticsBoard),
      player_(player),
      lastLevelPlayed_(lastLevelPlayed) {
    Init();
}

void MedalManager::Init() {
    medalList = MakeMedalList();
}

void MedalManager::Post(Message message) const {
    if (postMessage) postMessage(std::move(message));
}

// The flag is set before SaveData so that the power-up and the record of the gift reach the file
// together. The toast's times are phase ends: it hovers until 7.5 seconds and is gone at 8.
void MedalManager::GiveConsolationGift() {
    player_.inventory["beatLevel"] += 1;
    player_.hasBeenPitied = true;
    player_.SaveData();
    Post(Message("SpawnNotification",
                 {{"data", ValueRecord{{"description",
                                        "Did you know you can buy a\npower up that will beat a "
                                        "level?\nTry one out. It's on us."},
                                       {"image", "shop_icon_beatlevel.png"},
                                       {"hoverTime", 7.5},
                                       {"fallTime", 8.0}}}}));
    Post(Message("ReevaluateAffordables"));
}

void MedalManager::Update(bool notify) {
    bool mustSave = false;
    for (const auto& [id, value] : blackboard.Iterate()) {
        if (id == "DeathCount") {
            const auto* deaths = std::get_if<double>(&value);
            if (deaths && *deaths >= kDiedALot) {
                analytics_.Post("SetDiedALotOn_" + std::to_string(lastLevelPlayed_), true);
                if (!player_.hasBeenPitied) GiveConsolationGift();
            }
        }
        for (MedalRow& medal : medalList) {
            // Also prevents a second toast when two ids of one medal were posted in the same
            // frame.
            if (medal.earned) continue;
            for (const Requirement& requirement : medal.reqs) {
                if (requirement.name != id) continue;
                EvaluateMedal(medal, notify);
                // An unearned medal's progress lives on the board and must reach the file, unless
                // the medal is transient; a transient one causes a save only once it is earned.
                if (!medal.transient || medal.earned) mustSave = true;
                break;  // one evaluation per medal and post
            }
        }
    }
    // Ids left in the list would be checked again on the next frame.
    blackboard.ResetModifiedList();
    if (mustSave && notify) SaveToFile();
}

bool MedalManager::EvaluateMedal(MedalRow& medal, bool notify) {
    for (const Requirement& requirement : medal.reqs) {
        // Every requirement is tested against the board as it stands, not just the one whose id
        // was posted, so a medal with two conditions is earned on the post that makes both hold.
        if (!EvaluateRequirement(requirement)) return false;
    }
    medal.earned = true;
    if (notify) {
        Post(Message("SpawnNotification", {{"data", ToastOf(medal)}}));
        if (gameCentre) gameCentre->UnlockAchievement(medal.id, false);
    }
    return true;
}

bool MedalManager::EvaluateRequirement(const Requirement& requirement) const {
    const BoardValue* value = blackboard.Find(requirement.name);
    return value && MeetsRequirement(*value, requirement);
}

std::string MedalManager::Serialize() const {
    std::string text;
    for (const MedalRow& medal : medalList) {
        if (medal.earned) text += std::string(kEarned) + "=" + medal.name + ",";
    }
    for (const auto& [id, value] : blackboard.Values()) {
        // Numbers carry a "#" so that they read back as numbers.
        const char* mark = std::holds_alternative<double>(value) ? "#" : "";
        text += id + "=" + mark + BoardValueText(value) + ",";
    }
    return text;
}

// Splits at commas, then at the first equals sign. "DeathCount=#20" posts the number 20, "true"
// and "false" post a bool, and other alphanumeric values post text. A bad entry is logged and
// passed over, so the rest still loads.
bool MedalManager::Parse(std::string_view text) {
    bool whole = true;
    auto skip = [&whole](std::string_view entry) {
        Log("medals.dat: skipped \"{}\"", entry);
        whole = false;
    };
    for (std::string_view entry : SplitList(text, ',')) {
        size_t equals = entry.find('=');
        if (equals == std::string_view::npos) {
            skip(entry);
            continue;
        }
        std::string_view id = entry.substr(0, equals);
        std::string_view value = entry.substr(equals + 1);
        if (id == kEarned) {
            bool known = false;
            for (MedalRow& medal : medalList) {
                if (IsMedalName(value) && medal.name == value) medal.earned = known = true;
            }
            if (!known) skip(entry);
        } else if (IsAlphanumericRun(id) && value.starts_with('#')) {
            std::optional<double> number = ParseNumber(value.substr(1));
            if (number) {
                blackboard.Post(std::string(id), *number);
            } else {
                skip(entry);
            }
        } else if (IsAlphanumericRun(id) && IsAlphanumericRun(value)) {
            if (value == "true" || value == "false") {
                blackboard.Post(std::string(id), value == "true");
            } else {
                blackboard.Post(std::string(id), BoardValue(std::string(value)));
            }
        } else {
            skip(entry);
        }
    }
    return whole;
}

void MedalManager::LoadFromFile() {
    SaveFileText file = ReadSaveFile(file_);
    // Without a path SaveToFile writes nothing, so a file that exists but cannot be read is not
    // overwritten.
    if (file.status == SaveFileText::Unreadable) file_.clear();
    if (file.status != SaveFileText::Read) return;
    if (!Parse(file.text)) KeepDamagedCopy(file_, file.text);
    // Earns silently what the restored values already fulfil, and empties the modified list so
    // that the first frame does not announce it.
    Update(false);
}

bool MedalManager::SaveToFile() const {
    if (file_.empty()) return false;
    return WriteSaveFile(file_, Serialize());
}

}  // namespace pibbet
