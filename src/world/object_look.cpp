#include "world/object_look.h"

#include "platform/display.h"
#include "platform/sprite.h"
#include "world/animation_component.h"
#include "world/entity.h"

namespace pibbet {

bool IsCulledOut(const Entity& object) {
    if (!object.visual || object.visual->isVisible) return false;
    const Sprite* sprite = object.animComp ? object.animComp->sprite.get() : nullptr;
    return !(sprite && sprite->isVisible);
}

std::shared_ptr<Image> ImageInPlaceOf(const DisplayObject& old, const std::string& file,
                                      int index) {
    auto image = Image::Create(nullptr, file);
    image->x = old.x;
    image->y = old.y;
    image->rotation = old.rotation;
    image->isVisible = old.isVisible;
    if (Group* group = old.Parent()) {
        if (index > 0) {
            group->InsertAt(index, image);
        } else {
            group->Insert(image);
        }
    }
    return image;
}

std::shared_ptr<Image> ImageAbove(const DisplayObject& old, const std::string& file) {
    Group* group = old.Parent();
    return ImageInPlaceOf(old, file, group ? group->IndexOf(&old) + 1 : 0);
}

}  // namespace pibbet
