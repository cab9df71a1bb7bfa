/*
 * Reads save files at start-up and writes them whole later. ReadAtStartUp and Write share the set
 * unreadable_: a name that fails to read goes in, and Write then refuses it, so defaults held in
 * memory cannot replace a file that may still hold data.
 */
#include "frame/save_files.h"

#include "core/save_line.h"
#include "frame/globals.h"
#include "frame/options_file.h"
#include "platform/log.h"

namespace pibbet {

SaveFiles::SaveFiles(Directories dirs, Globals& globals, MusicMan& music)
    : dirs_(std::move(dirs)), globals_(globals), music_(music) {}

void SaveFiles::ReadProfileAndMedals() {
    globals_.player.UseFile(dirs_.Documents(kPlayerFile));
    globals_.player.LoadData();
    globals_.medalManager.UseFile(dirs_.Documents(kMedalsFile));
    globals_.medalManager.LoadFromFile();
}

std::optional<std::string> SaveFiles::ReadAtStartUp(const std::string& name,
                                                    const std::function<void()>& whenMissing) {
    SaveFileText file = ReadSaveFile(dirs_.Documents(name));
    if (file.status == SaveFileText::Missing && whenMissing) whenMissing();
    if (file.status == SaveFileText::Unreadable) DoNotOverwrite(name);
    if (file.status != SaveFileText::Read) return std::nullopt;
    // The move is spelled out because returning a member of a local would copy it.
    return std::move(file.text);
}

bool SaveFiles::Write(const std::string& name, const std::string& text) {
    if (unreadable_.count(name)) {
        Log("{} is not saved: it could not be read at start-up and is left as it was", name);
        return false;
    }
    return WriteSaveFile(dirs_.Documents(name), text);
}

}  // namespace pibbet
