/*
 * Builds one level tile out of a picture, a number and up to three medals, and starts the level
 * when the tile is tapped. The constructor returns early for a locked tile, which leaves its text,
 * medals and listener unset, so the other methods test for them. SetPos then moves the parts
 * together, and CleanUp takes the tap listener off.
 */
#include "screens/level_button.h"

#include <string>

#include "frame/game_frame.h"
#include "play/level_list.h"
#include "play/play_args.h"

namespace pibbet {

int MedalsFor(double bestTime, double silverTime, double goldTime) {
    if (bestTime == -1) return 0;
    // Zero is caught first, since it would pass the gold test below. With silver 30 and gold 20, a
    // time of 31 gives 1, 30 gives 2 and 20 gives 3.
    if (bestTime == 0 || bestTime > silverTime) return 1;
    return bestTime <= goldTime ? 3 : 2;
}

LevelButton::LevelButton(GameFrame& game, Group* parentGroup, int levelIndex, bool isAvailable)
    : levelIndex(levelIndex), isAvailable(isAvailable) {
    const DeviceProfile& device = game.stage.Device();
    if (!isAvailable) {
        image = Image::Create(parentGroup, ImageVariant("btn_levellocked", device));
        return;
    }
    image = Image::Create(parentGroup,
                          ImageVariant(levelIndex == 0 ? "level0_box" : "btn_level", device));
    text = Text::Create(parentGroup, std::to_string(levelIndex), 0, 0, kNumberFont,
                        device.IsTablet() ? 36 : 24);
    text->color = Color{128, 0, 0, 255};
    game.music.LoadSFX({"menuclick.mp3"});
    // The listener copies the index and holds the game by reference, so the game must outlive it.
    tap_ = image->AddTapListener([&game, levelIndex](const TapEvent&) {
        game.music.PlaySound("menuclick.mp3");
        game.states.ChangeState(
            State_Loading,
            LoadingArgs{State_Gameplay, GameplayArgs{levelIndex, State_LevelSelect}});
        return true;
    });
    if (levelIndex != 0) AddMedals(game, parentGroup);
}

void LevelButton::AddMedals(GameFrame& game, Group* parentGroup) {
    const DeviceProfile& device = game.stage.Device();
    medalGroup = Group::Create(parentGroup);
    LevelTimes times = LevelList::GetTimes(levelIndex);
    int medals =
        MedalsFor(game.globals.playerProgress[levelIndex].bestTime, times.silver, times.gold);
    const char* names[] = {"medal_bronze", "medal_silver", "medal_gold"};
    const double dx = device.IsTablet() ? 25 : 17, dy = device.IsTablet() ? 25 : 9;
    for (int m = 0; m < medals; ++m) {
        auto medal = Image::Create(medalGroup.get(), ImageVariant(names[m], device));
        // Bronze, silver and gold sit at -17, 0 and 17 on a phone, so a lone bronze stands left of
        // the middle.
        medal->x = (m - 1) * dx;
        medal->y = dy;
    }
}

void LevelButton::SetPos(double x, double y) {
    image->x = x;
    image->y = y;
    if (text) {
        text->x = x - 1;
        text->y = y - 6;
    }
    if (medalGroup) {
        medalGroup->x = x;
        medalGroup->y = y + 18;
    }
}

void LevelButton::CleanUp() {
    if (image && tap_) image->RemoveListener(tap_);
    tap_ = 0;
}

}  // namespace pibbet
