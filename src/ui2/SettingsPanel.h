#pragma once
// The settings window of the new interface: "Cài đặt" over the dimmed game screen, seven check-box
// rows in two columns (each shows one stored setting and flips it on a tap anywhere in its
// 110 x 25 cell), a close button and "Đăng xuất", which asks "Bạn có muốn đăng xuất?" first. The
// "Giao diện Ivra" row always switches back to the classic interface, and the panel then closes
// itself. Any of its images may be missing: the layout falls back to fixed sizes. Made once and
// reused; main thread.
#include <any>
#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/ActionHandler.h"
#include "core/ScreenBase.h"

class DrawContext;
class Image;
class IvraFont;

class SettingsPanel : public ScreenBase, public ActionHandler {
public:
    static constexpr int32_t kCellWidth = 110, kCellHeight = 25;
    static constexpr int32_t kLogoutYes = 12001, kLogoutNo = 12002;
    inline static const std::string kLogoutQuestion = "Bạn có muốn đăng xuất?";

    struct SettingRow {
        std::string label;
        std::function<bool()> state;
        std::function<void()> toggle;
    };

    inline static std::shared_ptr<SettingsPanel> instance;

    static bool hasInstance() { return instance != nullptr; }
    // Made on first use.
    static SettingsPanel& getInstance();
    static void resetState() { instance.reset(); }

    SettingsPanel();

    std::array<SettingRow, 7> rows;
    // Size 11, 0x7B5438; size and colour set again before each text.
    std::shared_ptr<IvraFont> font;
    // "44.png", "65.png", "47.png", "63.png", "64.png", "75.png"; the logout button "102T/G/F" and
    // pressed "43F/G/T".
    std::shared_ptr<Image> imgPanel, imgClose, imgTitle, imgBox, imgMark, imgSide;
    std::array<std::shared_ptr<Image>, 3> imgButton, imgButtonPressed;
    int32_t panelX = 0, panelY = 0, panelW = 0, panelH = 0;
    int32_t closeX = 0, closeY = 0, titleX = 0, titleY = 0;
    int32_t logoutX = 0, logoutY = 0, logoutW = 50;
    int32_t layoutWidth = -1, layoutHeight = -1;

    // The game screen instead off the new interface; else the images (once), the layout, the
    // classic panels off, and current.
    void show() override;
    void close();
    void update() override;
    void updateKey() override;
    void paint(DrawContext& g) override;
    // 12001: logs out to the login screen; 12002: the question closes.
    void onAction(int32_t actionId, const std::any& argument) override;

    void layout();
    // Left top corner of row i's cell.
    int32_t cellX(int32_t i) const { return panelX + (i % 2) * kCellWidth + 70; }
    int32_t cellY(int32_t i) const { return panelY + (i / 2) * kCellHeight + 40; }

private:
    void loadImages();
    void handleTap();
};
