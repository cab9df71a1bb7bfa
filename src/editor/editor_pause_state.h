// The save dialog over the editor: the level's name in a text field, the question before a
// save replaces an existing level, and the quit prompt for unsaved changes. The editor stays
// beneath it; the frame's save takes the level from there.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "editor/editor_args.h"
#include "frame/base_state.h"

namespace pibbet {

class Group;
class Image;
class Rect;
class Text;
class TextButton;
class TextField;
class LevelEditorState;

class EditorPauseState : public BaseState {
public:
    EditorPauseState(GameFrame& game, const EditorPauseArgs& args);

    void Enter() override;
    void Update(double dt) override;
    void Exit() override;
    bool HandleKeyEvent(const KeyEvent& event) override;

    // The name window over the quit prompt, or alone.
    void SaveLevelDialog();
    void SaveLevel();
    void ConfirmOverwrite();
    void CancelOverwrite();
    void HideSaveDialog();
    // What the field holds now, held to the name rule.
    std::string TypedName() const;

    bool levelIsPlayable;
    std::optional<std::string> levelName;
    bool isLastChance;
    bool isBeaten;
    std::string tempName;
    std::shared_ptr<Group> dialog, quitPrompt, confirmDialog;
    std::shared_ptr<TextField> textBox;
    std::shared_ptr<Text> label;
    std::shared_ptr<TextButton> cancelButton, saveButton;
    std::shared_ptr<TextButton> quitButton, quitSaveButton;  // the quit prompt's

private:
    void ShowSaveDialog();
    void BuildTextField(const std::string& text);
    void CreateConfirmationDialog();
    std::shared_ptr<Group> Window(Group* parent);
    // True when a level of that name exists, in the listing or as a file.
    bool Exists(const std::string& name) const;
    bool Listed(const std::string& name) const;
    // Sends the save; false, with the player told, when the frame could not write it.
    bool Save(const std::string& name);
    void LeaveToBrowser();
    LevelEditorState* Editor() const;
};

}  // namespace pibbet
