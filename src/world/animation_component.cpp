#include "world/animation_component.h"

#include "platform/log.h"

namespace pibbet {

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
            t = std::move(trigger);
            return true;
        }
    }
    triggers.emplace_back(name, std::move(trigger));
    return true;
}

const AnimTrigger* AnimationComponent::FindTrigger(const std::string& name) const {
    for (const auto& [existing, t] : triggers) {
        if (existing == name) return &t;
    }
    return nullptr;
}

void AnimationComponent::Update(double dt) {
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
}

void AnimationComponent::Trigger(const std::string& name) {
    currentAnim = name;
    isPaused = false;
}

}  // namespace pibbet
