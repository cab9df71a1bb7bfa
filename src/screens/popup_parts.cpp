/*
 * Builds small pieces for pop-up screens and turns the back key's release into a posted message.
 * Each builder hangs its objects under the caller's parent group and hands back what the caller
 * may still need.
 */
#include "screens/popup_parts.h"

#include <sstream>

#include "frame/game_frame.h"
#include "platform/stage.h"
#include "widgets/image_button.h"

namespace pibbet {

std::shared_ptr<Rect> AddVeil(Stage& stage, Group* parent, std::uint8_t alpha) {
    auto veil =
        Rect::Create(parent, stage.ScreenOriginX(), 0, stage.VisibleWidth(), stage.ContentHeight());
    veil->fill = Color{0, 0, 0, alpha};
    return veil;
}

std::shared_ptr<Text> AddShadowedText(Group* parent, const std::string& text, double x, double y,
                                      double size) {
    // The shadow is made first so that the caption draws over it. Only the caption is returned, so
    // moving or retexting it later leaves the shadow as it was.
    auto shadow = Text::Create(parent, text, x + 3, y + 3, "appleberry", size);
    shadow->color = kBlack;
    shadow->align = TextAlign::Center;
    auto caption = Text::Create(parent, text, x, y, "appleberry", size);
    caption->color = kWhite;
    caption->align = TextAlign::Center;
    return caption;
}

double AddTextLines(Group* parent, const std::string& text, double cx, double firstY, double size,
                    Color color) {
    double y = firstY;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) {
        auto t = Text::Create(parent, line.empty() ? " " : line, cx, y, "appleberry", size);
        t->color = color;
        t->align = TextAlign::Center;
        y += t->Height();
    }
    return y - firstY;
}

std::shared_ptr<ImageButton> AddBackButton(GameFrame& game, Group* parent, double x, double y) {
    WidgetContext ui{game.stage, game.music};
    auto button = ImageButton::New(
        ui, parent, ui.Picture("btn_back_over"),
        [&game](ImageButton&, const TouchEvent&) { game.states.PopState(); },
        ui.Picture("btn_back_click"));
    button->SetPos(x, y);
    return button;
}

bool PopOnBackKey(GameFrame& game, const KeyEvent& event) {
    // Only the release acts, so one press closes one pop-up, not two.
    if (event.keyName == "back" && event.phase == KeyPhase::Up)
        game.PostMessage(Message("PopState"));
    return true;
}

}  // namespace pibbet
