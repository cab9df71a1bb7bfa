/*
 * Lays out the settings on the shared machine picture and keeps working copies of some of them
 * until the screen is left. The constructor records the starting values, the Change methods flip
 * the copies and swap the visible button, and SaveOptions, run from Exit, compares the two and
 * posts messages only if something differs. The sliders act on the audio manager directly, and the
 * shake flag goes straight into the saved player. Enter must run before Exit, since the comparison
 * reads the sliders it creates.
 */
#include "screens/options_state.h"

#include "frame/game_frame.h"
#include "platform/device.h"
#include "platform/stage.h"
#include "screens/popup_parts.h"
#include "widgets/image_button.h"
#include "widgets/on_off_slider.h"
#include "widgets/text_button.h"

namespace pibbet {
namespace {

constexpr const char* kVolumeSound = "volume.mp3";
// The sliders know only this value and 0, so a starting volume anywhere in between counts as off.
constexpr double kFullVolume = 100;

// Phone layout; tablets multiply x by 1.42 and y by 1.6.
constexpr double kTabletX = 1.42, kTabletY = 1.6;
constexpr double kTitleY = 40;
// The switches sit in the machine's globe, the buttons on its panel.
constexpr double kFrameX = 215, kFrameY = 250;
constexpr double kSwitchX = 255, kSoundY = 222, kMusicY = 282;
constexpr double kDressingY = 360;
constexpr double kPanelX = 572, kTutorialTop = 140, kCreditsTop = 206;
constexpr double kToggleY = 330;
constexpr double kPhoneToggleX[] = {490, 545, 600, 655};
// Tablets have just two toggles, and these places are still multiplied by 1.42: 545 becomes 773.9.
constexpr double kTabletToggleX[] = {545, 600};
constexpr double kBackCorner = 50;

}  // namespace

OptionsState::OptionsState(GameFrame& g, double sfxVolume, double musicVolume, std::string letter)
    : BaseState(g, State_Options),
      sfxStart(sfxVolume == kFullVolume),
      musicStart(musicVolume == kFullVolume),
      controlStart(letter),
      control(std::move(letter)),
      timer(g.globals.timerOn),
      vibrate(g.globals.vibrateOn) {}

// Does nothing for a toggle that was never built, as with the phone-only ones on tablets.
void OptionsState::Toggle::Show(bool on) {
    if (whenOn) whenOn->displayGroup->isVisible = on;
    if (whenOff) whenOff->displayGroup->isVisible = !on;
}

// Makes two buttons on the same spot that both call the given member function. Show must follow,
// to leave only one of them visible.
OptionsState::Toggle OptionsState::AddToggle(const char* onBase, const char* offBase,
                                             void (OptionsState::*change)(), double x, double y) {
    WidgetContext ui{game.stage, game.music};
    Toggle toggle;
    for (const char* base : {onBase, offBase}) {
        auto button = ImageButton::New(
            ui, displayGroup.get(), ui.Picture(std::string(base) + "_off"),
            [this, change](ImageButton&, const TouchEvent&) { (this->*change)(); },
            ui.Picture(std::string(base) + "_on"));
        button->SetPos(x, y);
        (base == onBase ? toggle.whenOn : toggle.whenOff) = button;
    }
    return toggle;
}

void OptionsState::Enter() {
    Stage& stage = game.stage;
    const bool tablet = stage.Device().IsTablet();
    const double sx = tablet ? kTabletX : 1, sy = tablet ? kTabletY : 1;
    // The panel stands at the picture's right edge, past the content area on wide phones.
    const double panelX = kPanelX * sx - stage.ScreenOriginX();
    WidgetContext ui{stage, game.music};
    Group* group = displayGroup.get();

    // Comes first so that everything else on the screen lies in front of the machine.
    gears = AddMenuMachine(stage, group);
    auto title = Image::Create(group, ui.Picture("options_title"));
    title->x = stage.Device().ContentCenterX();
    title->y = kTitleY * sy;

    // Takes the slider pointer by reference: the callbacks are made before New has returned, and
    // the member is read only when a switch is moved.
    auto onSwitch = [this](std::shared_ptr<OnOffSlider>& slider, void (MusicMan::*set)(double)) {
        const bool on = slider->isOn;
        (game.music.*set)(on ? kFullVolume : 0);
        // Played after the volume is set, so turning the sound on is confirmed at the new volume.
        if (on) game.music.PlaySound(kVolumeSound);
    };
    soundSwitch = OnOffSlider::New(
        ui, group, sfxStart, [this, onSwitch] { onSwitch(soundSwitch, &MusicMan::SetSFXVolume); });
    soundSwitch->SetPos(kSwitchX * sx, kSoundY * sy);
    musicSwitch = OnOffSlider::New(ui, group, musicStart, [this, onSwitch] {
        onSwitch(musicSwitch, &MusicMan::SetMusicVolume);
    });
    musicSwitch->SetPos(kSwitchX * sx, kMusicY * sy);
    // Created after the sliders, so the frame lies over them.
    auto frame = Image::Create(group, ui.Picture("options_soundmusic_frame"));
    frame->x = kFrameX * sx;
    frame->y = kFrameY * sy;

    dressingRoomButton = ImageButton::New(
        ui, group, ui.Picture("options_btn_dressingroom_off"),
        [this](ImageButton&, const TouchEvent&) { game.states.PushState(State_DressingRoom); },
        ui.Picture("options_btn_dressingroom_on"));
    dressingRoomButton->SetPos(kFrameX * sx, kDressingY * sy);

    // A button whose screen is not built yet is left out; the other keeps its place.
    if (game.factory.Has(State_TutorialMenu)) {
        auto tutorial =
            TextButton::New(ui, group, "Tutorial", [this](TextButton&, const TouchEvent&) {
                // Posted before the slideshow is pushed, so opening it is enough to count as
                // viewed.
                game.globals.medalBlackboard.Post("TutorialsViewed", true);
                game.states.PushState(State_TutorialMenu);
            });
        tutorial->SetPos(panelX, kTutorialTop * sy);
        textButtons.push_back(tutorial);
    }
    auto credits = TextButton::New(ui, group, "Credits", [this](TextButton&, const TouchEvent&) {
        game.states.PushState(State_Credits);
    });
    credits->SetPos(panelX, kCreditsTop * sy);
    textButtons.push_back(credits);

    // Subtracting the screen origin moves the toggles with the panel, in the same way as panelX.
    auto toggleX = [&](int i) {
        return (tablet ? kTabletToggleX[i] : kPhoneToggleX[i]) * sx - stage.ScreenOriginX();
    };
    const double toggleY = kToggleY * sy;
    // Counts the toggles actually built. Phones fill places 0 to 3; tablets skip the shake and
    // vibration toggles, so the control scheme takes 0 and the timer 1, the only two entries of
    // their table.
    int slot = 0;
    if (!tablet) {
        noShakeButtons = AddToggle("btn_switch", "btn_noswitch", &OptionsState::ChangeNoShake,
                                   toggleX(slot++), toggleY);
    }
    controlButtons = AddToggle("btn_finger", "btn_joystick", &OptionsState::ChangeControlScheme,
                               toggleX(slot++), toggleY);
    timerButtons =
        AddToggle("btn_timer", "btn_notimer", &OptionsState::ChangeTimer, toggleX(slot++), toggleY);
    if (!tablet) {
        vibrateButtons = AddToggle("btn_vibrate", "btn_novibrate", &OptionsState::ChangeVibrate,
                                   toggleX(slot++), toggleY);
    }
    noShakeButtons.Show(game.globals.player.shakesToChange);
    controlButtons.Show(control == "P");
    timerButtons.Show(timer);
    vibrateButtons.Show(vibrate);

    const double corner = kBackCorner * sx;
    auto gear = Image::Create(group, "gear_fg_150.png");
    gear->x = stage.ScreenOriginX() + corner;
    gear->y = stage.ContentHeight() - corner;
    // Joins the machine's gears, so TurnGears turns it too. The back button is created afterwards
    // at the same point and sits on top.
    gears.push_back({gear, 15});
    backButton = AddBackButton(game, group, gear->x, gear->y);

    game.music.LoadSFX({kVolumeSound});
}

void OptionsState::ChangeControlScheme() {
    // Changes only the working copy; the preference is announced by SaveOptions.
    control = control == "P" ? "A" : "P";
    controlButtons.Show(control == "P");
}

void OptionsState::ChangeTimer() {
    timer = !timer;
    timerButtons.Show(timer);
}

void OptionsState::ChangeVibrate() {
    vibrate = !vibrate;
    vibrateButtons.Show(vibrate);
    // Gives a sample of the vibration when it is switched on.
    if (vibrate) Vibrate();
}

void OptionsState::ChangeNoShake() {
    Player& player = game.globals.player;
    // Unlike the other toggles this one belongs to the player's profile, so it is saved here and
    // takes no part in SaveOptions.
    player.shakesToChange = !player.shakesToChange;
    player.SaveData();
    noShakeButtons.Show(player.shakesToChange);
}

void OptionsState::Update(double dt) {
    TurnGears(gears, dt);
}

void OptionsState::Exit() {
    for (auto& b : textButtons) b->CleanUp();
    for (Toggle* t : {&controlButtons, &timerButtons, &vibrateButtons, &noShakeButtons}) {
        if (t->whenOn) t->whenOn->CleanUp();
        if (t->whenOff) t->whenOff->CleanUp();
    }
    if (soundSwitch) soundSwitch->CleanUp();
    if (musicSwitch) musicSwitch->CleanUp();
    if (dressingRoomButton) dressingRoomButton->CleanUp();
    if (backButton) backButton->CleanUp();
    BaseState::Exit();
    // Reads isOn from the sliders, so their pointers are cleaned up above but not reset.
    SaveOptions();
}

void OptionsState::SaveOptions() {
    Globals& g = game.globals;
    // Compares end values with starting ones, so a setting flipped twice counts as unchanged and
    // nothing is posted.
    const bool changed = soundSwitch->isOn != sfxStart || musicSwitch->isOn != musicStart ||
                         control != controlStart || vibrate != g.vibrateOn || timer != g.timerOn;
    if (!changed) return;
    game.PostMessage(Message("SetControlPreference", {{"controlType", Value(control)}}));
    game.PostMessage(Message("SetTimerDisplay", {{"displayOn", Value(timer)}}));
    g.vibrateOn = vibrate;
    // Posted after the two preference messages and after vibrateOn is set, so the request to save
    // follows the changes it is meant to store.
    game.PostMessage(Message("SaveOptions"));
}

bool OptionsState::HandleKeyEvent(const KeyEvent& event) {
    return PopOnBackKey(game, event);
}

}  // namespace pibbet
