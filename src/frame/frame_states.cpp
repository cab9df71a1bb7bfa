/*
 * Gives the factory a builder for State_SplashScreen that makes a new SplashScreenState each time
 * it is called.
 */
#include "frame/frame_states.h"

#include "frame/game_frame.h"
#include "frame/splash_screen_state.h"
#include "frame/state_factory.h"

namespace pibbet {

void RegisterFrameStates(StateFactory& factory) {
    factory.Register(State_SplashScreen,
                     [](GameFrame& game) { return std::make_shared<SplashScreenState>(game); });
}

}  // namespace pibbet
