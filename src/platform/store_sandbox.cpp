// The desktop's store: no shop behind it. Each purchase asks the player in an alert, so the
// game's whole purchase path can be walked without money.
#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/alert.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/timer.h"

namespace pibbet {
namespace {

// Each outcome goes through Report, which keeps the transaction's id in unfinished_ until
// FinishTransaction takes it out. Init must come first, since the other calls that report return
// early without a listener. Alert and timer callbacks capture this, so the object has to outlive
// those still waiting.
class Sandbox : public SandboxStore {
public:
    Sandbox(Alerts& alerts, Timers& timers) : alerts_(alerts), timers_(timers) {}

    void Init(StoreKind kind, StoreListener listener) override {
        if (listener_) {
            Log("store: already started");
            return;
        }
        kind_ = kind;
        listener_ = std::move(listener);
        Log("store: sandbox standing in for {}'s store",
            kind == StoreKind::Apple ? "Apple" : "Google");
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
            // An unknown product fails by itself, and the rest of the list is still offered.
            if (!products_.count(id)) {
                Report({TransactionState::Failed, id, NextId(), "unknown product"}, true);
                continue;
            }
            // Taken before the alert is shown, so ids follow the order of asking: two known
            // products in a new store get sandbox-1 and sandbox-2, whichever is answered first.
            std::string tx = NextId();
            alerts_.Show(
                "Confirm Your In-App Purchase",
                fmt::format("Do you want to buy one {}?\n[Sandbox: no money is spent]", id),
                {"Cancel", "Buy"}, [this, id, tx](int button) {
                    // 2 is "Buy", the second button; every other value cancels. bought_ grows
                    // before the report, so a listener can refund at once.
                    if (button == 2) bought_.push_back(id);
                    Report({button == 2 ? TransactionState::Purchased : TransactionState::Cancelled,
                            id, tx, ""},
                           false);
                });
        }
    }

    void RestorePurchases() override {
        if (!listener_) return;
        // Reporting later also keeps the listener out of this loop, where a Refund would erase
        // from bought_ during the walk. A product bought twice is restored twice, under two new
        // ids.
        for (const std::string& id : bought_) {
            Report({TransactionState::Restored, id, NextId(), ""}, true);
        }
    }

    void Refund(const std::string& productIdentifier) override {
        auto it = std::find(bought_.rbegin(), bought_.rend(), productIdentifier);
        if (!listener_ || it == bought_.rend()) {
            Log("store: nothing of {} to refund", productIdentifier);
            return;
        }
        // A reverse iterator's base() lies one past its element, hence the extra step. With a, b,
        // a bought, refunding a erases index 2 and leaves a, b.
        bought_.erase(std::next(it).base());
        Report({TransactionState::Refunded, productIdentifier, NextId(), ""}, true);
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
        // Noted before the listener runs, so that it can call FinishTransaction from inside the
        // report.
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
    std::vector<std::string> bought_;  // in buying order, refunds taken out
    int lastId_ = 0;
};

}  // namespace

std::unique_ptr<SandboxStore> CreateSandboxStore(Alerts& alerts, Timers& timers) {
    return std::make_unique<Sandbox>(alerts, timers);
}

}  // namespace pibbet
