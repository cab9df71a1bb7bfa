/*
 * Fills the state factory with one maker per screen, so that a state id is enough to ask for a
 * screen and the caller need not know its class. The makers written out here get the GameFrame and
 * return a new shared_ptr; two of them also take an argument struct. The last four calls pass the
 * factory on to functions that register their screens themselves.
 */
#include "screens/screen_states.h"

#include "frame/game_frame.h"
#include "frame/state_factory.h"
#include "play/controls.h"
#include "screens/credits_state.h"
#include "screens/dressing_room_state.h"
#include "screens/intro_state.h"
#include "screens/level_select_state.h"
#include "screens/main_menu_state.h"
#include "screens/medal_info_state.h"
#include "screens/medal_overview_state.h"
#include "screens/no_shake_state.h"
#include "screens/options_state.h"
#include "screens/purchase_confirm_state.h"
#include "screens/purchase_state.h"
#include "screens/story_state.h"
#include "screens/thank_you_state.h"
#include "screens/tutorial_menu_state.h"

namespace pibbet {

void RegisterScreenStates(StateFactory& factory) {
    factory.Register(State_MainMenu,
                     [](GameFrame& game) { return std::make_shared<MainMenuState>(game); });
    factory.Register(State_LevelSelect,
                     [](GameFrame& game) { return std::make_shared<LevelSelectState>(game); });
    factory.Register<MedalInfoArgs>(
        State_MedalInfo, [](GameFrame& game, const MedalInfoArgs& args) {
            return std::make_shared<MedalInfoState>(game, args.medalRow);
        });
    // The volumes and the control preference are read inside the maker, so the screen starts from
    // the values in force when it is made, not from those at registration.
    factory.Register(State_Options, [](GameFrame& game) {
        return std::make_shared<OptionsState>(game, game.music.sfxVolume(),
                                              game.music.musicVolume(),
                                              Controls::GetControlPreference(game.globals));
    });
    factory.Register(State_Credits,
                     [](GameFrame& game) { return std::make_shared<CreditsState>(game); });
    factory.Register(State_MedalOverview,
                     [](GameFrame& game) { return std::make_shared<MedalOverviewState>(game); });
    factory.Register(State_Purchase,
                     [](GameFrame& game) { return std::make_shared<PurchaseState>(game); });
    factory.Register<PurchaseConfirmArgs>(
        State_PurchaseConfirm, [](GameFrame& game, const PurchaseConfirmArgs& args) {
            return std::make_shared<PurchaseConfirmState>(game, args);
        });
    factory.Register(State_ThankYou,
                     [](GameFrame& game) { return std::make_shared<ThankYouState>(game); });
    // Opened from the thank-you of a purchase, the room leaves out the way back to the shop.
    factory.Register(State_DressingRoom, [](GameFrame& game) {
        // Asked before the room exists, so Top() cannot be the room itself; it may be null, which
        // the next line allows for.
        const BaseState* below = game.states.Top();
        // Over State_Purchase, or with nothing below, getMore is true; over State_PurchaseConfirm
        // it is false.
        const bool getMore = !below || below->type != State_PurchaseConfirm;
        return std::make_shared<DressingRoomState>(game, getMore);
    });
    RegisterNoShakeState(factory);
    RegisterTutorialMenuState(factory);
    RegisterIntroState(factory);
    RegisterActStoryStates(factory);
}

}  // namespace pibbet
