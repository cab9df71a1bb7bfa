/*
 * Builds a toast as a hidden display group and moves it through rising, hovering and falling until
 * it is dead. The queue builds each toast as soon as it is spawned but updates only the front one,
 * so the others wait invisibly with their timers at zero. One timer runs through all phases and is
 * never reset, which is why the three times are end points and not durations.
 */
#include "services/notification.h"

#include <algorithm>

#include "core/save_line.h"
#include "platform/display.h"

namespace pibbet {
namespace {

// With the default times the rise lasts 0.5 seconds: 25 units up, and alpha from 0 to 1. The fall
// mirrors it, so leave at least 0.5 seconds between hoverTime and fallTime or the toast vanishes
// while still visible.
constexpr double kRiseSpeed = 50;  // units per second
constexpr double kFadeSpeed = 2;   // alpha per second
constexpr double kBottomGap = 50;
constexpr double kTextX = 44;
constexpr double kTitleY = -30;
constexpr double kImageLeft = -255;
constexpr double kImageTop = -45;

const Value& Field(const ValueRecord& data, const char* name) {
    // Static because the function returns a reference, which must outlive the call.
    static const Value kAbsent;
    auto it = data.find(name);
    return it == data.end() ? kAbsent : it->second;
}

}  // namespace

Notification::Notification(Group* parentGroup, const ValueRecord& data, double contentWidth,
                           double contentHeight) {
    riseTime = Field(data, "riseTime").AsNumber(RisingTime);
    hoverTime = Field(data, "hoverTime").AsNumber(HoveringTime);
    fallTime = Field(data, "fallTime").AsNumber(FallingTime);

    displayGroup = Group::Create(parentGroup);
    Group* group = displayGroup.get();
    Image::Create(group, "achievement_popup.png");

    const Value& name = Field(data, "name");
    if (name.IsText()) {
        // One line: a medal name's line break becomes a blank.
        std::string line = name.AsText();
        std::replace(line.begin(), line.end(), '\n', ' ');
        auto title = Text::Create(group, line, kTextX, kTitleY, "appleberry", 32);
        title->color = kBlack;
    }
    const Value& description = Field(data, "description");
    if (description.IsText()) {
        // Without a title the description moves up into its place, as in the consolation toast.
        double start = name.IsText() ? 0 : kTitleY;
        int row = 0;
        for (const std::string& line : SplitLines(description.AsText())) {
            auto text = Text::Create(group, line, kTextX, start, "appleberry", 18);
            text->color = kBlack;
            // The line height is known only once the text exists, so each line is created at the
            // start and then moved: with a height of 20 and a title, the lines sit at 0, 20 and
            // 40.
            text->y = start + row++ * text->Height();
        }
    }
    const Value& image = Field(data, "image");
    if (image.IsText()) Image::Create(group, image.AsText())->PlaceTopLeft(kImageLeft, kImageTop);

    displayGroup->x = contentWidth / 2;
    displayGroup->y = contentHeight - kBottomGap;
    displayGroup->alpha = 0;
}

Notification::~Notification() {
    if (displayGroup) displayGroup->Remove();
}

void Notification::Update(double dt) {
    timer += dt;
    switch (state) {
        case Rising:
            // The limits on alpha here and in the fall absorb the overshoot of a long frame.
            displayGroup->alpha = std::min(1.0, displayGroup->alpha + kFadeSpeed * dt);
            displayGroup->y -= kRiseSpeed * dt;
            if (timer >= riseTime) state = Hovering;
            break;
        case Hovering:
            if (timer >= hoverTime) state = Falling;
            break;
        case Falling:
            displayGroup->alpha = std::max(0.0, displayGroup->alpha - kFadeSpeed * dt);
            displayGroup->y += kRiseSpeed * dt;
            if (timer >= fallTime) state = Dead;
            break;
        case Dead:
            break;
    }
}

void NotificationQueue::Spawn(Group* overlayGroup, const ValueRecord& data, double contentWidth,
                              double contentHeight) {
    queue_.push_back(
        std::make_unique<Notification>(overlayGroup, data, contentWidth, contentHeight));
}

void NotificationQueue::Update(double dt) {
    if (queue_.empty()) return;
    queue_.front()->Update(dt);
    // Destroying the toast removes its group; the next one gets its first update on the following
    // call.
    if (queue_.front()->state == Notification::Dead) queue_.pop_front();
}

}  // namespace pibbet
