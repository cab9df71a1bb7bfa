// Named sprite-sheet animations of a world object and what starts them: an idle loop,
// contact with other objects, a timer, or a call by name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pibbet {

class Entity;
class Group;
class Sprite;
class SpriteSheet;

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

    // Makes the sprite in layer, in place of the one of an earlier load, and starts the idle
    // animation (or shows the sheet's first animation still). A sheet that cannot be found
    // leaves the component without a sprite: its owner then shows its still image.
    void LoadContent(Group& layer);
    // Pauses a sprite that is animating; Play resumes it where it stopped.
    void Pause();
    void Play();
    // Runs the timers and restarts the idle animation when nothing plays.
    void Update(double dt);
    // Plays name from its start unless it is the current animation and still animating.
    void Trigger(const std::string& name);

    // The name used for the sheet's files and cache entry: a ".xyz" extension is cut, and
    // the character sheet gets its colour's suffix.
    std::string SheetKey() const;

    std::string spriteSheetFile;
    // The character sheet "pibbet_anims" shows the colour this suffix names ("_grn", ...).
    std::string colorExtension;
    // In the order they were set: the order timers and contacts are visited.
    std::vector<std::pair<std::string, AnimTrigger>> triggers;
    std::string constantAnim;  // empty: none
    std::string currentAnim;   // empty: none
    double timer = 0;
    bool isPaused = false;
    std::shared_ptr<Sprite> sprite;
};

// Each sheet's frame data is read once however many objects show it; the cache holds only
// what the files say, never game state.
// Sheet names come from level files and are joined onto the resource folder: only letters,
// digits, "_" and "-" may reach it.
bool IsSheetName(std::string_view name);

std::shared_ptr<SpriteSheet> CachedSpriteSheet(const std::string& key);
// Tests put sheets of their own under a key, and empty the cache after them.
void StoreSpriteSheet(const std::string& key, std::shared_ptr<SpriteSheet> sheet);
void ClearSpriteSheetCache();

}  // namespace pibbet
