// The system utility's operations over the canvas, the screens and the image stores: the login
// screen's link, images through the canvas and the painters (animated images from the named store,
// the bubble backing and the game screen's floating texts). They live with the screen framework
// because they read it; the rest of SystemUtil is in base/.
#include <algorithm>
#include <exception>

#include "base/Checked.h"
#include "base/SystemUtil.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "host/Browser.h"
#include "host/Log.h"
#include "host/Services.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/NamedImageStore.h"
#include "start/ServerSelectScr.h"
#include "world/EffectImage.h"

void SystemUtil::openLink() {
    const std::string url = ServerSelectScr::linkText;
    // The text may come from the server: only an http or https address reaches the browser.
    if (!host::isOpenableUrl(url)) {
        host::Log::warning("openLink: not an http or https address");
        return;
    }
    try {
        host::browser().open(url);
    } catch (const std::exception& e) {
        host::Log::error(std::string("openLink: ") + e.what());
    }
}

int32_t SystemUtil::imageWidth(const std::shared_ptr<Image>& image) { return checkedRef(image, "image").getWidth(); }

std::shared_ptr<Image> SystemUtil::loadImage(std::string_view name) { return GameCanvas::loadImageX4(name); }

std::shared_ptr<EffectImage> SystemUtil::animatedImage(const std::string& name) {
    const std::shared_ptr<ImageEntry> entry = NamedImageStore::get(name, NamedImageStore::entries);
    if (!entry || !entry->image) return nullptr;
    const int32_t frames = std::max<int32_t>(1, entry->frames);  // a count from the server may be 0
    const int32_t w = entry->image->getWidth();
    const int32_t h = std::max(1, entry->image->getHeight() / frames);
    return std::make_shared<EffectImage>(entry->image, w, h);
}

void SystemUtil::fillShade(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h) {
    g.fillRectAlpha(x, y, w + 10, h, 0x000000, 0.5f);
}

void SystemUtil::paintFloatingTexts(DrawContext& g) {
    for (int i = 0; i < GameScr::kFlyTextSlots; ++i) {
        if (GameScr::flyTextState[size_t(i)] == -1) continue;
        const int32_t x = GameScr::flyTextX[size_t(i)], y = GameScr::flyTextY[size_t(i)];
        if (!GameCanvas::isInView(x, y)) continue;
        const std::string& text = GameScr::flyTextList[size_t(i)];
        // The style and, for the outlined kinds, the border's style.
        Ref<FontStyle> style, border;
        const Ref<FontStyle>& black = FontStyle::blackMedium;
        switch (GameScr::flyTextColor[size_t(i)]) {
            case 0: style = FontStyle::redLarge; break;
            case 1: style = FontStyle::yellowLarge; break;
            case 2: style = FontStyle::greenLarge; break;
            case 3: style = FontStyle::yellowLarge; border = black; break;
            case 4: style = FontStyle::whiteLarge; border = FontStyle::greySmall; break;
            case 5: style = FontStyle::orangeLarge; break;
            case 6: style = FontStyle::yellowLarge; border = black; break;
            case 7: style = FontStyle::whiteLarge; border = black; break;
            case 8: style = FontStyle::greenLarge; border = black; break;
            case 9: style = FontStyle::redLarge; border = black; break;
            case 10: style = FontStyle::blueLarge; border = black; break;
            default: continue;
        }
        if (!style) continue;  // the styles are not made yet
        if (border) {
            style->drawStringBordered(g, text, x, y, FontStyle::CENTER, *border);
        } else {
            style->drawText(g, text, x, y, FontStyle::CENTER);
        }
    }
}
