// What the objects of a running level reach beyond the world: the medal board, the sounds
// and the frame's message queue. The play state (or the editor) owns one for its level and
// hands it to every object before LoadContent; an object without one stays silent. The
// power-up flags need no context: objects read them from the spider they meet.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/message.h"

namespace pibbet {

class Blackboard;
class MusicMan;

struct WorldContext {
    Blackboard* medalBoard = nullptr;
    MusicMan* music = nullptr;
    // The frame's PostMessage.
    std::function<void(Message)> postMessage;
};

// Each does nothing for an object without a context (or a context without the service).
void LoadSounds(const WorldContext* world, const std::vector<std::string>& fileNames);
void PlaySound(const WorldContext* world, const std::string& fileName);
void PostMessage(const WorldContext* world, Message message);
// A death by a level hazard counts toward the death medals.
void PostDeath(const WorldContext* world);

}  // namespace pibbet
