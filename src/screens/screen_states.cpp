#include "screens/screen_states.h"

#include "frame/state_factory.h"
#include "screens/level_select_state.h"
#include "screens/main_menu_state.h"
#include "screens/medal_info_state.h"

namespace pibbet {

void RegisterScreenStates(StateFactory& factory) {
    factory.Register(State_MainMenu, [](GameFrame& game, const ValueList&) {
        return std::make_shared<MainMenuState>(game);
    });
    factory.Register(State_LevelSelect, [](GameFrame& game, const ValueList&) {
        return std::make_shared<LevelSelectState>(game);
    });
    factory.Register(State_MedalInfo, [](GameFrame& game, const ValueList& args) {
        return std::make_shared<MedalInfoState>(game, args.empty() ? 0 : args[0].AsInt());
    });
}

}  // namespace pibbet
