/*
 * Builds the game server from the frame's settings, lends the frame plain pointers to it for login
 * and analytics, and withdraws them when destroyed.
 */
#include "community/game_server_link.h"

#include "frame/game_frame.h"
#include "platform/stage.h"

namespace pibbet {

GameServerLink::GameServerLink(GameFrame& game, Http& http)
    : game_(game),
      server_(http,
              {.baseUrl = game.settings.serverUrl,
               .salt = game.settings.tokenSalt,
               .temporary = game.stage.Dirs().temporary},
              game.globals.player) {
    game_.events.login = &server_;
    game_.globals.analyticsManager.uploader = &server_;
}

GameServerLink::~GameServerLink() {
    server_.FinishPending(kExitWaitMs);
    // Cleared only while it still points here, so another object's pointer is left alone.
    if (game_.events.login == &server_) game_.events.login = nullptr;
    if (game_.globals.analyticsManager.uploader == &server_) {
        game_.globals.analyticsManager.uploader = nullptr;
    }
}

}  // namespace pibbet
