// Named sprite-sheet animations of a world object and what starts them: an idle loop,
// contact with other objects, a timer, or a call by name.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pibbet {

class Entity;

// Stored in level files.
enum TriggerKind : int {
    Trigger_Constant = 0,
    Trigger_Collision = 1,
    Trigger_Timer = 2,
    Trigger_Other = 3,
};

struct AnimTrigger {
    int triggerType = Trigger_Constant;
    // Trigger_Collision: entity type of the colliders; the play state fills colliders.
    int colliderType = 0;
    std::vector<const Entity*> colliders;
    // Trigger_Timer: seconds between firings.
    double period = 0;
    // Trigger_Other: the trigger's name, kept as read.
    std::string otherName;
};

class AnimationComponent {
public:
    explicit AnimationComponent(std::string sheetName);

    // Sets the trigger of animation name, replacing one of the same name. Kinds from a file
    // outside 0..3 are logged and refused.
    bool SetTrigger(const std::string& name, AnimTrigger trigger);
    const AnimTrigger* FindTrigger(const std::string& name) const;

    void Update(double dt);
    // Plays name from its start unless it is the current animation and still animating.
    void Trigger(const std::string& name);

    std::string spriteSheetFile;
    // In the order they were set: the order timers and contacts are visited.
    std::vector<std::pair<std::string, AnimTrigger>> triggers;
    std::string constantAnim;  // empty: none
    std::string currentAnim;   // empty: none
    double timer = 0;
    bool isPaused = false;
};

}  // namespace pibbet
