// The account name dialog: once a social login made a game-server account, the player may
// change the name their published levels show, and the action that needed the account runs.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "community/community_args.h"
#include "frame/base_state.h"

namespace pibbet {

class Community;
class TextButton;
class TextField;

class CreateUsernameState : public BaseState {
public:
    static constexpr size_t kMaxNameBytes = 15;
    static constexpr double kDimmedAlpha = 0.5;

    CreateUsernameState(GameFrame& game, Community& community, CreateUsernameArgs args);

    void Enter() override;
    void Update(double dt) override;
    void Exit() override;
    bool HandleKeyEvent(const KeyEvent& event) override;
    void Save();

    std::string defaultName;
    std::function<void()> onComplete;
    std::shared_ptr<TextField> textBox;
    std::shared_ptr<TextButton> cancelButton, saveButton;

private:
    Community& community_;
    bool sending_ = false;  // one name at a time, and one close
};

// The longest start of the text within the bytes that ends on a whole character.
std::string CutToBytes(const std::string& text, size_t bytes);

}  // namespace pibbet
