// The arguments of the editor's screens as their pushes carry them.
#pragma once

#include <optional>
#include <string>

#include "core/value.h"

namespace pibbet {

// The save dialog over the editor: whether the level can be played, its name, and whether
// the quit button opened it on unsaved changes.
struct EditorPauseArgs {
    bool levelIsPlayable = false;
    std::optional<std::string> levelName;
    bool isLastChance = false;

    // The PushState message's list: playable, name (absent for none), last chance.
    static std::optional<EditorPauseArgs> FromMessage(const ValueList& list);
    ValueList ToMessage() const;
};

}  // namespace pibbet
