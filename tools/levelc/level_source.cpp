/*
 * Compiles the text form of a level into LevelFileRecords in one pass over its lines, then checks
 * what only the whole file can show. Statement runs once per line and appends to level_, while ids
 * that name other things are noted with their line in links_ and targets_. Finish resolves those
 * notes, so a line may name an object or mover defined further down. Lines that belong to a mover
 * go to the last one begun. The first fault ends the run through Fail and comes back from Run as
 * text.
 */
#include "levelc/level_source.h"

#include <fmt/format.h>

#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "levelc/source_lines.h"
#include "world/level_serializer.h"

namespace pibbet {
namespace {

// The kinds a level file holds, by the names of their type constants.
const std::map<std::string_view, int> kKinds = {
    {"StartGoal", 0}, {"CheckpointGoal", 1}, {"EndGoal", 2},    {"PullHook", 3},
    {"PushHook", 4},  {"KillHook", 5},       {"AnchorHook", 6}, {"NormalBlock", 7},
    {"KillBlock", 8}, {"RubberBlock", 9},    {"BoostTile", 10}, {"SlowTile", 11},
    {"FlowTile", 12}, {"NonstickTile", 13},  {"FlyToken", 14},  {"Capsule", 15},
};
const std::map<std::string_view, int> kDirections = {
    {"up", 1}, {"right", 3}, {"down", 5}, {"left", 7}};

// Good for one run: the records build up in level_ and Run moves them out at the end.
class Compiler : SourceLines {
public:
    using SourceLines::SourceLines;

    Decoded<LevelFileRecords> Run() {
        std::string error;
        if (!Parse([this] { Statement(); }, [this] { Finish(); }, error)) {
            return {std::nullopt, error};
        }
        return {std::move(level_), {}};
    }

private:
    std::int32_t Int32(std::string_view what) {
        return static_cast<std::int32_t>(Integer(what, INT32_MIN, INT32_MAX));
    }
    // Reads an id in the signed 16-bit range the records store, so the cast loses nothing;
    // negative ids pass.
    std::int16_t Id(std::string_view what) {
        return static_cast<std::int16_t>(Integer(what, -32768, 32767));
    }
    // Takes every word left on the line, so a list of ids has to come last in its statement. In
    // "targets 4 5" it yields {4, 5}.
    std::vector<std::int16_t> Ids(std::string_view what) {
        std::vector<std::int16_t> ids;
        while (More()) ids.push_back(Id(what));
        if (ids.empty()) Fail(fmt::format("'{}' needs at least one {}", Keyword(), what));
        if (ids.size() > 255) Fail(fmt::format("more than 255 {}s", what));
        return ids;
    }

    void Statement() {
        std::string_view keyword = Keyword();
        if (keyword == "name") {
            if (named_) Fail("the level is already named");
            level_.name = Text("a level name");
            named_ = true;
        } else if (keyword == "start" || keyword == "end") {
            std::int32_t& x = keyword == "start" ? level_.startX : level_.endX;
            std::int32_t& y = keyword == "start" ? level_.startY : level_.endY;
            // The start value kNoGoal doubles as the mark that no such line was read yet. That is
            // why an x equal to it is refused below: the goal would count as absent and a second
            // line would pass here.
            if (x != kNoGoal) Fail(fmt::format("a second {} goal", keyword));
            x = Int32("x");
            y = Int32("y");
            if (x == kNoGoal) Fail("x -1 means no goal; leave the line out instead");
        } else if (keyword == "object") {
            Object();
        } else if (keyword == "mover") {
            LevelMoverRecord& m = level_.movers.emplace_back();
            m.id = Id("a mover id");
            // Mover ids are checked apart from object ids, so the two may overlap as long as the
            // shared id is not nested.
            if (!moverLines_.emplace(m.id, Line()).second)
                Fail(fmt::format("a second mover {}", m.id));
        } else if (keyword == "drive" || keyword == "nest") {
            CurrentMover(keyword);
            for (std::int16_t id : Ids(keyword == "drive" ? "object id" : "mover id")) {
                // Driven objects and nested movers share one list in the record. The link keeps
                // which of them was meant, for Finish to check.
                level_.movers.back().childIds.push_back(id);
                links_.push_back({level_.movers.size() - 1, id, keyword == "nest", Line()});
            }
        } else if (keyword == "line" || keyword == "arc") {
            Waypoint();
        } else if (keyword == "animation") {
            Animation();
        } else if (keyword == "pan") {
            if (!level_.panPoints) level_.panPoints.emplace();
            // Braces evaluate their items left to right, so x is read before y.
            level_.panPoints->push_back({Int32("x"), Int32("y")});
            panLine_ = Line();
        } else {
            Fail(fmt::format("unknown statement '{}'", keyword));
        }
    }

    void Object() {
        LevelObjectRecord o;
        o.id = Id("an object id");
        std::string_view kind = Word("a kind");
        auto k = kKinds.find(kind);
        if (k == kKinds.end()) Fail(fmt::format("unknown kind '{}'", kind));
        o.type = static_cast<std::uint8_t>(k->second);
        o.x = Int32("x");
        o.y = Int32("y");
        // Kinds with a direction byte start out as 1, "up", until a direction word replaces it.
        if (HasDirectionByte(o.type)) o.direction = 1;
        while (More()) {
            if (Accept("option")) {
                // The low 14 bits hold the option and bit 16384 holds "turned". Keeping that bit
                // lets the words come in either order: "option 5 turned" and "turned option 5"
                // both give 16389.
                o.option =
                    static_cast<std::int16_t>(Integer("option", 0, 16383) + (o.option & 16384));
            } else if (Accept("turned")) {
                o.option = static_cast<std::int16_t>(o.option | 16384);
            } else if (Accept("direction")) {
                if (!HasDirectionByte(o.type)) Fail(fmt::format("a {} has no direction", kind));
                std::string_view d = Word("up, right, down or left");
                auto found = kDirections.find(d);
                if (found == kDirections.end()) Fail(fmt::format("unknown direction '{}'", d));
                o.direction = static_cast<std::uint8_t>(found->second);
            } else {
                Fail(fmt::format("unexpected '{}'", Peek()));
            }
        }
        // The map serves two ends: it refuses a repeated id here, and it tells Finish which
        // objects exist.
        if (!objectLines_.emplace(o.id, Line()).second)
            Fail(fmt::format("a second object {}", o.id));
        level_.objects.push_back(o);
    }

    void CurrentMover(std::string_view keyword) {
        if (level_.movers.empty()) Fail(fmt::format("'{}' outside a mover", keyword));
    }

    void Waypoint() {
        CurrentMover(Keyword());
        LevelMoverRecord& m = level_.movers.back();
        // The flag is true only for a mover's first point, where an arc has no point before it to
        // start from.
        PathPoint p = ReadPathPoint(m.waypoints.empty(), INT32_MIN, INT32_MAX);
        LevelWaypointRecord w{p.kind,
                              PathPoint::kDefaultDelay,
                              PathPoint::kDefaultSpeed,
                              p.x,
                              p.y,
                              static_cast<std::int32_t>(p.endAngle)};
        while (More()) {
            if (Accept("delay")) {
                w.delay = static_cast<std::int32_t>(In256ths("delay", 0, INT32_MAX));
            } else if (Accept("speed")) {
                w.speed = static_cast<std::int32_t>(Integer("speed", 0, INT32_MAX));
            } else {
                Fail(fmt::format("unexpected '{}'", Peek()));
            }
        }
        // Tested before the append, so the 255th waypoint is still accepted.
        if (m.waypoints.size() == 255) Fail("more than 255 waypoints");
        m.waypoints.push_back(w);
        // The reader derives each arc from the point before it; check the shape the same way.
        LevelMoverRecord so_far{m.id, {}, m.waypoints};
        // Rebuilds the whole path after each waypoint. The shorter path passed already, so a
        // failure belongs to the line just read.
        Decoded<std::unique_ptr<MovingComponent>> path = LevelSerializer::BuildMoverPath(so_far);
        if (!path) Fail("this arc is centred on the point it starts from");
    }

    void Animation() {
        // The list stays unset in a level without animations, and comes into being with the first
        // one.
        if (!level_.animations) level_.animations.emplace();
        LevelAnimationRecord a;
        a.sheet = Text("a sheet name");
        a.animation = Text("an animation name");
        std::string_view trigger = Word("a trigger: constant, contact, timer or named");
        if (trigger == "constant") {
            a.triggerKind = StoredTrigger_Constant;
        } else if (trigger == "contact") {
            a.triggerKind = StoredTrigger_Collision;
            std::string_view who = Word("the colliders' kind");
            auto k = kKinds.find(who);
            // The spider is no kind of object in kKinds, so it has its own word and its own stored
            // value.
            if (who == "spider") {
                a.colliderType = kStoredSpiderCollider;
            } else if (k != kKinds.end()) {
                a.colliderType = static_cast<std::uint8_t>(k->second);
            } else {
                Fail(fmt::format("unknown collider kind '{}'", who));
            }
        } else if (trigger == "timer") {
            a.triggerKind = StoredTrigger_Timer;
            // Stored in 1/256 s within 16 bits: 2.5 becomes 640, and the longest period is 32767 /
            // 256, just under 128 s.
            a.period = static_cast<std::int16_t>(In256ths("period", 0, 32767));
        } else if (trigger == "named") {
            a.triggerKind = StoredTrigger_Other;
            a.triggerName = Text("a trigger name");
        } else {
            Fail(fmt::format("unknown trigger '{}'", trigger));
        }
        if (!Accept("targets")) Fail("an animation needs 'targets' and object ids");
        a.targetIds = Ids("object id");
        // Only the id and line of these links are read later; the mover index 0 and the false are
        // fillers.
        for (std::int16_t id : a.targetIds) targets_.push_back({0, id, false, Line()});
        if (level_.animations->size() == 255) Fail("more than 255 animations");
        level_.animations->push_back(std::move(a));
    }

    // Checks that need the whole file: what ids name, and the shape of the mover tree.
    void Finish() {
        // Parsing has left the current line at the end of the text, so each check here must name
        // its own line before it fails.
        if (!named_) FailAt(1, "the level has no name");
        for (const LevelMoverRecord& m : level_.movers) {
            if (m.waypoints.empty())
                FailAt(moverLines_[m.id], fmt::format("mover {} has no waypoints", m.id));
        }
        for (const Link& t : targets_) {
            if (!objectLines_.count(t.id)) FailAt(t.line, fmt::format("no object {}", t.id));
        }
        // From nested mover to the mover that carries it. It grows link by link, so each link is
        // tested against those before it.
        std::map<int, int> parentOf;
        for (const Link& l : links_) {
            const int owner = level_.movers[l.mover].id;
            // Lets the plain Fail calls below report the line that made this link.
            At(l.line);
            if (!l.nest) {
                if (!objectLines_.count(l.id)) Fail(fmt::format("no object {} to drive", l.id));
                continue;
            }
            // The reader takes an object of that id first.
            if (objectLines_.count(l.id))
                Fail(fmt::format("{} is an object's id, not only a mover's", l.id));
            if (!moverLines_.count(l.id)) Fail(fmt::format("no mover {} to nest", l.id));
            // A mover can have one carrier only, which also makes the way up from any mover a
            // single chain.
            if (!parentOf.emplace(l.id, owner).second)
                Fail(fmt::format("mover {} is nested twice", l.id));
            // Climbs from the carrier to the top of its chain; meeting the nested mover on the way
            // means a loop. If 1 nests 2 and 2 then nests 1, the second link climbs from 2 to 1
            // and fails. Since each link is checked as it is added, the chain has no older loop to
            // get stuck in.
            for (int up = owner;;) {
                if (up == l.id) Fail(fmt::format("mover {} would ride on itself", l.id));
                auto p = parentOf.find(up);
                if (p == parentOf.end()) break;
                up = p->second;
            }
        }
        // A single pan line sets the list but gives no path; no pan line at all is fine.
        if (level_.panPoints && level_.panPoints->size() < 2)
            FailAt(panLine_, "a pan path needs two points or more");
        if (level_.panPoints && level_.panPoints->size() > 255)
            FailAt(panLine_, "more than 255 pan points");
        // Faults from encoding belong to no single line, so they are reported with the file name
        // alone.
        At(0);
        // A trial run whose bytes are dropped: it brings out whatever the encoder refuses while
        // the fault can still be reported as one of the source.
        Decoded<std::vector<std::uint8_t>> bytes = EncodeLevelFile(level_);
        if (!bytes) Fail(bytes.error);
    }

    struct Link {
        // An index into level_.movers, not an id. It stays valid because movers are only ever
        // appended.
        std::size_t mover;
        std::int16_t id;
        bool nest;
        int line;
    };

    LevelFileRecords level_;
    bool named_ = false;
    std::map<int, int> objectLines_;
    std::map<int, int> moverLines_;
    std::vector<Link> links_;
    std::vector<Link> targets_;
    // The last pan line read, where faults about the number of points are reported.
    int panLine_ = 0;
};

}  // namespace

Decoded<LevelFileRecords> CompileLevelSource(std::string_view text, std::string_view fileName) {
    return Compiler(text, fileName).Run();
}

}  // namespace pibbet
