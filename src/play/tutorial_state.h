// The tutorial card screen: over a level's first plays, a dimmed veil shows the level's card
// (or two cards in turn) until the player taps it away. The level stays frozen beneath it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/base_state.h"
#include "platform/display.h"

namespace pibbet {

struct DeviceProfile;
class StateFactory;

class TutorialState : public BaseState {
public:
    static constexpr double kVeilAlpha = 172.0 / 255;
    static constexpr double kSlideMs = 300;

    TutorialState(GameFrame& game, int levelIndex);

    void Enter() override;
    // The next card, or the screen closes (once).
    void Continue();
    void Exit() override;

    int levelIndex;
    std::vector<std::shared_ptr<Image>> images;
    std::size_t currentImage = 1;  // 1-based
    bool hasBeenPopped = false;
};

// The picture files of a card text: one, or two where "|" joins two base names.
std::vector<std::string> CardFiles(const std::string& cardText, const DeviceProfile& device);

void RegisterTutorialState(StateFactory& factory);

}  // namespace pibbet
