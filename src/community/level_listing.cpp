/*
 * Builds one tappable row of a level list and keeps its two counts right-aligned as they change.
 * New creates the texts and pictures and places the name, author, plays and date once.
 * LayoutCounts places the counts and thumbs, and runs again after each AddLikes or AddDislikes. A
 * tap goes from the group's listener through tap to the remember callback and then to the tap
 * handler.
 */
#include "community/level_listing.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace pibbet {
namespace {

constexpr double kTabletX = 1.42;
constexpr double kTabletY = 1.6;
constexpr const char* kFont = "appleberry";
constexpr double kCountGap = 30;  // between the like count and the dislike count

// A count as the row shows it; the reply's numbers were checked to be whole and finite.
std::string Count(double n) {
    // Clamped before the cast, because converting a double outside the range of long long is
    // undefined. A negative count shows as 0.
    return fmt::format("{}", static_cast<long long>(std::clamp(n, 0.0, 1e15)));
}

// The text shrunk, keeping its proportions, to fit the width.
void FitWidth(Text& text, double width) {
    // Only ever shrinks: a text 400 wide gets the scale 0.75 for a width of 300, and a narrower
    // one keeps its size.
    if (text.Width() > width) text.SetScale(width / text.Width());
}

// Top-left of the text at (left, top), as the row lays out its lines.
std::shared_ptr<Text> TextLine(Group* group, const std::string& s, double left, double top,
                               double size) {
    auto text = Text::Create(group, s, 0, 0, kFont, size);
    text->color = kBlack;
    text->PlaceTopLeft(left, top);
    return text;
}

void AlignRight(Text& text, double right, double top) {
    text.PlaceTopLeft(right - text.Width() * text.xScale, top);
}

}  // namespace

std::shared_ptr<LevelListing> LevelListing::New(Group* parent, const LevelRecord& record,
                                                TapHandler tapHandler, bool blue, bool tablet,
                                                std::function<void(LevelListing&)> remember) {
    // The constructor is private, so std::make_shared cannot be used here.
    std::shared_ptr<LevelListing> row(new LevelListing());
    row->levelID = record.id;
    row->likes = record.numLikes;
    row->dislikes = record.numDislikes;
    row->tapHandler = std::move(tapHandler);
    row->remember_ = std::move(remember);
    const double xf = tablet ? kTabletX : 1, yf = tablet ? kTabletY : 1;
    row->xf_ = xf;
    row->displayGroup = Group::Create(parent);
    Group* g = row->displayGroup.get();

    std::string back = blue ? "leveleditor_longlevelbtn_blue" : "leveleditor_longlevelbtn_purple";
    auto picture = Image::Create(g, back + (tablet ? "_ipad.png" : ".png"));
    picture->PlaceTopLeft(0, 0);

    auto name = TextLine(g, record.name, 38 * xf, 5, 24 * xf);
    FitWidth(*name, kNameWidth * xf);
    auto author = TextLine(g, "by " + record.author, 48 * xf, 30 * yf, 18 * xf);
    FitWidth(*author, kNameWidth * xf);

    const double right = kTextRight * xf;
    row->countsY_ = 6;
    row->dislikeText = TextLine(g, Count(record.numDislikes), 0, row->countsY_, 14 * xf);
    row->likeText = TextLine(g, Count(record.numLikes), 0, row->countsY_, 14 * xf);
    row->likeThumb = Image::Create(g, "thumbUp.png");
    row->dislikeThumb = Image::Create(g, "thumbDown.png");
    for (auto* thumb : {&row->likeThumb, &row->dislikeThumb}) (*thumb)->SetScale(kThumbScale);
    row->LayoutCounts();

    auto plays = TextLine(g, Count(record.numPlays) + " plays", 0, 24 * yf, 14 * xf);
    AlignRight(*plays, right, 24 * yf);
    // Keeps what stands before the first space. Without a space, find gives npos and substr keeps
    // the whole string.
    const std::string date = record.dateCreated.substr(0, record.dateCreated.find(' '));
    auto created = TextLine(g, date, 0, 40 * yf, 14 * xf);
    AlignRight(*created, right, 40 * yf);

    // The row owns the group that carries this listener, so a strong pointer in it would keep the
    // row alive in a cycle.
    std::weak_ptr<LevelListing> weak = row;
    row->listener_ = g->AddTapListener([weak](const TapEvent& event) {
        if (auto self = weak.lock()) self->tap(event);
        return true;
    });
    return row;
}

void LevelListing::LayoutCounts() {
    const double right = kTextRight * xf_;
    AlignRight(*dislikeText, right, countsY_);
    // Laid out from right to left. With xf_ 1 and both counts 20 wide, the dislikes span 465 to
    // 485, the likes 415 to 435, and the dislike thumb is centred in the gap at 450.
    const double dislikeLeft = right - dislikeText->Width();
    AlignRight(*likeText, dislikeLeft - kCountGap, countsY_);
    const double likeLeft = dislikeLeft - kCountGap - likeText->Width();
    const double thumbY = countsY_ + likeText->Height() / 2 + 4;
    likeThumb->x = likeLeft - 2 - likeThumb->Width() * kThumbScale / 2;
    likeThumb->y = thumbY;
    dislikeThumb->x = dislikeLeft - kCountGap / 2;
    dislikeThumb->y = thumbY;
}

void LevelListing::AddLikes(int delta) {
    // Stops at 0, so taking back a like from a row that shows none leaves it at 0.
    likes = std::max(0.0, likes + delta);
    likeText->SetText(Count(likes));
    LayoutCounts();
}

void LevelListing::AddDislikes(int delta) {
    dislikes = std::max(0.0, dislikes + delta);
    dislikeText->SetText(Count(dislikes));
    LayoutCounts();
}

void LevelListing::tap(const TapEvent& event) {
    if (remember_) remember_(*this);
    if (tapHandler) tapHandler(event);
}

void LevelListing::SetPos(double x, double y) {
    // The row's contents start at the group's own (0, 0), so half its size is taken off to centre
    // it.
    displayGroup->x = x - displayGroup->Width() / 2;
    displayGroup->y = y - displayGroup->Height() / 2;
}

void LevelListing::CleanUp() {
    if (displayGroup) displayGroup->RemoveListener(listener_);
    listener_ = 0;
}

}  // namespace pibbet
