/*
 * Fills a masked window with one preview per owned hat and colour, and lets four arrows step
 * through them. The worn preview of each list stands in its place while the rest wait off to the
 * side until Step slides them in. Positions in the lists are 1-based, whereas the player stores
 * catalogue ids, so the setters translate a new position into an id before writing it to the
 * player.
 */
#include "screens/hat_widget.h"

#include "platform/tween.h"
#include "screens/spider_preview.h"
#include "services/item_catalogues.h"
#include "services/player.h"
#include "widgets/image_button.h"

namespace pibbet {
namespace {

constexpr const char* kStepSound = "hat_change.mp3";
// How far a preview slides out, in widths of the frame.
constexpr double kSlideOut = 0.75;

// Tablet pictures of the room: "_ipad" before the extension.
std::string RoomPicture(const std::string& base, const char* ext, bool tablet) {
    return base + (tablet ? "_ipad" : "") + ext;
}

// 1-based position of the id in the owned list (the profile only keeps catalogue ids);
// position 1 when a damaged save wears something the player does not own.
int PositionOf(const std::vector<int>& owned, int id) {
    for (std::size_t i = 0; i < owned.size(); ++i) {
        if (owned[i] == id) return static_cast<int>(i) + 1;
    }
    return 1;
}

}  // namespace

HatWidget::HatWidget(const WidgetContext& ui, Group* parent, Player& player)
    : displayGroup(Group::Create(parent)), ui_(ui), player_(player) {
    const bool tablet = ui.Tablet();
    const DeviceProfile& device = ui.stage.Device();
    const PreviewScale k = PreviewScale::For(device);
    Group* group = displayGroup.get();

    auto back = Image::Create(group, RoomPicture("options_dressingroom_bgd", ".jpg", tablet));
    back->y = 20;
    box = Image::Create(group, RoomPicture("options_dressingroom_frame", ".png", tablet));
    const double w = box->Width();

    auto previews = Group::Create(group);
    previews->SetMask(RoomPicture("hatbox_mask", ".jpg", tablet));

    const double colorY = tablet ? 100 : 50;
    currentColor = PositionOf(player.colors, player.currentColor);
    for (std::size_t i = 0; i < player.colors.size(); ++i) {
        const int id = player.colors[i];
        auto image = Image::Create(previews.get(), ColorPreviewFile(ColorList()[id], device));
        const bool worn = static_cast<int>(i) + 1 == currentColor;
        image->x = worn ? k.ColorX() : w;
        image->y = colorY;
        colorList.push_back({image, id, k.ColorX(), colorY});
    }
    currentHat = PositionOf(player.hats, player.currentHat);
    for (std::size_t i = 0; i < player.hats.size(); ++i) {
        const int id = player.hats[i];
        const HatRow& hat = HatList()[id];
        auto image = Image::Create(previews.get(), HatPreviewFile(hat, device));
        const bool worn = static_cast<int>(i) + 1 == currentHat;
        // The hat's height is measured from the colour preview's, so hats follow if colorY is
        // changed.
        const double wornX = k.HatX(hat), wornY = colorY + k.HatY(hat);
        image->x = worn ? wornX : w + wornX;
        image->y = wornY;
        hatList.push_back({image, id, wornX, wornY});
    }
    // The frame was created before the previews because its width places them; it has to be raised
    // to lie over them.
    box->ToFront();

    ui.music.LoadSFX({kStepSound});
    struct ArrowPlace {
        bool next;
        double y;
        void (HatWidget::*step)();
    };
    const double s = tablet ? 1.5 : 1;
    // This order becomes the order of the arrows vector, which the header spells out.
    const ArrowPlace places[] = {
        {false, -40 * s, &HatWidget::SetPrevHat},
        {true, -40 * s, &HatWidget::SetNextHat},
        {false, 60 * s, &HatWidget::SetPrevColor},
        {true, 60 * s, &HatWidget::SetNextColor},
    };
    for (const ArrowPlace& p : places) {
        // Copied out because the callback outlives the local table that p refers to.
        auto step = p.step;
        auto arrow = ImageButton::New(
            ui, group, "btn_invisible.png",
            [this, step](ImageButton&, const TouchEvent&) { (this->*step)(); },
            RoomPicture(
                p.next ? "options_dressingroom_arrow_on" : "options_dressingroom_back_arrow_on",
                ".png", tablet));
        arrow->sound = kStepSound;
        // Half the frame plus half the arrow: a frame 300 wide and an arrow 40 wide give x 170 for
        // next and -170 for previous.
        const double x = w / 2 + arrow->displayGroup->Width() / 2;
        arrow->SetPos(p.next ? x : -x, p.y);
        arrows.push_back(arrow);
    }
}

void HatWidget::CleanUp() {
    for (auto& arrow : arrows) arrow->CleanUp();
    arrows.clear();
    if (displayGroup) displayGroup->Remove();
}

void HatWidget::SetPos(double x, double y) {
    displayGroup->x = x;
    displayGroup->y = y;
}

// Animates one step and returns the new position without storing it; that is the caller's part.
// Unless the list is empty, current must lie between 1 and its size.
int HatWidget::Step(std::vector<Preview>& list, int current, int dir) {
    const int count = static_cast<int>(list.size());
    if (count == 0) return current;
    const double w = box->Width();
    Tweens& tweens = ui_.stage.GetTweens();
    Preview& out = list[current - 1];
    // A quick second tap can come while a slide is still running, and two tweens would then pull
    // at the same x.
    tweens.CancelAll(*out.image);
    tweens.To(out.image, {.x = out.wornX + dir * kSlideOut * w, .time = kSlideMs});
    int next = current + dir;
    // Wraps at both ends: of three previews, +1 from 3 gives 4 and so 1, and -1 from 1 gives 0 and
    // so 3.
    if (next > count) next = 1;
    if (next < 1) next = count;
    Preview& in = list[next - 1];
    // With a single hat, in and out are the same picture: this cancels the slide out just begun,
    // and the hat comes back in from the other side.
    tweens.CancelAll(*in.image);
    // Put on the side opposite to the exit first: with dir +1 and a frame 300 wide it starts 225
    // left of its worn place.
    in.image->x = in.wornX - dir * kSlideOut * w;
    tweens.To(in.image, {.x = in.wornX, .time = kSlideMs});
    return next;
}

void HatWidget::SetNextHat() {
    currentHat = Step(hatList, currentHat, +1);
    if (!hatList.empty()) player_.currentHat = hatList[currentHat - 1].id;
}

void HatWidget::SetPrevHat() {
    currentHat = Step(hatList, currentHat, -1);
    if (!hatList.empty()) player_.currentHat = hatList[currentHat - 1].id;
}

void HatWidget::SetNextColor() {
    // With one colour there is nothing to step to, and with none there is no id to read below. A
    // single hat, by contrast, still replays its slide.
    if (colorList.size() < 2) return;
    currentColor = Step(colorList, currentColor, +1);
    player_.currentColor = colorList[currentColor - 1].id;
}

void HatWidget::SetPrevColor() {
    if (colorList.size() < 2) return;
    currentColor = Step(colorList, currentColor, -1);
    player_.currentColor = colorList[currentColor - 1].id;
}

}  // namespace pibbet
