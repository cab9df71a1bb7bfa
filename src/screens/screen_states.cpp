#include "screens/screen_states.h"

#include "frame/state_factory.h"
#include "screens/level_select_state.h"
#include "screens/main_menu_state.h"
#include "screens/medal_info_state.h"
#include "screens/no_shake_state.h"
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
    RegisterNoShakeState(factory);
    RegisterTutorialMenuState(factory);
}

}  // namespace pibbet
