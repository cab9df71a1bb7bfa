// Notices over a frozen level: an empty card-framed window that the screen writes its words in.
#include "catalog.h"
#include "motifs.h"

namespace pibbet::art {

void AddNoticeArt(Catalog& cat) {
    cat.AddPair("emptywindow", 640, 330, [](Canvas& c) {
        cairo_scale(c.cr, c.s, c.s);
        CardFrame(c.cr, c.w / c.s, c.h / c.s);
    });
}

}  // namespace pibbet::art
