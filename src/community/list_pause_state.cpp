/*
 * Runs the menu for one level, in one of two forms fixed by isLocal at construction. Enter draws
 * the veil and window, then the buttons of that form, and last the back button and the hidden
 * confirmation dialog; Exit releases the buttons and the rating widget. A button leads to an
 * action method, which checks the level's flags and then changes state, posts a message or asks
 * the game server. Server answers arrive in callbacks that watch displayGroup through a weak
 * pointer and use this object only while that group lives.
 */
#include "community/list_pause_state.h"

#include <filesystem>

#include "community/community.h"
#include "community/game_server.h"
#include "community/rating_widget.h"
#include "frame/game_frame.h"
#include "frame/save_files_listing.h"
#include "platform/alert.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/native_ui.h"
#include "platform/stage.h"
#include "play/play_args.h"
#include "play/summary_links.h"
#include "widgets/image_button.h"
#include "widgets/text_button.h"

namespace pibbet {
namespace {

constexpr double kTabletX = 1.42;
constexpr double kTabletY = 1.6;
constexpr double kLabelDrop = 65;
constexpr const char* kNoConnection =
    "There was a problem connecting to the server. Please try again later.";

}  // namespace

ListPauseState::ListPauseState(GameFrame& g, Community& community, const ListPauseArgs& args)
    : BaseState(g, State_ListPause), isLocal(args.isLocal), community_(community) {
    if (!isLocal) {
        // A server level is known by its id alone; the name and the flags keep their defaults.
        levelId = args.levelId;
        return;
    }
    std::vector<ListingEntry> entry = ParseListing(args.listingLine);
    // With no entry the name stays empty and the flags false, so the menu still opens, but with
    // Play, Publish and Share darkened.
    if (entry.empty()) {
        Log("per-level menu: \"{}\" is no listing line", args.listingLine);
        return;
    }
    levelName = entry[0].name;
    isPlayable = entry[0].isPlayable;
    isBeaten = entry[0].isBeaten;
    isPublished = entry[0].isPublished;
}

double ListPauseState::Xf() const {
    return game.stage.Device().IsTablet() ? kTabletX : 1;
}
double ListPauseState::Yf() const {
    return game.stage.Device().IsTablet() ? kTabletY : 1;
}

std::string ListPauseState::LevelPath() const {
    return game.saves.dirs().Documents(levelName + ".lvl");
}

void ListPauseState::Enter() {
    Stage& stage = game.stage;
    const double W = stage.ContentWidth(), H = stage.ContentHeight();
    Group* g = displayGroup.get();
    // 1.
    auto veil = Rect::Create(g, stage.ScreenOriginX(), 0, stage.VisibleWidth(), H);
    veil->fill = kBlack;
    veil->alpha = kVeilAlpha;
    auto window = Image::Create(g, ImageVariant("emptywindow", stage.Device()));
    window->x = W / 2;
    window->y = H / 2;
    // 2, 3.
    if (isLocal) {
        BuildOwnLevel();
    } else {
        BuildServerLevel();
    }
    // 4.
    WidgetContext ui{stage, game.music};
    backButton = ImageButton::New(
        ui, g, ui.Picture("btn_back_over"),
        [this](ImageButton&, const TouchEvent&) { game.states.PopState(); },
        ui.Picture("btn_back_click"));
    // At (50, H - 37) on a phone; the tablet factors make that (71, H - 59.2).
    backButton->SetPos(50 * Xf(), H - 37 * Yf());
    // 5.
    CreateConfirmationDialog();
}

std::shared_ptr<ImageButton> ListPauseState::Button(const std::string& normal,
                                                    const std::string& pressed, double x, double y,
                                                    const std::string& label,
                                                    void (ListPauseState::*action)()) {
    WidgetContext ui{game.stage, game.music};
    auto button = ImageButton::New(
        ui, displayGroup.get(), ui.Picture(normal),
        [this, action](ImageButton&, const TouchEvent&) { (this->*action)(); },
        pressed.empty() ? "" : ui.Picture(pressed));
    button->SetPos(x, y);
    // The label sits 65 below the button's centre on a phone and 104 on a tablet.
    if (!label.empty()) Label(label, x, y + kLabelDrop * Yf(), 30);
    return button;
}

std::shared_ptr<Text> ListPauseState::Label(const std::string& text, double x, double y,
                                            double size) {
    auto label = Text::Create(displayGroup.get(), text, x, y, "appleberry", size);
    label->color = kBlack;
    return label;
}

void ListPauseState::BuildOwnLevel() {
    const double W = game.stage.ContentWidth(), H = game.stage.ContentHeight();
    playButton = Button("btn_play_off_lg", "btn_play_on_lg", 0.25 * W, 0.3 * H, "Play",
                        &ListPauseState::PlayLevel);
    // The button keeps its action: PlayLevel tests the flag again and tells the player what is
    // missing.
    if (!isPlayable) playButton->Darken();
    // The editor and the share screen are offered only where the game has them.
    if (game.factory.Has(State_LevelEditor)) {
        editButton = Button("btn_edit_off_lg", "btn_edit_on_lg", 0.5 * W, 0.3 * H, "Edit",
                            &ListPauseState::EditLevel);
        if (isPublished) editButton->Darken();
    }
    deleteButton = Button("btn_nosave_off", "btn_nosave_on", 0.75 * W, 0.3 * H, "Delete",
                          &ListPauseState::DeleteLevel);
    publishButton = Button("btn_global_off", "btn_global_on", 0.375 * W, 0.6 * H, "Publish",
                           &ListPauseState::PublishLevel);
    // Left bright only for a level that is playable, beaten and not yet published.
    if (!isBeaten || !isPlayable || isPublished) publishButton->Darken();
    if (game.factory.Has(State_Share)) {
        shareButton = Button("btn_share_off", "btn_share_on", 0.625 * W, 0.6 * H, "Share",
                             &ListPauseState::ShareLevel);
        if (!isPublished) shareButton->Darken();
    }
}

void ListPauseState::BuildServerLevel() {
    const double W = game.stage.ContentWidth(), H = game.stage.ContentHeight();
    const double xf = Xf(), yf = Yf();
    playButton = Button("btn_play_off_lg", "btn_play_on_lg", 0.25 * W, 0.3 * H, "Play",
                        &ListPauseState::PlayLevel);
    if (game.factory.Has(State_Share)) {
        shareButton = Button("btn_share_off", "btn_share_on", 0.5 * W, 0.3 * H, "Share",
                             &ListPauseState::ShareLevel);
    }
    WidgetContext ui{game.stage, game.music};
    // The file is named directly instead of through ui.Picture, so phones and tablets use the same
    // picture.
    flagButton = ImageButton::New(ui, displayGroup.get(), "btn_flag_ipad.png",
                                  [this](ImageButton&, const TouchEvent&) { FlagLevel(); });
    // The tablet factor works on part of the height only: 0.25 * H on a phone, 0.28 * H on a
    // tablet.
    flagButton->SetPos(0.75 * W, 0.2 * H + 0.05 * H * yf);
    Label("Flag as", 0.75 * W, 0.3 * H + 45 * yf, 22 * xf);
    Label("Offensive", 0.75 * W, 0.3 * H + 70 * yf, 22 * xf);
    ratingWidget = RatingWidget::New(community_, displayGroup.get(), levelId, false);
    ratingWidget->SetPos(0.66 * W, 0.64 * H);
    Label("Rate this level:", 0.32 * W, 0.66 * H, 30 * yf);
}

void ListPauseState::CreateConfirmationDialog() {
    Stage& stage = game.stage;
    const double W = stage.ContentWidth(), H = stage.ContentHeight();
    confirmDialog = Group::Create(displayGroup.get());
    auto veil =
        Rect::Create(confirmDialog.get(), stage.ScreenOriginX(), 0, stage.VisibleWidth(), H);
    veil->fill = kBlack;
    veil->alpha = kConfirmAlpha;
    // Claims touches and taps on the veil, so that they do not reach the menu's buttons beneath
    // the dialog.
    veil->AddTouchListener([](const TouchEvent&) { return true; });
    veil->AddTapListener([](const TapEvent&) { return true; });
    for (auto [text, size, y] : {std::tuple{"Are you sure you want to", 30, 0.15},
                                 std::tuple{"delete this level?", 30, 0.2},
                                 std::tuple{"This cannot be undone.", 50, 0.35}}) {
        auto line = Text::Create(confirmDialog.get(), text, W / 2, y * H, "systemBold", size);
        line->color = kWhite;
    }
    WidgetContext ui{stage, game.music};
    confirmOk = TextButton::New(ui, confirmDialog.get(), "OK",
                                [this](TextButton&, const TouchEvent&) { ConfirmDelete(); });
    confirmOk->SetPos(0.5 * W, 0.52 * H);
    confirmCancel = TextButton::New(ui, confirmDialog.get(), "Cancel",
                                    [this](TextButton&, const TouchEvent&) { CancelDelete(); });
    confirmCancel->SetPos(0.5 * W, 0.7 * H);
    confirmDialog->isVisible = false;
}

void ListPauseState::PlayLevel() {
    if (isLocal) {
        // 1, 2.
        if (!isPlayable) {
            return Alert("Oops!",
                         "Levels must have a start and end point before they can be played.");
        }
        // An own level is handed over as the path of its file, a downloaded one further down as
        // its numeric id.
        game.states.ChangeState(State_Gameplay, GameplayArgs{Value(LevelPath()), State_CustomList});
        return;
    }
    // 3.
    if (downloading_) return;
    if (!community_.server) {
        Log("download: no game server in this run");
        return Alert("Oops!", kNoConnection);
    }
    // Set before the request, so that an answer given during the call itself clears the flag
    // instead of having it set again afterwards.
    downloading_ = true;
    ShowActivity(true);
    // The group's lifetime stands for the menu's. The frame is captured on its own because the
    // game member can be reached only through this, which may be gone when the answer comes.
    std::weak_ptr<Group> alive = displayGroup;
    GameFrame& g = game;
    community_.server->DownloadLevel(levelId, [this, alive, &g](bool ok) {
        // Comes before the test for a closed menu, since the indicator has to disappear whatever
        // became of the menu or the download.
        if (g.services.nativeUi) g.services.nativeUi->Activity().SetShown(false);
        // A player who left the menu meanwhile is not taken into the level.
        if (alive.expired()) return;
        downloading_ = false;
        if (!ok) return Alert("Oops!", kNoConnection);
        game.globals.medalBlackboard.Post("CustomLevelPlayed", true);
        game.states.ChangeState(State_Gameplay, GameplayArgs{Value(levelId), State_CustomList});
    });
}

void ListPauseState::EditLevel() {
    if (isPublished) return Alert("Oops!", "Levels cannot be editted after they are published.");
    // ChangeState passes no arguments here, so this message carries the level's path and has to go
    // out first.
    game.SendMessage(Message("SetEditorLevelPath", {{"path", LevelPath()}}));
    game.states.ChangeState(State_LevelEditor);
}

// Only asks: nothing is deleted until ConfirmDelete runs.
void ListPauseState::DeleteLevel() {
    confirmDialog->isVisible = true;
    confirmDialog->ToFront();
}

void ListPauseState::CancelDelete() {
    confirmDialog->isVisible = false;
}

void ListPauseState::ConfirmDelete() {
    confirmDialog->isVisible = false;
    // The file is not touched here. The message names the level for whoever handles it, and the
    // menu closes.
    game.PostMessage(Message("DeleteCustomLevel", {{"name", levelName}}));
    game.states.PopState();
}

void ListPauseState::FlagLevel() {
    if (flagging_) return;
    const char* trouble =
        "There was trouble trying to connect to the server. Please try again later.";
    if (!community_.server) return Alert("Oops!", trouble);
    flagging_ = true;
    std::weak_ptr<Group> alive = displayGroup;
    GameFrame& g = game;
    community_.server->ReportLevel(levelId, [this, alive, &g, trouble](bool ok) {
        // Only the flag needs the menu. The player gets the answer even after leaving, which is
        // why the alerts are reached through g and not through the Alert method.
        if (!alive.expired()) flagging_ = false;
        if (!g.services.alerts) return;
        if (!ok) {
            g.services.alerts->Show("Oops!", trouble, {"OK"});
        } else {
            g.services.alerts->Show(
                "Thanks!", "We'll review this level and the author of its content.", {"OK"});
        }
    });
}

void ListPauseState::PublishLevel() {
    // 1, 2.
    if (!isBeaten) {
        return Alert("Oops!",
                     "Levels must have been beaten at least once since their last change in "
                     "order to be published.");
    }
    if (isPublished) return Alert("Oops!", "This level has already been published!");
    // 3.
    if (game.globals.player.userID == 0) {
        if (game.globals.deviceIsAndroid) {
            // Tied to this menu: once it is gone, the login's end publishes nothing.
            std::weak_ptr<Group> alive = displayGroup;
            community_.Summary().LinkAccount([this, alive] {
                // Starts again from the first check, so the player's id is read afresh after the
                // login.
                if (!alive.expired()) PublishLevel();
            });
        } else {
            Alert("Sorry!", "You have to log into Game Center in order to publish levels.");
        }
        return;
    }
    // 4.
    SendPublish();
}

void ListPauseState::SendPublish() {
    if (publishing_) return;
    const char* failed = "Try checking your internet connection and trying again later.";
    std::optional<std::string> data = ReadFile(LevelPath());
    // A bad name, an unreadable file and an empty one all end here, before publishing_ is set, so
    // the player can try again. The optional is tested before its content is looked at.
    if (!IsValidLevelName(levelName) || !data || data->empty()) {
        Log("cannot publish \"{}\": its level file cannot be read", levelName);
        return Alert("Publish Failed", failed);
    }
    if (!community_.server) return Alert("Publish Failed", failed);
    publishing_ = true;
    ShowActivity(true);
    std::weak_ptr<Group> alive = displayGroup;
    GameFrame& g = game;
    // A copy for the callback, which needs the name even when the menu and its levelName no longer
    // exist.
    const std::string name = levelName;
    community_.server->PublishLevel(name, *data, [this, alive, &g, name, failed](bool ok) {
        if (g.services.nativeUi) g.services.nativeUi->Activity().SetShown(false);
        if (alive.expired()) {
            // The menu is gone, the level is on the server all the same: the listing says so,
            // so that it is not sent twice.
            if (ok) {
                g.PostMessage(
                    Message("UpdateCustomLevelListing", {{"name", name}, {"isPublished", true}}));
            } else if (g.services.alerts) {
                g.services.alerts->Show("Publish Failed", failed, {"OK"});
            }
            return;
        }
        publishing_ = false;
        if (!ok) return Alert("Publish Failed", failed);
        // Popped before the push, so that the success screen takes this menu's place instead of
        // lying on top of it. The listing message is posted only in the branch above; here the
        // name goes to the success state.
        game.states.PopState();
        game.states.PushState(State_PublishSuccess, PublishSuccessArgs{name});
    });
}

void ListPauseState::ShareLevel() {
    if (!isLocal) {
        // levelName is empty for a server level, so the name comes from the community object. The
        // flag is false for a server level and true for an own one.
        game.states.PushState(State_Share, ShareArgs{community_.lastGlobalLevelName, false});
        return;
    }
    if (!isPublished) return Alert("Oops!", "Levels must be published before they can be shared.");
    game.states.PushState(State_Share, ShareArgs{levelName, true});
}

bool ListPauseState::HandleKeyEvent(const KeyEvent& event) {
    // Acts on the release of the key only, so one press closes one menu.
    if (event.keyName == "back" && event.phase == KeyPhase::Up)
        game.PostMessage(Message("PopState"));
    // Other keys are reported as handled too, not just back.
    return true;
}

void ListPauseState::Exit() {
    for (auto* b : {&playButton, &editButton, &deleteButton, &publishButton, &shareButton,
                    &flagButton, &backButton}) {
        // Some are null: the flag button on an own level, for example, or Edit and Share where the
        // factory lacks their states.
        if (*b) (*b)->CleanUp();
        b->reset();
    }
    for (auto* b : {&confirmOk, &confirmCancel}) {
        if (*b) (*b)->CleanUp();
        b->reset();
    }
    // Needs no CleanUp, as its tap listeners hold the widget only weakly.
    ratingWidget.reset();
    BaseState::Exit();
}

void ListPauseState::Alert(const std::string& title, const std::string& message) {
    // Without an alert service the message is dropped and the action just ends.
    if (game.services.alerts) game.services.alerts->Show(title, message, {"OK"});
}

void ListPauseState::ShowActivity(bool shown) {
    if (game.services.nativeUi) game.services.nativeUi->Activity().SetShown(shown);
}

}  // namespace pibbet
