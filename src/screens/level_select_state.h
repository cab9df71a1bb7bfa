// The level select: six swipeable pages of fifteen tiles, two per act, over a painted
// background for each act that slides with the pages when the act changes.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "frame/base_state.h"
#include "platform/tween.h"
#include "screens/level_select_screen.h"
#include "widgets/image_button.h"

namespace pibbet {

class LevelSelectState : public BaseState {
public:
    static constexpr int kPages = 6;
    static constexpr int kLevelsPerPage = 15;
    static constexpr double kPageGap = 20;
    static constexpr double kSwipe = 40;  // a longer swipe turns the page
    static constexpr double kPageMs = 400;
    static constexpr const char* kFlipSound = "flip_level_screens.mp3";

    explicit LevelSelectState(GameFrame& game);

    // The page that shows a level: 1 for anything that is not a level of 1 to 90.
    static int PageOf(int levelIndex);

    bool HasPreLoad() const override { return true; }
    void PreLoad() override;
    void Enter() override;
    void Update(double dt) override;
    void Exit() override;
    bool HandleKeyEvent(const KeyEvent& event) override;

    void ResetImages();
    void NextScreen();
    void PrevScreen();
    void CancelMove();

    struct ActBackground {
        std::shared_ptr<Image> image;
        int linkedScreens[2];  // 1-based pages
    };
    std::vector<ActBackground> backgrounds;
    std::vector<std::unique_ptr<LevelSelectScreen>> screens;
    std::vector<std::shared_ptr<Circle>> screenMarkers;
    std::optional<double> startPos, prevPos;
    TweenHandle tween;
    int currentScreen = 1;
    double bgWidth = 0;
    std::shared_ptr<ImageButton> backButton;

private:
    bool touch(const TouchEvent& event);
    Group& Page(int page) { return *screens[page - 1]->displayGroup; }
    double Rest() const { return bgWidth + kPageGap; }
    void Slide(int page, double x, bool thenReset = false);
    void Mark(int page, double alpha);

    ListenerId touchListener_ = 0;
};

}  // namespace pibbet
