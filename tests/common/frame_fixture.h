// A headless game frame on a virtual clock, with stand-in states that record their calls.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/fakes/fake_analytics.h"
#include "common/fakes/fake_audio.h"
#include "core/world_random.h"
#include "frame/base_state.h"
#include "frame/game_frame.h"
#include "platform/clock.h"
#include "platform/stage.h"

namespace pibbet {

struct CallLog {
    std::vector<std::string> calls;
    void Add(std::string call) { calls.push_back(std::move(call)); }
    // Calls since the last Take.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

struct StandInOptions {
    bool preload = false;         // has a PreLoad that sets preloaded
    bool keyResult = true;        // what HandleKeyEvent answers
    bool preloadFinishes = true;  // PreLoad sets preloaded
};

class StandInState : public BaseState {
public:
    StandInState(GameFrame& g, StateId id, CallLog& log, StandInOptions options,
                 StateArgs args = {})
        : BaseState(g, id), args(std::move(args)), log_(log), options_(options) {}

    void Enter() override {
        log_.Add(Name() + " enter");
        if (options_.preload && !preloaded) PreLoad();
    }
    void HandleInput() override { log_.Add(Name() + " input"); }
    void Update(double dt) override {
        lastDt = dt;
        log_.Add(Name() + " update");
        if (onUpdate) onUpdate();
    }
    void Draw() override { log_.Add(Name() + " draw"); }
    void Exit() override {
        log_.Add(Name() + " exit");
        BaseState::Exit();
    }
    bool HandleKeyEvent(const KeyEvent& e) override {
        log_.Add(Name() + " key " + e.keyName);
        return options_.keyResult;
    }
    bool HasPreLoad() const override { return options_.preload; }
    void PreLoad() override {
        log_.Add(Name() + " preload");
        preloaded = options_.preloadFinishes;
    }

    std::string Name() const { return "s" + std::to_string(static_cast<int>(type)); }

    StateArgs args;
    double lastDt = -1;
    std::function<void()> onUpdate;

private:
    CallLog& log_;
    StandInOptions options_;
};

class FrameTest : public ::testing::Test {
protected:
    explicit FrameTest(DeviceProfile device = DeviceProfile::Phone())
        : root_(MakeRoot()), stage(device, clock, Directories::Under(root_)) {
        // Looks are drawn as in a fresh program, whatever ran before.
        RestartWorldRandom();
    }
    ~FrameTest() override { std::filesystem::remove_all(root_); }

    void SetUp() override { game.Start(stage); }

    // Registers a stand-in for the id, taking no arguments or Args; the last one built is
    // kept in `built`.
    void Register(StateId id, StandInOptions options = {}) {
        game.factory.Register(id, [this, id, options](GameFrame& g) {
            return Keep(id, std::make_shared<StandInState>(g, id, log, options));
        });
    }
    template <class Args>
    void Register(StateId id, StandInOptions options = {}) {
        game.factory.Register<Args>(id, [this, id, options](GameFrame& g, const Args& args) {
            return Keep(id, std::make_shared<StandInState>(g, id, log, options, args));
        });
    }
    std::shared_ptr<StandInState> Keep(StateId id, std::shared_ptr<StandInState> state) {
        built[id] = state;
        return state;
    }
    // Advances the clock and runs one frame of the stage (tweens, then the frame loop).
    void Frame(double ms = 40) {
        clock.Advance(ms);
        stage.Frame();
    }
    std::vector<int> StackIds() const {
        std::vector<int> ids;
        for (const auto& s : game.states.Snapshot()) ids.push_back(s->type);
        return ids;
    }
    StandInState* Built(StateId id) { return built[id].lock().get(); }
    // A finger's tap at the middle of what the object shows.
    void TapOn(const DisplayObject& object) {
        Bounds b = object.ContentBounds();
        double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        stage.Touch(0, TouchPhase::Began, x, y);
        stage.Touch(0, TouchPhase::Ended, x, y);
    }
    template <class T>
    T* Top() {
        return dynamic_cast<T*>(game.states.Top());
    }

    static std::string MakeRoot() {
        static int n = 0;
        auto dir = std::filesystem::temp_directory_path() /
                   ("pibbet-frame-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::create_directories(dir);
        return dir.string();
    }

    std::string root_;
    VirtualClock clock;
    Stage stage;
    FakeAudio audio;
    FakeAnalytics analytics;
    GameFrame game{stage, audio, analytics, Settings::FromBuild()};
    CallLog log;
    std::map<StateId, std::weak_ptr<StandInState>> built;
};

}  // namespace pibbet
