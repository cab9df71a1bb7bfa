// The in-app store: purchases of products by their identifier, reported to one listener.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pibbet {

class Alerts;
class Timers;

enum class StoreKind { Apple, Google };

enum class TransactionState { Purchased, Restored, Refunded, Cancelled, Failed };

// "purchased", "restored", "refunded", "cancelled", "failed"
const char* TransactionStateName(TransactionState state);

struct StoreTransaction {
    TransactionState state = TransactionState::Failed;
    std::string productIdentifier;
    std::string identifier;  // the store's id of this transaction
    std::string errorString;
};

using StoreListener = std::function<void(const StoreTransaction&)>;

class Store {
public:
    virtual ~Store() = default;
    // Once per run; every transaction goes to the listener, between frames.
    virtual void Init(StoreKind kind, StoreListener listener) = 0;
    virtual void LoadProducts(const std::vector<std::string>& productIdentifiers) = 0;
    virtual void Purchase(const std::vector<std::string>& productIdentifiers) = 0;
    // Tells the store the game has credited the transaction.
    virtual void FinishTransaction(const StoreTransaction& transaction) = 0;
};

// The desktop's store: each purchase asks for confirmation in an alert and reports
// purchased or cancelled; no money moves. What a player does in a real store's own screens
// stands in as two calls.
class SandboxStore : public Store {
public:
    // Reports every product bought in this run again, as restored, between frames.
    virtual void RestorePurchases() = 0;
    // Reports the last unrefunded purchase of the product as refunded, between frames.
    virtual void Refund(const std::string& productIdentifier) = 0;
};

std::unique_ptr<SandboxStore> CreateSandboxStore(Alerts& alerts, Timers& timers);

}  // namespace pibbet
