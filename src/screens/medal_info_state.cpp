/*
 * Draws one medal over a veil that dims what lies behind it. Enter looks up the row given at
 * construction and builds the picture, the texts and the back button from it; Exit takes the
 * button down before the base class finishes. Both ways out pop this state: the button directly,
 * the back key through a posted message.
 */
#include "screens/medal_info_state.h"

#include "frame/game_frame.h"
#include "platform/display.h"
#include "platform/log.h"
#include "platform/stage.h"
#include "widgets/image_button.h"

namespace pibbet {
namespace {
constexpr Color kNotEarnedTint{110, 110, 110, 255};
}

MedalInfoState::MedalInfoState(GameFrame& g, int row)
    : BaseState(g, State_MedalInfo), medalRow(row) {}

void MedalInfoState::Enter() {
    Stage& stage = game.stage;
    bool tablet = stage.Device().IsTablet();
    double sx = tablet ? 1.42 : 1, sy = tablet ? 1.6 : 1;
    double cx = stage.Device().ContentCenterX();

    auto veil = Rect::Create(displayGroup.get(), stage.ScreenOriginX(), 0, stage.VisibleWidth(),
                             stage.ContentHeight());
    veil->fill = Color{0, 0, 0, 200};

    const auto& medals = game.globals.medalManager.medalList;
    // Rows count from 1, so row 1 reads medals[0]. Row 0 or one past the table is only logged, and
    // the back button below is still built, so the screen can be left.
    if (medalRow >= 1 && medalRow <= static_cast<int>(medals.size())) {
        const MedalRow& medal = medals[medalRow - 1];
        auto icon = Image::Create(displayGroup.get(), medal.image);
        icon->SetScale(3);
        icon->x = cx;
        icon->y = 150 * sy;
        if (!medal.earned) icon->tint = kNotEarnedTint;

        std::string name = medal.name;
        // Line breaks in the table's name become spaces, which keeps the title on one line.
        for (char& c : name) {
            if (c == '\n') c = ' ';
        }
        auto title = Text::Create(displayGroup.get(), name, cx, 290 * sy, "appleberry", 30 * sx);
        title->color = kWhite;
        title->align = TextAlign::Center;
        // Once earned, a hidden medal shows its real description.
        bool secret = medal.hidden && !medal.earned;
        auto text = Text::Create(displayGroup.get(), secret ? "???" : medal.description, cx,
                                 340 * sy, "appleberry", 20 * sx);
        text->color = kWhite;
        text->align = TextAlign::Center;
    } else {
        Log("medal {} does not exist", medalRow);
    }

    WidgetContext ui{stage, game.music};
    backButton_ = ImageButton::New(
        ui, displayGroup.get(), tablet ? "btn_back_over_ipad.png" : "btn_back_over.png",
        [this](ImageButton&, const TouchEvent&) { game.states.PopState(); },
        tablet ? "btn_back_click_ipad.png" : "btn_back_click.png");
    double edge = tablet ? 72 : 50;
    backButton_->SetPos(stage.ScreenOriginX() + edge, stage.ContentHeight() - edge);
}

void MedalInfoState::Exit() {
    if (backButton_) backButton_->CleanUp();
    backButton_.reset();
    BaseState::Exit();
}

bool MedalInfoState::HandleKeyEvent(const KeyEvent& event) {
    // Acts on release only; the press, like every other key, is swallowed by the true returned
    // below.
    if (event.keyName == "back" && event.phase == KeyPhase::Up)
        game.PostMessage(Message("PopState"));
    return true;
}

}  // namespace pibbet
