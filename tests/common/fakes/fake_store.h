// Recording stand-in for the in-app store; the test decides how each purchase ends.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/store.h"

namespace pibbet {

class FakeStore : public Store {
public:
    void Init(StoreKind k, StoreListener l) override {
        kind = k;
        listener = std::move(l);
        ++inits;
    }
    void LoadProducts(const std::vector<std::string>& ids) override { loaded = ids; }
    void Purchase(const std::vector<std::string>& ids) override {
        purchases.insert(purchases.end(), ids.begin(), ids.end());
    }
    void FinishTransaction(const StoreTransaction& t) override { finished.push_back(t); }

    // Reports a transaction to the listener, as the store would between frames.
    void Report(TransactionState state, const std::string& product) {
        if (listener) listener({state, product, "fake-" + std::to_string(++reported), ""});
    }

    std::optional<StoreKind> kind;
    StoreListener listener;
    int inits = 0;
    int reported = 0;
    std::vector<std::string> loaded, purchases;
    std::vector<StoreTransaction> finished;
};

}  // namespace pibbet
