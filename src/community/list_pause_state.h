// The per-level menu over the browser. An own level: play, edit, delete (after a
// confirmation), publish and share. A server level: play after a download, share, report
// as offensive, and rate.
#pragma once

#include <memory>
#include <string>

#include "community/community_args.h"
#include "frame/base_state.h"
#include "platform/display.h"

namespace pibbet {

class Community;
class ImageButton;
class RatingWidget;
class TextButton;

class ListPauseState : public BaseState {
public:
    static constexpr double kVeilAlpha = 194.0 / 255;
    static constexpr double kConfirmAlpha = 230.0 / 255;

    ListPauseState(GameFrame& game, Community& community, const ListPauseArgs& args);

    void ConfirmDelete();
    void CancelDelete();
    void PlayLevel();
    void EditLevel();
    void DeleteLevel();
    void FlagLevel();
    void PublishLevel();
    void ShareLevel();
    void CreateConfirmationDialog();
    void Enter() override;
    void Exit() override;
    bool HandleKeyEvent(const KeyEvent& event) override;

    // The own level's documents path of "<name>.lvl".
    std::string LevelPath() const;

    bool isLocal = false;
    std::string levelName;  // own levels
    long long levelId = 0;  // server levels
    bool isPlayable = false, isBeaten = false, isPublished = false;

    std::shared_ptr<Group> confirmDialog;
    std::shared_ptr<ImageButton> playButton, editButton, deleteButton, publishButton, shareButton,
        flagButton, backButton;
    std::shared_ptr<TextButton> confirmOk, confirmCancel;
    std::shared_ptr<RatingWidget> ratingWidget;

private:
    double Xf() const;
    double Yf() const;
    std::shared_ptr<ImageButton> Button(const std::string& normal, const std::string& pressed,
                                        double x, double y, const std::string& label,
                                        void (ListPauseState::*action)());
    std::shared_ptr<Text> Label(const std::string& text, double x, double y, double size);
    void BuildOwnLevel();
    void BuildServerLevel();
    void Alert(const std::string& title, const std::string& message);
    void ShowActivity(bool shown);
    void SendPublish();

    Community& community_;
    // One request of each kind at a time: a second tap before the answer would send again.
    bool downloading_ = false, flagging_ = false, publishing_ = false;
};

}  // namespace pibbet
