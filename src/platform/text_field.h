// Single-line text fields drawn by the platform above the game. A tap on a field gives it the
// keyboard; typing sends "editing" events whose listener may rewrite the text at once; Return
// sends "submitted"; losing the keyboard sends "ended". The caret stays at the end.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pibbet {

class Group;
class Rect;
class Stage;
class Text;
class TextFields;

enum class TextFieldPhase { Began, Editing, Ended, Submitted };

const char* TextFieldPhaseName(TextFieldPhase phase);  // "began", "editing", ...

class TextField;

struct TextFieldEvent {
    TextFieldPhase phase = TextFieldPhase::Began;
    std::string text;           // the field's text now
    std::string oldText;        // editing: the text before this change
    std::string newCharacters;  // editing: what was typed; empty for a deletion
    TextField* target = nullptr;
};

class TextField : public std::enable_shared_from_this<TextField> {
public:
    ~TextField();
    TextField(const TextField&) = delete;
    TextField& operator=(const TextField&) = delete;

    const std::string& GetText() const { return text_; }
    // Sends no event; fine inside the field's own listener.
    void SetText(std::string text);
    void SetFont(const std::string& font, double size);
    void SetListener(std::function<void(const TextFieldEvent&)> listener);
    // A hidden field loses the keyboard and takes no input.
    void SetVisible(bool visible);
    bool IsVisible() const;
    void SetFocus(bool focus);
    bool HasFocus() const;
    // Takes the field off the screen for good (no event). Fields stay until removed, like
    // the native fields of phones.
    void Remove();
    bool IsRemoved() const { return group_ == nullptr; }

    double left, top, width, height;

private:
    friend class TextFields;
    TextField(TextFields* owner, std::shared_ptr<Group> layer, double left, double top,
              double width, double height, const std::string& font, double size);
    void Send(TextFieldPhase phase, std::string oldText = {}, std::string typed = {});
    void Redraw();

    TextFields* owner_;
    std::shared_ptr<Group> group_;
    std::shared_ptr<Rect> frame_, caret_;
    std::shared_ptr<Text> shown_;
    std::string text_;
    std::function<void(const TextFieldEvent&)> listener_;
};

// Creates the fields and routes the keyboard to the focused one.
class TextFields {
public:
    TextFields(Stage& stage, std::shared_ptr<Group> layer);
    ~TextFields();

    // At a content rectangle; font "system" by default.
    std::shared_ptr<TextField> Create(double left, double top, double width, double height,
                                      const std::string& font = "system", double size = 22);
    TextField* Focused() const { return focused_; }

    // Keyboard input for the focused field (the window's events, or tests).
    void TypeText(std::string_view utf8);
    void Backspace();
    void Submit();
    // Caret blink; the owner calls it every frame.
    void Update(double nowMs);

private:
    friend class TextField;
    void Focus(TextField* field);
    void Forget(TextField* field);
    std::shared_ptr<TextField> FocusedPtr() const;

    Stage& stage_;
    std::shared_ptr<Group> layer_;
    std::vector<std::shared_ptr<TextField>> fields_;
    TextField* focused_ = nullptr;
};

}  // namespace pibbet
