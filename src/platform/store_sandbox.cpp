// The desktop's store: no shop behind it. Each purchase asks the player in an alert, so the
// game's whole purchase path can be walked without money.
#include <fmt/format.h>

#include <set>

#include "platform/alert.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/timer.h"

namespace pibbet {
namespace {

class SandboxStore : public Store {
public:
    SandboxStore(Alerts& alerts, Timers& timers) : alerts_(alerts), timers_(timers) {}

    void Init(StoreKind kind, StoreListener listener) override {
        if (listener_) {
            Log("store: already started");
            return;
        }
        kind_ = kind;
        listener_ = std::move(listener);
        Log("store: sandbox standing in for {}'s store", kind == StoreKind::Apple ? "Apple" : "Google");
    }

    void LoadProducts(const std::vector<std::string>& ids) override {
        products_.insert(ids.begin(), ids.end());
    }

    void Purchase(const std::vector<std::string>& ids) override {
        if (!listener_) {
            Log("store: purchase asked before the store started");
            return;
        }
        for (const std::string& id : ids) {
            if (!products_.count(id)) {
                Report({TransactionState::Failed, id, NextId(), "unknown product"}, true);
                continue;
            }
            std::string tx = NextId();
            alerts_.Show("Confirm Your In-App Purchase",
                         fmt::format("Do you want to buy one {}?\n[Sandbox: no money is spent]", id),
                         {"Cancel", "Buy"}, [this, id, tx](int button) {
                             Report({button == 2 ? TransactionState::Purchased
                                                 : TransactionState::Cancelled,
                                     id, tx, ""},
                                    false);
                         });
        }
    }

    void FinishTransaction(const StoreTransaction& t) override {
        if (unfinished_.erase(t.identifier) == 0) {
            Log("store: finished a transaction it does not know ({})", t.identifier);
        }
    }

private:
    std::string NextId() { return fmt::format("sandbox-{}", ++lastId_); }

    // An answer that is known at once still arrives between frames, never inside Purchase.
    void Report(StoreTransaction t, bool later) {
        unfinished_.insert(t.identifier);
        if (!later) {
            listener_(t);
            return;
        }
        timers_.After(0, [this, t] { listener_(t); });
    }

    Alerts& alerts_;
    Timers& timers_;
    StoreKind kind_ = StoreKind::Apple;
    StoreListener listener_;
    std::set<std::string> products_;
    std::set<std::string> unfinished_;
    int lastId_ = 0;
};

}  // namespace

std::unique_ptr<Store> CreateSandboxStore(Alerts& alerts, Timers& timers) {
    return std::make_unique<SandboxStore>(alerts, timers);
}

}  // namespace pibbet
