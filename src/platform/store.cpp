/*
 * Gives each TransactionState a fixed lowercase word; a value outside the enumerators falls past
 * the switch and also reads "failed".
 */
#include "platform/store.h"

namespace pibbet {

const char* TransactionStateName(TransactionState state) {
    switch (state) {
        case TransactionState::Purchased:
            return "purchased";
        case TransactionState::Restored:
            return "restored";
        case TransactionState::Refunded:
            return "refunded";
        case TransactionState::Cancelled:
            return "cancelled";
        case TransactionState::Failed:
            return "failed";
    }
    return "failed";
}

}  // namespace pibbet
