/*
 * Runs the windows that lie over the level editor when the player saves or quits. Enter shows the
 * quit prompt or the name window, depending on isLastChance, and prepares a hidden overwrite
 * question. A typed name goes to SaveLevel, which either saves at once or shows that question,
 * whose OK button leads to the same Save. Save sends a message to the frame and judges the outcome
 * by the editor's saveCount. The text field is made through the native services and not in the
 * display group, so it has to be removed by hand wherever it must disappear.
 */
#include "editor/editor_pause_state.h"

#include "core/save_line.h"
#include "editor/level_editor_state.h"
#include "editor/level_name_field.h"
#include "frame/game_frame.h"
#include "frame/save_files.h"
#include "frame/save_files_listing.h"
#include "platform/alert.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/native_ui.h"
#include "platform/stage.h"
#include "platform/text_field.h"
#include "widgets/text_button.h"

namespace pibbet {
namespace {

// Returning true reports the touch as handled, which keeps it from reaching the editor underneath.
bool Swallow(const TouchEvent&) {
    return true;
}

// The rectangle begins at the screen origin and takes the visible width, so it also covers the
// strips beside the content area on wide screens. Alpha runs to 255: 194 leaves the editor faintly
// visible, 230 hides more.
std::shared_ptr<Rect> Veil(Stage& stage, Group* parent, std::uint8_t alpha) {
    auto veil =
        Rect::Create(parent, stage.ScreenOriginX(), 0, stage.VisibleWidth(), stage.ContentHeight());
    veil->fill = Color{0, 0, 0, alpha};
    veil->AddTouchListener(Swallow);
    veil->AddTapListener([](const TapEvent&) { return true; });
    return veil;
}

}  // namespace

EditorPauseState::EditorPauseState(GameFrame& game, const EditorPauseArgs& args)
    : BaseState(game, State_EditorPause),
      levelIsPlayable(args.levelIsPlayable),
      levelName(args.levelName),
      isLastChance(args.isLastChance),
      isBeaten(game.globals.customLevelBeaten) {}

// The result can be null when no editor is on the state stack, so callers have to check it.
LevelEditorState* EditorPauseState::Editor() const {
    return game.states.FindLowest<LevelEditorState>(State_LevelEditor);
}

std::shared_ptr<Group> EditorPauseState::Window(Group* parent) {
    Stage& stage = game.stage;
    auto group = Group::Create(parent);
    auto window = Image::Create(
        group.get(), stage.Device().IsTablet() ? "emptywindow_ipad.png" : "emptywindow.png");
    window->x = stage.ContentWidth() / 2;
    window->y = stage.ContentHeight() / 2;
    // The picture takes touches that miss the buttons. The name window can lie over the quit
    // prompt, whose buttons could otherwise still be reached through it.
    window->AddTouchListener(Swallow);
    window->AddTapListener([](const TapEvent&) { return true; });
    return group;
}

void EditorPauseState::Enter() {
    Stage& stage = game.stage;
    const double W = stage.ContentWidth(), H = stage.ContentHeight();
    Veil(stage, displayGroup.get(), 194);
    WidgetContext ui{stage, game.music};
    // In the quit prompt the name window does not exist yet. It is built when the player presses
    // Save there.
    if (isLastChance) {
        quitPrompt = Window(displayGroup.get());
        auto text = Text::Create(quitPrompt.get(), "Quit without saving?", W / 2, 0.35 * H,
                                 "appleberry", 40);
        text->color = kBlack;
        quitButton = TextButton::New(ui, quitPrompt.get(), "Quit",
                                     [this](TextButton&, const TouchEvent&) { LeaveToBrowser(); });
        quitButton->SetPos(0.3 * W, 0.6 * H);
        quitSaveButton =
            TextButton::New(ui, quitPrompt.get(), "Save",
                            [this](TextButton&, const TouchEvent&) { SaveLevelDialog(); });
        quitSaveButton->SetPos(0.7 * W, 0.6 * H);
    } else {
        ShowSaveDialog();
    }
    // Built last so that it lies above the windows made before it. A name window that comes later
    // would cover it, which SaveLevelDialog corrects.
    CreateConfirmationDialog();
}

// Coming from the quit prompt, the name window is created after the overwrite question and so
// lands on top of it. Raising the question again keeps it usable when SaveLevel shows it.
void EditorPauseState::SaveLevelDialog() {
    ShowSaveDialog();
    if (confirmDialog) confirmDialog->ToFront();
}

void EditorPauseState::ShowSaveDialog() {
    // A second press of Save in the quit prompt keeps the open window and the name typed so far.
    if (dialog) return;
    Stage& stage = game.stage;
    const double W = stage.ContentWidth(), H = stage.ContentHeight();
    dialog = Window(displayGroup.get());
    label = Text::Create(dialog.get(), "Level Name", W / 2, H / 2 - 120, "appleberry", 40);
    label->color = kBlack;
    BuildTextField(levelName.value_or(""));
    WidgetContext ui{stage, game.music};
    cancelButton =
        TextButton::New(ui, dialog.get(), "Cancel",
                        [this](TextButton&, const TouchEvent&) { game.states.PopState(); });
    cancelButton->SetPos(0.3 * W, 0.6 * H);
    saveButton = TextButton::New(ui, dialog.get(), "Save",
                                 [this](TextButton&, const TouchEvent&) { SaveLevel(); });
    saveButton->SetPos(0.7 * W, 0.6 * H);
    saveButton->displayGroup->alpha = 0.5;
}

// Also called to bring the field back after a cancelled overwrite or a failed save. Without native
// fields textBox stays null, and TypedName then returns an empty string.
void EditorPauseState::BuildTextField(const std::string& text) {
    if (!game.services.nativeUi) {
        Log("no text fields on this platform: the level cannot be named");
        return;
    }
    Stage& stage = game.stage;
    const double W = stage.ContentWidth(), H = stage.ContentHeight();
    // The left edge works out at 0.15 W and the width is 0.7 W, which centres the field. On
    // content 720 wide it runs from 108 to 612.
    textBox = game.services.nativeUi->Fields().Create(
        W / 2 - 0.35 * W, H / 2 - 70, 0.7 * W, 60, "system", stage.Device().IsTablet() ? 32 : 22);
    textBox->SetText(FilterLevelName(text));
    // The listener captures nothing and works through the event's target, so it does not depend on
    // this state still being alive.
    textBox->SetListener([](const TextFieldEvent& e) {
        if (!e.target) return;
        if (e.phase == TextFieldPhase::Editing) {
            std::string kept = FilterLevelName(e.text);
            // The field is rewritten only if the filter changed something, which leaves ordinary
            // typing alone.
            if (kept != e.text) e.target->SetText(kept);
        } else if (e.phase == TextFieldPhase::Ended || e.phase == TextFieldPhase::Submitted) {
            // Submitting gives up the focus but does not save; the player still has to press Save.
            e.target->SetFocus(false);
        }
    });
}

// Filters again instead of relying on the listener, so the caller gets a filtered name whatever
// the field holds at that moment.
std::string EditorPauseState::TypedName() const {
    return textBox ? FilterLevelName(textBox->GetText()) : std::string();
}

void EditorPauseState::Update(double) {
    // The button is null while the quit prompt stands alone and after HideSaveDialog. The alpha is
    // just a cue: SaveLevel tests the name itself.
    if (saveButton && saveButton->displayGroup) {
        saveButton->displayGroup->alpha = NamesALevel(TypedName()) ? 1 : 0.5;
    }
}

// A listing that cannot be read counts as one without the name. Names must match exactly.
bool EditorPauseState::Listed(const std::string& name) const {
    SaveFileText listing = ReadSaveFile(game.stage.Dirs().Documents(kListingFile));
    if (listing.status != SaveFileText::Read) return false;
    for (const ListingEntry& entry : ParseListing(listing.text)) {
        if (entry.name == name) return true;
    }
    return false;
}

bool EditorPauseState::Exists(const std::string& name) const {
    // A level file without its listing line is replaced only after the same question.
    return PathExists(game.stage.Dirs().Documents(name + ".lvl")) || Listed(name);
}

void EditorPauseState::SaveLevel() {
    const std::string name = TypedName();
    if (!NamesALevel(name)) return;
    // The question also comes up when a level is saved again under its own name, because levelName
    // is not compared here.
    if (Exists(name)) {
        tempName = name;
        // The field is taken down while the question is shown. Its text survives in tempName, from
        // which CancelOverwrite or a failed Save rebuilds it.
        if (textBox) textBox->Remove();
        textBox.reset();
        confirmDialog->isVisible = true;
        return;
    }
    levelName = name;
    Save(name);
}

// The count is read before the message and compared straight after it, so the frame must finish
// the save before SendMessage returns. If the count was 3 and is still 3, the save failed; 4 means
// it was written. Having no editor counts as a failure too.
bool EditorPauseState::Save(const std::string& name) {
    LevelEditorState* editor = Editor();
    const int saves = editor ? editor->saveCount : 0;
    game.SendMessage(Message("SaveCustomLevel", {{"path", Value(name)},
                                                 {"isPlayable", Value(levelIsPlayable)},
                                                 {"isBeaten", Value(isBeaten)},
                                                 {"isPublished", Value(false)}}));
    // The frame marks the editor saved only once the level file is written whole.
    if (!editor || editor->saveCount == saves) {
        Log("the level \"{}\" was not saved", name);
        if (game.services.alerts) {
            game.services.alerts->Show("Oops!", "The level could not be saved.", {"OK"});
        }
        // On the overwrite path SaveLevel has already removed the field, so it is put back for
        // another try. After a direct save it is still there and keeps its text.
        if (!textBox) BuildTextField(name);
        return false;
    }
    // Written but not listed, the level would be missing from the player's list.
    if (!Listed(name) && game.services.alerts) {
        game.services.alerts->Show("Oops!", "The level could not be added to your list.", {"OK"});
    }
    game.globals.medalBlackboard.Post("CustomLevelMade", true);
    HideSaveDialog();
    const Directories& dirs = game.stage.Dirs();
    const std::string shot = dirs.Temporary(kEditorScreenshot);
    if (FileExists(shot) && !RenameFile(shot, dirs.Documents(name + ".jpg"))) {
        Log("the screenshot of \"{}\" could not be kept", name);
    }
    if (isLastChance) LeaveToBrowser();
    return true;
}

// This ends the whole pause state and not just the window, since it finishes by popping the state.
// The pointers are tested because the window or its field may not have been built.
void EditorPauseState::HideSaveDialog() {
    if (textBox) textBox->Remove();
    textBox.reset();
    if (cancelButton) cancelButton->CleanUp();
    if (saveButton) saveButton->CleanUp();
    if (dialog) dialog->Remove();
    cancelButton.reset();
    saveButton.reset();
    label.reset();
    dialog.reset();
    game.states.PopState();
}

void EditorPauseState::CreateConfirmationDialog() {
    Stage& stage = game.stage;
    const double W = stage.ContentWidth(), H = stage.ContentHeight();
    confirmDialog = Group::Create(displayGroup.get());
    // As the group's first child this veil lies behind the question's text and buttons, yet blocks
    // the name window below.
    Veil(stage, confirmDialog.get(), 230);
    auto first = Text::Create(confirmDialog.get(), "This will overwrite an existing level.", W / 2,
                              0.15 * H, "systemBold", 30);
    first->color = kWhite;
    auto second = Text::Create(confirmDialog.get(), "This cannot be undone.", W / 2, 0.35 * H,
                               "systemBold", 50);
    second->color = kWhite;
    WidgetContext ui{stage, game.music};
    auto ok = TextButton::New(ui, confirmDialog.get(), "OK",
                              [this](TextButton&, const TouchEvent&) { ConfirmOverwrite(); });
    ok->SetPos(0.5 * W, 0.52 * H);
    auto cancel = TextButton::New(ui, confirmDialog.get(), "Cancel",
                                  [this](TextButton&, const TouchEvent&) { CancelOverwrite(); });
    cancel->SetPos(0.5 * W, 0.7 * H);
    confirmDialog->isVisible = false;
}

// Goes straight to Save, without the existence test, because the player has just answered it.
void EditorPauseState::ConfirmOverwrite() {
    confirmDialog->isVisible = false;
    levelName = tempName;
    Save(tempName);
}

void EditorPauseState::CancelOverwrite() {
    BuildTextField(tempName);
    confirmDialog->isVisible = false;
}

// The level list is used if the factory has it registered; otherwise the player lands in the main
// menu.
void EditorPauseState::LeaveToBrowser() {
    game.states.ChangeState(game.factory.Has(State_CustomList) ? State_CustomList : State_MainMenu);
}

void EditorPauseState::Exit() {
    // Clears away a screenshot that no save has moved to the level's name, for example after
    // Cancel or Quit.
    RemoveFile(game.stage.Dirs().Temporary(kEditorScreenshot));
    if (textBox) textBox->Remove();
    textBox.reset();
    BaseState::Exit();
}

// Back acts on release and posts the pop as a message. Other keys are reported as handled too, so
// they do not get through to the editor.
bool EditorPauseState::HandleKeyEvent(const KeyEvent& event) {
    if (event.keyName == "back" && event.phase == KeyPhase::Up)
        game.PostMessage(Message("PopState"));
    return true;
}

}  // namespace pibbet
