#include "core/value.h"

namespace pibbet {
namespace {
const std::string kNoText;
const ValueList kNoList;
const ValueRecord kNoRecord;
const Action kNoAction;
}  // namespace

const std::string& Value::AsText() const { return IsText() ? std::get<std::string>(v_) : kNoText; }
const ValueList& Value::AsList() const { return IsList() ? std::get<ValueList>(v_) : kNoList; }
const ValueRecord& Value::AsRecord() const { return IsRecord() ? std::get<ValueRecord>(v_) : kNoRecord; }
const Action& Value::AsAction() const { return IsAction() ? std::get<Action>(v_) : kNoAction; }

}  // namespace pibbet
