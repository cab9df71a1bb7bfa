/*
 * Checks how the game's own command-line options are taken out of argv while the rest stay for the
 * app. Extraction works in place: it lowers argc and moves the remaining pointers to the front,
 * and its result carries the start level, editor choice, settings and an error text that is empty
 * on success. The tests build an argument array, run the extraction on it, then look at both the
 * result and what is left.
 */
#include "frame/game_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pibbet {
namespace {

// Imitates main's arguments, with a closing null that argc does not count. The pointers lead into
// this object's own strings, so a copy would still point at the original.
struct Argv {
    std::vector<std::string> text;
    std::vector<char*> ptrs;
    int argc;
    explicit Argv(std::vector<std::string> args) : text(std::move(args)) {
        for (auto& t : text) ptrs.push_back(t.data());
        ptrs.push_back(nullptr);
        argc = static_cast<int>(text.size());
    }
    // Reads argc as the extraction left it, so pointers beyond the new count are ignored.
    std::vector<std::string> Left() const { return {ptrs.begin(), ptrs.begin() + argc}; }
};

TEST(GameOptions, TakesOutItsOwnOptionsAndLeavesTheAppsAlone) {
    Argv a({"pibbet", "--device", "tablet", "--level", "12", "--setting", "server_url=x",
            "--headless"});
    GameOptions o = ExtractGameOptions(a.argc, a.ptrs.data());
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.startLevel->AsInt(), 12);
    EXPECT_EQ(o.settingArgs, (std::vector<std::string>{"--setting", "server_url=x"}));
    EXPECT_EQ(a.Left(), (std::vector<std::string>{"pibbet", "--device", "tablet", "--headless"}));

    Argv s({"pibbet", "--server", "http://127.0.0.1:9000"});
    // The short form is rewritten as a --setting pair, so both spellings reach the settings in the
    // same shape.
    EXPECT_EQ(ExtractGameOptions(s.argc, s.ptrs.data()).settingArgs,
              (std::vector<std::string>{"--setting", "server_url=http://127.0.0.1:9000"}));

    Argv f({"pibbet", "--level-file", "/home/me/Ice.lvl"});
    EXPECT_EQ(ExtractGameOptions(f.argc, f.ptrs.data()).startLevel->AsText(), "/home/me/Ice.lvl");
}

TEST(GameOptions, TheEditorTakesAFileOnlyWhenOneFollows) {
    Argv file({"pibbet", "--editor", "/home/me/Ice.lvl", "--headless"});
    GameOptions o = ExtractGameOptions(file.argc, file.ptrs.data());
    EXPECT_TRUE(o.startInEditor);
    EXPECT_EQ(o.editorFile, "/home/me/Ice.lvl");
    EXPECT_EQ(file.Left(), (std::vector<std::string>{"pibbet", "--headless"}));

    // The word after --editor is itself an option, so it is not taken as a file and stays in argv.
    Argv none({"pibbet", "--editor", "--device", "tablet"});
    o = ExtractGameOptions(none.argc, none.ptrs.data());
    EXPECT_TRUE(o.startInEditor);
    EXPECT_FALSE(o.editorFile);
    EXPECT_EQ(none.Left(), (std::vector<std::string>{"pibbet", "--device", "tablet"}));
}

TEST(GameOptions, RefusesLevelsOutsideTheBuiltInRange) {
    // One value too high, one negative, one with a trailing letter and one empty: a number must
    // fill the whole text to count.
    for (const char* bad : {"91", "-1", "3x", ""}) {
        Argv a({"pibbet", "--level", bad});
        EXPECT_NE(ExtractGameOptions(a.argc, a.ptrs.data()).error, "") << bad;
    }
    // The option is the last word, so its value would be the closing null; this must give an
    // error, not a read of that pointer.
    Argv missing({"pibbet", "--level"});
    EXPECT_NE(ExtractGameOptions(missing.argc, missing.ptrs.data()).error, "");
}

}  // namespace
}  // namespace pibbet
