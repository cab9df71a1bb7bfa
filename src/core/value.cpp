/*
 * Reads a value as one kind without throwing on a mismatch. The accessors that return references
 * fall back to shared empty constants, so the reference is valid whatever the kind.
 */
#include "core/value.h"

#include <cmath>
#include <limits>

namespace pibbet {
namespace {
const std::string kNoText;
const ValueList kNoList;
const ValueRecord kNoRecord;
// An empty function: calling it throws, so test an action before running it.
const Action kNoAction;
}  // namespace

int Value::AsInt(int fallback) const {
    if (!IsNumber()) return fallback;
    // Truncated first, so that -0.5 and 2147483647.5 still count as ints.
    double whole = std::trunc(std::get<double>(v_));
    // Checked before the cast, which is undefined for a double outside int's range.
    if (!(whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max())) {
        return fallback;  // NaN fails both comparisons
    }
    return static_cast<int>(whole);
}

const std::string& Value::AsText() const {
    return IsText() ? std::get<std::string>(v_) : kNoText;
}
const ValueList& Value::AsList() const {
    return IsList() ? std::get<ValueList>(v_) : kNoList;
}
const ValueRecord& Value::AsRecord() const {
    return IsRecord() ? std::get<ValueRecord>(v_) : kNoRecord;
}
const Action& Value::AsAction() const {
    return IsAction() ? std::get<Action>(v_) : kNoAction;
}

}  // namespace pibbet
