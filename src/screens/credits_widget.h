// The credits from "credits.txt", rolling up: in a window over the options, where they loop
// for ever, or as the end credits after the last story slide, which stop at "The End".
//
// Each line of the file is a font size, a comma and the text (everything after the first
// comma; empty gives a blank line of that height).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display.h"

namespace pibbet {

class Blackboard;
class Stage;

struct CreditLine {
    double size;
    std::string text;
};

// The file's lines in order; a line without a size before its comma is left out, logged.
std::vector<CreditLine> ParseCredits(const std::string& text);

class CreditsWidget {
public:
    // Where a windowed line leaves the top of the window, from the widget's origin.
    static constexpr double kWindowTop = -140;

    // The credits are read from the stage's resources; the medal board hears them wrap.
    CreditsWidget(Stage& stage, Group* parent, Blackboard& medals, bool isEndCredits);

    void CleanUp() {}
    void SetPos(double x, double y);
    void Update(double dt);

    std::shared_ptr<Group> displayGroup;
    std::vector<std::shared_ptr<Text>> textLines;
    double totalTextHeight = 0;
    double scrollSpeed = 10;
    bool isEndCredits;
    std::optional<bool> stopScrolling;

private:
    Stage& stage_;
    Blackboard& medals_;
};

}  // namespace pibbet
