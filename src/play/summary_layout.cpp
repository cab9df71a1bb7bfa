// The summary's screen: the panel and its texts, the buttons, the medal and its effects.
#include <fmt/format.h>

#include "frame/game_frame.h"
#include "platform/alert.h"
#include "platform/device.h"
#include "platform/game_centre.h"
#include "platform/log.h"
#include "platform/open_url.h"
#include "platform/stage.h"
#include "play/summary_fireworks.h"
#include "play/summary_links.h"
#include "play/summary_state.h"
#include "services/item_catalogues.h"

namespace pibbet {
namespace {

// Phone layout: the panel's medal window at the left, the text column at the right, the
// buttons along the bottom right and the reward row at the bottom left.
constexpr double kTextColumnX = 462;
// Phone units, whose screen centre is (360, 240). X() and Y() turn them into places on the device.
constexpr double kButtonY = 366;
constexpr double kBackX = 446, kReplayX = 512, kNextX = 578;
constexpr double kScoreShareX = 348, kRewardX = 104, kRewardButtonX = 220;
// A downloaded level's rating row: on the card between the time and the score's strip, which
// such a level leaves empty.
constexpr double kRateY = 206, kRateGap = 10;

// Pairs of bursts for SummaryFireworks::Launch: gold's 6 pairs make 12 bursts, one star and one
// confetti burst to each pair.
int Pairs(Medal medal) {
    switch (medal) {
        case Medal::Gold:
            return 6;
        case Medal::Silver:
            return 3;
        case Medal::Bronze:
            break;
    }
    return 1;
}

// Two decimals always show, so 7.5 seconds reads "7.50".
std::string TimeText(const char* caption, double seconds) {
    return fmt::format("{}{:3.2f}", caption, seconds);
}

}  // namespace

WidgetContext SummaryState::Ui() const {
    return WidgetContext{game.stage, game.music};
}

// Tablets spread the phone layout about the centre of the screen.
double SummaryState::X(double phoneX) const {
    // Distances from the centre are stretched, not the coordinates themselves: phone x 462 lies
    // 102 right of the centre, and 142.8 right of it on a tablet.
    const double k = game.stage.Device().IsTablet() ? 1.4 : 1;
    return game.stage.ContentWidth() / 2 + (phoneX - 360) * k;
}
double SummaryState::Y(double phoneY) const {
    // The vertical stretch is larger than the horizontal one: the button row at 366 goes from 126
    // below the centre to 201.6 on a tablet.
    const double k = game.stage.Device().IsTablet() ? 1.6 : 1;
    return game.stage.ContentHeight() / 2 + (phoneY - 240) * k;
}
// Uses the vertical factor, so text grows in step with the row spacing: size 24 becomes 38.4 on a
// tablet.
double SummaryState::FontSize(double phoneSize) const {
    return game.stage.Device().IsTablet() ? phoneSize * 1.6 : phoneSize;
}
std::string SummaryState::Picture(const std::string& base) const {
    return ImageVariant(base, game.stage.Device());
}

// Position is in phone units and the picture names are base names, resolved here for the device.
// The action is copied into the handler, which drops the button and touch arguments that the
// summary's actions don't need.
std::shared_ptr<ImageButton> SummaryState::Button(const std::string& base, double x, double y,
                                                  std::function<void()> action,
                                                  const std::string& pressedBase) {
    auto button = ImageButton::New(
        Ui(), slideGroup.get(), Picture(base),
        [action](ImageButton&, const TouchEvent&) { action(); },
        pressedBase.empty() ? "" : Picture(pressedBase));
    button->SetPos(X(x), Y(y));
    return button;
}

// Position and size are in phone units. Text starts black for the light card; the score's labels
// are turned white afterwards for the dark strip.
std::shared_ptr<Text> SummaryState::Label(const std::string& text, double x, double y,
                                          double size) {
    auto label = Text::Create(slideGroup.get(), text, X(x), Y(y), "appleberry", FontSize(size));
    label->color = kBlack;
    return label;
}

// Has to run before the other builders, because Button, Label and the pictures all go into the
// slideGroup created here.
void SummaryState::BuildPanel() {
    slideGroup = Group::Create(displayGroup.get());
    panel = Image::Create(slideGroup.get(), Picture("summary_frame"));
    panel->x = game.stage.ContentWidth() / 2;
    panel->y = game.stage.ContentHeight() / 2;

    nameLabel = Label(levelName, kTextColumnX, 116, 24);
    timeLabel = Label(TimeText("Time: ", time), kTextColumnX, 152, 32);

    // Only the pictures differ; both buttons lead to ReturnToMenu, which the return state steers.
    if (returnState == State_LevelEditor) {
        backButton = Button(
            "btn_wrench_over", kBackX, kButtonY, [this] { ReturnToMenu(); }, "btn_wrench_click");
    } else {
        backButton = Button(
            "btn_levels_over", kBackX, kButtonY, [this] { ReturnToMenu(); }, "btn_levels_click");
    }
    replayButton = Button(
        "btn_restart_over", kReplayX, kButtonY, [this] { Replay(); }, "btn_restart_click");
}

// Needs levelIndex to be set, as it is read without a check. A level without a collectible entry
// leaves the layout untouched.
void SummaryState::BuildReward() {
    const CollectibleEntry* reward = FindCollectible(static_cast<int>(*levelIndex));
    if (!reward) return;
    // The reward shows in any case; its button waits for the screen it opens.
    const StateFactory& screens = game.factory;
    // A hat entry that carries no hat data falls through to the gumdrop branch, so hat is never
    // read when null.
    if (reward->type == CollectibleType::Hat && reward->hat) {
        rewardImage = Image::Create(slideGroup.get(), Picture(reward->hat->hatboxImgPath));
        rewardImage->SetScale(0.75);
        if (screens.Has(State_DressingRoom)) {
            rewardButton = Button("summary_btn_newitem", kRewardButtonX, kButtonY,
                                  [this] { game.states.PushState(State_DressingRoom); });
        }
    } else {
        rewardImage = Image::Create(slideGroup.get(), Picture("summary_gumdrop"));
        rewardImage->SetScale(0.8);
        if (screens.Has(State_Purchase)) {
            rewardButton = Button("summary_btn_shop", kRewardButtonX, kButtonY,
                                  [this] { game.states.PushState(State_Purchase); });
        }
    }
    rewardImage->x = X(kRewardX);
    rewardImage->y = Y(kButtonY);
    // The whole panel rises to make room for the reward row. The slide-in changes only x, so the
    // lift stays.
    slideGroup->y -= kRewardLift;
}

void SummaryState::BuildResults() {
    const int level = static_cast<int>(*levelIndex);
    // A copy, so the judgement and the rating prompt below still see the progress as it was before
    // SubmitScore handles this finish.
    const LevelProgress stored = game.globals.playerProgress[level];
    result = JudgeFinish(stored, LevelList::GetTimes(level), time, powerUpUsed);
    score = result->score;
    if (result->firstGold) game.globals.medalBlackboard.Post("GoldMedalsEarned", 1.0, BoardOp::Add);

    if (CanGoOn())
        nextButton = Button(
            "btn_play_over", kNextX, kButtonY, [this] { NextLevel(); }, "btn_play_click");
    fireworks = std::make_unique<SummaryFireworks>(game.stage.GetTimers(), game.music, slideGroup,
                                                   game.stage.ContentWidth(),
                                                   game.stage.ContentHeight(), random);
    // The medal is known only after JudgeFinish, and it sets the number of bursts.
    fireworks->Launch(Pairs(result->medal));
    if (result->nextMedalTime)
        nextMedalLabel =
            Label(TimeText("Time to next medal: ", *result->nextMedalTime), kTextColumnX, 190, 22);
    // The prompt asks once: at the first finish of its level, read before this one is stored.
    if (level == kRatingPromptLevel && stored.bestTime == -1) ShowRatingPrompt();
    // A best of 0 means there is no time to show, so the line is left out.
    if (result->shownBest != 0)
        bestTimeLabel = Label(TimeText("Best time: ", result->shownBest), kTextColumnX, 216, 22);

    // The middle of the strip: (242 + 302) / 2 = 272 in phone units.
    const double scoreY = (kScoreStripTop + kScoreStripBottom) / 2;
    scoreCaption = Label("Score:", 396, scoreY, 42);
    scoreCaption->color = kWhite;
    // Starts at 0 while score already holds the full value; shownScore keeps track of the count
    // between them.
    scoreLabel = Label("0", 540, scoreY, 42);
    scoreLabel->color = kWhite;
    game.music.PlaySound("score_calculating.mp3");

    // Comes after the judging above, which must compare against the earlier best and not against
    // this finish.
    SubmitOutcome outcome = pibbet::SubmitScore(game.globals, level, time, powerUpUsed, score);
    if (outcome.saveProgress) game.PostMessage(Message("SaveProgress"));
    if (outcome.newBest) {
        totalScore = outcome.totalScore;
        game.music.PlaySound("level_best.mp3");
        bestLabel = Image::Create(slideGroup.get(), Picture("summary_newlevelbest"));
        bestLabel->x = X(604);
        bestLabel->y = Y(104);
        // Fire and forget: the next new best of the act sends the whole total again.
        if (game.services.gameCentre) {
            game.services.gameCentre->SetHighScore(LeaderboardCategory(LevelList::GetAct(level)),
                                                   totalScore);
        }
    }
    // Shared through the social client, which the community layer brings.
    if (community_)
        scoreShareButton =
            Button("btn_facebook_share", kScoreShareX, kButtonY, [this] { ShareScore(); });
}

// Applies only to levels started from the custom list. Without a server id the level is the
// player's own and may be published; with one it was downloaded and gets sharing and rating
// instead.
void SummaryState::BuildCustomLevelControls() {
    if (returnState != State_CustomList) return;
    if (!levelIndex) {
        if (ShouldShowPublishButton()) {
            publishButton = Button(
                "btn_globe_off_sm", kNextX, kButtonY, [this] { Publish(); }, "btn_globe_on_sm");
        }
        return;
    }
    shareButton = Button(
        "btn_share_off_sm", kNextX, kButtonY, [this] { Share(); }, "btn_share_on_sm");
    // The label left of the thumbs, the two centred together on the card.
    auto row = Group::Create(slideGroup.get());
    if (community_) {
        // Placed at the row's origin, since the row as a whole is moved into place later. The
        // handle must be kept, or the widget goes away.
        ratingWidget = community_->AddRatingWidget(*row, *levelIndex, 0, 0);
    } else {
        Log("no rating widget for level {}", *levelIndex);
    }
    // Measured before the label joins the row, so these bounds cover the thumbs alone.
    const Bounds thumbs = row->LocalBounds();
    rateLabel = Text::Create(row.get(), "Rate this level:", 0, 0, "appleberry", FontSize(24));
    rateLabel->color = kBlack;
    // Text is placed by its centre, hence the half width. With thumbs from -40 to 40 and a label
    // 120 wide on a phone, x is -40 - 10 - 60 = -110, and the label ends 10 short of the thumbs.
    // Without thumbs it ends 10 left of the origin.
    rateLabel->x = (thumbs.Empty() ? 0 : thumbs.xMin) - FontSize(kRateGap) - rateLabel->Width() / 2;
    const Bounds all = row->LocalBounds();
    // Puts the middle of the row's contents on the column. In the same example they span -170 to
    // 40, with the middle at -65, so the row moves 65 to the right of the column's x.
    row->x = X(kTextColumnX) - (all.xMin + all.xMax) / 2;
    row->y = Y(kRateY);
}

// Sets the starting poses that StartEffects and Glimmer animate from: the big medal tilted, the
// small one shrunk almost to nothing, the glimmer hidden.
void SummaryState::BuildMedal(Medal medal) {
    const std::string name = MedalName(medal);
    bigMedal = Image::Create(slideGroup.get(), Picture("level_summary_" + name));
    bigMedal->x = X(200);
    bigMedal->y = Y(205);
    bigMedal->rotation = 35;
    smallMedal = Image::Create(slideGroup.get(), Picture("summary_" + name));
    smallMedal->x = X(200);
    smallMedal->y = Y(318);
    smallMedal->SetScale(0.01);
    // One picture for both devices.
    glimmer = Image::Create(slideGroup.get(), "summary_glimmer.png");
    // The glimmer shares the big medal's centre, so it turns and grows over the middle of it.
    glimmer->x = bigMedal->x;
    glimmer->y = bigMedal->y;
    glimmer->isVisible = false;
    glimmer->SetScale(0.01);
    glimmer->rotation = -90;
}

// Starts three movements at once: the big medal's swing, the small medal's pop and the panel's
// slide. The swing goes from 35 to -15, 5 and 0 degrees in 400, 200 and 100 ms, each step started
// by the one before, so the first glimmer comes after about 700 ms.
void SummaryState::StartEffects() {
    Tweens& tweens = game.stage.GetTweens();
    tweens.To(bigMedal,
              {.rotation = -15, .time = 400, .onComplete = [this, &tweens] {
                   tweens.To(
                       bigMedal,
                       {.rotation = 5, .time = 200, .onComplete = [this, &tweens] {
                            tweens.To(bigMedal, {.rotation = 0, .time = 100, .onComplete = [this] {
                                                     Glimmer();
                                                 }});
                            // Runs alongside the last 100 ms swing, so the sound falls together
                            // with the medal coming to rest and the first glimmer.
                            game.stage.GetTimers().After(
                                100, bigMedal, [this] { game.music.PlaySound("medal_shine.mp3"); });
                        }});
               }});
    // Overshoots to 1.2 before settling at full size, 500 ms in all.
    tweens.To(smallMedal, {.scale = 1.2, .time = 400, .onComplete = [this, &tweens] {
                               tweens.To(smallMedal, {.scale = 1, .time = 100});
                           }});
    // The resting place is read before the group is moved one screen width to the left, as the
    // tween needs it for its target.
    const double restX = slideGroup->x;
    slideGroup->x = -game.stage.ContentWidth();
    tweens.To(slideGroup, {.x = restX, .time = kSlideMs, .easing = Easing::OutExpo});
}

// Repeats itself through a timer: 700 ms growing, 500 ms shrinking and a 3500 ms rest make a round
// of 4.7 seconds. It can be called from a tween or timer that ends after the exit has begun, hence
// the first check.
void SummaryState::Glimmer() {
    if (exitting || !glimmer) return;
    glimmer->isVisible = true;
    Tweens& tweens = game.stage.GetTweens();
    glimmerTransition = tweens.To(
        glimmer, {.rotation = 0, .scale = 1.5, .time = 700, .onComplete = [this, &tweens] {
                      // The handle is replaced as the second half starts, so glimmerTransition
                      // refers to the tween that is running.
                      glimmerTransition = tweens.To(
                          glimmer,
                          {.rotation = 90, .scale = 0.01, .time = 500, .onComplete = [this] {
                               // An exit that began during the shrinking ends the cycle here,
                               // before a new timer is set.
                               if (exitting) return;
                               glimmer->isVisible = false;
                               // Back to the starting angle for the next round; the tween has
                               // already brought the scale down to 0.01.
                               glimmer->rotation = -90;
                               glimmerTimer = game.stage.GetTimers().After(kShineRestMs, glimmer,
                                                                           [this] { Glimmer(); });
                           }});
                  }});
}

// Does nothing without an alert service. On a platform other than the two named, the address stays
// empty: the prompt still shows, but agreeing opens nothing.
void SummaryState::ShowRatingPrompt() {
    if (!game.services.alerts) return;
    const DeviceProfile& device = game.stage.Device();
    std::string url;
    if (device.PlatformName() == "iPhone OS") url = game.settings.appleRatingUrl;
    if (device.PlatformName() == "Android") url = game.settings.googleRatingUrl;
    // The opener and the address are captured instead of this, so the answer may arrive after the
    // summary is gone.
    UrlOpener* opener = game.services.urlOpener;
    game.services.alerts->Show(
        "Having fun playing Velk? Please give us a rating! This is the only time we'll ask, and "
        "we'd really appreciate it!",
        "", {"No Thanks", "Rate Velk!"}, [opener, url](int button) {
            // Buttons count from 1 in the order of the list, so 2 is the one that agrees to rate.
            if (button != 2 || url.empty() || !opener) return;
            if (!opener->Open(url)) Log("cannot open the rating page");
        });
}

}  // namespace pibbet
