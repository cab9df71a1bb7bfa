// The fifteen medals: what each one shows, its game-centre achievement and the board
// values that earn it.
#pragma once

#include <string>
#include <vector>

#include "services/blackboard.h"

namespace pibbet {

enum class RequirementOp { Equal, NotEqual, Greater, Lesser, GreaterEqual, LesserEqual, Contains };

struct Requirement {
    std::string name;  // the medal-board id it reads
    BoardValue val;
    RequirementOp op = RequirementOp::Equal;
};

struct MedalRow {
    std::string name;  // "\n" breaks the line
    std::string image;
    std::string description;
    bool hidden = false;            // the description shows as "???" until earned
    bool transient = false;         // its stats alone do not make medals.dat save
    std::string id;                 // the game-centre achievement
    std::vector<Requirement> reqs;  // all must hold
    bool earned = false;
};

// The table in its order, nothing earned.
std::vector<MedalRow> MakeMedalList();

// Whether a board value meets a requirement. Values of different kinds never compare;
// truth values only compare for (in)equality.
bool MeetsRequirement(const BoardValue& value, const Requirement& requirement);

}  // namespace pibbet
