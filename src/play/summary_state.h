// The end-of-level summary, pushed over the frozen level when the spider reaches the end
// goal: the level's name and time, and by the way the level was started, the medal, score
// and best time of a built-in level (recorded in the progress), the collectible reward, and
// the buttons on: back to the list, replay, the next level, publishing or sharing a custom
// level.
#pragma once

#include <memory>
#include <optional>
#include <random>
#include <string>

#include "core/value.h"
#include "frame/base_state.h"
#include "platform/timer.h"
#include "platform/tween.h"
#include "play/level_results.h"
#include "play/play_args.h"
#include "widgets/image_button.h"

namespace pibbet {

class Image;
class StateFactory;
class SummaryCommunity;
class SummaryFireworks;
class Text;

class SummaryState : public BaseState {
public:
    static constexpr double kDuckedMusic = 0.4;  // of the player's music volume
    static constexpr double kSlideMs = 800;
    static constexpr double kRewardLift = 30;
    static constexpr double kShineRestMs = 3500;
    static constexpr int kRatingPromptLevel = 15;
    // The panel's dark strip that the score is written on, in phone units.
    static constexpr double kScoreStripTop = 242, kScoreStripBottom = 302;

    SummaryState(GameFrame& game, SummaryArgs finish, SummaryCommunity* community = nullptr);
    ~SummaryState() override;

    void Enter() override;
    void Update(double dt) override;
    void Exit() override;
    bool HandleKeyEvent(const KeyEvent&) override { return true; }

    void ReturnToMenu();
    void Replay();
    void NextLevel();
    // The next button shows only when what it leads to can open: its screen is built and,
    // for the next level, that level ships.
    bool CanGoOn() const;
    void Publish();
    void Share();
    // The own level's listing line exists and is not yet published.
    bool ShouldShowPublishButton() const;
    void Glimmer();

    bool IsBuiltInLevel() const { return returnState == State_LevelSelect && levelIndex; }
    // The name that keys an own level: its file, its listing line.
    std::string LevelKey() const;

    StateId returnState;
    double time;
    bool powerUpUsed;
    std::optional<long long> levelIndex;
    std::string levelName;
    bool gotFlyToken;

    std::optional<FinishResult> result;  // built-in levels only
    int score = 0;
    std::int64_t totalScore = 0;
    int shownScore = 0;  // where the counter stands

    std::shared_ptr<Group> slideGroup;
    std::shared_ptr<Image> panel, bigMedal, smallMedal, glimmer, bestLabel, rewardImage;
    std::shared_ptr<Text> nameLabel, timeLabel, nextMedalLabel, bestTimeLabel, scoreCaption,
        scoreLabel, rateLabel;
    std::shared_ptr<ImageButton> backButton, replayButton, nextButton, rewardButton,
        scoreShareButton, publishButton, shareButton;
    std::shared_ptr<void> ratingWidget;
    std::unique_ptr<SummaryFireworks> fireworks;
    double timer = 0;
    TimerHandle glimmerTimer;
    TweenHandle glimmerTransition;
    bool exitting = false;

    // Unseeded, like the rest of the game's chance; tests may seed it.
    std::minstd_rand random;

    // Where a place of the phone layout lands on this device.
    double X(double phoneX) const;
    double Y(double phoneY) const;

private:
    WidgetContext Ui() const;
    double FontSize(double phoneSize) const;
    std::string Picture(const std::string& base) const;
    std::shared_ptr<ImageButton> Button(const std::string& base, double x, double y,
                                        std::function<void()> action,
                                        const std::string& pressedBase = "");
    std::shared_ptr<Text> Label(const std::string& text, double x, double y, double size);

    struct Onward {
        StateId state;
        std::optional<int> level;  // for State_Gameplay
    };
    Onward Next() const;

    void DuckMusic();
    void RestoreMusic();
    void MarkLevelBeaten();
    void BuildPanel();
    void BuildReward();
    void BuildResults();
    void BuildCustomLevelControls();
    void BuildMedal(Medal medal);
    void StartEffects();
    void ShowRatingPrompt();
    void ShareScore();
    void SendPublish();

    std::optional<std::string> levelKey_;
    SummaryCommunity* community_;
};

// The summary's entry in the factory. The community layer registers it again with its
// client; until then the publish, score-share and rating controls fail softly.
void RegisterSummaryState(StateFactory& factory, SummaryCommunity* community = nullptr);

}  // namespace pibbet
