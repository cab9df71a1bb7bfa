// The whole game as the program builds it, headless on a virtual clock, on a fresh documents
// folder, against the fake game server and the sandbox store. A player's taps find their
// button by its caption or its picture in the display tree; every stop is captured into
// $PIBBET_ROAD_CAPTURES (a temporary folder unless told), and the log is read for missing
// content, buttons that lead nowhere and errors.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "common/fakes/fake_alerts.h"
#include "common/fakes/fake_analytics.h"
#include "common/fakes/fake_audio.h"
#include "common/fakes/fake_game_server.h"
#include "common/stage_capture.h"
#include "common/temp_documents.h"
#include "common/touches.h"
#include "community/community.h"
#include "community/game_server_link.h"
#include "core/world_random.h"
#include "frame/game_frame.h"
#include "game_states.h"
#include "platform/clock.h"
#include "platform/game_centre.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/native_ui.h"
#include "platform/stage.h"
#include "platform/store.h"

namespace pibbet {

// Lines that say a picture, sheet, sound or font is not there.
inline bool IsMissingContent(std::string_view line) {
    for (std::string_view mark :
         {"image: missing", "image: cannot read", "sprite:", "audio: cannot load", "text: font"}) {
        if (line.starts_with(mark)) return true;
    }
    return line.find("cannot be played") != std::string_view::npos;
}

// Lines that say something went wrong.
inline bool IsErrorLine(std::string_view line) {
    for (std::string_view mark : {"error", "cannot", "failed", "corrupt", "invalid", "unknown",
                                  "missing", "not started", "refused"}) {
        if (line.find(mark) != std::string_view::npos) return true;
    }
    return false;
}

inline DeviceProfile RoadDevice(const std::string& name) {
    if (name == "tablet") return DeviceProfile::Tablet();
    if (name == "android") return DeviceProfile::AndroidPhone();
    return DeviceProfile::Phone();
}

class GameRoad : public ::testing::TestWithParam<const char*> {
protected:
    GameRoad() { RestartWorldRandom(); }

    void SetUp() override {
        SetLogSink([this](std::string_view line) {
            if (IsMissingContent(line)) missing.emplace_back(line);
            if (line.find("is not available") != std::string_view::npos)
                unavailable.emplace_back(line);
            if (IsErrorLine(line)) errors.emplace_back(line);
        });
        gameCentre = CreateLocalGameCentre(stage.Dirs().documents, alerts, stage.GetTimers());
        gameCentre->Init([](bool) {});
        game.services.nativeUi = &nativeUi;
        game.services.alerts = &alerts;
        game.services.gameCentre = gameCentre.get();
        game.services.store = store.get();
        game.services.http = http.get();
        game.globals.medalManager.gameCentre = gameCentre.get();
        game.settings.serverUrl = fake.Url();
        game.settings.tokenSalt = "abcdefghijklmno";
        link = std::make_unique<GameServerLink>(game, *http);
        community.server = &link->server();
        stage.AddFrameListener([this](const FrameEvent&) { http->Poll(); });
        RegisterGameStates(game.factory, community);
        WriteSaves();
        game.Start(stage);
        stage.System(SystemEventType::ApplicationStart);
    }
    void TearDown() override {
        SetLogSink(nullptr);
        EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
        EXPECT_TRUE(unloaded.empty()) << ::testing::PrintToString(unloaded);
        EXPECT_TRUE(unavailable.empty()) << ::testing::PrintToString(unavailable);
        EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    }

    std::string Device() const { return GetParam(); }
    // The save files the game starts from; none: a fresh start.
    virtual void WriteSaves() {}

    // One frame at 30 a second; the network runs in real time meanwhile.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.Advance(1000.0 / 30);
            stage.Frame();
            CollectUnloaded(stage.Root());
        }
    }
    template <class Until>
    bool FramesUntil(Until until, int maxFrames = 300) {
        for (int i = 0; i < maxFrames && !until(); ++i) {
            Frames(1);
            if (http->Pending() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return until();
    }
    template <class T>
    T* Top() {
        return dynamic_cast<T*>(game.states.Top());
    }
    template <class T>
    T* RunUntilTop(int maxFrames = 300) {
        FramesUntil([&] { return Top<T>() != nullptr; }, maxFrames);
        return Top<T>();
    }

    // The state ids on the stack, lowest first, for the messages.
    std::string Stack() const {
        std::string ids;
        for (const auto& state : game.states.Snapshot()) ids += std::to_string(state->type) + " ";
        return ids;
    }

    // A stop of the road, numbered in the order the player meets it.
    void Capture(const std::string& stop) {
        Frames(1);
        const char* chosen = std::getenv("PIBBET_ROAD_CAPTURES");
        const std::filesystem::path dir =
            chosen ? std::filesystem::path(chosen)
                   : std::filesystem::temp_directory_path() / "pibbet-road";
        char number[16];
        std::snprintf(number, sizeof number, "%02d", ++stops);
        EXPECT_TRUE(
            CaptureStage(stage, Device() + "_" + road + "_" + number + "_" + stop + ".png", dir))
            << stop;
    }

    // What shows on the screen now: visible and not faded out, up to the root.
    static bool Shows(const DisplayObject& object) {
        for (const DisplayObject* at = &object; at; at = at->Parent()) {
            if (!at->isVisible || at->alpha <= 0) return false;
        }
        return true;
    }
    // The last (top-most) visible object the test accepts.
    const DisplayObject* Find(const std::function<bool(const DisplayObject&)>& accept) {
        const DisplayObject* found = nullptr;
        std::function<void(const DisplayObject&)> visit = [&](const DisplayObject& object) {
            if (accept(object) && Shows(object)) found = &object;
            if (auto* group = dynamic_cast<const Group*>(&object)) {
                for (const auto& child : group->Children()) visit(*child);
            }
        };
        visit(stage.Root());
        return found;
    }
    const DisplayObject* Caption(const std::string& caption) {
        return Find([&](const DisplayObject& o) {
            auto* text = dynamic_cast<const Text*>(&o);
            return text && text->GetText() == caption;
        });
    }
    // A picture by its name, with or without the device's suffix: "btn_levels_over" is also
    // "btn_levels_over_ipad.png".
    const DisplayObject* Picture(const std::string& name) {
        return Find([&](const DisplayObject& o) {
            auto* image = dynamic_cast<const Image*>(&o);
            return image && (image->File() == name || image->File() == name + ".png" ||
                             image->File() == name + "_ipad.png");
        });
    }

    // Taps the button and runs until the screen T is on top; a button that leads nowhere fails.
    template <class T>
    T* TapTo(const DisplayObject* button, const std::string& what, int maxFrames = 300) {
        EXPECT_NE(button, nullptr) << what << " is not on the screen";
        if (!button) return nullptr;
        const Bounds b = button->ContentBounds();
        return TapTo<T>((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2, what, maxFrames);
    }
    template <class T>
    T* TapTo(double x, double y, const std::string& what, int maxFrames = 300) {
        const BaseState* before = game.states.Top();
        pibbet::TapAt(stage, x, y);
        FramesUntil([&] { return Top<T>() && game.states.Top() != before; }, maxFrames);
        EXPECT_NE(Top<T>(), nullptr) << what << " did not lead to its screen: " << Stack();
        Frames(30);  // the new screen's entrance settles
        return Top<T>();
    }
    template <class T>
    T* KeyTo(const std::string& key, int maxFrames = 300) {
        const BaseState* before = game.states.Top();
        stage.Key(key, KeyPhase::Down);
        stage.Key(key, KeyPhase::Up);
        FramesUntil([&] { return Top<T>() && game.states.Top() != before; }, maxFrames);
        EXPECT_NE(Top<T>(), nullptr) << "the " << key << " key did not lead on: " << Stack();
        Frames(30);
        return Top<T>();
    }
    // A finger's sweep across the middle of the screen.
    void Swipe(double dx) {
        const double x = stage.ContentWidth() / 2, y = stage.ContentHeight() / 2;
        stage.Touch(0, TouchPhase::Began, x, y);
        for (int i = 1; i <= 5; ++i) {
            stage.Touch(0, TouchPhase::Moved, x + dx * i / 5, y);
            Frames(1);
        }
        stage.Touch(0, TouchPhase::Ended, x + dx, y);
        Frames(30);
    }

    std::vector<std::string> missing, unavailable, errors;
    std::set<std::string> unloaded;
    int stops = 0;
    std::string road = "walk";  // the captures of one road sort together

    testing::TempDocuments documents;
    VirtualClock clock;
    Stage stage{RoadDevice(GetParam()), clock, Directories::Under(documents.dir())};
    FakeAudio audio;
    FakeAnalytics analytics;
    GameFrame game{stage, audio, analytics, Settings::FromBuild()};
    FakeAlerts alerts;
    NativeUi nativeUi{stage};
    std::unique_ptr<GameCentre> gameCentre;
    std::unique_ptr<SandboxStore> store = CreateSandboxStore(alerts, stage.GetTimers());
    std::unique_ptr<Http> http = CreateCurlHttp();
    FakeGameServer fake{0, "abcdefghijklmno"};
    // Before the link, as in the program: the replies its exit waits for find it alive.
    Community community{game, nullptr};
    std::unique_ptr<GameServerLink> link;

private:
    // Pictures in the tree that did not load: the platform logs each name once per process.
    void CollectUnloaded(const DisplayObject& object) {
        if (auto* image = dynamic_cast<const Image*>(&object); image && !image->Loaded())
            unloaded.insert(image->File());
        if (auto* group = dynamic_cast<const Group*>(&object)) {
            for (const auto& child : group->Children()) CollectUnloaded(*child);
        }
    }
};

}  // namespace pibbet
