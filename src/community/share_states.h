// The two screens that tell others about a custom level: the notice after a publish, and the
// share screen of a published own level or a level from the server. Each offers a story on
// the social network and a status on the micro-blogging service.
#pragma once

#include <memory>
#include <string>

#include "frame/base_state.h"
#include "play/summary_links.h"

namespace pibbet {

class Community;
class ImageButton;
class Text;
class TextButton;

class LevelShareScreen : public BaseState {
public:
    static constexpr double kVeilAlpha = 194.0 / 255;
    static constexpr double kButtonDrop = 0.02;  // of the button's own height

    LevelShareScreen(GameFrame& game, StateId id, Community& community, std::string levelName,
                     bool fromLocalList);

    void Exit() override;
    bool HandleKeyEvent(const KeyEvent& event) override;
    void PostOnFacebook();
    void PostOnTwitter();

    std::string levelName;
    bool fromLocalList;
    std::shared_ptr<ImageButton> facebookButton, twitterButton;
    std::shared_ptr<TextButton> closeButton;

protected:
    // The veil and the window.
    void BuildWindow();
    // White copy two units right and down, then the black text.
    void Shadowed(const std::string& text, double x, double y, double size);
    void BuildButtons(double facebookX, double twitterX, double y);
    void BuildClose(const char* caption, double x, double y);
    // The status of the Android client and the message of the compose pop-up.
    virtual std::string AndroidStatus() const;
    virtual std::string ComposeMessage() const;
    double Xf() const;

    Community& community_;

private:
    bool closed_ = false;
};

class PublishSuccessState : public LevelShareScreen {
public:
    PublishSuccessState(GameFrame& game, Community& community, const PublishSuccessArgs& args);
    void Enter() override;

protected:
    std::string ComposeMessage() const override { return AndroidStatus(); }
};

class ShareState : public LevelShareScreen {
public:
    ShareState(GameFrame& game, Community& community, const ShareArgs& args);
    void Enter() override;
};

}  // namespace pibbet
