// A headless game with the play state, and levels written on the spot to play in it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/fakes/fake_alerts.h"
#include "common/frame_fixture.h"
#include "platform/display.h"
#include "play/controls.h"
#include "play/gameplay_state.h"
#include "play/play_states.h"
#include "play/replay.h"
#include "world/entity_factory.h"
#include "world/hook.h"
#include "world/level_serializer.h"
#include "world/spider.h"

namespace pibbet {

// One whole game on its own clock, started in a level the way --level-file starts it.
struct GameRun {
    explicit GameRun(const std::string& root)
        : stage(DeviceProfile::Phone(), clock, Directories::Under(root)),
          game(stage, audio, analytics, Settings::FromBuild()) {
        game.factory.Register<GameplayArgs>(
            State_Gameplay,
            [this](GameFrame& g, const GameplayArgs& args) { return BuildGameplayState(g, args); });
    }
    // A level file's path, or a built-in level's index.
    void Start(const Value& level) {
        game.startState = StartInLevel(level);
        game.Start(stage);
    }
    void Frame() { Frame(stage.Device().FrameMs()); }
    void Frame(double ms) {
        clock.Advance(ms);
        stage.Frame();
    }
    GameplayState* Play() { return game.states.FindLowest<GameplayState>(State_Gameplay); }

    VirtualClock clock;
    Stage stage;
    FakeAudio audio;
    FakeAnalytics analytics;
    GameFrame game;
};

// Plays a recorded run back in a fresh game as the headless app does, until it is over.
inline std::string PlayBack(const Value& level, ParsedReplay recording, GameRun& run) {
    ReplayPlayer player(run.game, std::move(recording), "test");
    run.Start(level);
    for (int i = 0; i < 2000; ++i) {
        std::optional<double> step = player.NextFrame();
        if (!step) break;
        run.Frame(*step);
    }
    testing::internal::CaptureStdout();
    player.Finish();
    testing::internal::GetCapturedStdout();
    return player.Outcome();
}

struct Placed {
    int type;
    double x, y;
};

class PlayTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        game.services.alerts = &alerts;
        Register(State_LevelSelect);
        Register<SummaryArgs>(State_Summary);
        game.factory.Register<GameplayArgs>(State_Gameplay,
                                            [this](GameFrame& g, const GameplayArgs& args) {
                                                auto s = BuildGameplayState(g, args);
                                                play = s;
                                                return s;
                                            });
    }

    // Writes a level of these objects (the start and end goals among them) and returns its path.
    std::string WriteLevel(const std::string& name, const std::vector<Placed>& placed) {
        std::vector<std::unique_ptr<Entity>> objects;
        int id = 1;
        for (const Placed& p : placed) {
            objects.push_back(BuildEntityFromTypeID(p.type, p.x, p.y));
            objects.back()->id = id++;
        }
        std::vector<const Entity*> pointers;
        for (const auto& o : objects) pointers.push_back(o.get());
        std::string path = stage.Dirs().Documents(name + ".lvl");
        EXPECT_TRUE(LevelSerializer::SaveToFile(path, name, pointers, {}));
        return path;
    }

    // Through the loading screen, as the level select starts a level, until it is entered.
    GameplayState& Open(const Value& level, StateId returnState = State_LevelSelect) {
        game.states.ChangeState(State_Loading,
                                LoadingArgs{State_Gameplay, GameplayArgs{level, returnState}});
        for (int i = 0; i < 40 && !Entered(); ++i) Frame();
        EXPECT_TRUE(Entered());
        // The loading screen fades out over the level, taking touches while it goes.
        for (int i = 0; i < 8; ++i) Frame();
        return *play.lock();
    }
    bool Entered() const {
        auto s = play.lock();
        return s && game.states.Top() == s.get();
    }
    GameplayState& Play() { return *play.lock(); }
    // Whether the sound was started since the audio's calls were last cleared.
    bool Played(const std::string& sound) const {
        return std::any_of(audio.calls.begin(), audio.calls.end(), [&](const std::string& c) {
            return c.rfind("play ", 0) == 0 && c.find(" " + sound) != std::string::npos;
        });
    }

    void Tap(double x = 400, double y = 240) {
        stage.Touch(1, TouchPhase::Began, x, y);
        stage.Touch(1, TouchPhase::Ended, x, y);
    }
    // Frames until the state reaches the phase; false when it never does.
    bool RunUntil(Phase phase, int maxFrames = 300) {
        for (int i = 0; i < maxFrames; ++i) {
            if (Play().internalState == phase) return true;
            Frame();
        }
        return Play().internalState == phase;
    }

    FakeAlerts alerts;
    std::weak_ptr<GameplayState> play;
};

}  // namespace pibbet
