/*
 * Builds the main menu and leads from it to the other screens. Enter creates everything afresh:
 * the machine, the spider, the logo, then the buttons, whose actions change or push a state, call
 * the game centre or open a web page. Update turns the gears and sways the spider, and Exit lets
 * go of what Enter made. Positions are written for the phone and scaled for tablets, and those on
 * the button panel are also shifted by PanelShift.
 */
#include "screens/main_menu_state.h"

#include "frame/game_frame.h"
#include "platform/game_centre.h"
#include "platform/log.h"
#include "platform/open_url.h"
#include "play/level_list.h"
#include "play/play_args.h"

namespace pibbet {

namespace {

// Phone layout; tablets multiply x by 1.42 and y by 1.6.
constexpr double kTabletX = 1.42, kTabletY = 1.6;

constexpr double kPibbetX = 215, kPibbetY = 250;  // the globe's centre
constexpr double kLogoX = 572, kLogoY = 62;
constexpr double kButtonX = 572;
// One height for each entry of rows in BuildButtons, matched by index, so the two must grow
// together. On a tablet the first becomes 126 * 1.6 = 201.6.
constexpr double kButtonTops[] = {126, 192, 254, 316};
constexpr double kIconY = 416;

}  // namespace

// Nothing is built here, so the menu can be entered again after Exit.
MainMenuState::MainMenuState(GameFrame& game) : BaseState(game, State_MainMenu) {}

void MainMenuState::Enter() {
    Stage& stage = game.stage;
    const bool tablet = stage.Device().IsTablet();
    const double sx = tablet ? kTabletX : 1, sy = tablet ? kTabletY : 1;
    Group* group = displayGroup.get();

    gears = AddMenuMachine(stage, group);

    pibbet = std::make_unique<MainMenuPibbet>(stage, group);
    pibbet->displayGroup->x = kPibbetX * sx;
    pibbet->displayGroup->y = kPibbetY * sy;

    auto logo = Image::Create(group, tablet ? "intro_velklogo_ipad.png" : "intro_velklogo.png");
    if (!tablet) logo->SetScale(0.75);
    logo->x = kLogoX * sx + PanelShift();
    logo->y = kLogoY * sy;

    BuildButtons();

    game.music.LoadMusic(kMusic);
    game.music.PlayMusic(kMusic);  // goes on when it is already playing
}

// Fills two lists, text rows and icons, then makes a widget for each entry that applies. The
// widgets are kept in textButtons and imageButtons until Exit.
void MainMenuState::BuildButtons() {
    Stage& stage = game.stage;
    const bool tablet = stage.Device().IsTablet();
    const bool android = game.globals.deviceIsAndroid;
    const double sx = tablet ? kTabletX : 1, sy = tablet ? kTabletY : 1;
    WidgetContext ui{stage, game.music};
    Group* group = displayGroup.get();

    // A button whose screen is not built yet is left out; the others keep their places.
    const StateFactory& screens = game.factory;
    struct TextRow {
        const char* caption;
        double fontSize;
        bool shown;
        std::function<void()> action;
    };
    const TextRow rows[] = {
        {"Play!", 48, true, [this] { Play(); }},
        {"Gumdrop Shop", TextButton::kDefaultFontSize, screens.Has(State_Purchase),
         [this] { game.states.PushState(State_Purchase); }},
        {"Options", TextButton::kDefaultFontSize, screens.Has(State_Options),
         [this] { game.states.PushState(State_Options); }},
        {"Custom Levels", TextButton::kDefaultFontSize, screens.Has(State_CustomList),
         [this] { game.states.PushState(State_CustomList); }},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        if (!rows[i].shown) continue;
        // The rows are local to this method, so the button's callback takes its own copy of the
        // action.
        auto action = rows[i].action;
        auto button = TextButton::New(
            ui, group, rows[i].caption, [action](TextButton&, const TouchEvent&) { action(); },
            TextButton::Align_Center, rows[i].fontSize);
        button->SetPos(kButtonX * sx + PanelShift(), kButtonTops[i] * sy);
        textButtons.push_back(button);
    }

    // The game-centre icons left of the panel's coin slot, the social ones right of it.
    struct IconRow {
        std::string over, click;
        double x;
        std::function<void()> action;
    };
    std::vector<IconRow> icons;
    GameCentre* gameCentre = game.services.gameCentre;
    // Android shows the game's own medal screen, if it is registered; elsewhere the icon needs the
    // game centre service. Android has no leaderboard icon, so this one stands at 503, midway
    // between 476 and 530.
    if (android ? screens.Has(State_MedalOverview) : gameCentre != nullptr) {
        icons.push_back({"btn_achieve_over", "btn_achieve_click", android ? 503.0 : 476.0,
                         [this, android, gameCentre] {
                             if (android) {
                                 game.states.PushState(State_MedalOverview);
                             } else {
                                 gameCentre->ShowAchievements();
                             }
                         }});
    }
    if (!android && gameCentre) {
        // The callback keeps the bare pointer, so the service must outlive the button.
        icons.push_back({"btn_leaders_over", "btn_leaders_click", 530,
                         [gameCentre] { gameCentre->ShowLeaderboards(); }});
    }
    // The address is read from the settings at the tap, not when the button is built.
    icons.push_back({"facebook", "", 614, [this] { OpenPage(game.settings.facebookPageUrl); }});
    icons.push_back({"twitter", "", 664, [this] { OpenPage(game.settings.twitterPageUrl); }});

    for (const IconRow& icon : icons) {
        auto action = icon.action;
        auto button = ImageButton::New(
            ui, group, ImageVariant(icon.over, stage.Device()),
            [action](ImageButton&, const TouchEvent&) { action(); },
            icon.click.empty() ? "" : ImageVariant(icon.click, stage.Device()));
        button->SetPos(icon.x * sx + PanelShift(), kIconY * sy);
        imageButtons.push_back(button);
    }
}

// The button panel stands at the right edge of the machine's picture, which on wide phones
// reaches past the content area.
double MainMenuState::PanelShift() const {
    // The origin is negative on wide phones, so the shift goes right: an origin of -44 moves a
    // button from 572 to 616. With an origin of 0 nothing moves.
    return -game.stage.ScreenOriginX();
}

void MainMenuState::Play() {
    // A new player starts with the guided first level, its story playing over it; until the
    // guided level ships, the level select, where level 1 is open.
    if (game.globals.playerProgress[1].bestTime == -1 &&
        LevelList::Ships(0, game.stage.Dirs().resources)) {
        game.states.ChangeState(State_Loading,
                                LoadingArgs{State_Gameplay, GameplayArgs{0, State_LevelSelect}});
    } else {
        game.states.ChangeState(State_Loading, LoadingArgs{State_LevelSelect});
    }
}

void MainMenuState::OpenPage(const std::string& url) {
    // With no opener the test stops before the call, and a failed opening is only logged, so the
    // menu carries on.
    if (!game.services.urlOpener || !game.services.urlOpener->Open(url)) {
        Log("main menu: cannot open {}", url);
    }
}

void MainMenuState::Update(double dt) {
    TurnGears(gears, dt);
    // There is no spider before Enter or after Exit.
    if (pibbet) pibbet->Update(dt);
}

void MainMenuState::Exit() {
    // The blink timer is stopped before the base class exits; the reset below runs CleanUp once
    // more through the destructor, by then with an empty timer handle.
    if (pibbet) pibbet->CleanUp();
    for (auto& b : textButtons) b->CleanUp();
    BaseState::Exit();
    pibbet.reset();
    textButtons.clear();
    imageButtons.clear();
    gears.clear();
}

}  // namespace pibbet
