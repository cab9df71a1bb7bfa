// replaysearch: finds a touch run that finishes a built-in level with a time inside its
// medal window (at or under gold, not under 0.85 of the best time), and writes it as a replay.
//
//   replaysearch --level N [--out FILE] [--seed S] [--tries K] [--by route|screen]
//   replaysearch --level N --collect ...    the same, taking the collectible on the way
//   replaysearch --level N --trace FILE     play FILE back, print each frame of the level
//   replaysearch --level N --check FILE     FILE on a Level alone and in the whole game
//   replaysearch --level N --jitter FILE [--variants 20] [--shift 2] [--seed S]
//                                           FILE with every touch moved by up to 2 frames;
//                                           exits 0 when at least half the variants finish
//   replaysearch ... --whole-game           run every candidate in the whole game
//
// Candidates run on a Level alone (level_sim.h) where the level allows it: a death, a
// rescue or a fall ends such an attempt. A run that finishes is kept only when the whole
// headless game plays it back to the same time.
//
// A candidate is a route of points in the level that a finger steers the spider along, peg
// by peg to the end goal, now and then lifted; its touches are recorded as the replay. The
// search starts from the chain of nearest pegs, keeps the best route and mutates it
// (finished in the window beats finished near it, which beats getting close to the goal).
// A tutorial card in front of the level is tapped away first, as a player would. The guided
// level (0) has no medals: any finish within a minute will do; its route takes the pegs in the
// order of its file, and the finger goes to the orb whenever the orb stands at its spot
// nearby; its candidates always run in the whole game, where the orb lives.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/value.h"
#include "headless_level.h"
#include "level_sim.h"
#include "platform/files.h"
#include "platform/stage.h"
#include "play/controls.h"
#include "play/gameplay_state.h"
#include "play/level_list.h"
#include "play/replay.h"
#include "replaysearch/jitter.h"
#include "world/entity_types.h"
#include "world/level_serializer.h"
#include "world/spider.h"

namespace pibbet {
namespace {

TouchEvent Touch(TouchPhase phase, const Vector2& at) {
    TouchEvent e;
    e.phase = phase;
    e.x = at.x;
    e.y = at.y;
    return e;
}

// One stop of a route: steer toward target until the spider is within reach of it, pulling
// with the given share of full deflection; the finger is first lifted for lift frames.
struct Stop {
    Vector2 target;
    double reach = 40;
    double strength = 1;
    int lift = 0;
};

struct Window {
    double low = 0, high = 0;
    double Target() const { return (low + high) / 2; }
    bool Holds(double t) const { return t >= low && t <= high; }
};

// The times a run must finish between. The guided level has no medals: any finish within a
// minute will do.
constexpr double kGuidedLevelTime = 60;
Window WindowOf(int level) {
    if (level == 0) return {0, kGuidedLevelTime};
    LevelTimes times = LevelList::GetTimes(level);
    return {0.85 * times.best, times.gold};
}

struct LevelShape {
    Vector2 start, end;
    std::vector<Vector2> pegs;
    std::optional<Vector2> collectible;
};

std::optional<LevelShape> ReadShape(int level) {
    auto file = LevelList::GetLevel(level);
    if (!file) return std::nullopt;
    auto data = LevelSerializer::LoadFromFile(Directories::DefaultResources() + "/" + *file);
    if (!data) return std::nullopt;
    LevelShape shape;
    shape.start = data.value->objects[0]->pos;
    shape.end = data.value->objects[1]->pos;
    for (const auto& o : data.value->objects) {
        if (o->type == Type_PullHook || o->type == Type_PushHook) shape.pegs.push_back(o->pos);
        if (o->type == Type_FlyToken) shape.collectible = o->pos;
    }
    return shape;
}

// The pegs from the start on, each time the nearest one not yet taken, then the end goal.
std::vector<Stop> NearestChain(const LevelShape& shape) {
    std::vector<Stop> route;
    std::vector<Vector2> left = shape.pegs;
    Vector2 at = shape.start;
    while (!left.empty()) {
        auto nearest =
            std::min_element(left.begin(), left.end(), [&](const Vector2& a, const Vector2& b) {
                return Vector2::Distance(a, at) < Vector2::Distance(b, at);
            });
        if (Vector2::Distance(*nearest, shape.end) > Vector2::Distance(at, shape.end) + 150) break;
        at = *nearest;
        route.push_back({at});
        left.erase(nearest);
    }
    route.push_back({shape.end, 0});
    return route;
}

// How near the guided level's orb must be before the finger goes to it.
constexpr double kGuideReach = 150;

// Every peg in the order the level file has them, then the end goal. A stop far below the
// one before it is a drop: the finger lets go first.
std::vector<Stop> FileOrder(const LevelShape& shape) {
    constexpr double kDrop = 200;
    constexpr int kLetGo = 15;
    std::vector<Stop> route;
    for (const Vector2& peg : shape.pegs) route.push_back({peg});
    route.push_back({shape.end, 0});
    for (std::size_t i = 1; i < route.size(); ++i) {
        if (route[i].target.y - route[i - 1].target.y > kDrop) route[i].lift = kLetGo;
    }
    return route;
}

// Steers the spider along route with touches, the way a finger would.
struct RouteDriver {
    std::vector<Stop> route;
    std::size_t next = 0;
    int lifting = 0;
    bool down = false;
    Vector2 last;

    void operator()(long frame, const DriveView& play, std::vector<TouchEvent>& touches) {
        if (frame < 1 || !play.spider || play.dragMax == 0) return;
        const Spider& spider = *play.spider;
        if (play.phase == Phase_Dying || spider.isDead) return;
        // The guided level's orb, once it is near, as its captions ask.
        const bool guiding = play.guide && Vector2::Distance(*play.guide, spider.pos) < kGuideReach;
        while (!guiding && next + 1 < route.size() &&
               Vector2::Distance(spider.pos, route[next].target) < route[next].reach) {
            ++next;
            lifting = route[next].lift;
        }
        if (lifting > 0) {
            --lifting;
            if (down) touches.push_back(Touch(TouchPhase::Ended, last));
            down = false;
            return;
        }
        const Stop& stop = route[next];
        Vector2 d = (guiding ? *play.guide : stop.target) - spider.pos;
        if (d.IsZero()) return;
        d.Normalize();
        double length = std::max(0.3, stop.strength) * play.dragMax;
        Vector2 touch =
            play.lastKnownPosition + Vector2(d.x * length, d.y * length / play.aspectRatio);
        touch.x = std::clamp(touch.x, 0.0, 720.0);
        touch.y = std::clamp(touch.y, 0.0, 480.0);
        if (touch.x < 80 && touch.y < 80) touch.y = 80;  // keep off the pause button
        if (down && touch == last) return;
        touches.push_back(Touch(down ? TouchPhase::Moved : TouchPhase::Began, touch));
        down = true;
        last = touch;
    }
};

// The other kind of candidate: one finger held at a few screen points in turn, now and then
// lifted, whatever the spider does.
struct Segment {
    int frames = 10;
    bool down = true;
    double x = 360, y = 240;
};

struct SegmentDriver {
    std::vector<Segment> plan;

    void operator()(long frame, const DriveView&, std::vector<TouchEvent>& touches) const {
        long at = 2;
        bool wasDown = false;
        for (const Segment& s : plan) {
            if (frame == at) {
                if (s.down) {
                    touches.push_back(
                        Touch(wasDown ? TouchPhase::Moved : TouchPhase::Began, Vector2(s.x, s.y)));
                } else if (wasDown) {
                    touches.push_back(Touch(TouchPhase::Ended, Vector2(s.x, s.y)));
                }
                return;
            }
            wasDown = s.down;
            at += s.frames;
        }
    }
};

Segment RandomSegment(std::mt19937& rng) {
    std::uniform_real_distribution<double> x(80, 720), y(0, 480), u(0, 1);
    std::uniform_int_distribution<int> frames(4, 45);
    return {frames(rng), u(rng) < 0.8, x(rng), y(rng)};
}

void Mutate(std::vector<Segment>& plan, std::mt19937& rng) {
    std::uniform_int_distribution<std::size_t> pick(0, plan.size() - 1);
    std::normal_distribution<double> nudge(0, 40);
    std::uniform_real_distribution<double> u(0, 1);
    Segment& s = plan[pick(rng)];
    double r = u(rng);
    if (r < 0.5) {
        s.x = std::clamp(s.x + nudge(rng), 80.0, 720.0);
        s.y = std::clamp(s.y + nudge(rng), 0.0, 480.0);
    } else if (r < 0.8) {
        s.frames = std::max(1, s.frames + static_cast<int>(nudge(rng) / 8));
    } else if (r < 0.9) {
        s.down = !s.down;
    } else if (plan.size() < 12) {
        plan.insert(plan.begin() + static_cast<long>(pick(rng)), RandomSegment(rng));
    }
}

// With collect, only a run that takes the collectible counts.
double Score(const LevelRunResult& r, const Window& w, bool collect = false) {
    if (collect && !r.collected) return 2000 + r.closestToCollectible;
    if (r.finishTime) {
        // Inside: the nearer the middle the better, so a small change in the game does not
        // push the run out of its window; in the middle half is good enough.
        if (w.Holds(*r.finishTime)) {
            double off = std::abs(*r.finishTime - w.Target()) / (w.high - w.low);
            return off <= 0.25 ? 0 : off;
        }
        return 1 + std::abs(*r.finishTime - w.Target()) * 100;
    }
    return 1000 + r.closest + r.deaths * 50;
}

void Mutate(std::vector<Stop>& route, std::mt19937& rng) {
    std::uniform_int_distribution<std::size_t> pick(0, route.size() - 1);
    std::normal_distribution<double> nudge(0, 30);
    std::uniform_real_distribution<double> u(0, 1);
    std::size_t i = pick(rng);
    Stop& s = route[i];
    double r = u(rng);
    bool last = i + 1 == route.size();
    if (r < 0.35 && !last) {
        s.target = s.target + Vector2(nudge(rng), nudge(rng));
    } else if (r < 0.55 && !last) {
        s.reach = std::clamp(s.reach + nudge(rng) / 2, 5.0, 90.0);
    } else if (r < 0.8) {
        s.strength = std::clamp(s.strength + nudge(rng) / 100, 0.3, 1.0);
    } else if (r < 0.9) {
        s.lift = s.lift > 0 ? 0 : 2 + static_cast<int>(u(rng) * 12);
    } else if (r < 0.95 && route.size() > 1 && !last) {
        route.erase(route.begin() + static_cast<long>(i));
    } else {
        Stop extra = s;
        extra.target = s.target + Vector2(nudge(rng) * 2, nudge(rng) * 2);
        route.insert(route.begin() + static_cast<long>(i), extra);
    }
}

// The recording at path, or nothing once it has said why it cannot be read.
std::optional<ParsedReplay> ReadRecording(const std::string& path) {
    ParsedReplay parsed = LoadReplay(path);
    if (parsed.error.empty()) return parsed;
    std::fprintf(stderr, "%s: %s\n", path.c_str(), parsed.error.c_str());
    return std::nullopt;
}

// Plays a recording's touches from the level's frame 0 on a Level alone and through the
// whole game, and says whether the two finish alike.
int Check(int level, const std::string& path) {
    std::optional<ParsedReplay> read = ReadRecording(path);
    if (!read) return 2;
    const ParsedReplay& parsed = *read;
    std::optional<LevelStart> start = CanSimulate(level) ? FindLevelStart(level) : std::nullopt;
    if (!start) {
        // Levels with a background (or no way in alone) only ever run in the whole game.
        std::fprintf(stderr, "level %d cannot run alone; --jitter and --replay play it whole\n",
                     level);
        return 2;
    }
    const std::size_t skip = start->frames.size();
    auto drive = [&](long frame, const DriveView&, std::vector<TouchEvent>& touches) {
        std::size_t i = skip + static_cast<std::size_t>(frame);
        if (i < parsed.frames.size()) touches = TouchesOf(parsed.frames[i]);
    };
    long frames = static_cast<long>(parsed.frames.size());
    LevelRunResult alone = SimulateLevel(level, *start, drive, frames);
    LevelRunResult whole = RunLevel(level, parsed);
    auto show = [](const LevelRunResult& r) {
        return r.finishTime ? fmt::format("finished {:.3f}", *r.finishTime)
                            : fmt::format("not finished (closest {:.1f})", r.closest);
    };
    std::printf("level %d: alone %s, whole game %s\n", level, show(alone).c_str(),
                show(whole).c_str());
    return alone.finishTime == whole.finishTime ? 0 : 1;
}

int Trace(int level, const std::string& path) {
    std::optional<ParsedReplay> read = ReadRecording(path);
    if (!read) return 2;
    const ParsedReplay& parsed = *read;
    LevelRunResult r = RunLevel(level, parsed, [](long frame, const GameplayState& play) {
        const Spider& s = play.level->spider();
        std::printf(
            "%4ld phase %d t %.3f pos %.1f %.1f vel %.1f %.1f arms %d input %.2f %.2f %s%s\n",
            frame, static_cast<int>(play.internalState), play.timeAttackTimer, s.pos.x, s.pos.y,
            s.vel.x, s.vel.y, s.armCount, s.controlInput.x, s.controlInput.y,
            s.velking ? "down" : "up", s.isDead ? " dead" : "");
    });
    if (r.finishTime) {
        std::printf("finished %d %.3f\n", level, *r.finishTime);
        return 0;
    }
    std::printf("not finished %d (closest %.1f)\n", level, r.closest);
    return 1;
}

struct Found {
    double score = 1e18;
    std::vector<ReplayFrame> frames;
};

// Hill-climbs from first: drive(candidate) runs it; mutate changes a copy; restart (when
// given) makes a fresh candidate every tenth try while nothing has finished.
// How candidates run: on a Level alone from start (much faster), or through the whole game.
struct Runner {
    int level = 0;
    std::optional<LevelStart> start;
    LevelRunResult operator()(const PlayDriver& drive, long maxFrames) const {
        if (start) return SimulateLevel(level, *start, drive, maxFrames);
        return DriveLevel(level, drive, maxFrames);
    }
};

template <typename Candidate, typename MakeDriver>
Found Climb(const Runner& run, const Window& window, bool collect, long maxFrames, Candidate first,
            int tries, std::mt19937& rng, MakeDriver makeDriver,
            const std::function<Candidate(std::mt19937&)>& restart) {
    const int level = run.level;
    Found found;
    Candidate best = first;
    for (int i = 0; i < tries && found.score > 0; ++i) {
        Candidate c = best;
        if (restart && i % 10 == 0 && found.score >= 1000) {
            c = restart(rng);
        } else if (i > 0) {
            for (int k = 1 + static_cast<int>(rng() % 3); k > 0; --k) Mutate(c, rng);
        }
        auto driver = makeDriver(c);
        LevelRunResult r = run(std::ref(driver), maxFrames);
        double score = Score(r, window, collect);
        if (score >= found.score) continue;
        // Only what plays back the same through the whole game counts.
        if (r.finishTime) {
            auto played = RunLevel(level, ParsedReplay{r.frames, ""}).finishTime;
            if (played != r.finishTime) {
                std::fprintf(stderr, "try %d: the replay plays back differently (%s)\n", i,
                             played ? fmt::format("{:.3f}", *played).c_str() : "not finished");
                continue;
            }
        }
        found = {score, r.frames};
        best = c;
        std::fprintf(stderr, "try %d: score %.2f %s\n", i, score,
                     r.finishTime ? fmt::format("finished {:.3f}", *r.finishTime).c_str()
                                  : fmt::format("closest {:.1f}", r.closest).c_str());
    }
    return found;
}

// Plays variants of a recording, every touch moved by up to maxShift frames, through the
// whole game; prints how many still finish, and how many inside the medal window.
int Jitter(int level, const std::string& path, int variants, int maxShift, unsigned seed) {
    std::optional<ParsedReplay> read = ReadRecording(path);
    if (!read) return 2;
    const ParsedReplay& parsed = *read;
    const Window window = WindowOf(level);
    std::mt19937 rng(seed);
    int finished = 0, inWindow = 0;
    for (int v = 0; v < variants; ++v) {
        ParsedReplay variant{JitterTouches(parsed.frames, maxShift, rng), ""};
        LevelRunResult r = RunLevel(level, variant);
        if (r.finishTime) {
            ++finished;
            if (window.Holds(*r.finishTime)) ++inWindow;
        }
        std::fprintf(
            stderr, "variant %d: %s\n", v + 1,
            r.finishTime ? fmt::format("finished {:.3f}", *r.finishTime).c_str() : "not finished");
    }
    std::printf(
        "jitter %d %s: %d of %d finish, %d inside the medal window (touches moved up to "
        "%d frames, seed %u)\n",
        level, path.c_str(), finished, variants, inWindow, maxShift, seed);
    return 2 * finished >= variants ? 0 : 1;
}

int Search(int level, const std::string& out, unsigned seed, int tries, bool screen, bool collect,
           bool wholeGame) {
    Runner run{level, std::nullopt};
    // The guided level's orb lives in the whole game only.
    if (!wholeGame && level != 0 && CanSimulate(level)) run.start = FindLevelStart(level);
    std::fprintf(stderr, "candidates run %s\n",
                 run.start ? "on the level alone" : "in the whole game");
    const Window window = WindowOf(level);
    std::optional<LevelShape> shape = ReadShape(level);
    if (!shape) {
        std::fprintf(stderr, "level %d cannot be read\n", level);
        return 2;
    }
    const double silver = level == 0 ? kGuidedLevelTime : LevelList::GetTimes(level).silver;
    const long maxFrames = static_cast<long>(silver * 30 * (collect ? 2 : 1)) + 90;
    std::mt19937 rng(seed);
    Found found;
    if (screen) {
        auto fresh = [](std::mt19937& r) {
            std::vector<Segment> plan;
            for (int k = 2 + static_cast<int>(r() % 4); k > 0; --k)
                plan.push_back(RandomSegment(r));
            return plan;
        };
        found = Climb<std::vector<Segment>>(
            run, window, collect, maxFrames, fresh(rng), tries, rng,
            [](const auto& c) { return SegmentDriver{c}; }, fresh);
    } else {
        // The guided level's pegs stand in the order its orb leads through them.
        std::vector<Stop> route = level == 0 ? FileOrder(*shape) : NearestChain(*shape);
        if (collect && shape->collectible) {
            // By way of the collectible, after the stop nearest to it.
            auto nearest =
                std::min_element(route.begin(), route.end() - 1, [&](const Stop& a, const Stop& b) {
                    return Vector2::Distance(a.target, *shape->collectible) <
                           Vector2::Distance(b.target, *shape->collectible);
                });
            route.insert(nearest + 1, Stop{*shape->collectible, 10});
        }
        found = Climb<std::vector<Stop>>(run, window, collect, maxFrames, route, tries, rng,
                                         [](const auto& c) { return RouteDriver{c}; }, {});
    }
    if (found.score >= 1) {
        std::fprintf(stderr, "no run inside %.3f..%.3f found\n", window.low, window.high);
        return 1;
    }
    // A run is found up to the frame it finishes on; a second without touches goes on after
    // it, so that a run whose touches come a frame or two late still reaches the goal before
    // its recording ends (as a player's would: the game does not stop at a late touch).
    std::vector<ReplayFrame> frames = found.frames;
    frames.resize(frames.size() + 30, ReplayFrame{{}, 1.0 / 30});
    std::string text = FormatReplay(frames);
    if (out.empty()) {
        std::printf("%s", text.c_str());
    } else {
        std::ofstream(out) << text;
    }
    return 0;
}

}  // namespace
}  // namespace pibbet

int main(int argc, char** argv) {
    int level = -1, tries = 400;
    bool screen = false, collect = false, wholeGame = false;
    std::string check, jitter;
    int variants = 20, shift = 2;
    unsigned seed = 1;
    std::string out, trace;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--collect") {
            collect = true;
            continue;
        }
        if (std::string(argv[i]) == "--whole-game") {
            wholeGame = true;
            continue;
        }
        if (i + 1 >= argc) break;
        std::string arg = argv[i++];
        if (arg == "--level")
            level = std::atoi(argv[i]);
        else if (arg == "--out")
            out = argv[i];
        else if (arg == "--seed")
            seed = static_cast<unsigned>(std::atoi(argv[i]));
        else if (arg == "--tries")
            tries = std::atoi(argv[i]);
        else if (arg == "--trace")
            trace = argv[i];
        else if (arg == "--check")
            check = argv[i];
        else if (arg == "--jitter")
            jitter = argv[i];
        else if (arg == "--variants")
            variants = std::atoi(argv[i]);
        else if (arg == "--shift")
            shift = std::atoi(argv[i]);
        else if (arg == "--by")
            screen = std::string(argv[i]) == "screen";
    }
    if (level >= 0 && level <= 90 && !trace.empty()) return pibbet::Trace(level, trace);
    if (level >= 0 && level <= 90 && !check.empty()) return pibbet::Check(level, check);
    if (level >= 0 && level <= 90 && !jitter.empty()) {
        return pibbet::Jitter(level, jitter, variants, shift, seed);
    }
    if (level < 0 || level > 90) {
        std::fprintf(stderr,
                     "usage: replaysearch --level N [--out FILE] [--seed S] [--tries K] [--by "
                     "route|screen]\n"
                     "                    [--collect]\n"
                     "       replaysearch --level N --trace FILE\n");
        return 2;
    }
    return pibbet::Search(level, out, seed, tries, screen, collect, wholeGame);
}
