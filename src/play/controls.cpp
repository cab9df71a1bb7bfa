/*
 * Turns touches into the steering a level reads each frame, and puts the pause button on the
 * screen. Create builds the pictures and hooks one shared listener to up to three sources; each
 * event then passes a duplicate check and goes to the handler of the current scheme. The handlers
 * leave their result in touchInput and useSuperFriction, which Read hands out without recomputing.
 * An empty touchInput means that no finger steers, while a zero vector with super friction means
 * braking.
 */
#include "play/controls.h"

#include "frame/game_frame.h"

namespace pibbet {

namespace {

bool SameEvent(const TouchEvent& a, const TouchEvent& b) {
    return a.id == b.id && a.phase == b.phase && a.x == b.x && a.y == b.y && a.time == b.time;
}

bool Ends(const TouchEvent& e) {
    return e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled;
}

}  // namespace

std::shared_ptr<Controls> Controls::Create(GameFrame& game, Group* parent) {
    std::shared_ptr<Controls> c(new Controls(game));
    Stage& stage = game.stage;
    const bool tablet = stage.Device().IsTablet();
    const double w = stage.ContentWidth(), h = stage.ContentHeight();
    c->displayGroup = Group::Create(parent);

    c->analogCenterPoint = Vector2(w - 120, h - 120);
    c->analogStickWell = Image::Create(c->displayGroup.get(), "joystick_bottom.png");
    c->analogStick = Image::Create(c->displayGroup.get(), "joystick_top.png");
    for (auto& img : {c->analogStickWell, c->analogStick}) {
        img->x = c->analogCenterPoint.x;
        img->y = c->analogCenterPoint.y;
    }
    // Any stored preference other than "A" gives the finger scheme.
    c->currentScheme =
        GetControlPreference(game.globals) == "A" ? Scheme::AnalogStick : Scheme::PlayerToFinger;
    c->aspectRatio = w / h;
    // For a content width of 1000, a tablet gets dragMax 200 and dragMin 100, a phone 330 and
    // about 94.
    if (tablet) {
        c->dragMax = 0.2 * w;
        c->dragMin = c->dragMax / 2;
    } else {
        c->dragMax = 0.33 * w;
        c->dragMin = c->dragMax / 3.5;
    }

    c->BuildPauseButton();

    // Weak, so that the listeners held by the stage and the groups do not keep the controls alive
    // once their owner lets go.
    std::weak_ptr<Controls> weak = c;
    auto listener = [weak](const TouchEvent& e) {
        if (auto self = weak.lock()) self->touch(e);
        return false;  // steering never takes a touch from anything else
    };
    c->playGroup_ = parent ? std::static_pointer_cast<Group>(parent->shared_from_this()) : nullptr;
    if (c->playGroup_) c->groupListener_ = c->playGroup_->AddTouchListener(listener);
    c->stageListener_ = stage.AddTouchListener(listener);
    if (!tablet && game.bleedBorder) {
        c->bleedBorder_ = game.bleedBorder;
        c->borderListener_ = c->bleedBorder_->AddTouchListener(listener);
    }
    game.music.LoadSFX({kPauseSound, kChangeSound});
    c->ShowStick();
    return c;
}

// The pause button shows once the pause menu is a screen of the game.
void Controls::BuildPauseButton() {
    if (!game_.factory.Has(State_Pause)) return;
    Stage& stage = game_.stage;
    const bool tablet = stage.Device().IsTablet();
    WidgetContext ui{stage, game_.music};
    const std::string over = tablet ? "btn_pause_over_ipad.png" : "btn_pause_over.png";
    const std::string click = tablet ? "btn_pause_click_ipad.png" : "btn_pause_click.png";
    // The click captures the game rather than the controls, so the button's callback holds no
    // pointer back to them.
    GameFrame& game = game_;
    optionButton = ImageButton::New(
        ui, displayGroup.get(), over,
        [&game](ImageButton&, const TouchEvent&) {
            game.states.PushState(State_Pause);
            game.music.PlaySound(kPauseSound);
        },
        click);
    optionButton->blockInput = false;  // a touch on it steers too
    if (tablet) {
        optionButton->SetPos(50, 50);
    } else {
        optionButton->SetPos(35 + stage.ScreenOriginX(), 35);
    }
}

Controls::~Controls() {
    CleanUp();
}

// Gives the result of the last touch event: a finger at rest keeps its direction even while the
// spider moves, and the place stored here counts from the next event on.
Steering Controls::Read(const Vector2& spiderScreenPos) {
    // The spider's screen position counts from the visible left edge; touches count from the
    // content's, which lies right of it on phones wider than 3:2.
    lastKnownPosition = spiderScreenPos + Vector2(game_.stage.ScreenOriginX(), 0);
    return {touchInput, useSuperFriction};
}

bool Controls::touch(const TouchEvent& event) {
    // One touch reaches us through up to three listeners; act on each event once, or a
    // repeated release would drop the finger that is still down.
    if (lastEvent_ && SameEvent(*lastEvent_, event)) return false;
    lastEvent_ = event;
    if (currentScheme == Scheme::PlayerToFinger) {
        HandlePlayerToFinger(event);
    } else {
        HandleAnalogStick(event);
    }
    return false;
}

// Lifting one of two fingers lets the other steer again from its last known place. Going from
// three to two leaves the brake on. A release with at most one finger known clears everything,
// whichever id it carries.
void Controls::HandlePlayerToFinger(const TouchEvent& event) {
    if (Ends(event)) {
        if (touches.size() > 1) {
            touches.erase(event.id);
            if (touches.size() == 1) SteerByFingers();
        } else {
            touches.clear();
            touchInput.reset();
            useSuperFriction = false;
        }
        return;
    }
    touches[event.id] = event;
    SteerByFingers();
}

void Controls::SteerByFingers() {
    if (touches.size() != 1) {
        // Two fingers hold the spider still.
        touchInput = Vector2::Zero();
        useSuperFriction = true;
        return;
    }
    const TouchEvent& e = touches.begin()->second;
    Steering steer =
        SteerToFinger(Vector2(e.x, e.y), lastKnownPosition, aspectRatio, dragMin, dragMax);
    touchInput = steer.direction;
    useSuperFriction = steer.superFriction;
}

// With aspectRatio 1.5, dragMin 50 and dragMax 200, an offset of (60, 40) becomes (60, 60), about
// 85 long, and gives (0.3, 0.3). An offset of (30, 20) is only about 42 long after the stretch and
// brakes. The pull does not fade in from zero: at dragMin it starts at dragMin / dragMax, here a
// quarter.
Steering Controls::SteerToFinger(const Vector2& touch, const Vector2& spider, double aspectRatio,
                                 double dragMin, double dragMax) {
    Vector2 offset = touch - spider;
    offset.y *= aspectRatio;
    double len = offset.Length();
    if (len >= dragMax) {
        offset.Normalize();
        return {offset, false};
    }
    if (len >= dragMin) return {offset / dragMax, false};
    return {Vector2::Zero(), true};
}

// The touch id is not looked at, so the stick follows whichever finger moved last, and lifting any
// finger centres it and ends the steering.
void Controls::HandleAnalogStick(const TouchEvent& event) {
    if (Ends(event)) {
        isHeld = false;
        touchInput.reset();
        analogStick->x = analogCenterPoint.x;
        analogStick->y = analogCenterPoint.y;
        useSuperFriction = false;
        return;
    }
    isHeld = true;
    Vector2 offset = Vector2(event.x, event.y) - analogCenterPoint;
    double len = offset.Length();
    useSuperFriction = false;
    // An offset of (150, 0) is cut to (100, 0) and gives full input (1, 0); (50, 0) gives (0.5,
    // 0); (10, 0) counts as centred and brakes.
    if (len > kStickReach) {
        offset = offset * (kStickReach / len);
    } else if (len < kStickDeadZone) {
        offset = Vector2::Zero();
        useSuperFriction = true;
    }
    analogStick->x = analogCenterPoint.x + offset.x;
    analogStick->y = analogCenterPoint.y + offset.y;
    touchInput = offset / kStickReach;
}

void Controls::SwitchControlScheme(const std::optional<std::string>& letter) {
    double now = game_.stage.NowMs();
    if (now - shakeTimer < kSwitchGapMs) return;
    // Only an accepted request moves the timer, so a steady stream of them still switches about
    // every 500 ms.
    shakeTimer = now;
    if (!letter) {
        currentScheme =
            currentScheme == Scheme::PlayerToFinger ? Scheme::AnalogStick : Scheme::PlayerToFinger;
        game_.PostMessage(Message("SaveOptions"));
    } else if (*letter == "P") {
        currentScheme = Scheme::PlayerToFinger;
    } else if (*letter == "A") {
        currentScheme = Scheme::AnalogStick;
    }
    // While the stick is in use, releases do not reach the finger scheme's map; a finger left in
    // it would count as still down on the way back.
    touches.clear();
    game_.globals.controlPreference = currentScheme == Scheme::AnalogStick ? "A" : "P";
    ShowStick();
}

void Controls::ShowStick() {
    bool stick = currentScheme == Scheme::AnalogStick;
    if (analogStickWell) analogStickWell->isVisible = stick;
    if (analogStick) analogStick->isVisible = stick;
}

// Runs from the level's exit and again from the destructor. The ids set to 0 and the emptied
// pointers make the second run do nothing.
void Controls::CleanUp() {
    if (playGroup_ && groupListener_) playGroup_->RemoveListener(groupListener_);
    if (stageListener_) game_.stage.RemoveListener(stageListener_);
    if (bleedBorder_ && borderListener_) bleedBorder_->RemoveListener(borderListener_);
    groupListener_ = stageListener_ = borderListener_ = 0;
    playGroup_.reset();
    bleedBorder_.reset();
    if (optionButton) optionButton->CleanUp();
    optionButton.reset();
    analogStickWell.reset();
    analogStick.reset();
}

void Controls::SetControlPreference(Globals& globals, const std::string& letter) {
    if (letter == "P" || letter == "A") globals.controlPreference = letter;
}

std::string Controls::GetControlPreference(const Globals& globals) {
    return globals.controlPreference;
}

}  // namespace pibbet
