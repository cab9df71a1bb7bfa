/*
 * Turns a message's id into a call: HandleMessage looks the id up in a table and runs the matching
 * function at once, with the frame and the message. The functions keep no state of their own; they
 * change the frame's globals, state stack and save files, or pass the request to a screen through
 * its link interface. What is meant for a play screen reaches it only when it is on the stack and
 * ready. Fields are read by name, and for some of them absence has a meaning of its own.
 */
#include "frame/message_handler.h"

#include <map>
#include <string>

#include "frame/base_state.h"
#include "frame/game_frame.h"
#include "frame/save_files.h"
#include "frame/state_links.h"
#include "platform/log.h"
#include "platform/stage.h"
#include "services/item_catalogues.h"
#include "services/music_man.h"

namespace pibbet {
namespace {

using Handler = void (*)(GameFrame&, const Message&);

// The play state is the lowest one on the stack; one still loading behind the loading screen
// has no scene yet and is left alone.
PlayStateLink* PlayState(GameFrame& game) {
    PlayStateLink* play = game.states.FindLowest<PlayStateLink>(State_Gameplay);
    return play && game.states.IsReady(play) ? play : nullptr;
}

// Unlike PlayState, this reaches all the ready play states on the stack, for changes that must not
// stop at the lowest one.
template <class F>
void ForEachPlayState(GameFrame& game, F f) {
    for (PlayStateLink* play : game.states.FindAll<PlayStateLink>(State_Gameplay)) {
        if (game.states.IsReady(play)) f(*play);
    }
}

void KillSpider(GameFrame& game, const Message&) {
    if (auto* play = PlayState(game)) play->KillSpider();
}

// Only the built-in level on screen grants its collectible: a downloaded level keeps its
// server id as its index, and a server id must not hand out a built-in level's reward.
void SubmitCollectible(GameFrame& game, const Message& m) {
    int level = m.Field("levelIndex").AsInt(-1);
    // The range check also protects the playerProgress index below, since slot 0 is unused and 90
    // is the last slot.
    if (level < 1 || level > kBuiltInLevelCount || !FindCollectible(level)) return;
    PlayStateLink* play = PlayState(game);
    if (!play || play->BuiltInLevelIndex() != level) return;
    LevelProgress& slot = game.globals.playerProgress[level];
    // A collectible already held ends here, so a repeated message neither credits the player again
    // nor adds to GumDropsEarned.
    if (slot.collectible) return;
    // The flag is set before the save below, because SaveProgressFile writes playerProgress as it
    // stands at that moment.
    slot.collectible = true;
    game.globals.player.GetCollectible(level);
    game.saves.SaveProgressFile();
    game.globals.medalBlackboard.Post("GumDropsEarned", 1.0, BoardOp::Add);
}

// Gives three answers: nothing when the field is absent, otherwise true or false. A listing change
// can thus tell a flag that was not mentioned from one that was switched off.
std::optional<bool> Flag(const Message& m, const char* name) {
    const Value& v = m.Field(name);
    if (v.IsAbsent()) return std::nullopt;
    return v.IsTrue();
}

// The order of the three values must match the order of the members in ListingFlags, as they are
// filled by position.
ListingFlags Flags(const Message& m) {
    return {Flag(m, "isPlayable"), Flag(m, "isBeaten"), Flag(m, "isPublished")};
}

void SaveProgress(GameFrame& game, const Message&) {
    game.saves.SaveProgressFile();
}
void SaveOptions(GameFrame& game, const Message&) {
    game.saves.SaveOptionsFile();
}
void SaveRatings(GameFrame& game, const Message&) {
    game.saves.SaveRatingsFile();
}

// The name is checked before anything is written or editorLevelPath moves, so a refused
// name leaves the next editor opening what it opened before.
void SaveCustomLevel(GameFrame& game, const Message& m) {
    std::optional<std::string> name;
    // Without a text path the name stays empty as an optional, which SaveEditorLevel receives as
    // "no name given" and not as an empty string.
    if (m.Field("path").IsText()) name = m.Field("path").AsText();
    game.saves.SaveEditorLevel(name, Flags(m),
                               game.states.FindAll<LevelEditorLink>(State_LevelEditor));
}

void DeleteCustomLevel(GameFrame& game, const Message& m) {
    game.saves.DeleteLevelFile(m.Field("name").AsText(),
                               game.states.FindLowest<CustomListLink>(State_CustomList));
}

void UpdateCustomLevelListing(GameFrame& game, const Message& m) {
    game.saves.UpdateLevelListing(m.Field("name").AsText(), Flags(m));
}

void SpawnNotification(GameFrame& game, const Message& m) {
    game.notificationQueue.Spawn(game.overlayGroup.get(), m.Field("data").AsRecord(),
                                 game.stage.ContentWidth(), game.stage.ContentHeight());
}

void ResetLevel(GameFrame& game, const Message&) {
    ForEachPlayState(game, [](PlayStateLink& play) { play.FullReset(); });
}

// A message without a controlType, such as the one a shake sends, leaves the stored preference
// alone and hands the play state an empty letter. Any other text is passed on to the play state as
// well, but is not stored.
void SetControlPreference(GameFrame& game, const Message& m) {
    std::optional<std::string> letter;
    if (m.Field("controlType").IsText()) letter = m.Field("controlType").AsText();
    // Only the two schemes' letters become the stored preference.
    if (letter == "P" || letter == "A") game.globals.controlPreference = *letter;
    if (auto* play = PlayState(game)) play->SetControlPreference(letter);
}

void SetTimerDisplay(GameFrame& game, const Message& m) {
    bool on = m.Field("displayOn").IsTrue();
    // The global is set even when no play state is ready; the options file takes its clock letter
    // from it.
    game.globals.timerOn = on;
    ForEachPlayState(game, [on](PlayStateLink& play) { play.SetTimerDisplay(on); });
}

void SetEditorLevelPath(GameFrame& game, const Message& m) {
    // Anything but text clears the path, so a message without one makes the next editor open a new
    // level.
    const Value& path = m.Field("path");
    if (path.IsText()) {
        game.globals.editorLevelPath = path.AsText();
    } else {
        game.globals.editorLevelPath.reset();
    }
}

void PopState(GameFrame& game, const Message&) {
    game.states.PopState();
}

void PushState(GameFrame& game, const Message& m) {
    const Value& state = m.Field("state");
    if (!state.IsNumber()) {
        Log("PushState message without a state id");
        return;
    }
    // The message table fixes the arguments as a list; the state's registration makes them
    // its own struct.
    const StateId id = static_cast<StateId>(state.AsInt());
    std::optional<StateArgs> args = game.factory.FromMessage(id, m.Field("args").AsList());
    // The factory may return nothing for an id and its arguments, and then the stack stays as it
    // is.
    if (args) game.states.PushState(id, std::move(*args));
}

void CurrentHatChanged(GameFrame& game, const Message&) {
    if (auto* play = PlayState(game)) play->WearCurrentHat();
}

void CurrentColorChanged(GameFrame& game, const Message&) {
    if (auto* play = PlayState(game)) play->WearCurrentColor();
}

// The power-up flags change only when a play state is ready to use them, and an unknown type sets
// none. The use is counted in either case, under a name built from the type: "bulletTime" adds 1
// to "SumPowerUpUse_bulletTime".
void ActivatePowerUp(GameFrame& game, const Message& m) {
    const std::string& type = m.Field("type").AsText();
    if (auto* play = PlayState(game)) {
        if (type == "bulletTime") {
            game.globals.powerUps.bulletTimeActive = true;
        } else if (type == "powerDown") {
            game.globals.powerUps.powerDownActive = true;
            play->PowerDownGraphics();
        } else if (type == "beatLevel") {
            game.globals.powerUps.beatLevelActive = true;
            play->ActivateBeatLevel();
            game.music.LoadSFX({"powerup_skip.wav"});
        }
    }
    game.globals.analyticsBlackboard.Post("SumPowerUpUse_" + type, 1.0, BoardOp::Add);
}

void ResetDressingRoom(GameFrame& game, const Message&) {
    if (auto* room = game.states.FindLowest<DressingRoomLink>(State_DressingRoom))
        room->ResetHatWidget();
}

void ReevaluateAffordables(GameFrame& game, const Message&) {
    // Open shops are refreshed whether or not a play state exists; the counts shown in play follow
    // separately.
    for (ShopLink* shop : game.states.FindAll<ShopLink>(State_Purchase))
        shop->ReevaluateAffordables();
    ForEachPlayState(game, [](PlayStateLink& play) { play.UpdateCountText(); });
}

// Built on the first call and kept for the run. The keys are the exact, case-sensitive ids that
// senders use, so a new handler needs a row here to be reached, and renaming a key means changing
// its senders too.
const std::map<std::string, Handler>& Handlers() {
    static const std::map<std::string, Handler> handlers = {
        {"KillSpider", KillSpider},
        {"ResetLevel", ResetLevel},
        {"SubmitCollectible", SubmitCollectible},
        {"SetControlPreference", SetControlPreference},
        {"SetTimerDisplay", SetTimerDisplay},
        {"SpawnNotification", SpawnNotification},
        {"SaveProgress", SaveProgress},
        {"SaveOptions", SaveOptions},
        {"SaveCustomLevel", SaveCustomLevel},
        {"DeleteCustomLevel", DeleteCustomLevel},
        {"UpdateCustomLevelListing", UpdateCustomLevelListing},
        {"SaveRatings", SaveRatings},
        {"SetEditorLevelPath", SetEditorLevelPath},
        {"PopState", PopState},
        {"PushState", PushState},
        {"CurrentHatChanged", CurrentHatChanged},
        {"CurrentColorChanged", CurrentColorChanged},
        {"ActivatePowerUp", ActivatePowerUp},
        {"ResetDressingRoom", ResetDressingRoom},
        {"ReevaluateAffordables", ReevaluateAffordables},
    };
    return handlers;
}

}  // namespace

void HandleMessage(GameFrame& game, const Message& message) {
    // The lookup uses find, as indexing with an unknown id is not possible on the const table.
    auto it = Handlers().find(message.id);
    if (it == Handlers().end()) return;
    it->second(game, message);
}

}  // namespace pibbet
