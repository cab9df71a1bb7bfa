// The editor's view of the level: the rectangle of level coordinates on screen, the zoom
// between 0.5 and 1, and the grid lines that mark the cell borders at any zoom.
#pragma once

#include <memory>
#include <vector>

#include "core/vector2.h"
#include "world/entity_bounds.h"

namespace pibbet {

class Group;
class Line;

class EditorView {
public:
    static constexpr double kMinScale = 0.5;
    static constexpr double kMaxScale = 1;

    // Content size and the screen's left edge in content units (negative on wide screens).
    EditorView(double contentWidth, double contentHeight, double originX);

    // Scale 1, the view centred on a level point.
    void CentreOn(const Vector2& centre);
    // The content follows the fingers: a drag to the right moves the view left.
    void UpdateCamera(const Vector2& delta);
    // Keeps the view's centre.
    void UpdateCameraScale(double scale);
    Vector2 ToLevel(double screenX, double screenY) const;
    // Where the level layers stand: (-left × s, -top × s).
    Vector2 LayerOffset() const;

    // The grid lines in lineLayer, built once, re-spaced and shifted with the view.
    void BuildGridLines(Group& lineLayer);
    void PlaceGridLines();

    BoundsBox cameraRect;
    double scale = 1;

private:
    double width_, height_, originX_;
    Group* lineLayer_ = nullptr;
    std::vector<std::shared_ptr<Line>> vertical_, horizontal_;
};

}  // namespace pibbet
