#pragma once
// The bean tree of the home map: an NPC of template 4 whose picture, beans, countdown and upgrade
// state come from the server (-34), with a world popup above it that shows the count and the time
// left and that the player taps to act on the tree.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ActionHandler.h"
#include "world/Npc.h"

class Image;
class WorldPopup;

class MagicTree : public Npc, public ActionHandler {
public:
    // The bean image "/mainImage/myTexture2dhatdau.png" (loaded on first paint).
    inline static std::shared_ptr<Image> peaImage;
    // Off during the first task steps.
    inline static bool popupEnabled = true;
    static void resetState() {
        peaImage.reset();
        popupEnabled = true;
    }

    // The NPC, then its popup: empty text at (0, 0), a tap performs action 1 on the tree.
    MagicTree(int32_t npcId, int32_t state, int32_t x, int32_t y, int32_t templateId, int32_t avatarId);

    int32_t imageId = 0;
    int32_t peas = 0;
    int32_t peasAfterPick = 0;
    int32_t maxPeas = 0;
    std::string treeName;
    bool isUpgrading = false;
    std::vector<int32_t> peaX, peaY;
    std::shared_ptr<WorldPopup> popup;
    bool popupDirty = false;
    bool picking = false;
    int32_t secondsLeft = 0;
    int64_t lastSecondTime = 0;
    bool requestPending = false;
    int32_t requestTicks = 0;

    // The server's information (-34 action 0) and picking (-34 action 2).
    void setInfo(int32_t image, std::string name, int32_t beans, int32_t maxBeans, int32_t seconds,
                 std::vector<int32_t> xs, std::vector<int32_t> ys, bool upgrading);
    void setPicked(int32_t beansAfter, int32_t seconds);

    // Action 1 (the popup was tapped): the tree request with action 1.
    void onAction(int32_t actionId, const std::any& argument) override;
    void update() override;
    void paint(DrawContext& g) override;

private:
    // The tree picture's size from the small-image store; 0 while it is not loaded.
    int32_t pictureWidth() const;
    int32_t pictureHeight() const;
    bool counting() const { return secondsLeft >= 0 && (peas < maxPeas || isUpgrading); }
};
