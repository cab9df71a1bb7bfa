/*
 * Creates pictures and texts as display objects and works out their boxes. An Image takes its size
 * from the file when it is created, while a Text measures itself again at each change of words or
 * font. Both report bounds centred on their own origin.
 */
#include "platform/display.h"
#include "platform/fonts.h"
#include "platform/image_files.h"

namespace pibbet {

namespace {
constexpr double kPlaceholderSize = 64;
}

std::shared_ptr<Image> Image::Create(Group* parent, const std::string& file) {
    auto img = MakeIn<Image>(parent);
    img->file_ = file;
    img->name = file;
    ImageFile found = FindImageFile(file);
    // A missing picture still gives a usable object: loaded_ is false and the size is 64 by 64.
    img->loaded_ = found.Ok();
    img->path_ = found.path;
    img->naturalW_ = found.Ok() ? found.width : kPlaceholderSize;
    img->naturalH_ = found.Ok() ? found.height : kPlaceholderSize;
    img->width = img->naturalW_;
    img->height = img->naturalH_;
    return img;
}

std::shared_ptr<Image> Image::Create(Group* parent, const std::string& file, double width,
                                     double height) {
    auto img = Create(parent, file);
    // Only the shown size changes; naturalW_ and naturalH_ keep the file's own.
    img->width = width;
    img->height = height;
    return img;
}

Bounds Image::GeometryBounds() const {
    return {-width / 2, -height / 2, width / 2, height / 2};
}

std::shared_ptr<Text> Text::Create(Group* parent, const std::string& text, double cx, double cy,
                                   const std::string& font, double size) {
    auto t = MakeIn<Text>(parent);
    t->text_ = text;
    t->font_ = font;
    t->size_ = size;
    t->x = cx;
    t->y = cy;
    t->Measure();
    return t;
}

void Text::SetText(const std::string& text) {
    if (text == text_) return;
    // Keep the reference point where it is: re-measuring changes the box around it.
    text_ = text;
    Measure();
}

void Text::SetFont(const std::string& font, double size) {
    font_ = font;
    size_ = size;
    Measure();
}

void Text::Measure() {
    TextSize m = MeasureText(font_, size_, text_);
    // The old size is needed to scale the reference point. With refX_ at 20 on a box 40 wide, a
    // new width of 60 gives 20 / 40 * 60 = 30, again the right edge. A side that was 0 leaves its
    // reference as it is, which avoids a division by zero.
    double oldW = measuredW_, oldH = measuredH_;
    measuredW_ = m.width;
    measuredH_ = m.height;
    // A reference point on an edge stays on that edge of the new box.
    if (oldW > 0) refX_ = refX_ / oldW * measuredW_;
    if (oldH > 0) refY_ = refY_ / oldH * measuredH_;
}

Bounds Text::GeometryBounds() const {
    return {-measuredW_ / 2, -measuredH_ / 2, measuredW_ / 2, measuredH_ / 2};
}

}  // namespace pibbet
