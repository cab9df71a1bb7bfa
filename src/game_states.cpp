#include "game_states.h"

#include "community/community.h"
#include "editor/editor_states.h"
#include "frame/frame_states.h"
#include "play/play_states.h"
#include "screens/screen_states.h"

namespace pibbet {

void RegisterGameStates(StateFactory& factory, Community& community) {
    RegisterFrameStates(factory);
    RegisterPlayStates(factory);
    RegisterScreenStates(factory);
    RegisterEditorStates(factory);
    // Last: the community's summary, with its rating and share, takes the place of the plain one.
    RegisterCommunityStates(factory, community);
}

}  // namespace pibbet
