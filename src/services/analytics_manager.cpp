#include "services/analytics_manager.h"

#include "platform/log.h"
#include "services/player.h"

namespace pibbet {

AnalyticsManager::AnalyticsManager(Blackboard& analyticsBoard, const Player& player)
    : blackboard(analyticsBoard), player_(player) {}

void AnalyticsManager::Update(double dt) {
    timer += dt;
    if (timer >= kUploadInterval) SendInformation();
}

void AnalyticsManager::SendInformation() {
    timer = 0;
    AnalyticsUploader::Pairs pairs;
    for (const auto& [id, value] : blackboard.Iterate()) {
        pairs.emplace_back(id, BoardValueText(value));
    }
    if (pairs.empty()) return;
    if (!uploader) {
        Log("analytics: no uploader; {} values wait for the next upload", pairs.size());
        return;
    }
    // Posts made while the request is under way were not in it: they stay marked and go
    // out with the next upload.
    Blackboard::PostMark sent = blackboard.CurrentMark();
    std::weak_ptr<bool> alive = alive_;
    Blackboard* board = &blackboard;
    uploader->SendAnalytics(player_.uuid, pairs, [alive, board, sent](bool success) {
        if (alive.expired()) return;
        if (success) {
            board->ResetModifiedListBefore(sent);
        } else {
            Log("analytics upload failed; the values go out again with the next one");
        }
    });
}

}  // namespace pibbet
