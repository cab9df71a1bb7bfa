/*
 * Swaps a button's two pictures at once and schedules the swap back.
 */
#include "widgets/widget_context.h"

namespace pibbet {

void FlashPressed(const WidgetContext& ui, const std::shared_ptr<DisplayObject>& owner,
                  const std::shared_ptr<Image>& normal, const std::shared_ptr<Image>& pressed) {
    pressed->isVisible = true;
    normal->isVisible = false;
    // The delayed call must not keep the pictures alive, so it holds weak pointers and checks each
    // separately.
    std::weak_ptr<Image> weakNormal = normal, weakPressed = pressed;
    ui.stage.GetTimers().After(kPressedShowMs, owner, [weakNormal, weakPressed] {
        if (auto n = weakNormal.lock()) n->isVisible = true;
        if (auto p = weakPressed.lock()) p->isVisible = false;
    });
}

}  // namespace pibbet
