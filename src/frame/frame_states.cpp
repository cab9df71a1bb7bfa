#include "frame/frame_states.h"

#include "frame/game_frame.h"
#include "frame/medal_info_state.h"
#include "frame/splash_screen_state.h"
#include "frame/state_factory.h"

namespace pibbet {

void RegisterFrameStates(StateFactory& factory) {
    factory.Register(State_SplashScreen, [](GameFrame& game, const ValueList&) {
        return std::make_shared<SplashScreenState>(game);
    });
    factory.Register(State_MedalInfo, [](GameFrame& game, const ValueList& args) {
        return std::make_shared<MedalInfoState>(game, args.empty() ? 0 : args[0].AsInt());
    });
}

}  // namespace pibbet
