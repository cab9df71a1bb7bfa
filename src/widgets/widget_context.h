// What every widget needs from the game: the stage (its delayed calls and tweens), the audio
// manager for the click and the device class for the "_ipad" pictures.
#pragma once

#include <memory>
#include <string>

#include "platform/device.h"
#include "platform/stage.h"
#include "services/music_man.h"

namespace pibbet {

class Image;

struct WidgetContext {
    Stage& stage;
    MusicMan& music;

    bool Tablet() const { return stage.Device().IsTablet(); }
    // "<base>_ipad.png" on tablets, "<base>.png" elsewhere.
    std::string Picture(const std::string& base) const {
        return ImageVariant(base, stage.Device());
    }
};

// The sound buttons play unless the screen gives them another.
inline constexpr const char* kClickSound = "menuclick.mp3";
// How long a pressed button shows its pressed picture, whether or not the finger has lifted.
inline constexpr double kPressedShowMs = 150;

// Shows `pressed` in place of `normal` for a moment. The call is tied to `owner`, so it does
// nothing once the widget's group is gone.
void FlashPressed(const WidgetContext& ui, const std::shared_ptr<DisplayObject>& owner,
                  const std::shared_ptr<Image>& normal, const std::shared_ptr<Image>& pressed);

}  // namespace pibbet
