/*
 * Draws the two share screens and carries out their buttons. The base class holds the shared
 * parts: a derived Enter announces the publish, then calls BuildWindow, the texts and the buttons
 * in drawing order, and Exit takes the widgets down again. A tap goes to PostOnFacebook or
 * PostOnTwitter, which choose their wording by whether the level is the player's own. Posting to
 * Twitter further splits by platform, through the Twitter client on Android and the compose pop-up
 * elsewhere.
 */
#include "community/share_states.h"

#include <filesystem>

#include "community/community.h"
#include "community/facebook_sdk.h"
#include "community/twitter.h"
#include "frame/game_frame.h"
#include "frame/save_files_listing.h"
#include "platform/alert.h"
#include "platform/compose_popup.h"
#include "platform/log.h"
#include "platform/stage.h"
#include "widgets/image_button.h"
#include "widgets/text_button.h"

namespace pibbet {
namespace {

constexpr double kTabletX = 1.42;
constexpr double kShadowOffset = 2;

}  // namespace

LevelShareScreen::LevelShareScreen(GameFrame& g, StateId id, Community& community, std::string name,
                                   bool local)
    : BaseState(g, id), levelName(std::move(name)), fromLocalList(local), community_(community) {}

// Scales only the text sizes; positions come from the content size and are the same formula on
// every device.
double LevelShareScreen::Xf() const {
    return game.stage.Device().IsTablet() ? kTabletX : 1;
}

// The veil starts at the screen origin and spans the visible width, so that it also covers screen
// area beside the content; the window is centred on the content itself. Call this before adding
// texts and buttons, which belong on top.
void LevelShareScreen::BuildWindow() {
    Stage& stage = game.stage;
    auto veil = Rect::Create(displayGroup.get(), stage.ScreenOriginX(), 0, stage.VisibleWidth(),
                             stage.ContentHeight());
    veil->fill = kBlack;
    veil->alpha = kVeilAlpha;
    auto window = Image::Create(displayGroup.get(), ImageVariant("emptywindow", stage.Device()));
    window->x = stage.ContentWidth() / 2;
    window->y = stage.ContentHeight() / 2;
}

// On a tablet a size of 26 becomes 26 * 1.42 = 36.92, but the shadow stays two units away. The
// white copy has to be made first, or it would cover the black text.
void LevelShareScreen::Shadowed(const std::string& text, double x, double y, double size) {
    auto back = Text::Create(displayGroup.get(), text, x + kShadowOffset, y + kShadowOffset,
                             "appleberry", size * Xf());
    back->color = kWhite;
    Text::Create(displayGroup.get(), text, x, y, "appleberry", size * Xf())->color = kBlack;
}

// Both buttons share one height and differ in image, x and the member function they run. The
// callback holds a plain `this`, so the buttons must not outlive the screen; Exit releases them.
void LevelShareScreen::BuildButtons(double facebookX, double twitterX, double y) {
    WidgetContext ui{game.stage, game.music};
    const std::string ending = game.stage.Device().IsTablet() ? "_bigipad.png" : "_ipad.png";
    auto button = [&](const std::string& base, double x, void (LevelShareScreen::*action)()) {
        auto b = ImageButton::New(
            ui, displayGroup.get(), base + ending,
            [this, action](ImageButton&, const TouchEvent&) { (this->*action)(); });
        b->SetPos(x, y);
        // Comes after SetPos because it adds to the placed position: a button 100 units high ends
        // up 2 units lower.
        b->displayGroup->y += kButtonDrop * b->displayGroup->Height();
        return b;
    };
    facebookButton = button("facebook", facebookX, &LevelShareScreen::PostOnFacebook);
    twitterButton = button("twitter", twitterX, &LevelShareScreen::PostOnTwitter);
}

void LevelShareScreen::BuildClose(const char* caption, double x, double y) {
    WidgetContext ui{game.stage, game.music};
    closeButton =
        TextButton::New(ui, displayGroup.get(), caption, [this](TextButton&, const TouchEvent&) {
            // PopState removes whatever state is on top, so a second tap before this screen is
            // gone could take the one beneath with it.
            if (closed_) return;
            closed_ = true;
            game.states.PopState();
        });
    closeButton->SetPos(x, y);
}

std::string LevelShareScreen::AndroidStatus() const {
    if (fromLocalList) {
        return "I created a level in Velk! Look for \"" + levelName +
               "\" in the custom levels! #velk!";
    }
    return "Check out this level I found in Velk! Look for \"" + levelName + "\" in game! #velk!";
}

// PublishSuccessState overrides this with the Android wording, so the shorter text for an own
// level appears on the share screen only.
std::string LevelShareScreen::ComposeMessage() const {
    if (fromLocalList)
        return "Created a level in Velk! Look for \"" + levelName + "\" in game! #velk!";
    return "Found a cool level in Velk! Search \"" + levelName + "\" in game! #velk!";
}

// Without a session the level goes along with the login request, so the player needn't tap again
// after signing in.
void LevelShareScreen::PostOnFacebook() {
    FacebookSdk& facebook = community_.Facebook();
    if (facebook.IsLoggedIn()) {
        facebook.PostLevelCreateMessage(levelName, fromLocalList);
    } else {
        facebook.LoginToFacebookAndPostLevelCreateMessage(levelName, fromLocalList);
    }
}

void LevelShareScreen::PostOnTwitter() {
    Alerts* alerts = game.services.alerts;
    const std::string nice = fromLocalList
                                 ? "Now the Twitterverse can find out about that sweet level you "
                                   "just created!"
                                 : "Now the Twitterverse can find out about that sweet level you "
                                   "found!";
    // Captures the alerts pointer and the text by value rather than `this`: the answer may come
    // after the screen has closed. The alert service itself must still exist then.
    auto success = [alerts, nice] {
        if (alerts) alerts->Show("Nice!", nice, {"OK"});
    };
    if (game.globals.deviceIsAndroid) {
        TwitterDelegate delegate;
        delegate.twitterSuccess = success;
        delegate.twitterFailed = [alerts] {
            if (alerts) {
                alerts->Show(
                    "Oops!",
                    "Looks like there was an error trying to tweet. Maybe try again later?",
                    {"OK"});
            }
        };
        community_.GetTwitter().tweet(std::move(delegate), AndroidStatus());
        return;
    }
    if (!community_.composePopup) {
        Log("no compose pop-up in this run");
        return;
    }
    // The message goes out with the web page address and, at first, no picture.
    ComposeRequest request{ComposeMessage(), game.settings.webPageUrl, ""};
    // Only an own level has a screenshot of its own; a server name keys no file here.
    if (fromLocalList && IsValidLevelName(levelName)) {
        // The name becomes part of a file path here, which is why it has to pass IsValidLevelName
        // first. A missing screenshot is no error; the request simply keeps its empty image path.
        std::string picture = game.saves.dirs().Documents(levelName + ".jpg");
        if (std::filesystem::exists(picture)) request.imagePath = picture;
    }
    community_.composePopup->Show(std::move(request), [success](ComposeAction action) {
        // Every result but a cancel counts as posted and shows the "Nice!" alert.
        if (action != ComposeAction::Cancelled) success();
    });
}

// Acts on release of the key, and asks for the pop by message instead of popping inside the key
// handler. Returns true for every key, not just "back".
bool LevelShareScreen::HandleKeyEvent(const KeyEvent& event) {
    if (event.keyName == "back" && event.phase == KeyPhase::Up)
        game.PostMessage(Message("PopState"));
    return true;
}

// The null checks let this run even if Enter never built the widgets, or run twice. Each widget is
// cleaned up before its pointer is dropped, and the base class comes last.
void LevelShareScreen::Exit() {
    for (auto* b : {&facebookButton, &twitterButton}) {
        if (*b) (*b)->CleanUp();
        b->reset();
    }
    if (closeButton) closeButton->CleanUp();
    closeButton.reset();
    BaseState::Exit();
}

// The level just published is the player's own, hence the fixed true for the local flag.
PublishSuccessState::PublishSuccessState(GameFrame& g, Community& community,
                                         const PublishSuccessArgs& args)
    : LevelShareScreen(g, State_PublishSuccess, community, args.levelName, true) {}

void PublishSuccessState::Enter() {
    const double W = game.stage.ContentWidth(), H = game.stage.ContentHeight();
    // 1.
    game.globals.medalBlackboard.Post("CustomLevelPublished", true);
    // Marks the level as published in the custom level listing, by name.
    game.PostMessage(
        Message("UpdateCustomLevelListing", {{"name", levelName}, {"isPublished", true}}));
    // 2.
    BuildWindow();
    Shadowed("Publish Successful!", W / 2, 0.23 * H, 42);
    Shadowed("Your level is now available for others to", W / 2, 0.34 * H, 26);
    Shadowed("find and play. Congratulations!", W / 2, 0.44 * H, 26);
    Shadowed("Share!", 0.305 * W, 0.77 * H, 36);
    // 3.
    BuildButtons(0.22 * W, 0.39 * W, 0.62 * H);
    BuildClose("OK", 0.7 * W, 0.62 * H);
}

ShareState::ShareState(GameFrame& g, Community& community, const ShareArgs& args)
    : LevelShareScreen(g, State_Share, community, args.levelName, args.fromLocalList) {}

void ShareState::Enter() {
    const double W = game.stage.ContentWidth(), H = game.stage.ContentHeight();
    // 1.
    game.globals.medalBlackboard.Post("CustomLevelPublished", true);
    // A level found on the server has no entry among the player's own, so only a local one updates
    // the listing.
    if (fromLocalList) {
        game.PostMessage(
            Message("UpdateCustomLevelListing", {{"name", levelName}, {"isPublished", true}}));
    }
    // 2.
    BuildWindow();
    Shadowed("Share!", W / 2, 0.23 * H, 42);
    Shadowed("Let everyone know about this sweet level!", W / 2, 0.34 * H, 26);
    // No caption shares the row here, so the buttons lie evenly about the middle, at 0.4 and 0.6
    // of the width.
    BuildButtons(0.4 * W, 0.6 * W, 0.5 * H);
    BuildClose("Back", 0.5 * W, 0.64 * H);
}

}  // namespace pibbet
