/*
 * Queues alerts and draws them one at a time as a panel on the stage. Show appends to waiting_,
 * ShowNext moves the front entry into current_, and Build lays out its panel. A button, the back
 * key or Cancel leads to Close, which clears the shown alert, reports the answer and brings up the
 * next one.
 */
#include "platform/alert_panel.h"

#include <algorithm>
#include <sstream>

#include "platform/display.h"
#include "platform/native_ui.h"
#include "platform/stage.h"

namespace pibbet {
namespace {

constexpr Color kPanel{244, 244, 246, 255};
constexpr Color kButton{214, 220, 232, 255};
constexpr Color kButtonDown{160, 172, 196, 255};
constexpr Color kVeil{0, 0, 0, 110};

// The text gets no parent, so it is measured without being put on display.
double MeasureWidth(const std::string& text, const std::string& font, double size) {
    return Text::Create(nullptr, text, 0, 0, font, size)->Width();
}

}  // namespace

// Greedy wrap: a line takes words until the next would pass the width. Runs of spaces shrink to
// one, a blank line stays as an empty entry, and empty text gives no lines.
std::vector<std::string> WrapText(const std::string& text, const std::string& font, double size,
                                  double width) {
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        std::istringstream words(paragraph);
        std::string word, line;
        while (words >> word) {
            std::string wider = line.empty() ? word : line + " " + word;
            // The empty check lets a word wider than the panel stand on a line of its own,
            // unsplit, with no empty line before it.
            if (!line.empty() && MeasureWidth(wider, font, size) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = wider;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

StageAlerts::StageAlerts(Stage& stage, std::shared_ptr<Group> layer)
    : stage_(stage), layer_(std::move(layer)) {
    keyListener_ = stage_.AddKeyListener([this](const KeyEvent& e) { return OnKey(e); });
}

StageAlerts::~StageAlerts() {
    // The listener captures this, so it must go before the object does. Callbacks of alerts still
    // open are not called.
    stage_.RemoveListener(keyListener_);
    if (panel_) panel_->Remove();
}

bool StageAlerts::OnKey(const KeyEvent& event) {
    if (!current_ || event.keyName != "back") return false;
    // Closes on release, but the press is claimed too, so both halves of the key stay with the
    // alert.
    if (event.phase == KeyPhase::Up) Close(0);
    return true;
}

AlertId StageAlerts::Show(std::string title, std::string message, std::vector<std::string> buttons,
                          AlertDone done) {
    // Build divides by the number of buttons, so there must be at least one.
    if (buttons.empty()) buttons.push_back("OK");
    // A fresh number for each alert, so a late Cancel for a closed one finds nothing.
    AlertId id{++lastId_};
    waiting_.push_back(
        {id, std::move(title), std::move(message), std::move(buttons), std::move(done)});
    if (!current_) ShowNext();
    return id;
}

void StageAlerts::Cancel(AlertId alert) {
    if (current_ && current_->id.id == alert.id) {
        Close(0);
        return;
    }
    auto it = std::find_if(waiting_.begin(), waiting_.end(),
                           [&](const Pending& p) { return p.id.id == alert.id; });
    if (it == waiting_.end()) return;
    // Moved out first, since erasing destroys the entry and the callback may itself change the
    // queue.
    AlertDone done = std::move(it->done);
    waiting_.erase(it);
    if (done) done(0);
}

void StageAlerts::ShowNext() {
    // Close calls this after a callback that may already have shown an alert; that one must not be
    // replaced.
    if (current_ || waiting_.empty()) return;
    current_ = std::make_unique<Pending>(std::move(waiting_.front()));
    waiting_.pop_front();
    Build(*current_);
}

void StageAlerts::Close(int button) {
    if (!current_) return;
    // The callback is kept and the alert fully cleared before it runs, so a Show from inside it
    // can display at once. That Show still takes the front of the queue, so waiting alerts keep
    // their turn.
    AlertDone done = std::move(current_->done);
    current_.reset();
    if (panel_) panel_->Remove();
    panel_.reset();
    pressed_ = 0;
    if (done) done(button);
    ShowNext();
}

void StageAlerts::Build(const Pending& alert) {
    const double w = stage_.ContentWidth(), h = stage_.ContentHeight();
    const double s = w / 720.0;  // the tablet's content area is larger
    const double pad = 18 * s, buttonH = 44 * s;
    const double panelW = std::min(0.6 * w, 480 * s);

    panel_ = Group::Create(layer_.get());
    RaiseOverlay(*layer_);

    auto veil = Rect::Create(panel_.get(), stage_.ScreenOriginX(), stage_.ScreenOriginY(),
                             stage_.VisibleWidth(), stage_.VisibleHeight());
    veil->fill = kVeil;
    // Claims touches beside the panel without closing the alert.
    veil->AddTouchListener([](const TouchEvent&) { return true; });
    veil->AddTapListener([](const TapEvent&) { return true; });

    // Title and body start without a parent because their heights decide the panel's size; they
    // are inserted after the frame so that they lie over it.
    auto title = Text::Create(nullptr, alert.title, 0, 0, "systemBold", 22 * s);
    std::vector<std::string> lines = WrapText(alert.message, "system", 18 * s, panelW - 2 * pad);
    std::string message;
    for (const std::string& line : lines) message += (message.empty() ? "" : "\n") + line;
    auto body = Text::Create(nullptr, message, 0, 0, "system", 18 * s);
    body->align = TextAlign::Center;
    const double titleH = alert.title.empty() ? 0 : title->Height();
    const double bodyH = message.empty() ? 0 : body->Height();
    // With s = 1, a 26 high title and a 22 high body: 18 + 26 + 9 + 22 + 18 + 44 + 18 = 155.
    const double panelH = pad + titleH + pad / 2 + bodyH + pad + buttonH + pad;
    const double left = (w - panelW) / 2, top = (h - panelH) / 2;

    auto frame = RoundedRect::Create(panel_.get(), left, top, panelW, panelH, 12 * s);
    frame->fill = kPanel;
    title->color = kBlack;
    title->x = w / 2;
    title->y = top + pad + titleH / 2;
    panel_->Insert(title);
    body->color = Color{40, 40, 40, 255};
    body->x = w / 2;
    body->y = top + pad + titleH + pad / 2 + bodyH / 2;
    panel_->Insert(body);

    const int n = static_cast<int>(alert.buttons.size());
    // There is one more gap than there are buttons. For a panel 432 wide with pad 18, two buttons
    // get (432 - 54) / 2 = 189 each.
    const double buttonW = (panelW - pad * (n + 1)) / n;
    const double buttonTop = top + panelH - pad - buttonH;
    for (int i = 0; i < n; ++i) {
        // Callbacks count buttons from 1, as 0 means cancelled.
        const int index = i + 1;
        double bx = left + pad + i * (buttonW + pad);
        auto button = RoundedRect::Create(panel_.get(), bx, buttonTop, buttonW, buttonH, 8 * s);
        button->fill = kButton;
        button->name = "alert button " + alert.buttons[i];
        auto caption = Text::Create(panel_.get(), alert.buttons[i], bx + buttonW / 2,
                                    buttonTop + buttonH / 2, "systemBold", 20 * s);
        caption->color = Color{20, 60, 140, 255};
        // The button owns this listener; a shared pointer in it would keep the button alive for
        // good.
        std::weak_ptr<RoundedRect> weak = button;
        button->AddTouchListener([this, index, weak](const TouchEvent& e) {
            auto self = weak.lock();
            if (e.phase == TouchPhase::Began) {
                pressed_ = index;
                if (self) self->fill = kButtonDown;
            } else if (e.phase == TouchPhase::Ended && pressed_ == index) {
                // Counts only if the press began on this same button.
                Close(index);
            } else if (e.phase != TouchPhase::Moved) {
                // A release without a matching press, or a broken-off touch, forgets the press;
                // moves leave it as it is.
                pressed_ = 0;
                if (self) self->fill = kButton;
            }
            return true;
        });
    }
}

}  // namespace pibbet
