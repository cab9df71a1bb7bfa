// The display tree: groups and the things drawn in them. Plain data that game code reads back.
//
//   auto layer = Group::Create(&stage.Root());
//   auto card = Image::Create(layer.get(), "card.png");      // centred on (0, 0) of its group
//   card->x = 100; card->rotation = 30; card->alpha = 0.5;
//   card->PlaceTopLeft(10, 20);                              // or by its top-left corner
//   auto veil = Rect::Create(layer.get(), 0, 0, 720, 480);   // left, top, width, height
//   veil->fill = Color{0, 0, 0, 194};
//   veil->AddTouchListener([](const TouchEvent& e) { return true; });   // true: handled
//   layer->ToFront();  card->Remove();
//
// The tree owns its children (shared_ptr); a parent is a weak link. Remove() destroys an object
// with its children: it leaves the tree, and tweens, delayed calls and listeners tied to it stop
// even while game code still holds a pointer to it. Inserting an object into another group moves
// it there. A change to the tree while the stage walks it (a touch handler removing its own
// button) is safe: the walk goes on over the objects it started with, skipping removed ones.
//
// Coordinates: content units, y down, rotation in degrees clockwise. x, y place the object's
// reference point in its parent; rotation and scale turn and stretch about that point. Shapes,
// images, texts and sprites have their centre as reference point by default, groups their own
// origin (0, 0).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/events.h"

namespace pibbet {

class Group;
class Stage;

struct Color {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{255, 255, 255, 255};
inline constexpr Color kBlack{0, 0, 0, 255};

// An axis-aligned box; empty when xMin > xMax.
struct Bounds {
    double xMin = 0, yMin = 0, xMax = -1, yMax = -1;
    bool Empty() const { return xMin > xMax || yMin > yMax; }
    double Width() const { return Empty() ? 0 : xMax - xMin; }
    double Height() const { return Empty() ? 0 : yMax - yMin; }
    bool Contains(double px, double py) const {
        return !Empty() && px >= xMin && px <= xMax && py >= yMin && py <= yMax;
    }
    void Add(double px, double py);
    void Add(const Bounds& other);
};

// A 2D affine transform: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Transform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Transform operator*(const Transform& inner) const;  // this after inner
    void Apply(double x, double y, double& outX, double& outY) const;
    bool Invert(Transform& out) const;
};

enum class ObjectKind { Group, Image, Text, Rect, RoundedRect, Circle, Line, Sprite };

enum class ReferencePoint {
    Center,
    TopLeft,
    TopCenter,
    TopRight,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

// An image mask: white shows the object, black hides it (by luminance). The mask is centred on
// the object and moved with maskX, maskY in the object's own units.
struct Mask {
    std::string file;
    double maskX = 0, maskY = 0;
    double maskScaleX = 1, maskScaleY = 1;
};

using ListenerId = std::uint64_t;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    ObjectKind Kind() const { return kind_; }

    double x = 0, y = 0;
    double rotation = 0;            // degrees, clockwise
    double xScale = 1, yScale = 1;  // negative mirrors
    double alpha = 1;               // 0..1; multiplies down the tree
    bool isVisible = true;
    // Stays in front of its siblings that lack it: a child inserted later, or raised with
    // ToFront, goes below it (the platform's dialogs over whatever the game adds).
    bool keepInFront = false;
    Color tint = kWhite;  // multiplies the drawn colour (images, sprites, texts)
    std::string name;     // for logs and tests only

    void SetScale(double s) { xScale = yScale = s; }
    // Moves the reference point and keeps the object where it is on screen. A group's box is
    // its children's box at the time of the call.
    void SetReferencePoint(ReferencePoint point);
    // A group reports Center until one is set, though its reference is its origin then.
    ReferencePoint GetReferencePoint() const { return reference_; }
    // Places the object so that the top-left corner of its (unturned) box is at (left, top).
    void PlaceTopLeft(double left, double top);

    // Own box in own units, before scale and rotation, relative to the reference point.
    Bounds LocalBounds() const;
    // Unscaled own size; for a group, the size of its children's box in the group's units.
    double Width() const { return LocalBounds().Width(); }
    double Height() const { return LocalBounds().Height(); }
    // The box on the stage, after every transform, in content units.
    Bounds ContentBounds() const;
    double ContentWidth() const { return ContentBounds().Width(); }
    double ContentHeight() const { return ContentBounds().Height(); }

    // Own transform in the parent, and the whole one from own units to content units.
    Transform LocalTransform() const;
    Transform StageTransform() const;

    // Tree.
    Group* Parent() const;
    std::shared_ptr<Group> ParentPtr() const { return parent_.lock(); }
    void ToFront();  // last child of its parent (below those kept in front): drawn on top
    void ToBack();   // first child of its parent
    void Remove();   // destroys it and its children
    bool IsRemoved() const { return removed_; }
    // True when it hangs (through its parents) from a stage's root.
    bool IsOnStage() const;

    // Listeners: the result says whether the event was handled, which stops it.
    ListenerId AddTouchListener(std::function<bool(const TouchEvent&)> listener);
    ListenerId AddTapListener(std::function<bool(const TapEvent&)> listener);
    void RemoveListener(ListenerId id);
    void RemoveAllListeners();
    bool HasTouchListeners() const { return !touchListeners_.empty(); }
    bool HasTapListeners() const { return !tapListeners_.empty(); }

    // Masks (images, sprites and groups; a group's mask is centred on its origin).
    void SetMask(const std::string& file);
    void ClearMask() { mask_.reset(); }
    Mask* GetMask() { return mask_.get(); }
    const Mask* GetMask() const { return mask_.get(); }

    // Stage use: every listener of the object gets the event (a button and a drag handler on
    // one group both see each phase); it is handled when any of them says so.
    bool DeliverTouch(const TouchEvent& event);
    bool DeliverTap(const TapEvent& event);

protected:
    explicit DisplayObject(ObjectKind kind) : kind_(kind) {}

public:
    // Own box relative to the object's geometric origin (before the reference point shift).
    virtual Bounds GeometryBounds() const = 0;
    // Whether a point in own geometry units lies on the object (its box, unless a shape says).
    virtual bool ContainsLocal(double px, double py) const;

protected:
    double refX_ = 0, refY_ = 0;  // reference point in geometry units
    friend class Stage;
    virtual void OnRemoved() {}

private:
    friend class Group;
    void MarkRemoved();

    ObjectKind kind_;
    ReferencePoint reference_ = ReferencePoint::Center;
    std::weak_ptr<Group> parent_;
    bool removed_ = false;
    std::unique_ptr<Mask> mask_;
    template <class F>
    struct Listener {
        ListenerId id;
        F fn;
    };
    std::vector<Listener<std::function<bool(const TouchEvent&)>>> touchListeners_;
    std::vector<Listener<std::function<bool(const TapEvent&)>>> tapListeners_;
};

using DisplayPtr = std::shared_ptr<DisplayObject>;
using WeakDisplay = std::weak_ptr<DisplayObject>;

// Makes a new object of type T inside parent (nullptr: not in any group yet).
template <class T, class... Args>
std::shared_ptr<T> MakeIn(Group* parent, Args&&... args);

class Group : public DisplayObject {
public:
    static std::shared_ptr<Group> Create(Group* parent);

    // Children back to front. Inserting a child of another group moves it here.
    void Insert(DisplayPtr child);
    // 1-based index as the game counts: 1 = bottom; past the end = on top.
    void InsertAt(int index, DisplayPtr child);
    std::size_t NumChildren() const { return children_.size(); }
    // 1-based index; nullptr outside 1..NumChildren().
    DisplayPtr Child(int index) const;
    const std::vector<DisplayPtr>& Children() const { return children_; }
    // 1-based index of child, 0 when it is not a child of this group.
    int IndexOf(const DisplayObject* child) const;
    // Removes (destroys) every child.
    void Clear();

    Stage* OwnerStage() const { return stage_; }

    Bounds GeometryBounds() const override;
    bool ContainsLocal(double, double) const override { return false; }

protected:
    Group() : DisplayObject(ObjectKind::Group) {}
    void OnRemoved() override;

private:
    friend class DisplayObject;
    friend class Stage;
    template <class T, class... Args>
    friend std::shared_ptr<T> MakeIn(Group* parent, Args&&... args);
    void Detach(DisplayObject* child);
    // The highest 1-based place child may take: below the first child kept in front.
    int FrontIndex(const DisplayObject& child) const;
    std::vector<DisplayPtr> children_;
    Stage* stage_ = nullptr;  // set on a stage's root only
};

// A filled and/or stroked rectangle; its box is its rectangle.
class Rect : public DisplayObject {
public:
    // Placed by its top-left corner, like the game asks for it.
    static std::shared_ptr<Rect> Create(Group* parent, double left, double top, double width,
                                        double height);
    double width = 0, height = 0;
    Color fill = kWhite;
    bool filled = true;
    Color stroke = kWhite;
    double strokeWidth = 0;  // 0: no outline

    Bounds GeometryBounds() const override;

protected:
    explicit Rect(ObjectKind kind = ObjectKind::Rect) : DisplayObject(kind) {}
    template <class T, class... Args>
    friend std::shared_ptr<T> MakeIn(Group* parent, Args&&... args);
};

class RoundedRect : public Rect {
public:
    static std::shared_ptr<RoundedRect> Create(Group* parent, double left, double top, double width,
                                               double height, double radius);
    double cornerRadius = 0;

protected:
    RoundedRect() : Rect(ObjectKind::RoundedRect) {}
    template <class T, class... Args>
    friend std::shared_ptr<T> MakeIn(Group* parent, Args&&... args);
};

class Circle : public DisplayObject {
public:
    // Placed by its centre.
    static std::shared_ptr<Circle> Create(Group* parent, double cx, double cy, double radius);
    double radius = 0;
    Color fill = kWhite;
    bool filled = true;
    Color stroke = kWhite;
    double strokeWidth = 0;

    Bounds GeometryBounds() const override;
    bool ContainsLocal(double px, double py) const override;

protected:
    Circle() : DisplayObject(ObjectKind::Circle) {}
    template <class T, class... Args>
    friend std::shared_ptr<T> MakeIn(Group* parent, Args&&... args);
};

// A polyline. Its position is its first point; further points are relative to it.
class Line : public DisplayObject {
public:
    static std::shared_ptr<Line> Create(Group* parent, double x1, double y1, double x2, double y2);
    // Adds a point in the coordinates of the parent (like the first two).
    void Append(double px, double py);
    struct Point {
        double x, y;
    };
    const std::vector<Point>& Points() const { return points_; }  // relative to the first
    Color color = kWhite;
    double width = 1;

    Bounds GeometryBounds() const override;

protected:
    Line() : DisplayObject(ObjectKind::Line) {}
    template <class T, class... Args>
    friend std::shared_ptr<T> MakeIn(Group* parent, Args&&... args);

private:
    std::vector<Point> points_;
};

// A picture from the resource folder (or any path). A missing file draws a visible placeholder of
// 64 x 64 and logs its name once.
class Image : public DisplayObject {
public:
    // file: a bare name looked up in the resource folder, or a path with a '/'.
    static std::shared_ptr<Image> Create(Group* parent, const std::string& file);
    // Scaled to width x height content units (the natural size stays readable).
    static std::shared_ptr<Image> Create(Group* parent, const std::string& file, double width,
                                         double height);
    const std::string& File() const { return file_; }
    const std::string& ResolvedPath() const { return path_; }
    bool Loaded() const { return loaded_; }
    double NaturalWidth() const { return naturalW_; }
    double NaturalHeight() const { return naturalH_; }
    double width = 0, height = 0;  // drawn size in own units (the natural size by default)

    Bounds GeometryBounds() const override;

protected:
    Image() : DisplayObject(ObjectKind::Image) {}
    template <class T, class... Args>
    friend std::shared_ptr<T> MakeIn(Group* parent, Args&&... args);

private:
    std::string file_, path_;
    bool loaded_ = false;
    double naturalW_ = 0, naturalH_ = 0;
};

enum class TextAlign { Left, Center, Right };

// One or more lines of text ("\n" splits lines). Fonts by name: "appleberry", "system",
// "systemBold", or a .ttf path. Width and height are measured.
class Text : public DisplayObject {
public:
    static std::shared_ptr<Text> Create(Group* parent, const std::string& text, double cx,
                                        double cy, const std::string& font, double size);
    void SetText(const std::string& text);
    const std::string& GetText() const { return text_; }
    void SetFont(const std::string& font, double size);
    const std::string& Font() const { return font_; }
    double Size() const { return size_; }
    Color color = kBlack;
    TextAlign align = TextAlign::Left;  // of the lines within the box

    Bounds GeometryBounds() const override;

protected:
    Text() : DisplayObject(ObjectKind::Text) {}
    template <class T, class... Args>
    friend std::shared_ptr<T> MakeIn(Group* parent, Args&&... args);

private:
    void Measure();
    std::string text_, font_ = "appleberry";
    double size_ = 24;
    double measuredW_ = 0, measuredH_ = 0;
};

template <class T, class... Args>
std::shared_ptr<T> MakeIn(Group* parent, Args&&... args) {
    std::shared_ptr<T> obj(new T(std::forward<Args>(args)...));
    if (parent) parent->Insert(obj);
    return obj;
}

}  // namespace pibbet
