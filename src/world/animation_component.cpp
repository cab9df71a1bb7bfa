/*
 * Decides which sprite-sheet animation a world object plays and when. LoadContent picks the idle
 * animation from the triggers, so these must be set first; it then gets the sheet through a cache
 * shared by all components and makes the sprite. From then on Update runs the timers and returns
 * to the idle animation, while Trigger starts one by name. Without a sheet there is no sprite, but
 * currentAnim is still kept up to date.
 */
#include "world/animation_component.h"

#include <cctype>
#include <map>

#include "platform/log.h"
#include "platform/sprite.h"

namespace pibbet {
namespace {

constexpr const char* kCharacterSheet = "pibbet_anims";

std::map<std::string, std::shared_ptr<SpriteSheet>>& SheetCache() {
    // Created on first use, so it does not depend on the order in which other static objects are
    // set up.
    static std::map<std::string, std::shared_ptr<SpriteSheet>> cache;
    return cache;
}

}  // namespace

bool IsSheetName(std::string_view name) {
    if (name.empty()) return false;
    for (const char c : name) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    }
    return true;
}

std::shared_ptr<SpriteSheet> CachedSpriteSheet(const std::string& key) {
    auto& cache = SheetCache();
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    std::shared_ptr<SpriteSheet> sheet;
    if (IsSheetName(key)) {
        sheet = SpriteSheet::Load(key);
    } else {
        Log("AnimationComponent: refusing sprite sheet name \"{}\"", key);
    }
    // a missing sheet is remembered too, so that it is reported once
    cache.emplace(key, sheet);
    return sheet;
}

void StoreSpriteSheet(const std::string& key, std::shared_ptr<SpriteSheet> sheet) {
    // Assignment replaces an entry already there, even the null remembered for a sheet that failed
    // to load.
    SheetCache()[key] = std::move(sheet);
}

void ClearSpriteSheetCache() {
    SheetCache().clear();
}

AnimationComponent::AnimationComponent(std::string sheetName)
    : spriteSheetFile(std::move(sheetName)) {}

bool AnimationComponent::SetTrigger(const std::string& name, AnimTrigger trigger) {
    if (trigger.triggerType < Trigger_Constant || trigger.triggerType > Trigger_Other) {
        Log("AnimationComponent: unknown trigger kind {} for animation \"{}\" of {}",
            trigger.triggerType, name, spriteSheetFile);
        return false;
    }
    for (auto& [existing, t] : triggers) {
        if (existing == name) {
            // Replaced in place, so the animation keeps its position in the visiting order.
            t = std::move(trigger);
            return true;
        }
    }
    triggers.emplace_back(name, std::move(trigger));
    return true;
}

// The pointer leads into the triggers vector: a later SetTrigger that adds an entry may invalidate
// it.
const AnimTrigger* AnimationComponent::FindTrigger(const std::string& name) const {
    for (const auto& [existing, t] : triggers) {
        if (existing == name) return &t;
    }
    return nullptr;
}

std::string AnimationComponent::SheetKey() const {
    std::string name = spriteSheetFile;
    const std::size_t n = name.size();
    // "walk.png" becomes "walk". ".png" alone is too short to be cut, and "a.mp3" stays whole
    // because 3 is not a letter.
    if (n > 4 && name[n - 4] == '.' && std::isalpha(static_cast<unsigned char>(name[n - 3])) &&
        std::isalpha(static_cast<unsigned char>(name[n - 2])) &&
        std::isalpha(static_cast<unsigned char>(name[n - 1]))) {
        name.resize(n - 4);
    }
    // Compared after the cut, so "pibbet_anims.png" with the suffix "_grn" gives
    // "pibbet_anims_grn".
    if (name == kCharacterSheet) name += colorExtension;
    return name;
}

void AnimationComponent::LoadContent(Group& layer) {
    // Loaded again (the editor reloads pieces): the sprite of the last load goes first.
    if (sprite) sprite->Remove();
    sprite.reset();
    for (const auto& [name, t] : triggers) {
        if (t.triggerType == Trigger_Constant) {
            // The first constant trigger in order wins; later ones are ignored.
            constantAnim = name;
            break;
        }
    }
    const auto sheet = CachedSpriteSheet(SheetKey());
    if (!sheet) {
        currentAnim = constantAnim;
        return;
    }
    sprite = Sprite::Create(&layer, sheet);
    if (constantAnim.empty()) {
        const auto names = sheet->SequenceNames();
        currentAnim = names.empty() ? std::string() : names.front();
        if (!currentAnim.empty()) sprite->Prepare(currentAnim);
        return;
    }
    currentAnim = constantAnim;
    sprite->Prepare(constantAnim);
    sprite->Play(constantAnim);
}

void AnimationComponent::Pause() {
    if (!sprite || !sprite->IsAnimating()) return;
    isPaused = true;
    sprite->Pause();
}

void AnimationComponent::Play() {
    if (!isPaused) return;
    isPaused = false;
    if (sprite) sprite->Play();
}

void AnimationComponent::Update(double dt) {
    // A pause stops the timer clock as well as the sprite.
    if (isPaused) return;
    for (const auto& [name, t] : triggers) {
        if (t.triggerType != Trigger_Timer) continue;
        // one clock for every timer trigger, advanced once per trigger
        timer += dt;
        if (timer >= t.period) {
            timer = 0;
            Trigger(name);
        }
    }
    if (!constantAnim.empty() && sprite && !sprite->IsAnimating()) {
        sprite->Play(constantAnim);
        currentAnim = constantAnim;
    }
}

void AnimationComponent::Trigger(const std::string& name) {
    if (sprite && name == currentAnim && sprite->IsAnimating()) return;
    currentAnim = name;
    // Starting an animation ends a pause, so a later Play finds nothing to resume.
    isPaused = false;
    if (sprite) sprite->Play(name);
}

}  // namespace pibbet
