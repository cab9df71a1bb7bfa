/*
 * Passes an object's sound requests, messages and deaths on to the services in its context,
 * checking both the context and the service first, so that callers need no null checks of their
 * own.
 */
#include "world/world_context.h"

#include "services/blackboard.h"
#include "services/music_man.h"

namespace pibbet {

void LoadSounds(const WorldContext* world, const std::vector<std::string>& fileNames) {
    if (world && world->music) world->music->LoadSFX(fileNames);
}

void PlaySound(const WorldContext* world, const std::string& fileName) {
    if (world && world->music) world->music->PlaySound(fileName);
}

void PostMessage(const WorldContext* world, Message message) {
    if (world && world->postMessage) world->postMessage(std::move(message));
}

void PostDeath(const WorldContext* world) {
    if (world && world->medalBoard) world->medalBoard->Post("DeathCount", 1, BoardOp::Add);
}

}  // namespace pibbet
