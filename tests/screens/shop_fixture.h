// A headless game with the menu screens registered, a fake store and alerts, and taps on
// display objects as a player gives them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/fakes/fake_alerts.h"
#include "common/fakes/fake_store.h"
#include "common/frame_fixture.h"
#include "common/stage_capture.h"
#include "common/touches.h"
#include "platform/native_ui.h"
#include "screens/screen_states.h"
#include "services/item_catalogues.h"

namespace pibbet {

class ShopFixture : public FrameTest {
protected:
    explicit ShopFixture(DeviceProfile device = DeviceProfile::Phone()) : FrameTest(device) {}
    void SetUp() override {
        FrameTest::SetUp();
        RegisterScreenStates(game.factory);
        game.services.nativeUi = &nativeUi;
        game.services.alerts = &alerts;
        game.services.store = &store;
        stage.System(SystemEventType::ApplicationStart);  // starts the store
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame(stage.Device().FrameMs());
    }
    void TapAt(double x, double y) { pibbet::TapAt(stage, x, y); }
    void TapOn(const DisplayObject& object) { pibbet::TapOn(stage, object); }
    void Drag(double fromX, double toX, double y, int steps = 1) {
        stage.Touch(0, TouchPhase::Began, fromX, y);
        for (int i = 1; i <= steps; ++i)
            stage.Touch(0, TouchPhase::Moved, fromX + (toX - fromX) * i / steps, y);
        stage.Touch(0, TouchPhase::Ended, toX, y);
    }
    template <class T>
    T* Top() {
        return dynamic_cast<T*>(game.states.Top());
    }
    void Capture(const std::string& name) { EXPECT_TRUE(CaptureStage(stage, name)); }
    // The shop row that sells this hat or colour id.
    static int RowOf(PurchaseType type, int id) {
        for (int row = 1; row <= PurchaseObjectList().Count(); ++row) {
            const PurchaseObject& o = PurchaseObjectList()[row];
            if (o.type == type && o.index == id) return row;
        }
        return 0;
    }

    NativeUi nativeUi{stage};
    FakeAlerts alerts;
    FakeStore store;
};

}  // namespace pibbet
