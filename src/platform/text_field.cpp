/*
 * Draws single-line text fields and sends keyboard input to the one with focus. TextFields owns
 * the fields and the single focused_ pointer; a field asks for or gives up the keyboard through
 * Focus, which also switches SDL's text input. Typing and deleting change text_, redraw, then call
 * the listener. Listeners may remove the field or move the focus, so code that calls them holds a
 * shared pointer and checks the state again afterwards.
 */
#include "platform/text_field.h"

#include <SDL.h>

#include <algorithm>

#include "platform/display.h"
#include "platform/native_ui.h"
#include "platform/stage.h"

namespace pibbet {
namespace {

constexpr double kPad = 8;

bool IsContinuation(char c) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so the top two bits decide.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Pops the trailing continuation bytes and then the lead byte, so the two bytes C3 A9 go together
// and no broken character remains.
void DropLastCharacter(std::string& text) {
    while (!text.empty() && IsContinuation(text.back())) text.pop_back();
    if (!text.empty()) text.pop_back();
}

void DropFirstCharacter(std::string& text) {
    // Starts past the lead byte and runs over its continuation bytes: for C3 A9 61, n becomes 2
    // and 61 is left. Empty text erases nothing.
    size_t n = text.empty() ? 0 : 1;
    while (n < text.size() && IsContinuation(text[n])) ++n;
    text.erase(0, n);
}

// The system's text input (and its on-screen keyboard) is on only while a field has focus.
void SetSystemTextInput(bool on) {
    // Without SDL's video subsystem only the system call is skipped; focus and text still work.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

}  // namespace

const char* TextFieldPhaseName(TextFieldPhase phase) {
    switch (phase) {
        case TextFieldPhase::Began:
            return "began";
        case TextFieldPhase::Editing:
            return "editing";
        case TextFieldPhase::Ended:
            return "ended";
        case TextFieldPhase::Submitted:
            return "submitted";
    }
    return "editing";
}

TextField::TextField(TextFields* owner, std::shared_ptr<Group> layer, double l, double t, double w,
                     double h, const std::string& font, double size)
    : left(l), top(t), width(w), height(h), owner_(owner) {
    group_ = Group::Create(layer.get());
    frame_ = Rect::Create(group_.get(), l, t, w, h);
    frame_->fill = kWhite;
    frame_->stroke = Color{120, 120, 130, 255};
    frame_->strokeWidth = 2;
    frame_->AddTouchListener([this](const TouchEvent& e) {
        if (e.phase == TouchPhase::Began) SetFocus(true);
        return true;
    });
    shown_ = Text::Create(group_.get(), "", 0, 0, font, size);
    shown_->color = kBlack;
    caret_ = Rect::Create(group_.get(), 0, 0, 2, size);
    caret_->fill = kBlack;
    caret_->isVisible = false;
    Redraw();
}

TextField::~TextField() {
    // Remove has already cleared group_ for a removed field; this covers one destroyed without it.
    if (group_) group_->Remove();
}

void TextField::SetText(std::string text) {
    text_ = std::move(text);
    Redraw();
}

void TextField::SetFont(const std::string& font, double size) {
    if (!shown_) return;
    shown_->SetFont(font, size);
    caret_->height = size;
    Redraw();
}

void TextField::SetListener(std::function<void(const TextFieldEvent&)> listener) {
    listener_ = std::move(listener);
}

void TextField::SetVisible(bool visible) {
    if (!group_) return;
    group_->isVisible = visible;
    // Runs after hiding, so an "ended" listener already sees the field as invisible.
    if (!visible) SetFocus(false);
}

bool TextField::IsVisible() const {
    return group_ && group_->isVisible;
}

void TextField::SetFocus(bool focus) {
    // A hidden or removed field can't take focus, but a hidden one can still give it up, which
    // SetVisible relies on.
    if (!owner_ || focus == HasFocus() || (focus && !IsVisible())) return;
    owner_->Focus(focus ? this : nullptr);
}

bool TextField::HasFocus() const {
    return owner_ && owner_->focused_ == this;
}

void TextField::Remove() {
    if (!group_) return;
    auto self = shared_from_this();  // the owner may hold the last reference
    if (HasFocus()) {
        // Cleared directly and not through SetFocus, which would send "ended".
        owner_->focused_ = nullptr;
        SetSystemTextInput(false);
    }
    group_->Remove();
    // An empty group_ is what IsRemoved tests, and the cleared pointers make later calls such as
    // SetFont and Redraw return early.
    group_.reset();
    frame_.reset();
    caret_.reset();
    shown_.reset();
    if (owner_) owner_->Forget(this);
}

void TextField::Send(TextFieldPhase phase, std::string oldText, std::string typed) {
    if (!listener_) return;
    // Copied: the listener may replace itself or remove the field.
    auto listener = listener_;
    listener({phase, text_, std::move(oldText), std::move(typed), this});
}

void TextField::Redraw() {
    if (!shown_) return;
    // Too long for the box: show its end, where the caret is.
    std::string visible = text_;
    shown_->SetText(visible);
    // Only the shown copy is cut, one whole character at a time; text_ stays complete. A field 100
    // wide leaves 84 for text after the padding on both sides.
    while (!visible.empty() && shown_->Width() > width - 2 * kPad) {
        DropFirstCharacter(visible);
        shown_->SetText(visible);
    }
    // Text that measures no height is placed by the caret's height, which SetFont keeps equal to
    // the font size.
    double textH = shown_->Height() > 0 ? shown_->Height() : caret_->height;
    shown_->PlaceTopLeft(left + kPad, top + (height - textH) / 2);
    caret_->x = left + kPad + shown_->Width() + 1;
    caret_->y = top + height / 2;
}

TextFields::TextFields(Stage& stage, std::shared_ptr<Group> layer)
    : stage_(stage), layer_(std::move(layer)) {
    SetSystemTextInput(false);
}

TextFields::~TextFields() {
    // The game may hold fields longer than this object lives; with a null owner_ their focus calls
    // and Remove no longer reach it.
    for (auto& f : fields_) f->owner_ = nullptr;
    SetSystemTextInput(false);
}

std::shared_ptr<TextField> TextFields::Create(double left, double top, double width, double height,
                                              const std::string& font, double size) {
    // The constructor is private to this friend class, so std::make_shared could not call it.
    std::shared_ptr<TextField> field(
        new TextField(this, layer_, left, top, width, height, font, size));
    fields_.push_back(field);
    RaiseOverlay(*layer_);
    return field;
}

void TextFields::Focus(TextField* field) {
    if (focused_ == field) return;
    // Keeps the old field alive through its own "ended" listener, which may remove it.
    std::shared_ptr<TextField> old = FocusedPtr();
    // Set before any event goes out, so listeners see the new focus and may change it again.
    focused_ = field;
    SetSystemTextInput(field != nullptr);
    if (old && old->caret_) old->caret_->isVisible = false;
    if (old) old->Send(TextFieldPhase::Ended);
    // The "ended" listener may have moved the focus or removed the new field. Comparing the
    // pointer first means a field that lost its turn gets no "began" and is not touched.
    if (field && focused_ == field) field->Send(TextFieldPhase::Began);
}

void TextFields::Forget(TextField* field) {
    if (focused_ == field) Focus(nullptr);
    std::erase_if(fields_, [field](const auto& f) { return f.get() == field; });
}

std::shared_ptr<TextField> TextFields::FocusedPtr() const {
    return focused_ ? focused_->shared_from_this() : nullptr;
}

void TextFields::TypeText(std::string_view utf8) {
    std::shared_ptr<TextField> f = FocusedPtr();
    if (!f || f->IsRemoved()) return;
    std::string typed;
    for (char c : utf8) {
        // Drops control bytes, line breaks among them. The cast matters where char is signed:
        // bytes of multi-byte characters would be negative there and get lost.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) typed += c;  // one line only
    }
    if (typed.empty()) return;
    std::string old = f->text_;
    f->text_ += typed;
    f->Redraw();
    f->Send(TextFieldPhase::Editing, std::move(old), std::move(typed));
    if (!f->IsRemoved()) f->Redraw();
}

void TextFields::Backspace() {
    // Deleting from an empty field changes nothing and sends no event.
    std::shared_ptr<TextField> f = FocusedPtr();
    if (!f || f->IsRemoved() || f->text_.empty()) return;
    std::string old = f->text_;
    DropLastCharacter(f->text_);
    f->Redraw();
    f->Send(TextFieldPhase::Editing, std::move(old));
    if (!f->IsRemoved()) f->Redraw();
}

void TextFields::Submit() {
    // Text and focus stay as they are; a listener that wants the keyboard closed calls
    // SetFocus(false).
    if (auto f = FocusedPtr()) f->Send(TextFieldPhase::Submitted);
}

void TextFields::Update(double nowMs) {
    if (focused_ && focused_->caret_) {
        // Half a second on, half a second off: shown from 0 to 499 ms, hidden from 500 to 999,
        // shown again at 1000.
        focused_->caret_->isVisible = static_cast<long>(nowMs / 500) % 2 == 0;
    }
}

}  // namespace pibbet
