// A headless game with the community screens and the play layer, against the fake game
// server over the real web client; frames run on the virtual clock while the network runs
// in real time.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "common/fakes/fake_alerts.h"
#include "common/fakes/fake_game_server.h"
#include "common/frame_fixture.h"
#include "common/stage_capture.h"
#include "community/community.h"
#include "community/game_server.h"
#include "platform/native_ui.h"
#include "play/play_states.h"
#include "world/level_serializer.h"

namespace pibbet {

class CommunityTest : public FrameTest {
protected:
    explicit CommunityTest(DeviceProfile device = DeviceProfile::Phone()) : FrameTest(device) {}

    void SetUp() override {
        game.services.alerts = &alerts;
        game.services.nativeUi = &nativeUi;
        game.services.http = http.get();
        stage.AddFrameListener([this](const FrameEvent&) { http->Poll(); });
        FrameTest::SetUp();
        RegisterPlayStates(game.factory);
        RegisterCommunityStates(game.factory, community);
    }

    template <class Until>
    bool FramesUntil(Until until, int seconds = 8) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!until() && std::chrono::steady_clock::now() < end) {
            Frame(1000.0 / 30);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return until();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame(1000.0 / 30);
    }
    // Frames until the fake has had n requests, and then until the answer is in.
    bool AnsweredRequests(size_t n) {
        return FramesUntil([&] { return fake.Requests().size() >= n; }) &&
               FramesUntil([&] { return !nativeUi.Activity().IsShown(); });
    }
    // Taps, then waits for the request it sends and its answer.
    bool TapForRequest(const DisplayObject& object) {
        const size_t sent = fake.Requests().size();
        TapOn(object);
        return AnsweredRequests(sent + 1);
    }
    // Taps, then waits for the alert that answers it.
    bool TapForAlert(const DisplayObject& object) {
        const size_t shown = alerts.shown.size();
        TapOn(object);
        return FramesUntil([&] { return alerts.shown.size() > shown; });
    }
    template <class T>
    T* RunUntilTop(int maxFrames = 200) {
        for (int i = 0; i < maxFrames && !Top<T>(); ++i) Frames(1);
        return Top<T>();
    }
    void Capture(const std::string& name) {
        EXPECT_TRUE(CaptureStage(stage, name + "_" + layout + ".png"));
    }
    // An own level in the documents folder: its listing line and a level file.
    void WriteOwnLevel(const std::string& line, const std::string& name, const std::string& level) {
        const std::string listing = stage.Dirs().Documents("listing.dat");
        std::string text;
        if (auto old = ReadFile(listing)) text = *old;
        ASSERT_TRUE(WriteFileAtomically(listing, text + line + "\n"));
        ASSERT_TRUE(WriteFileAtomically(stage.Dirs().Documents(name + ".lvl"), level));
    }

    std::string layout = "phone";
    FakeGameServer fake{0, "abcdefghijklmno"};
    FakeAlerts alerts;
    NativeUi nativeUi{stage};
    std::unique_ptr<Http> http = CreateCurlHttp();
    GameServer server{*http,
                      {.baseUrl = fake.Url(),
                       .salt = "abcdefghijklmno",
                       .temporary = stage.Dirs().temporary,
                       .timeoutMs = 1500},
                      game.globals.player};
    Community community{game, &server};
};

}  // namespace pibbet
