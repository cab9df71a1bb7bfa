/*
 * Leads a new player through the editor step by step, with hands that mime the gesture, a glow on
 * the control to use and short captions. HandPoses derives the hands from the step and the time,
 * and EditorTutorial repeats that motion and applies it to the images. EditorTour holds one
 * EditorTutorial at a time, and Advance replaces it with the next. The step number lives both in
 * the tutorial's index and in the editor's gates.step, so the two have to change together. Start
 * must come before the first Advance, because it creates the glow that Advance uses.
 */
#include "editor/editor_tutorial.h"

#include <algorithm>
#include <cmath>

#include "editor/level_editor_state.h"
#include "editor/tool_table.h"
#include "frame/game_frame.h"
#include "platform/display.h"
#include "platform/stage.h"
#include "platform/tween.h"
#include "widgets/image_button.h"

namespace pibbet {
namespace {

const Color kLightGreen{150, 255, 150, 255};
constexpr double kGlowTurn = 30;  // degrees per second
constexpr double kCaptionSize = 24;

}  // namespace

// Drags get 3 seconds and taps 1.5. A drag's movement lasts 2 seconds and a tap's half a second,
// so both rest for one second before repeating.
double HandPeriod(int step) {
    switch (step) {
        case 2:
        case 3:
        case 6:
        case 9:
        case 10:
        case 11:
            return 3;
        default:
            return 1.5;
    }
}

// Gives one pose per hand for a step, computed from the time alone and without touching any image.
// Offsets use W for y as well as x, so a tap moves on an even diagonal.
std::vector<HandPose> HandPoses(int step, double t, double W, double H, bool tablet) {
    // Runs from 0 to 1 in half a second. It is also the alpha of the poses below, so the hands
    // fade in during drags as well.
    const double u = std::min(2 * t, 1.0);  // a tap stroke
    // Reaches 2, not 1, so a drag covers twice its factor: in step 2 the hand goes from 0.3 W to
    // 0.8 W, or from 216 to 576 at a width of 720.
    const double v = std::min(t, 2.0);      // a drag stroke
    auto pose = [u](double x, double y, double rotation = 0, bool mirrored = false) {
        return HandPose{x, y, rotation, mirrored, u};
    };
    switch (step) {
        case 1:
            if (tablet) return {pose(0.88 * W - 0.05 * W * u, 0.75 * H + 0.05 * W * u, -120)};
            return {pose(0.8 * W + 0.05 * W * u, 0.71 * H + 0.05 * W * u, 120, true)};
        case 2:
        case 9:
            return {pose(0.3 * W + 0.25 * W * v, 0.5 * H)};
        case 3:
            return {pose(0.93 * W - 0.19 * W * v, 0.8 * H, -120)};
        case 4:
            return {pose(0.61 * W - 0.05 * W * u, 0.72 * H + 0.05 * W * u, -120)};
        case 5:
            return {pose(0.645 * W - 0.05 * W * u, 0.66 * H + 0.05 * W * u)};
        case 6:
            return {pose(0.3 * W + 0.25 * W * v, 0.7 * H)};
        case 7:
            return {pose(0.15 * W - 0.05 * W * u, 0.21 * H - 0.05 * W * u)};
        case 8:
            return {pose(0.85 * W + 0.05 * W * u, 0.21 * H - 0.05 * W * u, 0, true)};
        // The hands move apart for the zoom, from 0.4 W and 0.6 W to 0.1 W and 0.9 W. In the next
        // case both move right by 0.4 W and keep their distance, which shows a pan.
        case 10:
            return {pose(0.4 * W - 0.15 * W * v, 0.6 * H, 0, true),
                    pose(0.6 * W + 0.15 * W * v, 0.6 * H)};
        case 11:
            return {pose(0.2 * W + 0.2 * W * v, 0.6 * H, 0, true),
                    pose(0.4 * W + 0.2 * W * v, 0.6 * H)};
        default:
            return {};
    }
}

EditorTutorial::EditorTutorial(Group& parent, int step, bool tablet)
    : index(step), displayGroup(Group::Create(&parent)), tablet_(tablet) {
    const char* file = tablet ? "hand_ipad.png" : "hand.png";
    hand = Image::Create(displayGroup.get(), file);
    if (step == 10 || step == 11) handTwo = Image::Create(displayGroup.get(), file);
    // Sets the first pose straight away, so the hands do not wait at their default position for
    // the first Update.
    PlaceHands();
}

EditorTutorial::~EditorTutorial() {
    displayGroup->Remove();
}

void EditorTutorial::Update(double dt) {
    handTimer += dt;
    // Starts the motion over from zero and drops the time beyond the period.
    if (handTimer > HandPeriod(index)) handTimer = 0;
    PlaceHands();
}

void EditorTutorial::PlaceHands() {
    // Uses the group's own stage if it has one, then the current stage, and a fixed 720 by 480
    // when there is neither.
    Stage* stage = displayGroup->OwnerStage() ? displayGroup->OwnerStage() : Stage::Current();
    const double W = stage ? stage->ContentWidth() : 720;
    const double H = stage ? stage->ContentHeight() : 480;
    std::vector<HandPose> poses = HandPoses(index, handTimer, W, H, tablet_);
    std::shared_ptr<Image> hands[] = {hand, handTwo};
    for (std::size_t k = 0; k < 2; ++k) {
        if (!hands[k]) continue;
        // A step with fewer poses than hands hides the rest.
        if (k >= poses.size()) {
            hands[k]->isVisible = false;
            continue;
        }
        const HandPose& p = poses[k];
        hands[k]->x = p.x;
        hands[k]->y = p.y;
        hands[k]->rotation = p.rotation;
        // A negative scale flips the picture, which turns it into the other hand.
        hands[k]->xScale = p.mirrored ? -1 : 1;
        hands[k]->alpha = p.alpha;
    }
}

EditorTour::EditorTour(LevelEditorState& editor) : editor_(editor) {}

// Clears up when the editor closes in the middle of a tour. After a finished tour the glow and the
// skip button are already null.
EditorTour::~EditorTour() {
    tutorial.reset();
    if (glowImg) glowImg->Remove();
    if (skipBtn) skipBtn->CleanUp();
}

std::shared_ptr<Group> EditorTour::Caption(const char* first, const char* second, double boxTop) {
    Stage& stage = editor_.Frame().stage;
    const double W = stage.ContentWidth(), H = stage.ContentHeight();
    const double size = kCaptionSize * (stage.Device().IsTablet() ? 1.6 : 1);
    auto group = Group::Create(editor_.displayGroup.get());
    auto line = [&](const char* text, double y) {
        auto t = Text::Create(group.get(), text, 0, 0, "appleberry", size);
        t->color = kWhite;
        t->SetReferencePoint(ReferencePoint::CenterLeft);
        t->x = 0.05 * W;
        t->y = y * H;
        return t;
    };
    line(first, 0.2);
    auto lower = line(second, 0.26);
    // The box goes behind the lines, as wide as the lower one and a margin.
    auto box = Rect::Create(nullptr, 0.04 * W, boxTop * H, lower->Width() + 0.02 * W, 0.13 * H);
    box->fill = kBlack;
    // Index 1 is the back of the group.
    group->InsertAt(1, box);
    return group;
}

void EditorTour::FadeOutLabel() {
    if (!tutLabel) return;
    // The callback holds a weak pointer, so it does not keep the group alive and does nothing if
    // the group has already gone.
    std::weak_ptr<Group> weak = tutLabel;
    editor_.Frame().stage.GetTweens().To(tutLabel, {.alpha = 0, .time = 300, .onComplete = [weak] {
                                                        if (auto g = weak.lock()) g->Remove();
                                                    }});
    // Cleared while the fade is still running, so another call does not start a second one.
    tutLabel.reset();
}

void EditorTour::RaiseTool(int tool, bool front) {
    ToolBelt& belt = *editor_.belt;
    auto group = belt.Button(tool).displayGroup;
    Group* bar = editor_.bottomUIBar.get();
    // In front of the other tool buttons, still below the nameplate and the trays; or back
    // just above the belt.
    if (front) {
        bar->InsertAt(bar->IndexOf(editor_.nameplate.get()), group);
    } else {
        bar->InsertAt(bar->IndexOf(belt.conveyorGroup.get()) + 1, group);
    }
}

void EditorTour::Start() {
    Stage& stage = editor_.Frame().stage;
    editor_.gates.step = 1;
    tutorial =
        std::make_unique<EditorTutorial>(*editor_.displayGroup, 1, stage.Device().IsTablet());
    // Made without a parent; PlaceGlow puts it into the group that the step needs.
    glowImg = Image::Create(nullptr, "gumdrop_glow.png");
    glowImg->tint = kLightGreen;
    PlaceGlow(1);

    WidgetContext ui{stage, editor_.Frame().music};
    skipBtn = ImageButton::New(ui, editor_.topUIBar.get(), "leveleditor_skipbtn.png",
                               [this](ImageButton&, const TouchEvent&) { Skip(); });
    skipBtn->displayGroup->x =
        stage.ContentWidth() - stage.ScreenOriginX() - skipBtn->displayGroup->Width() - 10;
    // Hangs below the top bar as the wrench tab does, so it stays on screen when the bar slides
    // away.
    skipBtn->displayGroup->y = editor_.topBarHeight;
    skipBtn->displayGroup->AddTouchListener([](const TouchEvent&) { return true; });
    tutLabel = Caption("Follow the fingers to", "learn the tools of the trade!", 0.165);
}

// A single glow image is moved from group to group. Each call first stops its running tweens and
// makes it visible and opaque again, since an earlier step may have hidden, faded or scaled it.
void EditorTour::PlaceGlow(int step) {
    Tweens& tweens = editor_.Frame().stage.GetTweens();
    tweens.CancelAll(*glowImg);
    glowImg->isVisible = true;
    glowImg->alpha = 1;
    auto intoTool = [&](int tool) {
        ImageButton& button = editor_.belt->Button(tool);
        // At the back of the button's group, so the glow shows around the picture and not over it.
        button.displayGroup->InsertAt(1, glowImg);
        glowImg->x = button.image->x;
        glowImg->y = button.image->y;
        glowImg->SetScale(2);
        RaiseTool(tool, true);
    };
    switch (step) {
        case 1:
            intoTool(kPegTool);
            break;
        case 3:
            intoTool(kWallTool);
            break;
        case 4:
            // The glow is still in the wall tool's button from step 3, so it just grows from scale
            // 2 to 3.
            tweens.To(glowImg, {.scale = 3, .time = 400});
            break;
        case 5: {
            // The glow leaves for the tray, so the wall button goes back to its lower place.
            RaiseTool(kWallTool, false);
            Group& tray = *editor_.trays->blockTray;
            // The tray's first child is its picture; the looks follow in row order.
            auto look = tray.Child(1 + kTutorialLookRow);
            // Taking the look's own index puts the glow directly behind it.
            tray.InsertAt(tray.IndexOf(look.get()), glowImg);
            glowImg->x = look->x;
            glowImg->y = look->y;
            glowImg->SetScale(1.5);
            break;
        }
        case 7: {
            auto tab = editor_.wrenchTabButton->displayGroup;
            editor_.topUIBar->Insert(glowImg);
            glowImg->x = tab->x + tab->Width() / 2;
            glowImg->y = tab->y + tab->Height() / 2;
            glowImg->SetScale(2);
            // The glow was inserted into the bar above the tab, so the tab is raised over it.
            tab->ToFront();
            break;
        }
        case 8: {
            auto button = editor_.deleteButton->displayGroup;
            editor_.topUIBar->Insert(glowImg);
            glowImg->x = button->x + 0.4 * button->Width();
            glowImg->y = button->y + 0.45 * button->Height();
            glowImg->SetScale(1);
            glowImg->alpha = 0.75;
            button->ToFront();
            break;
        }
        default:
            break;
    }
}

// Moves to the next step, or ends the tour when there is none. Callers decide when a step is
// complete; nothing is checked here.
void EditorTour::Advance() {
    const int next = (tutorial ? tutorial->index : 0) + 1;
    // Removes the old hands before the new ones are created.
    tutorial.reset();
    Stage& stage = editor_.Frame().stage;
    if (next <= EditorTutorial::TutorialCount) {
        editor_.gates.step = next;
        tutorial = std::make_unique<EditorTutorial>(*editor_.displayGroup, next,
                                                    stage.Device().IsTablet());
        // These steps are gestures on the level itself, so there is no control to light up. The
        // opening caption fades at the first of them, step 2.
        const bool hidden = next == 2 || next == 6 || next >= 9;
        if (hidden) {
            glowImg->isVisible = false;
            RaiseTool(kPegTool, false);
            FadeOutLabel();
        } else {
            PlaceGlow(next);
        }
        return;
    }
    // True after the last step but not after Skip, so a skipped tour ends without the closing
    // caption. The caption stays for 2 seconds and fades in half a second.
    if (next == EditorTutorial::TutorialCount + 1) {
        auto closing = Caption("That's pretty much it!", "Have fun making levels!", 0.16);
        std::weak_ptr<Group> weak = closing;
        stage.GetTweens().To(closing,
                             {.alpha = 0, .time = 500, .delay = 2000, .onComplete = [weak] {
                                  if (auto g = weak.lock()) g->Remove();
                              }});
    }
    if (skipBtn) skipBtn->CleanUp();
    skipBtn.reset();
    if (glowImg) glowImg->Remove();
    glowImg.reset();
    FadeOutLabel();
    // Zero means that no step is active.
    editor_.gates.step = 0;
}

void EditorTour::Skip() {
    // Advance then computes 100, which is beyond both of its tests, so it goes straight to the
    // clean-up.
    if (tutorial) tutorial->index = 99;
    Advance();
}

void EditorTour::Update(double dt) {
    if (tutorial) tutorial->Update(dt);
    // With dt in seconds, the glow makes a full turn in 12 seconds.
    if (glowImg) glowImg->rotation += kGlowTurn * dt;
}

}  // namespace pibbet
