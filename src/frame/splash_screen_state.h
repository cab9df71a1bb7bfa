// The launch picture on white for two seconds, then the main menu.
#pragma once

#include "frame/base_state.h"

namespace pibbet {

class SplashScreenState : public BaseState {
public:
    static constexpr double kShowTime = 2;

    explicit SplashScreenState(GameFrame& game);
    void Enter() override;
    void Update(double dt) override;
    bool HandleKeyEvent(const KeyEvent&) override { return false; }

private:
    double shown_ = 0;
    bool done_ = false;
};

}  // namespace pibbet
