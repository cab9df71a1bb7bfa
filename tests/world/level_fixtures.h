// A level that uses every record of the format: tiles with direction bytes, a turned wall
// image, a nested mover with an arc, all four trigger kinds and a pan path. Object 3 is named
// by records of two sheets; animation target 99 names no object.
#pragma once

#include "world/byte_fixture.h"
#include "world/level_records.h"
#include "world/level_serializer.h"

namespace pibbet::test {

// One record a line, as in the file.
// clang-format off
inline std::vector<Field> RichLevelHead() {
    return {Text("Tubes"), I32(100), I32(200), I32(900), I32(200),
            I16(4),
            U8(3), I16(1), I16(0), I32(300), I32(200),
            U8(10), I16(2), I16(0), I32(400), I32(250), U8(3),
            U8(7), I16(3), I16(16389), I32(500), I32(300),
            U8(12), I16(4), I16(0), I32(600), I32(300), U8(7),
            I16(2),
            I16(10), U8(2), I16(1), I16(11), U8(3),
            Letter('L'), I32(384), I32(100), I32(300), I32(200),
            Letter('L'), I32(0), I32(100), I32(300), I32(400),
            Letter('W'), I32(256), I32(90), I32(300), I32(300), I32(180),
            I16(11), U8(1), I16(3), U8(2),
            Letter('L'), I32(0), I32(50), I32(0), I32(0),
            Letter('L'), I32(128), I32(50), I32(50), I32(0)};
}

inline std::vector<Field> RichLevelAnimations() {
    return {U8(4),
            Text("tubingAnim001"), Text("tubingAnim001"), U8(0), U8(1), I16(3),
            Text("tubingAnim002"), Text("tubingAnim002"), U8(1), U8(255), U8(2), I16(3), I16(4),
            Text("tubingAnim002"), Text("pulse"), U8(2), I16(640), U8(1), I16(4),
            Text("tubingAnim004"), Text("tubingAnim004"), U8(3), Text("open"), U8(1), I16(99)};
}

inline std::vector<Field> RichLevelPan() {
    return {U8(2), I32(100), I32(200), I32(900), I32(200)};
}
// clang-format on

inline std::vector<Field> RichLevel() {
    return RichLevelHead() + RichLevelAnimations() + RichLevelPan();
}

inline LevelAnimationRecord Animation(std::string sheet, std::string name, std::uint8_t kind,
                                      std::vector<std::int16_t> targets) {
    LevelAnimationRecord a;
    a.sheet = std::move(sheet);
    a.animation = std::move(name);
    a.triggerKind = kind;
    a.targetIds = std::move(targets);
    return a;
}

// Stands in for every stored kind until the real ones join the factory; boost and flow
// tiles keep their direction.
class StoredObject : public Entity {
public:
    StoredObject(double x, double y, int typeId) : Entity(x, y) { type = typeId; }
    std::optional<Vector2> GetEffectDirection() const override { return direction; }
    void SetEffectDirection(const Vector2& d) override { direction = d; }
    Vector2 direction{0, -1};
};

inline constexpr EntityKindRow kAllStoredKinds[] = {{0, 15, &MakeKind<StoredObject>}};

inline LevelFileRecords RichLevelRecords() {
    LevelFileRecords l;
    l.name = "Tubes";
    l.startX = 100;
    l.startY = 200;
    l.endX = 900;
    l.endY = 200;
    l.objects = {{3, 1, 0, 300, 200, 0},
                 {10, 2, 0, 400, 250, 3},
                 {7, 3, 16389, 500, 300, 0},
                 {12, 4, 0, 600, 300, 7}};
    l.movers = {
        {10,
         {1, 11},
         {{'L', 384, 100, 300, 200, 0}, {'L', 0, 100, 300, 400, 0}, {'W', 256, 90, 300, 300, 180}}},
        {11, {3}, {{'L', 0, 50, 0, 0, 0}, {'L', 128, 50, 50, 0, 0}}}};
    LevelAnimationRecord constant =
        Animation("tubingAnim001", "tubingAnim001", StoredTrigger_Constant, {3});
    LevelAnimationRecord contact =
        Animation("tubingAnim002", "tubingAnim002", StoredTrigger_Collision, {3, 4});
    contact.colliderType = kStoredSpiderCollider;
    LevelAnimationRecord timer = Animation("tubingAnim002", "pulse", StoredTrigger_Timer, {4});
    timer.period = 640;
    LevelAnimationRecord named =
        Animation("tubingAnim004", "tubingAnim004", StoredTrigger_Other, {99});
    named.triggerName = "open";
    l.animations = std::vector<LevelAnimationRecord>{constant, contact, timer, named};
    l.panPoints = std::vector<LevelPointRecord>{{100, 200}, {900, 200}};
    return l;
}

}  // namespace pibbet::test
