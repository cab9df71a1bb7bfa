// Opening a level file in the editor: the first view, the ids, the goals, the beaten flag of
// its listing line, and a file that cannot be read.
#include <gtest/gtest.h>

#include "editor/editor_pause_state.h"
#include "editor_fixture.h"
#include "frame/save_files.h"
#include "platform/files.h"
#include "world/entity_factory.h"
#include "world/level_serializer.h"

namespace pibbet {
namespace {

// Each test writes a real level file with LevelSerializer, opens it through the fixture's Open and
// reads the resulting editor state. WriteLevel builds the content: five pegs with fixed ids, plus
// whichever goals are given, so leaving one out makes an unplayable level. EditorBeatenFlag
// inherits this helper and adds a listing file and a remembered level name. Both must be in place
// before Open, because the flag is checked straight after it.
class EditorOpen : public EditorTest {
protected:
    // A level of pegs with ids 1 to 5, and the goals that are given.
    std::string WriteLevel(const std::string& path, const std::string& name,
                           std::optional<Vector2> start, std::optional<Vector2> end) {
        std::vector<std::unique_ptr<Entity>> objects;
        if (start) objects.push_back(BuildEntityFromTypeID(Type_StartGoal, start->x, start->y));
        if (end) objects.push_back(BuildEntityFromTypeID(Type_EndGoal, end->x, end->y));
        for (int id = 1; id <= 5; ++id) {
            objects.push_back(BuildEntityFromTypeID(Type_PullHook, 100.0 * id, 0));
            // Replaces the factory's id, so the file's pegs hold exactly 1 to 5 and a test can
            // predict the next free id.
            objects.back()->id = id;
        }
        // The serializer takes plain pointers; `objects` keeps ownership and has to live until
        // SaveToFile returns.
        std::vector<const Entity*> pointers;
        for (const auto& o : objects) pointers.push_back(o.get());
        EXPECT_TRUE(LevelSerializer::SaveToFile(path, name, pointers, {}));
        return path;
    }
    std::string Doc(const std::string& name) { return stage.Dirs().Documents(name); }
};

TEST_F(EditorOpen, CentresOnTheStartTakesTheNextIdAndCountsAsChanged) {
    Open(WriteLevel(Doc("Mine.lvl"), "Mine", Vector2{400, -150}, Vector2{600, -150}));
    LevelEditorState& editor = *Editor();
    const BoundsBox& view = editor.view.cameraRect;
    EXPECT_DOUBLE_EQ((view.left + view.right) / 2, 400);
    EXPECT_DOUBLE_EQ((view.top + view.bottom) / 2, -150);
    EXPECT_EQ(editor.levelName, "Mine");
    EXPECT_TRUE(editor.hasChanged);  // opened from the list: quitting asks first
    EXPECT_TRUE(editor.level->IsPlayable());
    editor.level->AddEntityAt({0, 300}, {kPegTool});
    // The file's pegs end at id 5, so the first object added after loading must get 6; a counter
    // restarted at 1 would collide with a loaded peg.
    EXPECT_EQ(editor.level->FindEntityAt(EditorLayer::Front, {0, 300}).object->id, 6);
    editor.Quit();
    Frames(10);
    auto* dialog = game.states.FindLowest<EditorPauseState>(State_EditorPause);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isLastChance);
}

TEST_F(EditorOpen, AFileWithoutAStartGoalIsNotPlayable) {
    Open(WriteLevel(Doc("Half.lvl"), "Half", std::nullopt, Vector2{0, 0}));
    EXPECT_EQ(Editor()->level->startGoal, nullptr);
    EXPECT_NE(Editor()->level->endGoal, nullptr);
    EXPECT_DOUBLE_EQ(Editor()->testButton->displayGroup->alpha, 0.5);
}

TEST_F(EditorOpen, ADamagedFileOpensAsANewLevelAndSaysSo) {
    WriteFileAtomically(Doc("Broken.lvl"), "not a level");
    Open(Doc("Broken.lvl"));
    LevelEditorState& editor = *Editor();
    ASSERT_FALSE(alerts.shown.empty());
    EXPECT_EQ(alerts.Last().title, "Oops!");
    EXPECT_TRUE(editor.level->GetLevelData().empty());
    // With neither path nor name kept, nothing ties the new empty level to the damaged file.
    EXPECT_FALSE(editor.filepath);
    EXPECT_FALSE(editor.levelName);
    EXPECT_FALSE(editor.hasChanged);
    EXPECT_EQ(*ReadFile(Doc("Broken.lvl")), "not a level");  // left as it was
}

struct BeatenCase {
    const char* name;
    bool named;  // the level had a name when it was tested
    // The whole listing file: three flag letters directly followed by the level name, then a
    // newline.
    const char* listing;
    bool beatenAfter;
};

class EditorBeatenFlag : public EditorOpen, public ::testing::WithParamInterface<BeatenCase> {};

TEST_P(EditorBeatenFlag, ComesFromTheLevelsOwnLine) {
    const BeatenCase& c = GetParam();
    WriteFileAtomically(Doc(kListingFile), c.listing);
    // Without this the editor has only the file's own name, which is not enough to claim a listing
    // line.
    if (c.named) game.globals.tempLevelName = "In_Progress";
    Open(WriteLevel(stage.Dirs().Temporary(kTemporaryLevelFile), "In_Progress", Vector2{0, 0},
                    Vector2{100, 100}));
    EXPECT_EQ(game.globals.customLevelBeaten, c.beatenAfter);
}

// The first two cases share the line "TTFIn_Progress" and differ only in `named`, so the name
// remembered from testing decides between false and true. In the third the only line belongs to
// "Other", and the flag stays false.
INSTANTIATE_TEST_SUITE_P(
    Lines, EditorBeatenFlag,
    ::testing::Values(BeatenCase{"NeverNamedTakesNoOtherLevelsFlag", false, "TTFIn_Progress\n",
                                 false},
                      BeatenCase{"ALevelNamedSoReadsItsLine", true, "TTFIn_Progress\n", true},
                      BeatenCase{"NoLineKeepsTheFlag", true, "TTFOther\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pibbet
