// The push-out of a block: a spider on anchor ropes slides around its rope circles instead
// of being shoved straight out, so a block cannot stretch a rope.
#include "world/hook.h"
#include "world/spider.h"

namespace pibbet {

namespace {

// Strictly between a and b, in either order.
bool Between(double v, double a, double b) {
    return (a < v && v < b) || (b < v && v < a);
}

BoundsBox BoxOf(const Entity& block) {
    if (block.boundsBox) return *block.boundsBox;
    return {block.pos.x - block.halfSize.x, block.pos.y - block.halfSize.y,
            block.pos.x + block.halfSize.x, block.pos.y + block.halfSize.y};
}

}  // namespace

void Spider::AdjustPosForCollision(const Vector2& push, const Entity& block) {
    Vector2 sum;
    int n = 0;
    for (int i = 0; i < armCount; ++i) {
        const Hook* peg = arms[i]->targetHook;
        if (!peg || !peg->IsAnchor()) continue;
        sum = sum + PerAnchorCollisionAdjustment(push, block, *peg);
        ++n;
    }
    pos = n == 0 ? pos + push : sum / n;
}

Vector2 Spider::PerAnchorCollisionAdjustment(const Vector2& push, const Entity& block,
                                             const Hook& anchor) const {
    const Vector2& A = anchor.pos;
    const Vector2& B = block.pos;
    const Vector2& S = pos;
    const BoundsBox box = BoxOf(block);

    // The block stands in line between anchor and spider: the rope runs through it anyway.
    if ((A.y == B.y && Between(B.x, A.x, S.x) && Between(S.y, box.top, box.bottom)) ||
        (A.x == B.x && Between(B.y, A.y, S.y) && Between(S.x, box.left, box.right))) {
        return S + push;
    }

    // A spider exactly in line between anchor and block would slide neither way.
    Vector2 P = S;
    if (A.y == B.y && B.y == S.y && Between(S.x, A.x, B.x)) {
        P.y += 0.01;
    } else if (A.x == B.x && B.x == S.x && Between(S.y, A.y, B.y)) {
        P.x += 0.01;
    }
    const double r = (P - A).Length();

    // Slide along the side of the push that leads around the anchor, not toward or past it.
    const Vector2 t = A - (P + push);
    Vector2 side{push.y, -push.x};
    const double st = Vector2::Dot(side, t);
    const double pt = Vector2::Dot(push, t);
    if ((st > 0 && pt > 0) || (st < 0 && pt < 0)) side = -side;

    P = P + push + side;
    if (P == A) return S + push;
    // Back onto the rope circle: A + (P - A) / |P - A| x r
    Vector2 dir = P - A;
    dir.Normalize();
    return A + dir * r;
}

}  // namespace pibbet
