/*
 * Plays the closing story as six slides, the last of which rolls the credits. Enter builds all
 * slides in advance with their moving parts in starting positions; Update watches the pager and
 * sets off each slide's scene the first time it is shown. The scenes run on timers and tweens
 * started through story.pending, with the handles of the repeating ones kept so that RollCredits
 * can stop them. From then on paging is off, and a touch speeds the credits up or, once they have
 * stopped, leaves.
 */
#include "screens/outro_state.h"

#include "frame/game_frame.h"
#include "platform/device.h"
#include "platform/stage.h"
#include "screens/credits_widget.h"
#include "widgets/image_button.h"

namespace pibbet {
namespace {
constexpr StoryLook kLook{
    .phoneX = 0.95, .phoneY = 1.05, .entranceDelayMs = 2000, .arrowFadeMs = 500};
constexpr double kGlowTurn = 12;  // degrees a second
constexpr double kHeldSpeed = 200, kLiftedSpeed = 20;
constexpr int kCreditsSlide = 6;
}  // namespace

OutroState::OutroState(GameFrame& g) : StoryState(g, State_Outro, kLook) {}

OutroState::~OutroState() = default;

// Picks a height by device, because the tablet pictures do not follow the phone layout by a fixed
// factor.
double OutroState::Up(double phone, double tablet) const {
    return game.stage.Device().IsTablet() ? tablet : phone;
}

// Creation order is drawing order: the sun goes in before the foreground, which hides it until
// PopSun raises it, and the shadow goes in last. The parts are returned for the animation.
OutroState::Sun OutroState::AddSun(Group& slide) {
    Sun sun;
    sun.glow = story.Place(slide, story.Picture("outro_sunglow"), -150, 100);
    sun.body = story.Place(slide, story.Picture("outro_sunbody"), -150, 100);
    story.Place(slide, story.Picture("outro_panel01_fgd"));
    sun.shadow = story.Place(slide, story.Picture("outro_shadow"), 132);
    // Begins flattened to a tenth of its height; PopSun stretches it to 0.9.
    sun.shadow->yScale = 0.1;
    sun.shadow->y = Up(172, 244) - 0.05 * sun.shadow->Height();
    return sun;
}

void OutroState::Enter() {
    game.music.LoadSFX({"rattle.mp3", "kapow.mp3", "day1.mp3", "day2.mp3", "night.mp3"});
    game.music.LoadMusic("intro_to_outro.wav");
    game.music.LoadMusic("Act2b.wav");
    game.music.PlayMusic("intro_to_outro.wav");
    story.Build();
    Stage& stage = game.stage;
    const double H = stage.ContentHeight(), W = stage.Device().contentWidth;

    auto one = story.NewSlide();
    story.Place(*one, story.Picture("outro_panel01"));
    sunOne = AddSun(*one);

    auto two = story.NewSlide();
    story.Place(*two, story.Picture("outro_panel02"));
    // Both glimmers are parked exactly as Glimmer expects to find them: hidden, tiny and turned to
    // -90 degrees.
    for (auto [shine, dx, dy] : {std::tuple{&glimmerOne, -240, -130}, {&glimmerThree, -40, -70}}) {
        shine->image = story.Place(*two, "summary_glimmer.png", dx, dy);
        shine->image->isVisible = false;
        shine->image->SetScale(0.01);
        shine->image->rotation = -90;
    }
    moon = story.Place(*two, story.Picture("outro_moon"), -150, 100);
    story.Place(*two, story.Picture("outro_panel02_fgd"));

    auto three = story.NewSlide();
    story.Place(*three, story.Picture("outro_panel01"));
    sunThree = AddSun(*three);

    auto four = story.NewSlide();
    story.Place(*four, story.Picture("outro_panel01"));
    story.Place(*four, story.Picture("outro_panel04_fgd"));
    sunGlowFour = story.Place(*four, story.Picture("outro_sunglow"), -150);
    sunBodyFour = story.Place(*four, story.Picture("outro_sunbody"), -150);
    // These are the heights at which PopSun comes to rest, -120 + 20 on phones and -190 + 20 on
    // tablets, so the sun is already up on this slide.
    sunGlowFour->y = sunBodyFour->y = Up(-100, -170);
    gumballMachine = story.Place(*four, story.Picture("outro_gumballmachine"), 132, 42);

    auto five = story.NewSlide();
    story.Place(*five, story.Picture("outro_panel05"));
    auto masked = Group::Create(five.get());
    // Clips the close-up even while its group shrinks. The broken door and Pibbet belong to the
    // slide itself, outside the mask, so they can fly beyond it.
    masked->SetMask(ImageVariant("intro_outro_mask", stage.Device()));
    largeMachineGroup = Group::Create(masked.get());
    largeMachine = story.Place(*largeMachineGroup, story.Picture("outro_machine_closeup"));
    intactDoor = story.Place(*largeMachineGroup, story.Picture("outro_door_intact"), 2, 33);
    story.Place(*largeMachineGroup, story.Picture("intro_coinslot"), 3, -77);
    story.Place(*largeMachineGroup, story.Picture("intro_knob"), 3, -45);
    brokenDoor = story.Place(*five, story.Picture("outro_door_broken"), 150, -50);
    brokenDoor->isVisible = false;
    pibbet = story.Place(*five, story.Picture("outro_pibbet"), -70, 0);
    pibbet->isVisible = false;
    pibbet->SetScale(0.8);

    auto six = story.NewSlide();
    // Slide coordinates start at the centre, hence the half width and height. With an origin of
    // -44 and a width of 480 the left edge is at -284.
    blackness =
        Rect::Create(six.get(), stage.ScreenOriginX() - W / 2, -H / 2, stage.VisibleWidth(), H);
    blackness->fill = kBlack;
    credits = std::make_unique<CreditsWidget>(stage, six.get(), game.globals.medalBlackboard, true);
    credits->SetPos(0, H / 2);
    finalImage = Image::Create(six.get(), stage.ScreenOriginX() < 0
                                              ? "outro_final_ip5.png"
                                              : ImageVariant("outro_final", stage.Device()));
    // Aligns the picture's top with the top of the screen, whatever its height.
    finalImage->y = -H / 2 + finalImage->Height() / 2;

    story.StartEntrance([this] {
        PopSun(sunOne);
        game.music.PlaySound("day1.mp3");
    });
}

void OutroState::Update(double dt) {
    const int shown = story.pager.currentSlide;
    // Each scene has a flag that is set before anything is scheduled, so it starts once and
    // neither later frames nor paging back repeat it.
    if (shown == 2 && !moonPopped) {
        moonPopped = true;
        game.music.PlaySound("night.mp3");
        story.pending.After(1200, [this] { game.music.PlaySound("night.mp3"); });
        story.pending.After(200, [this] { PopMoon(); });
        // The delay is kept because the glimmers repeat for as long as they are allowed to;
        // RollCredits needs the handle to end them.
        glimmerOne.delay = story.pending.After(300, [this] { Glimmer(glimmerOne); });
        glimmerThree.delay = story.pending.After(2600, [this] { Glimmer(glimmerThree); });
    } else if (shown == 3 && !sunPopped) {
        sunPopped = true;
        game.music.PlaySound("day2.mp3");
        story.pending.After(200, [this] { PopSun(sunThree); });
    } else if (shown == 4 && !rattled) {
        rattled = true;
        rattleTimer = story.pending.After(200, [this] { StartRattle(); });
    } else if (shown == 5 && !exploded) {
        exploded = true;
        story.pending.After(200, [this] { StartExplosion(); });
    } else if (shown == kCreditsSlide && !creditsStarted) {
        creditsStarted = true;
        story.StopPaging();
        // Dropping the arrows as well as stopping the paging leaves no way back from the credits.
        for (auto* arrow : {&story.prevButton, &story.nextButton}) {
            if (*arrow) (*arrow)->CleanUp();
            arrow->reset();
        }
        RollCredits();
    }

    sunOne.glow->rotation += kGlowTurn * dt;
    // All the glows share one angle, so paging between the sun slides shows no jump.
    sunThree.glow->rotation = sunGlowFour->rotation = sunOne.glow->rotation;
    // A new whole angle from -2 to 2 degrees is drawn each frame, which makes the shaking.
    std::uniform_int_distribution<int> tilt(-2, 2);
    if (midRattle) {
        // One rattle serves two slides: the door shakes on slide 5 until it bursts, and otherwise
        // the gumball machine does.
        if (story.pager.currentSlide == 5 && intactDoor->isVisible)
            intactDoor->rotation = tilt(shake_);
        else
            gumballMachine->rotation = tilt(shake_);
    } else {
        gumballMachine->rotation = 0;
    }
    if (shown == kCreditsSlide && credits) credits->Update(dt);
}

// Up over the hill, with a little settle; the shadow stretches out under it.
void OutroState::PopSun(const Sun& sun) {
    const double top = Up(-120, -190);
    for (const auto& part : {sun.glow, sun.body}) {
        // Rises 20 units too far in half a second, then sinks back in a fifth: on phones from 100
        // to -120, then to -100. Each part is captured by value so its second tween finds the
        // right one.
        story.pending.To(part, {.y = top, .time = 500, .onComplete = [this, part, top] {
                                    story.pending.To(part, {.y = top + 20, .time = 200});
                                }});
    }
    story.pending.To(sun.shadow, {.y = Up(156, 233), .yScale = 0.9, .time = 500});
}

// The same overshoot and settling as the sun, without glow or shadow.
void OutroState::PopMoon() {
    const double top = Up(-120, -190);
    story.pending.To(moon, {.y = top, .time = 500, .onComplete = [this, top] {
                                story.pending.To(moon, {.y = top + 20, .time = 200});
                            }});
}

void OutroState::Glimmer(Shine& shine) {
    // The delay that led here is spent. At each step either delay or tween holds the handle of
    // what is running, and RollCredits cancels whichever is set.
    shine.delay = {};
    shine.image->isVisible = true;
    shine.tween = story.pending.To(
        shine.image,
        {.rotation = 0, .scale = 0.65, .time = 700, .onComplete = [this, &shine] {
             shine.tween = story.pending.To(
                 shine.image,
                 {.rotation = 90, .scale = 0.01, .time = 500, .onComplete = [this, &shine] {
                      shine.tween = {};
                      shine.image->isVisible = false;
                      // Back to the starting angle while hidden, so the next round can turn from
                      // -90 to 90 again. A full cycle lasts 700 + 500 + 3500 = 4700 ms.
                      shine.image->rotation = -90;
                      shine.delay = story.pending.After(3500, [this, &shine] { Glimmer(shine); });
                  }});
         }});
}

// Shakes for half a second, rests, and again, until the credits roll.
void OutroState::StartRattle() {
    midRattle = true;
    // The cycle keeps running after the reader pages on, so the sound is limited to the slide that
    // shows the gumball machine.
    if (story.pager.currentSlide == 4) game.music.PlaySound("rattle.mp3");
    rattleTimer = story.pending.After(500, [this] { EndRattle(); });
}

void OutroState::EndRattle() {
    midRattle = false;
    // Schedules the next rattle, giving 500 ms of shaking in every 1300. Only cancelling
    // rattleTimer breaks the chain.
    rattleTimer = story.pending.After(800, [this] { StartRattle(); });
}

// The door bursts off and Pibbet leaps out.
void OutroState::StartExplosion() {
    game.music.PlaySound("rattle.mp3");
    // The rattle sound runs for a second and a half before the burst; the doors swap, the close-up
    // shrinks and the music changes in the same step.
    story.pending.After(1500, [this] {
        intactDoor->isVisible = false;
        brokenDoor->isVisible = pibbet->isVisible = true;
        story.pending.To(largeMachineGroup, {.scale = 0.75, .time = 1000});
        // Targets are relative to where the parts were placed: the door goes from (150, -50) to
        // (250, -150), and Pibbet from (-70, 0) to (-140, -100).
        story.pending.To(
            brokenDoor,
            {.x = brokenDoor->x + 100, .y = brokenDoor->y - 100, .scale = 1.2, .time = 1000});
        story.pending.To(pibbet,
                         {.x = pibbet->x - 70, .y = pibbet->y - 100, .scale = 1, .time = 1000});
        game.music.PlaySound("kapow.mp3");
        game.music.PlayMusic("Act2b.wav");
    });
}

void OutroState::RollCredits() {
    Timers& timers = game.stage.GetTimers();
    Tweens& tweens = game.stage.GetTweens();
    for (Shine* shine : {&glimmerOne, &glimmerThree}) {
        // A handle is empty when nothing of its kind is running, so only live ones are cancelled.
        if (shine->delay) timers.Cancel(shine->delay);
        if (shine->tween) tweens.Cancel(shine->tween);
        shine->delay = {};
        shine->tween = {};
    }
    if (rattleTimer) timers.Cancel(rattleTimer);
    rattleTimer = {};
    const bool tablet = game.stage.Device().IsTablet();
    // Slides the final picture upwards while the credits roll, by 195 units in 8 seconds on phones
    // and 300 in 11 on tablets.
    story.pending.To(
        finalImage, {.y = finalImage->y - (tablet ? 300 : 195), .time = tablet ? 11000.0 : 8000.0});
    // A finger held down speeds the credits up; once they have stopped, a touch leaves.
    displayGroup->AddTouchListener([this](const TouchEvent& e) {
        // Tested before the speed-up, so a touch after the credits have ended leaves the screen.
        // The leaving flag keeps a second touch from popping another state.
        if (e.phase == TouchPhase::Began && credits->stopScrolling && !leaving) {
            leaving = true;
            game.states.PopState();
        } else if (e.phase == TouchPhase::Began) {
            credits->scrollSpeed = kHeldSpeed;
        } else if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) {
            credits->scrollSpeed = kLiftedSpeed;
        }
        return true;
    });
}

}  // namespace pibbet
