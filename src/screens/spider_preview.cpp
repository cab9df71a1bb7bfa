/*
 * Chooses scale and picture files by device: tablets get their own set of numbers and the "_lg"
 * pictures, other devices the struct's defaults and "_md".
 */
#include "screens/spider_preview.h"

namespace pibbet {

PreviewScale PreviewScale::For(const DeviceProfile& device) {
    if (device.IsTablet()) return {4.3, 3.3, 72};
    return {};
}

std::string ColorPreviewFile(const ColorRow& color, const DeviceProfile& device) {
    return color.hatboxImg + (device.IsTablet() ? "_lg.png" : "_md.png");
}

std::string HatPreviewFile(const HatRow& hat, const DeviceProfile& device) {
    return ImageVariant(hat.hatboxImgPath, device);
}

}  // namespace pibbet
