/*
 * Runs the start, checkpoint and end goals, which differ in size, picture and the way they turn.
 * HandleCollision offers a touched goal to the spider and, when SetLastCheckpoint returns true for
 * a checkpoint, lights it and starts its stars. Level puts out the previous checkpoint through
 * ResetCheckpoint. Update turns a checkpoint only while popped is set.
 */
#include "world/goal.h"

#include "platform/display.h"
#include "world/object_look.h"
#include "world/particle_system.h"
#include "world/spider.h"
#include "world/world_context.h"

namespace pibbet {

namespace {

constexpr const char* kStartImage = "original_goal_start.png";
constexpr const char* kCheckpointOffImage = "checkpoint_off.png";
constexpr const char* kEndImage = "original_goal_end.png";
// The lit picture goes second from the bottom of its group.
constexpr int kLitIndex = 2;

struct GoalKind {
    int type;
    double radius;
    double halfSize;
};
constexpr GoalKind kKinds[] = {
    {Type_StartGoal, 0, 25},
    {Type_CheckpointGoal, 75, 75},
    {Type_EndGoal, 45, 37.5},
};

}  // namespace

Goal::Goal(double x, double y, int type) : Entity(x, y) {
    this->type = type;
    for (const GoalKind& k : kKinds) {
        if (k.type != type) continue;
        boundsRadius = k.radius;
        halfSize = {k.halfSize, k.halfSize};
    }
}

Goal::~Goal() {
    CleanUp();
}

void Goal::LoadContent(Group& layer) {
    const char* image = kStartImage;
    if (type == Type_CheckpointGoal) {
        // A checkpoint already popped at load time gets the start goal's picture, the same one
        // Light shows.
        image = popped ? kStartImage : kCheckpointOffImage;
        LoadSounds(world, {"checkpoint.mp3"});
    } else if (type == Type_EndGoal) {
        image = kEndImage;
    }
    visual = Image::Create(&layer, image);
    Entity::LoadContent(layer);
}

void Goal::Update(double dt) {
    if (visual) {
        if (type == Type_EndGoal) {
            visual->rotation -= kTurnSpeed * dt;
        } else if (type == Type_StartGoal || popped) {
            visual->rotation += kTurnSpeed * dt;
        }
    }
    Entity::Update(dt);
    UpdateBurst(psystem, dt);
}

void Goal::HandleCollision(Spider& spider) {
    if (!visual || !visual->isVisible) return;
    if (type != Type_CheckpointGoal && type != Type_EndGoal) return;
    double r = boundsRadius.value_or(0);
    // Squares are compared to avoid a root. The edge itself is out, so a checkpoint needs a
    // distance below 75 and the end goal one below 45.
    if ((spider.pos - pos).LengthSquared() >= r * r) return;
    if (!spider.SetLastCheckpoint(*this) || type != Type_CheckpointGoal) return;
    PlaySound(world, "checkpoint.mp3");
    Light();
    if (psystem) psystem->CleanUp();
    psystem = std::make_unique<ParticleSystem>(pos.x, pos.y, ParticleSystem::Type_CheckpointStar);
    // Light has replaced visual by now, so the parent is read from the new picture.
    psystem->LoadContent(visual->Parent());
}

void Goal::Light() {
    if (!visual) return;
    auto lit = ImageInPlaceOf(*visual, kStartImage, kLitIndex);
    lit->rotation = 0;
    // The new picture is made from the old one, so the removal comes after.
    visual->Remove();
    visual = lit;
    popped = true;
}

void Goal::ResetCheckpoint(bool lit) {
    // Asking for the state it already has changes nothing, so the picture keeps its turn angle.
    if (type != Type_CheckpointGoal || lit == popped) return;
    if (lit) {
        Light();
        return;
    }
    if (visual) {
        auto off = ImageInPlaceOf(*visual, kCheckpointOffImage);
        off->rotation = 0;
        visual->Remove();
        visual = off;
    }
    popped = false;
}

void Goal::CleanUp() {
    if (psystem) psystem->CleanUp();
    psystem.reset();
}

}  // namespace pibbet
