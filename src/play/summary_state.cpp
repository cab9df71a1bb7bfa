/*
 * Runs the summary from construction to exit. The constructor settles what kind of level was
 * finished, Enter builds the screen to match, Update drives the score counter and the fireworks,
 * and Exit stops what is still running. The kind follows from returnState and levelIndex together:
 * level select with an index is a built-in level, the custom list with an index is a server level
 * and without one an own level, and the editor means a test play. Answers from the community layer
 * can arrive late, so their callbacks check that the screen still exists before using it.
 */
#include "play/summary_state.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/save_line.h"
#include "frame/game_frame.h"
#include "frame/save_files.h"
#include "frame/state_factory.h"
#include "platform/activity.h"
#include "platform/alert.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/game_centre.h"
#include "platform/log.h"
#include "platform/native_ui.h"
#include "platform/stage.h"
#include "play/summary_fireworks.h"
#include "play/summary_links.h"

namespace pibbet {

SummaryState::SummaryState(GameFrame& g, SummaryArgs finish, SummaryCommunity* community)
    : BaseState(g, State_Summary),
      returnState(finish.returnState),
      time(finish.time),
      powerUpUsed(finish.powerUpUsed),
      levelIndex(finish.levelIndex),
      levelName(std::move(finish.levelName)),
      gotFlyToken(finish.gotFlyToken),
      levelKey_(std::move(finish.levelKey)),
      community_(community) {
    // Only a built-in level carries a medal; anything else that claims the level select is
    // shown as a custom level.
    if (returnState == State_LevelSelect && levelIndex &&
        (*levelIndex < 1 || *levelIndex > kBuiltInLevelCount)) {
        Log("summary of level {} that is not a built-in level", *levelIndex);
        // Without its index the level no longer counts as built-in, so BuildResults does not look
        // up progress for a number such as 0. The back button still leads to the level select.
        levelIndex.reset();
    }
    // Has to follow the check above, which can change the answer of IsBuiltInLevel.
    if (!IsBuiltInLevel()) gotFlyToken = false;
    game.music.LoadSFX({"level_best.mp3", "medal_shine.mp3", "score_calculating.mp3",
                        SummaryFireworks::kSounds[0], SummaryFireworks::kSounds[1],
                        SummaryFireworks::kSounds[2]});
}

SummaryState::~SummaryState() = default;

// A key handed over at the start wins, then the editor's temporary name or its default, and last
// the name shown on the panel.
std::string SummaryState::LevelKey() const {
    if (levelKey_) return *levelKey_;
    if (returnState == State_LevelEditor) {
        return game.globals.tempLevelName.value_or(kDefaultTemporaryLevelName);
    }
    return levelName;
}

// The player's music volume stays as set: the summary only lowers the music channel.
void SummaryState::DuckMusic() {
    double volume = game.music.musicVolume();
    // Written as a negation so that a volume that is not a number also leaves the channel alone.
    if (!(volume > 0)) return;
    // The player's volume runs from 0 to 100 and the channel's from 0 to 1: a setting of 50
    // becomes 0.5 * 0.4 = 0.2.
    game.audio.SetVolume(MusicMan::kMusicChannel,
                         std::clamp(volume, 0.0, 100.0) * 0.01 * kDuckedMusic);
}

void SummaryState::RestoreMusic() {
    // Sends the player's unchanged setting through the music manager again, which DuckMusic went
    // around by setting the channel directly.
    game.music.SetMusicVolume(game.music.musicVolume());
}

// Only the level that was played can be marked beaten: a built-in or downloaded level of the
// same name as an own level must not mark that one, and a test play of changes not yet saved
// has not beaten the level in its file.
void SummaryState::MarkLevelBeaten() {
    Globals& g = game.globals;
    if (g.customLevelBeaten) return;
    const bool ownLevel = returnState == State_CustomList && !levelIndex;
    const bool testPlay = returnState == State_LevelEditor;
    if (!ownLevel && !testPlay) return;
    if (ownLevel || g.lastChanceSave) {
        game.PostMessage(
            Message("UpdateCustomLevelListing", {{"name", LevelKey()}, {"isBeaten", true}}));
    }
    // Set even when a test play sends no message. It also keeps later finishes from sending the
    // message again while it stays set.
    g.customLevelBeaten = true;
}

// The order matters: BuildPanel creates the group the rest is put into, BuildResults fills the
// result that BuildMedal reads, and StartEffects needs the medals. Custom levels have no result
// and show gold.
void SummaryState::Enter() {
    DuckMusic();
    MarkLevelBeaten();
    BuildPanel();
    if (gotFlyToken) BuildReward();
    if (IsBuiltInLevel()) {
        BuildResults();
    } else {
        BuildCustomLevelControls();
    }
    BuildMedal(result ? result->medal : Medal::Gold);
    StartEffects();
}

void SummaryState::Update(double dt) {
    if (scoreLabel) {
        if (shownScore < score) {
            // Adds three quarters of the score per unit of dt, rounded up so that a small score
            // still advances by at least 1. With a score of 1010 and a dt of 0.02 the counter goes
            // 0, 16, 32; min stops it exactly at the score.
            shownScore =
                std::min(score, static_cast<int>(std::ceil(shownScore + score * 0.75 * dt)));
            scoreLabel->SetText(std::to_string(shownScore));
        }
        timer += 3 * dt;
        // The label keeps pulsing between 0.9 and 1.1 of its size after the count has ended.
        scoreLabel->SetScale(1 + 0.1 * std::sin(timer));
    }
    if (fireworks) fireworks->Update(dt);
}

void SummaryState::Exit() {
    if (game.music.musicVolume() > 0) RestoreMusic();
    // Set before the teardown, so a tween, timer or server answer that arrives during or after it
    // finds the flag and backs out.
    exitting = true;
    if (fireworks) fireworks->Stop();
    BaseState::Exit();
    game.stage.GetTimers().Cancel(glimmerTimer);
    game.stage.GetTweens().Cancel(glimmerTransition);
    fireworks.reset();
    ratingWidget.reset();
}

void SummaryState::ReturnToMenu() {
    if (returnState == State_LevelEditor) {
        game.states.ChangeState(State_Loading, LoadingArgs{State_LevelEditor});
    } else {
        game.states.ChangeState(returnState);
    }
}

void SummaryState::Replay() {
    // Sent while the summary still covers the level, so the level is told to start over before the
    // pop uncovers it.
    game.SendMessage(Message("ResetLevel"));
    game.states.PopState();
}

// What comes after the level: the ending, the story between two acts, or the next level.
SummaryState::Onward SummaryState::Next() const {
    // Callers must have checked levelIndex. The end of the game is tested first, so a last level
    // that also closes an act leads to the ending. With acts of 20 levels, 20 would lead to the
    // first interstitial, 40 to the second and 21 to level 22.
    const int level = static_cast<int>(*levelIndex);
    if (!LevelList::GetLevel(level + 1)) return {State_Outro};
    if (level == LevelList::kLevelsPerAct) return {State_InterstitialOne};
    if (level == 2 * LevelList::kLevelsPerAct) return {State_InterstitialTwo};
    return {State_Gameplay, level + 1};
}

bool SummaryState::CanGoOn() const {
    if (!levelIndex) return false;
    Onward next = Next();
    if (!game.factory.Has(next.state)) return false;
    // The ending and the interstitials carry no level, so for them the screen alone decides.
    return !next.level || LevelList::Ships(*next.level, game.stage.Dirs().resources);
}

void SummaryState::NextLevel() {
    if (!levelIndex) return;
    Onward next = Next();
    if (next.level) {
        game.states.ChangeState(State_Gameplay, GameplayArgs{*next.level});
    } else {
        game.states.ChangeState(next.state);
    }
}

void SummaryState::Share() {
    game.states.PushState(State_Share, ShareArgs{levelName, false});
}

void SummaryState::ShareScore() {
    if (!community_) {
        Log("no social client to share the score with");
        return;
    }
    community_->ShareScore(score, levelName);
}

bool SummaryState::ShouldShowPublishButton() const {
    SaveFileText listing = ReadSaveFile(game.saves.dirs().Documents(kListingFile));
    // A listing that cannot be read hides the button, just like a level without a line in it.
    if (listing.status != SaveFileText::Read) return false;
    const std::string key = LevelKey();
    for (const ListingEntry& line : ParseListing(listing.text)) {
        if (line.name == key) return !line.isPublished;
    }
    return false;
}

void SummaryState::Publish() {
    if (game.globals.player.userID == 0) {
        if (game.globals.deviceIsAndroid && community_) {
            // The login and the name dialog may outlive this screen.
            std::weak_ptr<Group> alive = displayGroup;
            community_->LinkAccount([this, alive] {
                // Checks the weak pointer first, because exitting may be read only while this
                // state exists. Calling Publish again, not SendPublish, tests the user id afresh
                // after the login.
                if (!alive.expired() && !exitting) Publish();
            });
        } else if (game.services.alerts) {
            game.services.alerts->Show(
                "Sorry!", "You have to log into Game Center in order to publish levels.", {"OK"});
        }
        return;
    }
    SendPublish();
}

void SummaryState::SendPublish() {
    auto fail = [this] {
        if (game.services.alerts) {
            game.services.alerts->Show(
                "Publish Failed", "Try checking your internet connection and trying again later.",
                {"OK"});
        }
    };
    const std::string key = LevelKey();
    // The key becomes part of a file path below, so it must pass as a level name first. "Cave"
    // would be read from Cave.lvl in the documents folder.
    if (!IsValidLevelName(key)) {
        Log("cannot publish \"{}\": not a level name", key);
        return fail();
    }
    auto data =
        ReadFile((std::filesystem::path(game.saves.dirs().documents) / (key + ".lvl")).string());
    if (!data || data->empty()) {
        Log("cannot publish \"{}\": its level file cannot be read", key);
        return fail();
    }
    if (!community_) {
        Log("no game-server client to publish \"{}\" with", key);
        return fail();
    }
    ActivityIndicator* activity =
        game.services.nativeUi ? &game.services.nativeUi->Activity() : nullptr;
    if (activity) activity->SetShown(true);
    // The answer may come after the summary is gone: it then only hides the indicator.
    std::weak_ptr<Group> alive = displayGroup;
    community_->PublishLevel(key, *data, [this, alive, activity, fail, key](bool published) {
        // Uses only the captured pointer, so it works without the state and has to stay ahead of
        // the check that may return.
        if (activity) activity->SetShown(false);
        if (alive.expired() || exitting) return;
        if (!published) return fail();
        // Removed once the server has taken the level, so it cannot be published a second time
        // from this screen.
        if (publishButton) publishButton->CleanUp();
        publishButton.reset();
        game.states.PushState(State_PublishSuccess, PublishSuccessArgs{key});
    });
}

void RegisterSummaryState(StateFactory& factory, SummaryCommunity* community) {
    // The factory keeps the bare community pointer and hands it to each summary it makes, so the
    // client must outlive them.
    factory.Register<SummaryArgs>(
        State_Summary, [community](GameFrame& game, const SummaryArgs& finish) {
            return std::make_shared<SummaryState>(game, finish, community);
        });
}

}  // namespace pibbet
