/*
 * Converts the save dialog's arguments to and from a positional list; FromMessage refuses an empty
 * list or more than three entries.
 */
#include "editor/editor_args.h"

namespace pibbet {

std::optional<EditorPauseArgs> EditorPauseArgs::FromMessage(const ValueList& list) {
    if (list.empty() || list.size() > 3) return std::nullopt;
    EditorPauseArgs args;
    args.levelIsPlayable = list[0].IsTrue();
    if (list.size() > 1 && list[1].IsText()) args.levelName = list[1].AsText();
    args.isLastChance = list.size() > 2 && list[2].IsTrue();
    return args;
}

ValueList EditorPauseArgs::ToMessage() const {
    // Two entries from the start: without a name the second stays absent, keeping last chance
    // third.
    ValueList list(2);
    list[0] = levelIsPlayable;
    if (levelName) list[1] = *levelName;
    if (isLastChance) list.emplace_back(true);
    return list;
}

}  // namespace pibbet
