// The application frame: owns the game's globals and services, the state stack and the
// message queue, runs the start-up and the per-frame loop, and routes keys to the top state.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/message.h"
#include "frame/globals.h"
#include "frame/message_queue.h"
#include "frame/platform_events.h"
#include "frame/platform_services.h"
#include "frame/save_files.h"
#include "frame/settings.h"
#include "frame/state_factory.h"
#include "frame/state_stack.h"
#include "platform/app.h"
#include "services/music_man.h"
#include "services/notification.h"

namespace pibbet {

class Analytics;
class Audio;
class Group;
class Stage;

class GameFrame : public Game {
public:
    static constexpr double kMaxFrameDelta = 0.04;

    GameFrame(Stage& stage, Audio& audio, Analytics& analytics, Settings settings);
    ~GameFrame() override;

    // Start-up: device class, flags, listeners, save files. Before the first frame.
    void Start(Stage& stage) override;

    // Handles the message at once (also from inside another handler).
    void SendMessage(const Message& message);
    // Handles it at the end of the next frame.
    void PostMessage(Message message) { messages.Post(std::move(message)); }

    // One frame: the top state's input and update, every state's draw, the posted messages.
    void OnEnterFrame();
    // Hardware keys go to the top state; false leaves the key to the system.
    bool OnKeyEvent(const KeyEvent& event);

    // What a push does once the factory has built the state and before it goes on the
    // stack, whatever the state: the shop's visit count, which only needs the ids. A screen
    // that cannot open counts no visit. What a state's own arguments set, its builder does.
    void OnBuilt(StateId id);

    Stage& stage;
    Audio& audio;
    Analytics& analytics;
    Settings settings;
    PlatformServices services;
    Globals globals;
    MusicMan music;
    SaveFiles saves;
    StateFactory factory;
    StateStack states{*this};
    MessageQueue messages;
    NotificationQueue notificationQueue;
    PlatformEvents events{*this};

    // Set before start-up: the game opens straight behind the loading screen in this state
    // (a level from the command line).
    std::optional<LoadingArgs> startState;

    std::shared_ptr<Group> overlayGroup;
    std::shared_ptr<Group> bleedBorder;  // phones only
    double lastFrameTime = 0;
};

}  // namespace pibbet
