/*
 * Keeps the rectangle of level coordinates on screen together with the zoom, and turns both into
 * screen positions for the grid and the level layers. Each change of the view ends by placing the
 * grid lines again. ToLevel and LayerOffset only read the rectangle and the scale, so whoever
 * moves the view must then place the level layers too.
 */
#include "editor/editor_view.h"

#include <cmath>

#include "platform/display.h"
#include "world/obstacle_manager.h"

namespace pibbet {
namespace {

constexpr double kCell = kGridCellSize;
const Color kLineColor{255, 255, 255, 60};

// The remainder from 0 up to m, also for negative values.
double Mod(double value, double m) {
    double r = std::fmod(value, m);
    return r < 0 ? r + m : r;
}

}  // namespace

EditorView::EditorView(double contentWidth, double contentHeight, double originX)
    : cameraRect{0, 0, contentWidth, contentHeight},
      width_(contentWidth),
      height_(contentHeight),
      originX_(originX) {}

void EditorView::CentreOn(const Vector2& c) {
    scale = 1;
    cameraRect = {c.x - width_ / 2, c.y - height_ / 2, c.x + width_ / 2, c.y + height_ / 2};
    PlaceGridLines();
}

// The delta is in level units: at scale 0.5 a drag of 10 screen units must come in as 20 for the
// level to stay under the finger.
void EditorView::UpdateCamera(const Vector2& d) {
    cameraRect.left -= d.x;
    cameraRect.right -= d.x;
    cameraRect.top -= d.y;
    cameraRect.bottom -= d.y;
    PlaceGridLines();
}

// The scale must be above zero. A content width of 480 at 0.5 shows 960 level units, 480 on either
// side of the old centre.
void EditorView::UpdateCameraScale(double s) {
    scale = s;
    const double cx = (cameraRect.left + cameraRect.right) / 2;
    const double cy = (cameraRect.top + cameraRect.bottom) / 2;
    const double hw = width_ / s / 2, hh = height_ / s / 2;
    cameraRect = {cx - hw, cy - hh, cx + hw, cy + hh};
    PlaceGridLines();
}

Vector2 EditorView::ToLevel(double sx, double sy) const {
    return {sx / scale + cameraRect.left, sy / scale + cameraRect.top};
}

Vector2 EditorView::LayerOffset() const {
    return {-cameraRect.left * scale, -cameraRect.top * scale};
}

// Enough lines to cover the visible screen at the smallest scale, wherever the view is
// shifted within one spacing.
void EditorView::BuildGridLines(Group& lineLayer) {
    lineLayer_ = &lineLayer;
    const double visible = width_ - 2 * originX_;
    const double smallest = kCell * kMinScale;
    // With cells of 50 the smallest spacing is 25, so 560 visible units take ceil(22.4) + 4 = 27
    // columns.
    const int columns = static_cast<int>(std::ceil(visible / smallest)) + 4;
    const int rows = static_cast<int>(std::ceil(height_ / smallest)) + 3;
    for (int i = 0; i < columns; ++i) {
        auto line = Line::Create(&lineLayer, 0, -kCell, 0, height_ + kCell);
        line->color = kLineColor;
        vertical_.push_back(line);
    }
    for (int i = 0; i < rows; ++i) {
        auto line = Line::Create(&lineLayer, -2 * kCell, 0, visible + 2 * kCell, 0);
        line->color = kLineColor;
        horizontal_.push_back(line);
    }
    PlaceGridLines();
}

// Lines fall on the screen positions of the cell borders, odd multiples of 25 in the level.
void EditorView::PlaceGridLines() {
    // The view can be moved before the grid is built.
    if (!lineLayer_) return;
    const double spacing = kCell * scale;
    for (std::size_t i = 0; i < vertical_.size(); ++i) vertical_[i]->x = (double(i) - 1) * spacing;
    for (std::size_t i = 0; i < horizontal_.size(); ++i)
        horizontal_[i]->y = (double(i) - 1) * spacing;
    const double half = kCell / 2 * scale;
    // With cells of 50, scale 1, a left edge at 30 and no side bands, this gives -30 + 25 = -5,
    // just where level x = 25 falls on screen.
    lineLayer_->x =
        -Mod(cameraRect.left * scale, spacing) + half + std::floor(originX_ / spacing) * spacing;
    lineLayer_->y = -Mod(cameraRect.top * scale, spacing) + half;
}

}  // namespace pibbet
