/*
 * Carries the spider through death and return, with the caller choosing when each step happens.
 * PreKill starts a countdown, UpdateDeath runs it down to doneDying, and Kill puts the spider back
 * at its checkpoint. Reset is a Kill with the start goal as the checkpoint, after which the spider
 * is alive and its clock is at 0. The timers and flags set along the way also decide whether Draw
 * shows the spider.
 */
#include "play/spider_life.h"

#include "platform/display.h"
#include "world/arm.h"
#include "world/hook.h"
#include "world/spider.h"

namespace pibbet {

void SpiderLife::LoadContent(Spider& spider, Group& layer) {
    // The spider's own look: colour, eye, hat, sheets, and the level's sounds.
    spider.LoadContent(layer);
}

void SpiderLife::DropArms(Spider& spider) {
    for (int i = 0; i < spider.armCount; ++i) {
        Arm& arm = *spider.arms[i];
        // The hook keeps its own side of the link, so it is released before the arm forgets it.
        if (arm.targetHook) {
            arm.targetHook->connected = false;
            arm.targetHook->SetVisualGrabbed(false, spider.armGroup.get(), spider.handImgPath);
        }
        arm.targetHook = nullptr;
        arm.HideImage();
    }
    spider.armCount = 0;
}

void SpiderLife::PreKill(Spider& spider) {
    DropArms(spider);
    doneDying = false;
    // After a fall outOfBoundsTimer must already be set, as it gives the length of the sequence;
    // at 0 the next UpdateDeath ends it.
    deathTimer = spider.deathType == "outOfBounds" ? outOfBoundsTimer : kDeathTime;
}

void SpiderLife::UpdateDeath(double dt) {
    // Runs before the early return, so the hidden spell still ends when the sequence is already
    // done.
    if (outOfBoundsTimer > 0) outOfBoundsTimer -= dt;
    if (doneDying) return;
    deathTimer -= dt;
    if (deathTimer <= 0) doneDying = true;
}

void SpiderLife::Kill(Spider& spider) {
    DropArms(spider);
    // Without a checkpoint the spider stays where it is, merely stopped.
    if (spider.lastCheckpoint) spider.pos = spider.lastCheckpoint->pos;
    spider.lastPos = spider.pos;
    spider.vel = Vector2::Zero();
    spider.acc = Vector2::Zero();
    spider.resetTimer = 0;
    doneDying = false;
    deathTimer = 0;
    outOfBoundsTimer = 0;
    isAboveScreen = false;
    doNotDrawFrame = false;
    spider.deathType.clear();
}

void SpiderLife::Reset(Spider& spider, const Entity& startGoal) {
    // Set before Kill, which reads the position from it. Only the address is kept, so the goal
    // must outlive its use as checkpoint.
    spider.lastCheckpoint = &startGoal;
    spider.lastCheckpointTime = 0;
    Kill(spider);
    spider.isDead = false;
    spider.currentTime = 0;
}

void SpiderLife::Draw(Spider& spider, const BoundsBox& cameraRect, double screenOriginX,
                      bool placeLook) {
    bool shown = !hidden && !isAboveScreen && outOfBoundsTimer <= 0;
    if (placeLook) {
        spider.Draw(cameraRect);
    } else {
        // Tweens move the body: the hat goes where it goes.
        for (int i = 0; i < spider.armCount; ++i) spider.arms[i]->Draw();
        if (spider.hatTexture && spider.visual) {
            spider.hatTexture->x = spider.visual->x + spider.hatOffset.x;
            spider.hatTexture->y = spider.visual->y + spider.hatOffset.y;
        }
    }
    // From world to screen: x 500 with the camera's left at 300 and a screen origin of -20 gives
    // 180.
    spider.screenPos = {spider.pos.x - cameraRect.left + screenOriginX,
                        spider.pos.y - cameraRect.top};
    // Hiding follows the drawing above, which could otherwise show the body again.
    if (!shown) spider.Entity::Draw(false);
    if (spider.hatTexture) spider.hatTexture->isVisible = shown;
    if (spider.armGroup) spider.armGroup->isVisible = shown;
}

void SpiderLife::SetHidden(Spider& spider, bool hide) {
    hidden = hide;
    // Shown again as the still body; the spider's own drawing brings back a running animation.
    if (hide) {
        spider.Entity::Draw(false);
    } else if (spider.visual) {
        spider.visual->isVisible = true;
    }
    if (spider.hatTexture) spider.hatTexture->isVisible = !hide;
    if (spider.armGroup) spider.armGroup->isVisible = !hide;
}

void SpiderLife::CleanUp(Spider& spider) {
    DropArms(spider);
}

}  // namespace pibbet
