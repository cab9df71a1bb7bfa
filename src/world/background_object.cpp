/*
 * Turns background file records into decorations and keeps their pictures in step with their
 * paths. LoadBackgroundFromFile reads the records and BuildBackground makes objects and movers
 * from them, still without pictures; LoadContent creates those later from the stored image path,
 * scale and rotation. Update then applies the path's turn and scale. Kill blocks differ: they get
 * a group with a dark face and irises that follow the spider, and Update leaves their scale and
 * rotation alone.
 */
#include "world/background_object.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/display.h"
#include "platform/log.h"
#include "world/level_serializer.h"
#include "world/object_look.h"

namespace pibbet {

namespace {
constexpr double kKillBlockFace = 80;

// The picture's box in its layer: scaled and turned.
Bounds BoxInParent(const DisplayObject& o) {
    Bounds local = o.LocalBounds();
    Transform t = o.LocalTransform();
    Bounds out;
    // All four corners are needed, since a turn can bring any of them to an edge: a 100 by 100
    // picture turned 45 degrees spans about 141 each way.
    for (double x : {local.xMin, local.xMax}) {
        for (double y : {local.yMin, local.yMax}) {
            double px = 0;
            double py = 0;
            t.Apply(x, y, px, py);
            out.Add(px, py);
        }
    }
    return out;
}

}  // namespace

BGObject::BGObject(double x, double y) : Entity(x, y) {
    type = Type_BGObject;
}

void BGObject::LoadContent(Group& layer) {
    if (IsKillBlock()) {
        // Eyes behind the picture look out of its holes; this one is never scaled or turned.
        auto group = Group::Create(&layer);
        // The order of creation sets the layering: face, irises, then the picture over both.
        AddDarkFace(*group, kKillBlockFace);
        irises = Image::Create(group.get(), "killblock_lg_eyes.png");
        irises->x = kEyesRest.x;
        irises->y = kEyesRest.y;
        auto picture = Image::Create(group.get(), imagePath);
        double h = picture->Width() / 2;
        halfSize = {h, h};
        visual = group;
    } else {
        auto picture = Image::Create(&layer, imagePath);
        picture->rotation = rotation;
        picture->SetScale(scale);
        // Half the longer side serves both axes: a 200 by 100 picture at scale 0.5 gets 50 by 50.
        double h = std::max(picture->Width(), picture->Height()) / 2 * scale;
        halfSize = {h, h};
        visual = picture;
    }
    Entity::LoadContent(layer);
}

void BGObject::AdjustPosition(const Vector2& offset) {
    pos = pos + offset;
    if (movingComponent) {
        MovingComponent& path = *movingComponent;
        // The path holds absolute positions, so it has to shift along with the object. A line has
        // no use for a centre, so its centerPos is left alone.
        if (path.pos) path.pos = *path.pos + offset;
        for (Waypoint& w : path.waypoints) {
            w.endPos = w.endPos + offset;
            if (!w.IsLine()) w.centerPos = w.centerPos + offset;
        }
    }
    if (visual) {
        visual->x = pos.x;
        visual->y = pos.y;
    }
}

void BGObject::Update(double dt) {
    Entity::Update(dt);
    if (movingComponent && visual && !IsKillBlock()) {
        // Added to the starting value, not to the last frame's: with rotation 30, deltas of 15 and
        // then 20 show 45 and then 50.
        visual->rotation = movingComponent->rotationDelta + rotation;
        visual->SetScale(movingComponent->scaleDelta + scale);
        // the half size only grows
        Bounds b = BoxInParent(*visual);
        double hw = b.Width() / 2;
        double hh = b.Height() / 2;
        // One side outgrowing the old size is enough: a 120 by 80 box against a half size of 50
        // makes it 60 on both axes.
        if (hw > halfSize.x || hh > halfSize.y) {
            double h = std::max(hw, hh);
            halfSize = {h, h};
        }
    }
    if (irises && spiderRef) LookToward(*irises, kEyesRest, kEyesReach, pos, spiderRef->pos);
}

void BGObject::Draw(bool) {
    // The argument is ignored; the base class is told true each time.
    Entity::Draw(true);
}

Decoded<BackgroundData> BuildBackground(const BackgroundFileRecords& records) {
    BackgroundData data;
    for (const DecorationRecord& d : records.decorations) {
        // One bad index rejects the whole background. With three images, 0 to 2 are valid.
        if (d.image >= records.images.size()) {
            return {std::nullopt, fmt::format("A decoration names image {} of {}", d.image,
                                              records.images.size())};
        }
        auto object = std::make_unique<BGObject>(d.x, d.y);
        object->imagePath = records.images[d.image];
        // The file stores scale in 256ths, so 384 means 1.5.
        object->scale = d.scale / 256.0;
        object->rotation = d.rotation;
        object->z = d.z;
        object->parallaxSpeed = d.layer;
        Decoded<std::unique_ptr<MovingComponent>> path = LevelSerializer::BuildDecorationPath(d);
        if (!path) return {std::nullopt, path.error};
        // A null path without an error means the decoration has no mover.
        if (*path.value) {
            (*path.value)->AddChild(*object);
            data.movers.push_back(std::move(*path.value));
        }
        data.objects.push_back(std::move(object));
    }
    return {std::move(data), {}};
}

Decoded<BackgroundData> LoadBackgroundFromFile(const std::string& path) {
    Decoded<BackgroundFileRecords> records = LevelSerializer::ReadBackgroundFile(path);
    if (!records) return {std::nullopt, records.error};
    Decoded<BackgroundData> built = BuildBackground(*records.value);
    // A read failure has already returned above, so only build errors are logged here.
    if (!built) Log("Background {} not loaded: {}", path, built.error);
    return built;
}

}  // namespace pibbet
