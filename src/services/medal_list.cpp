/*
 * Lists the medals as data and tests a single board value against a single requirement.
 * MeetsRequirement settles text search and mismatched kinds first, then compares truth values
 * itself and passes numbers and texts to Compare. Fetching the value by the requirement's name,
 * and combining the requirements of a row that has several, is left to the caller.
 */
#include "services/medal_list.h"

namespace pibbet {

// Each call builds a fresh vector that the caller owns, so setting earned in one copy leaves
// others untouched. Several medals read the same stat at rising thresholds: a GumDropsEarned of 9
// meets both of the first two rows.
std::vector<MedalRow> MakeMedalList() {
    using Op = RequirementOp;
    // Taking n as a double turns a literal such as 30 into the number kind, which is also how the
    // board stores a posted int. Kinds have to match for the comparison to succeed.
    auto atLeast = [](const char* stat, double n) {
        return Requirement{stat, n, Op::GreaterEqual};
    };
    // Needs a stored truth value; a stat posted as the number 1 does not meet it.
    auto isTrue = [](const char* stat) { return Requirement{stat, true, Op::Equal}; };
    return {
        // clang-format off
        {"Sweet Victory", "achieve_icon_sweetvictory.png", "Collect your first prize\nin game.",
         false, false, "velk.sweetvictory", {atLeast("GumDropsEarned", 1)}},
        {"Goody Goody Gumdrops", "achieve_icon_goodygumdrops.png", "Collect 9 prizes in game.",
         false, false, "velk.goodygoodygumdrops", {atLeast("GumDropsEarned", 9)}},
        {"King of Candy", "achieve_icon_kingofcandy.png", "Collect 18 prizes in game.", false,
         false, "velk.kingofcandy", {atLeast("GumDropsEarned", 18)}},
        {"Olympian", "achieve_icon_gold30.png", "Get 30 gold medals.", false, false,
         "velk.olympian", {atLeast("GoldMedalsEarned", 30)}},
        {"The Midas Touch", "achieve_icon_gold60.png", "Get 60 gold medals.", false, false,
         "velk.themidastouch", {atLeast("GoldMedalsEarned", 60)}},
        {"Breaking Into\nFort Knox", "achieve_icon_gold90.png", "Get 90 gold medals.", false,
         false, "velk.breakingintofortknox", {atLeast("GoldMedalsEarned", 90)}},
        {"Down the Rabbit Hole", "achieve_icon_finish_act1.png", "Complete Act 1.", false, false,
         "velk.downtherabbithole", {atLeast("LevelsBeaten", 30)}},
        {"Denouement", "achieve_icon_finish_act2.png", "Complete Act 2.", false, false,
         "velk.denouement", {atLeast("LevelsBeaten", 60)}},
        {"The Great Escape", "achieve_icon_finish_act3.png", "Complete Act 3.", false, false,
         "velk.thegreatescape", {atLeast("LevelsBeaten", 90)}},
        {"Start a new game", "achieve_icon_startnewgame.png",
         "All you have to do is start\na new game.", false, true, "velk.startanewgame",
         {isTrue("GameStarted")}},
        {"Hang Time", "achieve_icon_hangtime.png", "Spend 3 seconds above (off)\nthe screen.",
         true, true, "velk.hangtime", {atLeast("HangTime", 3)}},
        {"Boring", "achieve_icon_boring.png", "Don't do anything in game\nfor 2 minutes.", true,
         true, "velk.boring", {atLeast("IdleTime", 120)}},
        {"Book Worm", "achieve_icon_bookworm.png", "View the tutorials from the\noptions menu.",
         true, true, "velk.bookworm", {isTrue("TutorialsViewed")}},
        {"Never Say Die", "achieve_icon_neversaydie.png",
         "Beat a level after dying 20 or\nmore times.", true, true, "velk.neversaydie",
         {atLeast("DeathCount", 20), isTrue("LevelBeaten")}},
        {"Forced Participation", "achieve_icon_readcredits.png",
         "Wait for the credits to finish\nrolling.", true, true, "velk.forcedparticipation",
         {isTrue("CreditsWrapping")}},
        // clang-format on
    };
}

namespace {

// Used for numbers and texts. Texts are ordered character by character, so "10" counts as less
// than "9".
template <class T>
bool Compare(const T& value, const T& val, RequirementOp op) {
    switch (op) {
        case RequirementOp::Equal:
            return value == val;
        case RequirementOp::NotEqual:
            return value != val;
        case RequirementOp::Greater:
            return value > val;
        case RequirementOp::Lesser:
            return value < val;
        case RequirementOp::GreaterEqual:
            return value >= val;
        case RequirementOp::LesserEqual:
            return value <= val;
        case RequirementOp::Contains:
            return false;
    }
    return false;
}

}  // namespace

bool MeetsRequirement(const BoardValue& value, const Requirement& requirement) {
    const BoardValue& val = requirement.val;
    // This comes before the kind check because it works across kinds: the board value is turned
    // into text first, so a stored true contains "ru". A val that is not text never matches.
    if (requirement.op == RequirementOp::Contains) {
        const auto* part = std::get_if<std::string>(&val);
        return part && BoardValueText(value).find(*part) != std::string::npos;
    }
    // The std::get calls below rely on this, as they would throw on a different kind. It also
    // means NotEqual gives false, not true, for a number against a text.
    if (value.index() != val.index()) return false;
    if (const auto* b = std::get_if<bool>(&value)) {
        if (requirement.op == RequirementOp::Equal) return *b == std::get<bool>(val);
        if (requirement.op == RequirementOp::NotEqual) return *b != std::get<bool>(val);
        // Truth values have no order here, so a GreaterEqual on one fails even when both sides are
        // equal.
        return false;
    }
    if (const auto* n = std::get_if<double>(&value)) {
        return Compare(*n, std::get<double>(val), requirement.op);
    }
    return Compare(std::get<std::string>(value), std::get<std::string>(val), requirement.op);
}

}  // namespace pibbet
