/*
 * Ties the editor's state ids to functions that build the states, so the frame can open them by
 * id.
 */
#include "editor/editor_states.h"

#include "editor/editor_args.h"
#include "editor/editor_pause_state.h"
#include "editor/level_editor_state.h"
#include "frame/game_frame.h"
#include "frame/state_factory.h"

namespace pibbet {

void RegisterEditorStates(StateFactory& factory) {
    // Every editor opens the frame's editor level: none for a new level.
    factory.Register(State_LevelEditor, [](GameFrame& game) {
        // The path is read when the state is built, not at registration, so the editor opens
        // whichever level is set by then.
        return std::make_shared<LevelEditorState>(game, game.globals.editorLevelPath);
    });
    factory.Register<EditorPauseArgs>(State_EditorPause,
                                      [](GameFrame& game, const EditorPauseArgs& args) {
                                          return std::make_shared<EditorPauseState>(game, args);
                                      });
}

}  // namespace pibbet
