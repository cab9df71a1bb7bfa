#include "frame/game_frame.h"

#include "frame/base_state.h"
#include "frame/message_handler.h"
#include "platform/analytics.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/stage.h"

namespace pibbet {

GameFrame::GameFrame(Stage& s, Audio& a, Analytics& an, Settings gameSettings)
    : stage(s),
      audio(a),
      analytics(an),
      settings(std::move(gameSettings)),
      music(a),
      saves(s.Dirs(), globals, music) {}

GameFrame::~GameFrame() = default;

void GameFrame::Start(Stage&) {
    // 1. Our sound mixes with other applications'.
    audio.SetAmbientMixing(true);
    // 2.
    globals.controlsChanged = 0;
    // 3. Status bar, multitouch and the accelerometer rate are the platform's own on desktops.
    // 4. The services that live for the whole run exist with this object.
    music.Init();
    globals.analyticsManager.Init();
    globals.medalManager.postMessage = [this](Message m) { PostMessage(std::move(m)); };
    // 5.
    analytics.Start(settings.analyticsKey);
    // 6. Device class, decided once.
    const std::string& model = stage.Device().modelName;
    globals.deviceIsIPad = model == "iPad";
    globals.deviceIsAndroid = model != "iPad" && model != "iPhone";
    // 7.
    globals.lastLevelPlayed = -1;
    globals.playerProgress = {};
    globals.storedRatings.clear();
    globals.vibrateOn = !globals.deviceIsIPad;
    globals.timerOn = false;
    // 8. Listeners; on phones the empty group the play controls listen on.
    lastFrameTime = stage.NowMs();
    stage.AddFrameListener([this](const FrameEvent&) { OnEnterFrame(); });
    stage.AddKeyListener([this](const KeyEvent& e) { return OnKeyEvent(e); });
    events.Listen(stage);
    if (!globals.deviceIsIPad) {
        bleedBorder = Group::Create(&stage.Root());
        bleedBorder->name = "bleed border";
    }
    // 9. Toasts show above every state.
    overlayGroup = Group::Create(&stage.Root());
    overlayGroup->name = "overlay";
    states.SetTopGroups(overlayGroup, bleedBorder);
    // 10.
    globals.powerUps = {};

    // A save killed midway left its temporary file beside the save; nothing is saving yet.
    RemoveStaleTemporaries(saves.dirs().documents);
    // 11 to 15: the save files, in this order because each may use what the one before
    // filled in (the medals' load reads the level played and the profile's pity flag).
    saves.ReadProgress();
    saves.ReadOptions([this](Message m) { PostMessage(std::move(m)); });
    saves.ReadRatings();
    saves.ReadProfileAndMedals();

    if (startState) states.ChangeState(State_Loading, *startState);
}

void GameFrame::SendMessage(const Message& message) {
    HandleMessage(*this, message);
}

// In this order: the capped time step, the top state's input and update, every state's
// draw, the main menu when the stack is empty, the medal check, the first toast, the posted
// messages, the analytics timer.
void GameFrame::OnEnterFrame() {
    double now = stage.NowMs();
    double dt = (now - lastFrameTime) / 1000;
    lastFrameTime = now;
    if (dt > kMaxFrameDelta) dt = kMaxFrameDelta;

    if (!states.Empty()) {
        // Each call goes to whichever state is on top at that moment.
        if (auto top = states.TopPtr()) top->HandleInput();
        if (auto top = states.TopPtr()) top->Update(dt);
        for (const auto& state : states.Snapshot()) state->Draw();
    }
    if (states.Empty()) states.PushState(State_MainMenu);

    globals.medalManager.Update(true);
    notificationQueue.Update(dt);
    messages.Dispatch([this](const Message& m) { HandleMessage(*this, m); });
    globals.analyticsManager.Update(dt);
    audio.Update();
}

bool GameFrame::OnKeyEvent(const KeyEvent& event) {
    if (event.keyName == "volumeUp" || event.keyName == "volumeDown") return false;
    std::shared_ptr<BaseState> top = states.TopPtr();
    if (!top) return false;
    return top->HandleKeyEvent(event);
}

void GameFrame::OnBuilt(StateId id) {
    if (id == State_Purchase) {
        int below = states.Empty() ? State_None : states.Top()->type;
        globals.analyticsBlackboard.Post("SumVisitShop_" + std::to_string(below), 1.0,
                                         BoardOp::Add);
    }
}

}  // namespace pibbet
