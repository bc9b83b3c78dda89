#pragma once
// The item upgrade panel of the new interface, over the dimmed game world: the main item and four
// material slots on the left, the bag grid of five columns on the right, the server's instruction
// text and the "Nâng Cấp" button. A tapped item opens its popup with "Chọn" or "Bỏ ra"; the
// selection is the classic panel's combine list, so both interfaces share one selection and one
// request. The server opens the panel, may fill the selection, and reports the outcome, which
// plays the "enchan" skeleton once ("success" or "fail") with the result's icon; an animation
// ends with its own completion (a token tells a late one of an earlier animation apart), or 6
// seconds after it started at the latest. One instance, made on first use. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ObjectList.h"
#include "ui2/IvraItemPanel.h"

class Image;

class IvraUpgrade : public IvraItemPanel {
public:
    using Selection = ObjectList<std::shared_ptr<Item>>;

    // The completion of one animation: it ends the animation while its token is the current one.
    struct AnimationEnd {
        std::weak_ptr<IvraUpgrade> panel;
        int32_t token = 0;
        void operator()() const;
    };

    static constexpr int32_t COLUMNS = IvraItemGrid::BAG_COLUMNS;
    static constexpr int32_t ACTION_TOGGLE = 6100;
    static constexpr int32_t MATERIAL_SLOTS = 4;
    static constexpr int64_t ANIMATION_MS = 6000;
    static constexpr const char* kAlreadyChosen = "Đã có vật phẩm này";
    static constexpr const char* kNothingChosen = "Hãy chọn vật phẩm cần nâng cấp.";

    inline static std::shared_ptr<IvraUpgrade> instance;

    static bool hasInstance() { return instance != nullptr; }
    // Made on first use.
    static IvraUpgrade& getInstance();
    // Drops the singleton.
    static void resetState() { instance.reset(); }
    // The panel exists, is open and is the current screen.
    static bool isUpgradePanelShown();
    // The shared selection (the classic panel's combine list): element 0 the main item, then the
    // materials in the order chosen; none without the classic panel.
    static Selection* selection();
    // The same item: one object, or the same bag slot with the same kind.
    static bool sameItem(const Item& a, const Item& b);

    // The skin's large frame, "167.png" behind the slots, "plus.png" in an empty slot.
    std::shared_ptr<Image> frameImage, stageImage, plusImage;
    // The server's instruction texts; the first when there is one, else the tip, wrapped.
    std::string infoText, tipText;
    std::vector<std::string> infoLines;
    int32_t panelX = 0, panelY = 0, panelW = 0, panelH = 0;
    int32_t stageX = 0, stageY = 0, stageW = 0, stageH = 0;
    int32_t gridX = 0, gridY = 0, gridW = 0, gridH = 0;
    int32_t mainSlotX = 0, resultSlotX = 0, slotY = 0;
    int32_t materialX = 0, materialY = 0;
    int32_t infoX = 0, infoWidth = 0, infoY = 0;
    int32_t buttonX = 0, buttonY = 0;
    bool animating = false;
    // Raised whenever an animation starts or is stopped.
    int32_t animationToken = 0;
    // Milliseconds since 1970 UTC by which the animation ends.
    int64_t animationDeadline = 0;
    // The small image shown in the result slot, -1 none.
    int16_t resultIconId = -1;

    // Closed, texts and selection emptied, animation stopped.
    void resetUpgradePanel();
    // The server opens the panel with its texts: the selection emptied, the animation stopped;
    // a panel already shown stays and is laid out again.
    void openUpgradePanel(const std::string& info, const std::string& tip);
    // Before the server's selection is read: the selection emptied.
    void selectionCleared();
    // After the server's selection was put in: the popup closed, the marks renewed.
    void selectionFilled();
    // The bag was stored anew (full) or one slot's quantity changed: a full reload empties the
    // selection, a slot change drops the items no longer in their slots; the popup closes and the
    // grid is laid out again.
    void bagChanged(bool fullReload);
    // The server's result of the kind (3 and 8 fail, the rest succeed) with its icon: the
    // animation plays while the panel is shown. Closes the wait notice; false when nothing shows.
    bool showResult(int32_t kind, int16_t iconId);
    // Chosen when it is not in the selection (unless one of its kind is), else taken out.
    void toggle(const std::shared_ptr<Item>& item);
    // Ends the animation of that token, when it still runs.
    void endAnimation(int32_t token);
    // Any animation stopped; its completion is ignored later.
    void stopAnimation();
    // Every bag item's mark cleared, then every selected item marked.
    void renewMarks();
    // Takes out every selected item that no longer stands in its bag slot; true when any did.
    bool dropStaleItems();

    void show() override;
    void hide() override;
    void update() override;
    void updateKey() override;
    void paint(DrawContext& g) override;
    // 6100 with an item toggles it, then the popup closes.
    void onAction(int32_t actionId, const std::any& argument) override;
    // The pointer cleared; the game screen again when current, else hidden.
    void close();

    // Sizes the panel for the screen (forced, or when its size changed) and wraps the text.
    void layout(bool force);
    void layoutGrid();
    host::IntRect titleTabRect() const;
    host::IntRect closeButtonRect() const;
    host::IntRect upgradeButtonRect() const { return {buttonX, buttonY, 62, 18}; }
    host::IntRect sortButtonRect() const { return {gridX + gridW - 51, gridY + gridH - 16, 46, 16}; }
    host::IntRect mainSlotRect() const { return {mainSlotX, slotY, IvraItemGrid::SLOT, IvraItemGrid::SLOT}; }
    host::IntRect resultSlotRect() const { return {resultSlotX, slotY, IvraItemGrid::SLOT, IvraItemGrid::SLOT}; }
    // Material k (0 to 3).
    host::IntRect materialSlotRect(int32_t k) const {
        return {materialX + 37 * k, materialY, IvraItemGrid::SLOT, IvraItemGrid::SLOT};
    }
    // The popup's "Chọn" / "Bỏ ra" button.
    host::IntRect toggleButtonRect() const { return popupButtonRect(18, 22); }

private:
    void loadImages();
    void resetGrid();
    void clearSelection();
    void handleInput();
    // A tap on "Nâng Cấp", "Sắp xếp" or one of the five slots; false when none.
    bool tapControls();
    void tapGrid();
    void requestCombine();
    void openItemPopup(const std::shared_ptr<Item>& item, const host::IntRect& anchor);
    void paintPanel(DrawContext& g);
    void paintSlots(DrawContext& g);
    void paintSlot(DrawContext& g, const host::IntRect& r, const std::shared_ptr<Item>& item);
    void paintText(DrawContext& g);

    // The "+N vật phẩm" line and the count it was made for.
    std::string moreLine;
    int32_t moreCount = -1;
};
