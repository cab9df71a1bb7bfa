/*
 * Turns the credits text into a column of text objects and scrolls it upwards. Parsing yields size
 * and text pairs, the constructor stacks them downwards while summing their heights, and Update
 * moves every line by the same amount, so their spacing holds. The constructor's end-credits flag
 * selects both the layout and how Update finishes: wrapping lines round a window, or halting at a
 * closing line. Both endings post to the medal board.
 */
#include "screens/credits_widget.h"

#include <charconv>
#include <sstream>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/stage.h"
#include "services/blackboard.h"

namespace pibbet {
namespace {

constexpr const char* kCreditsFile = "credits.txt";
// A shipped text file; more than this is not credits.
constexpr std::size_t kMaxCreditsBytes = 1 << 20;
// Sizes past this are a damaged file, not a credit.
constexpr double kMaxSize = 200;

// Accepts a number only if it fills the whole field: "24" passes, "24pt" does not. Spaces are
// trimmed first because from_chars does not skip them.
std::optional<double> SizeOf(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
    double size = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    // Written as !(size > 0) so that a parsed "nan" is refused too; "inf" fails the upper bound.
    if (error != std::errc() || end != text.data() + text.size() || !(size > 0) || size > kMaxSize)
        return std::nullopt;
    return size;
}

}  // namespace

std::vector<CreditLine> ParseCredits(const std::string& text) {
    std::vector<CreditLine> lines;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counts skipped lines as well, so the logged number matches the file.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t comma = line.find(',');
        std::optional<double> size = comma == std::string::npos
                                         ? std::nullopt
                                         : SizeOf(std::string_view(line).substr(0, comma));
        if (!size) {
            if (!line.empty())
                Log("{} line {}: no size before a comma; left out", kCreditsFile, number);
            continue;
        }
        // With "24," the comma is the last character, and substr at the string's end gives an
        // empty text.
        lines.push_back({*size, line.substr(comma + 1)});
    }
    return lines;
}

CreditsWidget::CreditsWidget(Stage& stage, Group* parent, Blackboard& medals, bool endCredits)
    : displayGroup(Group::Create(parent)),
      isEndCredits(endCredits),
      stage_(stage),
      medals_(medals) {
    const bool tablet = stage.Device().IsTablet();
    const double k = tablet ? 1.6 : 1;
    std::shared_ptr<Image> frame;
    if (!isEndCredits)
        frame = Image::Create(displayGroup.get(), tablet ? "options_credits_frame_ipad.png"
                                                         : "options_credits_frame.png");
    auto textGroup = Group::Create(displayGroup.get());
    if (!isEndCredits)
        textGroup->SetMask(tablet ? "credits_window_mask_ipad.png" : "credits_window_mask.png");

    std::optional<std::string> text =
        ReadFileHead(stage.Dirs().Resource(kCreditsFile), kMaxCreditsBytes);
    if (!text) Log("{} cannot be read; the credits are empty", kCreditsFile);
    double total = 0;
    for (const CreditLine& line : ParseCredits(text.value_or(""))) {
        // An empty text still takes its line's height.
        auto t = Text::Create(textGroup.get(), line.text.empty() ? " " : line.text, 0, 0,
                              "appleberry", line.size * k);
        t->color = isEndCredits ? kWhite : kBlack;
        t->align = TextAlign::Center;
        t->y = total + 1.1 * t->Height();
        total += 1.1 * t->Height();
        textLines.push_back(t);
    }
    if (isEndCredits) {
        // Must stay the last entry: Update takes the back of textLines as the line to stop on.
        auto end = Text::Create(textGroup.get(), "The End", 0, total + 0.25 * stage.ContentHeight(),
                                "appleberry", 42 * k);
        end->color = Color{183, 141, 208, 255};
        end->align = TextAlign::Center;
        textLines.push_back(end);
        scrollSpeed = 30;
    } else {
        // The distance a wrapped line is moved down; the extra half frame leaves a gap before the
        // text comes round again.
        totalTextHeight = total + (frame ? frame->Height() / 2 : 0);
        scrollSpeed = 10;
    }
}

void CreditsWidget::SetPos(double x, double y) {
    displayGroup->x = x;
    displayGroup->y = y;
}

void CreditsWidget::Update(double dt) {
    // Tests whether the optional holds a value, not which one, so storing false would also halt
    // the scroll.
    if (stopScrolling || textLines.empty()) return;
    for (auto& line : textLines) line->y -= scrollSpeed * dt;
    if (isEndCredits) {
        // Measured on the screen: the ending's last slide holds the widget below its centre.
        const Text& last = *textLines.back();
        const Group* group = last.Parent();
        if (!group) return;  // released with the screen
        double screenX = 0, screenY = 0;
        group->StageTransform().Apply(last.x, last.y, screenX, screenY);
        // On a content height of 320 the roll stops once the line reaches 51.2 or less from the
        // top.
        if (screenY <= 0.16 * stage_.ContentHeight()) {
            stopScrolling = true;
            medals_.Post("CreditsWrapping", true);
        }
        return;
    }
    for (auto& line : textLines) {
        if (line->y >= kWindowTop) continue;
        // Adding the distance, rather than setting a fixed position, keeps any overshoot: with a
        // total of 600, a line at -143 goes to 457.
        line->y += totalTextHeight;
        // Only the last line's wrap posts, so once for each full pass.
        if (line == textLines.back()) medals_.Post("CreditsWrapping", true);
    }
}

}  // namespace pibbet
