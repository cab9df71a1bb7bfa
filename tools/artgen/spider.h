// Pibbet himself: a round toy spider with one big eye, in seven plastic colours.
#pragma once

#include <string>
#include <vector>

#include "draw.h"

namespace pibbet::art {

struct SpiderSkin {
    std::string suffix;   // "" or "_blk", "_orng", ...: the body, arm, hand and sheet files
    std::string preview;  // "purple", "black", "orng", ...: the dressing-room previews
    std::string shop;     // "black", "orng", ...: shop cards (none for purple)
    Color color;
};

const std::vector<SpiderSkin>& SpiderSkins();

// How one drawing of the spider looks; the defaults are the still body.
struct SpiderLook {
    double sx = 1, sy = 1;        // squash and stretch
    double rot = 0;               // radians
    double eyeOpen = 0.72;        // 1 = wide open, 0 = shut; the still body wears a heavy lid
    double lookX = 0, lookY = 0;  // pupil offset
    double legSwing = 0;          // radians, legs and antennae swing
    bool crossEyes = false;       // the eye shows an X
    bool ghost = false;           // pale see-through spirit
    bool charred = false;         // sooty after a shock
    bool skeleton = false;        // x-ray flash
    double alpha = 1;
    bool pupil = true;  // the still body leaves pupil and lid to their own pictures
    bool lid = true;
};

// The spider centred at (cx, cy), body radius 16 at scale 1.
void DrawSpider(cairo_t* cr, double cx, double cy, double scale, const Color& body,
                const SpiderLook& look);

// A little toy skull, the remains of a shocked spider.
void DrawSkull(cairo_t* cr, double cx, double cy, double scale);

}  // namespace pibbet::art
