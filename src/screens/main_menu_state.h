// The home screen: the spider in his capsule behind the machine's globe, turning gears, the
// logo, and the way into the game, the shop, the options, the custom levels, the medals and
// the maker's pages. The frame pushes it whenever the stack is empty.
#pragma once

#include <memory>
#include <vector>

#include "frame/base_state.h"
#include "screens/main_menu_pibbet.h"
#include "screens/menu_machine.h"
#include "widgets/image_button.h"
#include "widgets/text_button.h"

namespace pibbet {

class MainMenuState : public BaseState {
public:
    static constexpr const char* kMusic = "MenuMusic.wav";

    explicit MainMenuState(GameFrame& game);

    void Enter() override;
    void Update(double dt) override;
    void Exit() override;
    // The back key is the system's: on Android it leaves the game.
    bool HandleKeyEvent(const KeyEvent&) override { return false; }

    std::vector<Gear> gears;
    std::unique_ptr<MainMenuPibbet> pibbet;
    std::vector<std::shared_ptr<TextButton>> textButtons;
    std::vector<std::shared_ptr<ImageButton>> imageButtons;

private:
    void Play();
    void BuildButtons();
    void OpenPage(const std::string& url);
    double PanelShift() const;
};

}  // namespace pibbet
