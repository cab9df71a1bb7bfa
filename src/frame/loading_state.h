// The loading screen: shown in front of a state that builds a large scene. It runs the
// target's preload once a tenth of a second has passed and enters the target after at least
// half a second.
#pragma once

#include <memory>

#include "frame/base_state.h"

namespace pibbet {

class LoadingState : public BaseState {
public:
    static constexpr double kStartDelay = 0.1;
    static constexpr double kMinimumShowTime = 0.5;

    LoadingState(GameFrame& game, std::shared_ptr<BaseState> target);

    void Enter() override;
    void Update(double dt) override;
    // The back key goes to the system.
    bool HandleKeyEvent(const KeyEvent&) override { return false; }

    double timeSpentLoading = 0;
    std::shared_ptr<BaseState> loadState;

private:
    enum class Task { NotCreated, Waiting, Done };
    Task loadThread_ = Task::NotCreated;
};

}  // namespace pibbet
