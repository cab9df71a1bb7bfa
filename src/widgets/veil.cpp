/*
 * Adds a black rectangle to the parent, sized from the stage's visible area, and returns it to the
 * caller.
 */
#include "widgets/veil.h"

#include "platform/display.h"
#include "platform/stage.h"

namespace pibbet {

std::shared_ptr<Rect> Veil(Stage& stage, Group& parent, double alpha) {
    auto veil = Rect::Create(&parent, stage.ScreenOriginX(), 0, stage.VisibleWidth(),
                             stage.ContentHeight());
    veil->fill = kBlack;
    veil->alpha = alpha;
    return veil;
}

}  // namespace pibbet
