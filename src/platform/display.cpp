/*
 * Keeps a tree of display objects in which groups own their children and a child refers back to
 * its parent weakly. Each object has geometry in its own coordinates; LocalTransform carries it
 * into the parent's, and chaining that up to the root gives stage coordinates. Children enter a
 * group through InsertAt, which first detaches them from their old one. Removal ends in
 * MarkRemoved, which is final and spreads down through a group's children. Child indexes count
 * from 1, and a higher index lies nearer the front.
 */
#include "platform/display.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace pibbet {

void Bounds::Add(double px, double py) {
    // The first point replaces the empty state, so the values that mark emptiness do not enter the
    // min and max.
    if (Empty()) {
        xMin = xMax = px;
        yMin = yMax = py;
        return;
    }
    xMin = std::min(xMin, px);
    xMax = std::max(xMax, px);
    yMin = std::min(yMin, py);
    yMax = std::max(yMax, py);
}

void Bounds::Add(const Bounds& other) {
    // An empty box has no real corners, and adding them would stretch this one.
    if (other.Empty()) return;
    Add(other.xMin, other.yMin);
    Add(other.xMax, other.yMax);
}

// The product applies in first and this transform second. A move by 10 times a scale of 2 takes x
// = 3 to 2 * 3 + 10 = 16.
Transform Transform::operator*(const Transform& in) const {
    Transform r;
    r.a = a * in.a + c * in.b;
    r.b = b * in.a + d * in.b;
    r.c = a * in.c + c * in.d;
    r.d = b * in.c + d * in.d;
    r.tx = a * in.tx + c * in.ty + tx;
    r.ty = b * in.tx + d * in.ty + ty;
    return r;
}

void Transform::Apply(double px, double py, double& outX, double& outY) const {
    outX = a * px + c * py + tx;
    outY = b * px + d * py + ty;
}

// Returns false and leaves out untouched when there is no inverse, as with a scale of zero. Pass a
// different object as out: its fields are written while this one's are still being read.
bool Transform::Invert(Transform& out) const {
    double det = a * d - b * c;
    if (det == 0 || !std::isfinite(det)) return false;
    out.a = d / det;
    out.b = -b / det;
    out.c = -c / det;
    out.d = a / det;
    out.tx = -(out.a * tx + out.c * ty);
    out.ty = -(out.b * tx + out.d * ty);
    return true;
}

namespace {

Bounds TransformBox(const Transform& t, const Bounds& box) {
    Bounds out;
    if (box.Empty()) return out;
    const double xs[2] = {box.xMin, box.xMax};
    const double ys[2] = {box.yMin, box.yMax};
    // All four corners are needed, because under rotation any of them may become an extreme. The
    // result is the upright box around the turned one.
    for (double bx : xs) {
        for (double by : ys) {
            double ox, oy;
            t.Apply(bx, by, ox, oy);
            out.Add(ox, oy);
        }
    }
    return out;
}

void ReferenceIn(const Bounds& box, ReferencePoint p, double& rx, double& ry) {
    if (box.Empty()) {
        rx = ry = 0;
        return;
    }
    // y grows downwards, so the top edge is yMin and the bottom edge yMax.
    double cx = (box.xMin + box.xMax) / 2, cy = (box.yMin + box.yMax) / 2;
    switch (p) {
        case ReferencePoint::Center:
            rx = cx;
            ry = cy;
            break;
        case ReferencePoint::TopLeft:
            rx = box.xMin;
            ry = box.yMin;
            break;
        case ReferencePoint::TopCenter:
            rx = cx;
            ry = box.yMin;
            break;
        case ReferencePoint::TopRight:
            rx = box.xMax;
            ry = box.yMin;
            break;
        case ReferencePoint::CenterLeft:
            rx = box.xMin;
            ry = cy;
            break;
        case ReferencePoint::CenterRight:
            rx = box.xMax;
            ry = cy;
            break;
        case ReferencePoint::BottomLeft:
            rx = box.xMin;
            ry = box.yMax;
            break;
        case ReferencePoint::BottomCenter:
            rx = cx;
            ry = box.yMax;
            break;
        case ReferencePoint::BottomRight:
            rx = box.xMax;
            ry = box.yMax;
            break;
    }
}

}  // namespace

DisplayObject::~DisplayObject() = default;

// The geometry's box, shifted so that the reference point is at (0, 0).
Bounds DisplayObject::LocalBounds() const {
    Bounds b = GeometryBounds();
    if (b.Empty()) return b;
    return Bounds{b.xMin - refX_, b.yMin - refY_, b.xMax - refX_, b.yMax - refY_};
}

// Takes geometry coordinates, without the reference shift that LocalBounds applies.
bool DisplayObject::ContainsLocal(double px, double py) const {
    return GeometryBounds().Contains(px, py);
}

// Moves the pivot without moving the picture: x and y become the place in the parent where the new
// reference point already lies. For an unscaled 100 x 50 Rect centred at (200, 100), TopLeft gives
// reference (-50, -25) and position (150, 75). The transform must be taken before refX_ and refY_
// change.
void DisplayObject::SetReferencePoint(ReferencePoint point) {
    double rx = 0, ry = 0;
    ReferenceIn(GeometryBounds(), point, rx, ry);
    LocalTransform().Apply(rx, ry, x, y);
    refX_ = rx;
    refY_ = ry;
    reference_ = point;
}

void DisplayObject::PlaceTopLeft(double left, double top) {
    Bounds b = LocalBounds();
    if (b.Empty()) {
        x = left;
        y = top;
        return;
    }
    // Scale is allowed for but rotation is not, so left and top are met by an unrotated object
    // with positive scales.
    x = left - b.xMin * xScale;
    y = top - b.yMin * yScale;
}

Transform DisplayObject::LocalTransform() const {
    // parent <- translate(x, y) * rotate * scale * translate(-ref)
    double rad = rotation * M_PI / 180.0;
    double cs = std::cos(rad), sn = std::sin(rad);
    Transform t;
    t.a = cs * xScale;
    t.b = sn * xScale;
    t.c = -sn * yScale;
    t.d = cs * yScale;
    // Subtracting the turned and scaled reference point makes it land exactly on (x, y), which is
    // why rotation and scaling pivot there.
    t.tx = x - (t.a * refX_ + t.c * refY_);
    t.ty = y - (t.b * refX_ + t.d * refY_);
    return t;
}

Transform DisplayObject::StageTransform() const {
    Transform t = LocalTransform();
    // Each ancestor multiplies from the left, so the innermost transform is applied first.
    for (Group* p = Parent(); p; p = p->Parent()) t = p->LocalTransform() * t;
    return t;
}

Bounds DisplayObject::ContentBounds() const {
    // A group joins its children's stage boxes instead of transforming its own box, which would
    // come out looser under rotation.
    if (kind_ == ObjectKind::Group) {
        Bounds out;
        for (const auto& child : static_cast<const Group*>(this)->Children())
            out.Add(child->ContentBounds());
        return out;
    }
    return TransformBox(StageTransform(), GeometryBounds());
}

Group* DisplayObject::Parent() const {
    // The temporary owner is gone on return, so the pointer is good only while something else
    // keeps the group alive.
    return parent_.lock().get();
}

void DisplayObject::ToFront() {
    auto parent = parent_.lock();
    if (!parent) return;
    auto self = shared_from_this();
    auto& kids = parent->children_;
    kids.erase(std::remove(kids.begin(), kids.end(), self), kids.end());
    // FrontIndex is asked after the erase, so this object is not counted. With children a, b and a
    // kept-in-front c, moving a gives b, a, c.
    kids.insert(kids.begin() + (parent->FrontIndex(*this) - 1), self);
}

void DisplayObject::ToBack() {
    auto parent = parent_.lock();
    if (!parent) return;
    auto self = shared_from_this();
    auto& kids = parent->children_;
    kids.erase(std::remove(kids.begin(), kids.end(), self), kids.end());
    kids.insert(kids.begin(), self);
}

void DisplayObject::Remove() {
    if (removed_) return;
    // Keep ourselves alive until the bookkeeping is done: the parent may hold the last owner.
    auto self = weak_from_this().lock();
    if (auto parent = parent_.lock()) parent->Detach(this);
    MarkRemoved();
}

void DisplayObject::MarkRemoved() {
    // The flag goes up before OnRemoved, so the object already refuses listeners and insertion.
    // For a group, OnRemoved clears the children, which marks the whole subtree.
    removed_ = true;
    touchListeners_.clear();
    tapListeners_.clear();
    OnRemoved();
}

bool DisplayObject::IsOnStage() const {
    if (removed_) return false;
    const DisplayObject* o = this;
    while (true) {
        Group* p = o->Parent();
        // Only a root group flagged as a stage counts; a detached tree ends at some other root.
        if (!p) return o->kind_ == ObjectKind::Group && static_cast<const Group*>(o)->stage_;
        o = p;
    }
}

namespace {
ListenerId NextListenerId() {
    // One counter serves both kinds of listener on every object, so RemoveListener can search both
    // lists with a single id.
    static ListenerId next = 1;
    return next++;
}
}  // namespace

ListenerId DisplayObject::AddTouchListener(std::function<bool(const TouchEvent&)> listener) {
    ListenerId id = NextListenerId();
    // A removed object drops the listener but still returns a fresh id, which RemoveListener
    // accepts without effect.
    if (!removed_) touchListeners_.push_back({id, std::move(listener)});
    return id;
}

ListenerId DisplayObject::AddTapListener(std::function<bool(const TapEvent&)> listener) {
    ListenerId id = NextListenerId();
    if (!removed_) tapListeners_.push_back({id, std::move(listener)});
    return id;
}

void DisplayObject::RemoveListener(ListenerId id) {
    std::erase_if(touchListeners_, [id](const auto& l) { return l.id == id; });
    std::erase_if(tapListeners_, [id](const auto& l) { return l.id == id; });
}

void DisplayObject::RemoveAllListeners() {
    touchListeners_.clear();
    tapListeners_.clear();
}

void DisplayObject::SetMask(const std::string& file) {
    mask_ = std::make_unique<Mask>();
    mask_->file = file;
}

namespace {
// Calls listeners from a copy, so one may add or remove listeners (or the object) safely; one
// removed meanwhile is skipped.
template <class Vec, class Event>
bool CallAll(const Vec& listeners, const Event& event, const DisplayObject& self) {
    auto copy = listeners;
    bool handled = false;
    for (const auto& l : copy) {
        if (self.IsRemoved()) break;
        bool present = std::any_of(listeners.begin(), listeners.end(),
                                   [&](const auto& x) { return x.id == l.id; });
        // A true result does not stop the loop; later listeners still run. One added during the
        // event waits for the next.
        if (present && l.fn(event)) handled = true;
    }
    return handled;
}
}  // namespace

bool DisplayObject::DeliverTouch(const TouchEvent& event) {
    if (touchListeners_.empty() || removed_) return false;
    // Holds the object through the calls, since a listener may release its last other owner while
    // CallAll still reads the member list.
    auto keep = weak_from_this().lock();
    TouchEvent e = event;
    e.target = this;
    return CallAll(touchListeners_, e, *this);
}

bool DisplayObject::DeliverTap(const TapEvent& event) {
    if (tapListeners_.empty() || removed_) return false;
    auto keep = weak_from_this().lock();
    TapEvent e = event;
    e.target = this;
    return CallAll(tapListeners_, e, *this);
}

// Group

std::shared_ptr<Group> Group::Create(Group* parent) {
    return MakeIn<Group>(parent);
}

// The highest 1-based position child may take: past the end for a kept-in-front object, otherwise
// just before the first such sibling. With a, b and a kept c, an ordinary child gets 3.
int Group::FrontIndex(const DisplayObject& child) const {
    int end = static_cast<int>(children_.size()) + 1;
    if (child.keepInFront) return end;
    auto kept = std::find_if(children_.begin(), children_.end(),
                             [](const DisplayPtr& c) { return c->keepInFront; });
    return static_cast<int>(kept - children_.begin()) + 1;
}

void Group::Insert(DisplayPtr child) {
    InsertAt(static_cast<int>(children_.size()) + 1, child);
}

void Group::InsertAt(int index, DisplayPtr child) {
    if (!child || child.get() == this) return;
    if (child->removed_) {
        Log("display: refusing to insert a removed object '{}'", child->name);
        return;
    }
    // An ancestor placed inside its own descendant would form a loop, and walks up the parents
    // would not end.
    for (Group* p = this; p; p = p->Parent()) {
        if (p == child.get()) {
            Log("display: refusing to insert a group into its own child");
            return;
        }
    }
    // Detaching comes before the clamp because a move within the same group shortens the list. Of
    // three children two remain, so the limit is 3, where the old count would allow 4. The
    // by-value child keeps the object alive meanwhile.
    if (auto old = child->parent_.lock()) old->Detach(child.get());
    index = std::clamp(index, 1, FrontIndex(*child));
    children_.insert(children_.begin() + (index - 1), child);
    // Needs this group to be owned by a shared_ptr already.
    child->parent_ = std::static_pointer_cast<Group>(shared_from_this());
}

DisplayPtr Group::Child(int index) const {
    if (index < 1 || index > static_cast<int>(children_.size())) return nullptr;
    return children_[index - 1];
}

int Group::IndexOf(const DisplayObject* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i) + 1;
    // 0 means not found, and Child turns it into nullptr.
    return 0;
}

void Group::Clear() {
    // The list is moved out first, so the group is already empty while its children are being
    // marked, and kids owns them until the loop is done.
    auto kids = std::move(children_);
    children_.clear();
    for (auto& k : kids) {
        k->parent_.reset();
        k->MarkRemoved();
    }
}

// Only unlinks the child and does not mark it removed, which lets InsertAt move a live object
// between groups.
void Group::Detach(DisplayObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const DisplayPtr& p) { return p.get() == child; });
    if (it == children_.end()) return;
    // The list may hold the last owner, and parent_ is still written after the erase.
    DisplayPtr keep = *it;
    children_.erase(it);
    keep->parent_.reset();
}

void Group::OnRemoved() {
    Clear();
}

Bounds Group::GeometryBounds() const {
    Bounds out;
    for (const auto& child : children_) {
        Bounds inner = child->kind_ == ObjectKind::Group
                           ? static_cast<const Group*>(child.get())->GeometryBounds()
                           : child->GeometryBounds();
        // Each child's box is carried into this group's coordinates, so nested groups build up
        // level by level. Empty children add nothing.
        out.Add(TransformBox(child->LocalTransform(), inner));
    }
    return out;
}

// Shapes

std::shared_ptr<Rect> Rect::Create(Group* parent, double left, double top, double width,
                                   double height) {
    auto r = MakeIn<Rect>(parent);
    r->width = width;
    r->height = height;
    // The geometry is centred on its origin, so x and y are the middle: left 10 with width 100
    // gives x = 60.
    r->x = left + width / 2;
    r->y = top + height / 2;
    return r;
}

Bounds Rect::GeometryBounds() const {
    return {-width / 2, -height / 2, width / 2, height / 2};
}

std::shared_ptr<RoundedRect> RoundedRect::Create(Group* parent, double left, double top,
                                                 double width, double height, double radius) {
    auto r = MakeIn<RoundedRect>(parent);
    r->width = width;
    r->height = height;
    r->cornerRadius = radius;
    r->x = left + width / 2;
    r->y = top + height / 2;
    return r;
}

std::shared_ptr<Circle> Circle::Create(Group* parent, double cx, double cy, double radius) {
    auto c = MakeIn<Circle>(parent);
    c->radius = radius;
    c->x = cx;
    c->y = cy;
    return c;
}

Bounds Circle::GeometryBounds() const {
    return {-radius, -radius, radius, radius};
}

bool Circle::ContainsLocal(double px, double py) const {
    // Comparing squares avoids a root. The rim counts as inside, while the corners of the bounding
    // box do not.
    return px * px + py * py <= radius * radius;
}

std::shared_ptr<Line> Line::Create(Group* parent, double x1, double y1, double x2, double y2) {
    auto l = MakeIn<Line>(parent);
    l->x = x1;
    l->y = y1;
    // Points are stored relative to the start, which x and y hold.
    l->points_ = {{0, 0}, {x2 - x1, y2 - y1}};
    return l;
}

// Takes a point in the parent's coordinates. The first one becomes the line's position and is
// stored as (0, 0); later ones are stored as offsets from x and y. Appending (10, 10) and then
// (15, 12) stores (0, 0) and (5, 2).
void Line::Append(double px, double py) {
    double ox = points_.empty() ? 0 : x, oy = points_.empty() ? 0 : y;
    if (points_.empty()) {
        x = px;
        y = py;
        points_.push_back({0, 0});
        return;
    }
    points_.push_back({px - ox, py - oy});
}

Bounds Line::GeometryBounds() const {
    Bounds b;
    for (const auto& p : points_) b.Add(p.x, p.y);
    if (!b.Empty()) {
        // Half the stroke width on each side gives even a level line some height. A line without
        // points keeps an empty box.
        double h = width / 2;
        b = {b.xMin - h, b.yMin - h, b.xMax + h, b.yMax + h};
    }
    return b;
}

}  // namespace pibbet
