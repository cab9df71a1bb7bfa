// The level's way out of the editor and back: test play through the temporary file, the save
// dialog with its name rule, overwrite question and quit prompt, and saves that fail.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/editor_pause_state.h"
#include "editor/level_name_field.h"
#include "editor_fixture.h"
#include "frame/save_files.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/native_ui.h"
#include "platform/text_field.h"
#include "play/summary_state.h"
#include "widgets/image_button.h"
#include "widgets/text_button.h"

namespace pibbet {
namespace {

class EditorSave : public EditorTest {
protected:
    EditorSave() { game.services.nativeUi = &nativeUi; }

    // A level whose spider drops from the start straight onto the end goal.
    void BuildDropLevel() {
        Open();
        Vector2 start = ScreenOf(0, -100);
        Tap(start.x, start.y);
        PickTool(3);
        Vector2 end = ScreenOf(0, 0);
        Tap(end.x, end.y);
        PickTool(4);
        Vector2 peg = ScreenOf(150, -100);
        Tap(peg.x, peg.y);
        ASSERT_TRUE(Editor()->level->IsPlayable());
    }
    void TapButton(const DisplayPtr& group) {
        const Bounds b = group->ContentBounds();
        Tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
    void TapButton(const std::shared_ptr<ImageButton>& button) { TapButton(button->displayGroup); }
    void TapButton(const std::shared_ptr<TextButton>& button) { TapButton(button->displayGroup); }
    EditorPauseState* Dialog() {
        return game.states.FindLowest<EditorPauseState>(State_EditorPause);
    }
    // Opens the save dialog from the save button and types a name into it.
    void SaveAs(const std::string& name) {
        TapButton(Editor()->saveButton);
        Frames(10);
        ASSERT_NE(Dialog(), nullptr);
        ASSERT_NE(Dialog()->textBox, nullptr);
        Dialog()->textBox->SetText("");
        Dialog()->textBox->SetFocus(true);
        nativeUi.Fields().TypeText(name);
        Frames(2);
        TapButton(Dialog()->saveButton);
        Frames(12);
    }
    std::string Doc(const std::string& name) { return stage.Dirs().Documents(name); }
    std::string Listing() { return ReadFile(Doc(kListingFile)).value_or(""); }
    void ShowTheTopBar() {
        if (Editor()->topBarHidden) Editor()->ToggleTopBar();
        Frames(12);
    }

    NativeUi nativeUi{stage};
};

TEST_F(EditorSave, TestPlayToTheEndAndBackThenSaveReopenAndSaveTheSameBytes) {
    BuildDropLevel();
    ShowTheTopBar();
    TapButton(Editor()->testButton);
    Frames(5);
    EXPECT_TRUE(FileExists(stage.Dirs().Temporary(kTemporaryLevelFile)));
    // The spider falls onto the end goal by itself: the run is the one tap that starts it.
    Frames(90);
    ASSERT_EQ(StackIds(), std::vector<int>{State_Gameplay});
    Tap(W() / 2, 60);
    SummaryState* summary = nullptr;
    for (int i = 0; i < 900 && !summary; ++i) {
        Frame(33);
        summary = game.states.FindLowest<SummaryState>(State_Summary);
    }
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(game.globals.customLevelBeaten);
    Frames(120);
    TapButton(summary->backButton);
    Frames(60);
    ASSERT_NE(Editor(), nullptr);
    LevelEditorState& editor = *Editor();
    EXPECT_EQ(editor.levelName, kDefaultTemporaryLevelName);
    EXPECT_TRUE(editor.hasChanged);  // it was tested with changes never saved
    EXPECT_EQ(editor.level->GetLevelData().size(), 3u);
    EXPECT_EQ(editor.level->startGoal->pos, (Vector2{0, -100}));

    ShowTheTopBar();
    SaveAs("Drop");
    EXPECT_EQ(Listing(), "TTFDrop\n");  // beaten by the test play since its last change
    EXPECT_TRUE(FileExists(Doc("Drop.lvl")));
    EXPECT_TRUE(FileExists(Doc("Drop.jpg")));
    EXPECT_FALSE(FileExists(stage.Dirs().Temporary(kEditorScreenshot)));
    EXPECT_FALSE(Editor()->hasChanged);
    const std::string first = *ReadFile(Doc("Drop.lvl"));
    EXPECT_NE(game.globals.medalBlackboard.Find("CustomLevelMade"), nullptr);

    // Opened again as the per-level menu opens it, and saved over itself.
    game.globals.editorLevelPath = Doc("Drop.lvl");
    game.states.ChangeState(State_LevelEditor);
    Frames(20);
    ShowTheTopBar();
    SaveAs("Drop");
    ASSERT_TRUE(Dialog()->confirmDialog->isVisible);
    Capture("overwrite");
    TapButton(Dialog()->confirmDialog->Child(Dialog()->confirmDialog->NumChildren() - 1));
    Frames(12);
    EXPECT_EQ(*ReadFile(Doc("Drop.lvl")), first);
    EXPECT_EQ(Listing(), "TTFDrop\n");
}

TEST_F(EditorSave, TheOverwriteQuestionCancelsBackToTheTypedName) {
    BuildDropLevel();
    WriteFileAtomically(Doc(kListingFile), "TFFTaken\n");
    ShowTheTopBar();
    SaveAs("Taken");
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Dialog()->confirmDialog->isVisible);
    EXPECT_EQ(Dialog()->textBox, nullptr);
    Dialog()->CancelOverwrite();
    ASSERT_NE(Dialog()->textBox, nullptr);
    EXPECT_EQ(Dialog()->textBox->GetText(), "Taken");
    EXPECT_FALSE(Dialog()->confirmDialog->isVisible);
    EXPECT_FALSE(FileExists(Doc("Taken.lvl")));
}

TEST_F(EditorSave, AFileWithoutItsListingLineIsAskedAboutToo) {
    BuildDropLevel();
    WriteFileAtomically(Doc("Orphan.lvl"), "old");
    ShowTheTopBar();
    SaveAs("Orphan");
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Dialog()->confirmDialog->isVisible);
    EXPECT_EQ(*ReadFile(Doc("Orphan.lvl")), "old");
}

TEST_F(EditorSave, AFailedSaveTellsThePlayerAndListsNothing) {
    BuildDropLevel();
    std::filesystem::create_directories(Doc("Stuck.lvl"));  // no file can be written there
    ShowTheTopBar();
    SaveAs("Stuck");
    ASSERT_NE(Dialog(), nullptr);
    Dialog()->ConfirmOverwrite();
    Frames(5);
    ASSERT_FALSE(alerts.shown.empty());
    EXPECT_EQ(alerts.Last().message, "The level could not be saved.");
    EXPECT_NE(Dialog(), nullptr);  // still there to try another name
    EXPECT_EQ(Listing(), "");
    EXPECT_TRUE(Editor()->hasChanged);
    EXPECT_EQ(game.globals.medalBlackboard.Find("CustomLevelMade"), nullptr);
}

TEST_F(EditorSave, QuitWithChangesAsksBothWays) {
    BuildDropLevel();
    ShowTheTopBar();
    TapButton(Editor()->quitButton);
    Frames(10);
    ASSERT_NE(Dialog(), nullptr);
    ASSERT_NE(Dialog()->quitPrompt, nullptr);
    Capture("quit_prompt");
    // Save, then Cancel in the name window: back in the editor, nothing saved.
    TapButton(Dialog()->quitSaveButton);
    Frames(2);
    TapButton(Dialog()->cancelButton);
    Frames(12);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(game.states.Top(), Editor());
    EXPECT_TRUE(Editor()->hasChanged);
    // Quit drops the changes.
    TapButton(Editor()->quitButton);
    Frames(10);
    ASSERT_NE(Dialog(), nullptr);
    TapButton(Dialog()->quitButton);

    Frames(12);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(Listing(), "");
    EXPECT_FALSE(FileExists(stage.Dirs().Temporary(kEditorScreenshot)));
}

TEST_F(EditorSave, SavingFromTheQuitPromptSavesThenLeaves) {
    BuildDropLevel();
    ShowTheTopBar();
    TapButton(Editor()->quitButton);
    Frames(10);
    ASSERT_NE(Dialog(), nullptr);
    TapButton(Dialog()->quitSaveButton);
    Frames(2);
    Dialog()->textBox->SetFocus(true);
    nativeUi.Fields().TypeText("Kept");
    TapButton(Dialog()->saveButton);
    Frames(12);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(Listing(), "TFFKept\n");
    EXPECT_TRUE(FileExists(Doc("Kept.lvl")));
}

TEST_F(EditorSave, QuitWithoutChangesLeavesAtOnceAndTheMenuKeyOpensTheDialog) {
    Open();
    EXPECT_TRUE(Editor()->HandleKeyEvent({"menu", KeyPhase::Up}));
    EXPECT_TRUE(FileExists(stage.Dirs().Temporary(kEditorScreenshot)));
    EXPECT_EQ(Dialog(), nullptr);  // pushed at the end of the next frame
    Frames(3);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->textBox->GetText(), "");
    EXPECT_DOUBLE_EQ(Dialog()->saveButton->displayGroup->alpha, 0.5);
    Frames(10);
    Capture("save_dialog");
    EXPECT_TRUE(Dialog()->HandleKeyEvent({"back", KeyPhase::Up}));
    Frames(12);
    EXPECT_EQ(Dialog(), nullptr);
    ShowTheTopBar();
    TapButton(Editor()->quitButton);
    Frames(12);
    EXPECT_EQ(Editor(), nullptr);
}

TEST(LevelNameField, HoldsTypedTextToTheRule) {
    EXPECT_EQ(FilterLevelName(std::string(30, 'a')), std::string(25, 'a'));
    EXPECT_EQ(FilterLevelName("my/level\\one\n"), "mylevelone");
    // 24 letters and a two-byte letter: the letter does not fit and goes whole.
    EXPECT_EQ(FilterLevelName(std::string(24, 'a') + "\xc3\xa9"), std::string(24, 'a'));
    EXPECT_FALSE(NamesALevel(".."));
    EXPECT_FALSE(NamesALevel(""));
    EXPECT_TRUE(NamesALevel("In_Progress"));
}

}  // namespace
}  // namespace pibbet
