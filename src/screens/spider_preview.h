// Where the pictures of a colour and a hat go so that the hat sits on the spider's head, in
// the dressing room and in the purchase confirmation alike. Positions are offsets from a
// reference point: the spider's colour picture stands at (ColorX, 0) from it, the hat at
// (HatX, HatY).
#pragma once

#include <string>

#include "platform/device.h"
#include "services/item_catalogues.h"

namespace pibbet {

struct PreviewScale {
    double kx = 2.28, ky = 2.28;
    double hatLift = 22;  // how far the head lies above the colour picture's centre

    static PreviewScale For(const DeviceProfile& device);

    double ColorX() const { return -2 * kx; }
    double HatX(const HatRow& hat) const { return hat.xOffset * kx; }
    double HatY(const HatRow& hat) const { return hat.yOffset * ky - hatLift; }
};

// "<hatboxImg>_md.png", on tablets "_lg.png".
std::string ColorPreviewFile(const ColorRow& color, const DeviceProfile& device);
// "<hatboxImgPath>.png", on tablets "_ipad.png".
std::string HatPreviewFile(const HatRow& hat, const DeviceProfile& device);

}  // namespace pibbet
