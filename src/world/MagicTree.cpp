/*
 * Runs a tree that grows beans over time and shows its state in a popup. setInfo and setPicked
 * take in new values and mark the popup dirty; update counts the seconds down, sends request 2
 * when a wait has ended, rewrites the popup and plays a pick bean by bean. paint draws as many
 * beans as peas says, so lowering that count makes them vanish.
 */
#include "world/MagicTree.h"

#include "base/SystemUtil.h"
#include "base/VargoUtil.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/ImageLoader.h"
#include "media/Small.h"
#include "media/TextTable.h"
#include "net/RequestSender.h"
#include "ui2/GameSettings.h"
#include "world/HitList.h"
#include "world/MapEffect.h"
#include "world/WorldPopup.h"

namespace {

constexpr int32_t HC = DrawContext::ANCHOR_HCENTER, BOTTOM = DrawContext::ANCHOR_BOTTOM;

std::shared_ptr<Image> pictureOf(int32_t id) {
    if (id < 0 || size_t(id) >= ImageLoader::smallImages.size()) return nullptr;
    const auto& s = ImageLoader::smallImages[size_t(id)];
    // The placeholder counts as no picture, so width and height read 0 until the real image is
    // there.
    return s && s->img != ImageLoader::placeholder ? s->img : nullptr;
}

}  // namespace

MagicTree::MagicTree(int32_t npcId, int32_t state, int32_t x, int32_t y, int32_t templateId, int32_t avatarId)
    : Npc(npcId, state, x, y, templateId, avatarId) {
    popup = std::make_shared<WorldPopup>("", 0, 0);
    // Action 1 is the one onAction answers with request 1.
    popup->command = std::make_shared<Command>("", this, 1);
    WorldPopup::registerPopup(popup);
}

void MagicTree::setInfo(int32_t image, std::string name, int32_t beans, int32_t maxBeans, int32_t seconds,
                        std::vector<int32_t> xs, std::vector<int32_t> ys, bool upgrading) {
    imageId = image;
    treeName = std::move(name);
    peas = beans;
    maxPeas = maxBeans;
    secondsLeft = seconds;
    peaX = std::move(xs);
    peaY = std::move(ys);
    isUpgrading = upgrading;
    // Restarts the clock so that the new countdown begins with a full second.
    lastSecondTime = SystemUtil::currentTimeMillis();
    popupDirty = true;
}

void MagicTree::setPicked(int32_t beansAfter, int32_t seconds) {
    // peas is left alone here; update lowers it step by step to this count.
    peasAfterPick = beansAfter;
    secondsLeft = seconds;
    lastSecondTime = SystemUtil::currentTimeMillis();
    popupDirty = true;
    picking = true;
}

void MagicTree::onAction(int32_t actionId, const std::any& /*argument*/) {
    if (actionId == 1) RequestSender::getInstance().magicTreeRequest(1);
}

int32_t MagicTree::pictureWidth() const {
    const auto p = pictureOf(imageId);
    return p ? p->getWidth() : 0;
}

int32_t MagicTree::pictureHeight() const {
    const auto p = pictureOf(imageId);
    return p ? p->getHeight() : 0;
}

void MagicTree::update() {
    popup->shown = popupEnabled;
    const int64_t now = SystemUtil::currentTimeMillis();
    if (now - lastSecondTime >= 1000) {
        lastSecondTime = now;
        if (secondsLeft > 0) --secondsLeft;
    }
    if (isUpgrading) {
        if (secondsLeft == 0) {
            requestPending = true;
            isUpgrading = false;
        }
    } else if (peas < maxPeas && secondsLeft == 0) {
        // The condition holds until new values arrive, so the request is repeated every 20 updates
        // meanwhile.
        requestPending = true;
    }
    // The old counter value is compared, so the request goes out on the twentieth pending update.
    // While nothing is pending, the counter stands still.
    if (requestPending && requestTicks++ == 19) {
        requestPending = false;
        requestTicks = 0;
        RequestSender::getInstance().magicTreeRequest(2);
    }
    const int32_t w = pictureWidth(), h = pictureHeight();
    if (popupDirty) {
        popupDirty = false;
        const std::string count = std::to_string(peas) + "/" + std::to_string(maxPeas);
        // When neither branch applies, the popup keeps its former lines.
        if (counting() || picking)
            popup->setLines({isUpgrading ? "Đang nâng cấp" : count, VargoUtil::durationText(secondsLeft)}, x,
                            y - h - 20);
        else if (peas == maxPeas && !isUpgrading)
            popup->setLines({"Có thể thu hoạch", count}, x, y - h - 20);
    }
    // The duration is the last line of the text set above, so the countdown rewrites just that
    // one.
    if (counting() && !popup->lines.empty()) popup->lines.back() = VargoUtil::durationText(secondsLeft);
    if (picking) {
        // Hidden while the beans fly off; both ways out of the pick restore it to popupEnabled.
        popup->shown = false;
        // Stops at the count after the pick, and never counts below 0.
        if (peas <= peasAfterPick || peas <= 0) {
            popupDirty = true;
            picking = false;
            popup->shown = popupEnabled;
        } else {
            // The bean with the highest index goes first, matching paint, which draws from index
            // 0: with 5 beans, index 4 gets the effect and paint then draws 0 to 3.
            const size_t i = size_t(peas - 1);
            // A bean without a position shows no effect.
            if (i < peaX.size() && i < peaY.size()) MapEffect::addAt(98, x + peaX[i] - w / 2, y + peaY[i] - h, 1);
            --peas;
            if (GameCanvas::gameTick % 2 == 0) GameSettings::getInstance().playGetItem();
            // Checked again after the decrement, so the pick ends in the same update as its last
            // bean: from 5 to 3 takes two updates.
            if (peas <= peasAfterPick) {
                popupDirty = true;
                picking = false;
                popup->shown = popupEnabled;
            }
        }
    }
    Npc::update();
}

void MagicTree::paint(DrawContext& g) {
    if (imageId == 0 || paintHidden()) return;
    const int32_t w = pictureWidth(), h = pictureHeight();
    ImageLoader::drawSmallImage(g, imageId, x, y, 0, HC | BOTTOM);
    // The name sits 17 pixels above the picture, and 20 while the focus arrow is shown.
    int32_t b = -17;
    if (focused()) {
        paintFocusArrow(g, x, y - h - 1);
        b = -20;
    }
    if (!treeName.empty())
        FontStyle::whiteMedium->drawStringBordered(g, treeName, x, y + b - h, 2, *FontStyle::blackSmall);
    if (!peaImage) peaImage = GameCanvas::loadImageX4("/mainImage/myTexture2dhatdau.png");
    for (int32_t i = 0; i < peas; ++i) {
        // Position lists shorter than peas end the drawing early.
        if (size_t(i) >= peaX.size() || size_t(i) >= peaY.size()) break;
        // The picture is anchored at its bottom centre, while bean positions count from its top
        // left corner. For a tree at 200, 300 with an 80 by 100 picture, a bean at 10, 20 lands at
        // 170, 220.
        g.drawImage(peaImage, x + peaX[size_t(i)] - w / 2, y + peaY[size_t(i)] - h, 0);
    }
    paintTaskMarker(g, w / 2 + 5, -15);
}
