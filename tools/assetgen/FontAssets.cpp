// The font resources: DejaVu copies standing in for the client's four fonts.
#include "Generator.h"

namespace assetgen {
namespace {

bool generateFonts(Context& ctx) {
    const std::pair<const char*, const char*> map[] = {
        {"DejaVuSansCondensed-Bold.ttf", "FontSys/barmeneb.ttf"},
        {"DejaVuSansCondensed.ttf", "FontSys/chelthm.ttf"},
        {"DejaVuSans-Bold.ttf", "FontSys/staccato.ttf"},
        {"DejaVuSans-Bold.ttf", "ivraui/font/Saira-Bold.ttf"},
    };
    for (auto [from, to] : map)
        if (!ctx.copyFont(from, to)) return false;
    return true;
}

}  // namespace

ASSETGEN_REGISTER("fonts", generateFonts);

}  // namespace assetgen
