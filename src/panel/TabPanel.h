#pragma once
// The classic multi-tab panel. Completed later with the classic panel; for now the state and
// operations that the canvas reads and calls.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ObjectList.h"

class Char;
class ChatPopup;
class ChatTextField;
class Command;
class DrawContext;
class FontStyle;
class Image;
class InfoMessage;
class Item;
class StatBonusPopup;

class TabPanel {
public:
    // The shared font style of a style number (0 to 31; the battlefield's team colours are two of
    // them), or null for another number or before the styles are made.
    static FontStyle* colourFont(int32_t style);
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState() {
        graphicsLevel = 1;
        panelWidth = 0;
        newBadge = {};
        functionNames = {"Thông báo Boss", "Đổi cờ", "Đổi khu vực", "Chat thế giới", "Tài khoản", "Cấu hình", "Đổi tài khoản"};
        settingsMenuTexts = {};
        modMenuTexts = {};
        emptyStar = {};
        filledStar = {};
        filledStar2 = {};
        moneyIcon = {};
        gemIcon = {};
        ticketIcon = {};
        goldBarIcon = {};
        imgHand = {};
    }

    inline static int32_t graphicsLevel = 1;
    inline static int32_t panelWidth = 0;
    inline static std::shared_ptr<Image> newBadge;
    // Loads the shared images. Completed later.
    static void loadImages() {}

    bool isShown = false;
    int32_t x = 0, y = 0, w = 0, h = 0;
    std::shared_ptr<ChatTextField> chatField;
    bool closeOnOutsideTap = false;
    ObjectList<std::shared_ptr<Command>> list;
    std::shared_ptr<StatBonusPopup> statPopup;
    int32_t currentTab = 0;
    int32_t touchMarker = 0;
    int32_t listW = 0;

    void update() {}
    void updateKey() {}
    void updateInputField() {}
    // Back-or-close request. Completed later: closes at once.
    void close() { isShown = false; }
    void scroll(int32_t /*delta*/) {}
    void paint(DrawContext& /*g*/) {}
    void resetLayout() {}

    // ---- used by the settings (completed later with the classic panel) ----
    // Rows of the functions list, the settings list and the automation list, rebuilt by
    // GameSettings with their marks.
    inline static std::vector<std::string> functionNames = {"Thông báo Boss", "Đổi cờ",  "Đổi khu vực",  "Chat thế giới",
                                                            "Tài khoản",      "Cấu hình", "Đổi tài khoản"};
    inline static std::vector<std::string> settingsMenuTexts, modMenuTexts;
    // Closes at once. Completed later.
    void hide() { isShown = false; }
    // The main tabs. Completed later: nothing is filled yet.
    void openMain() {}
    // Refreshes the bag view. Completed later.
    void refreshBagTab() {}
    // The commands offered on another character, and the openers the game screen calls. Completed
    // later with the classic panel.
    ObjectList<std::shared_ptr<Command>> actionCommands;
    void openCharActions(const std::shared_ptr<Char>& /*target*/) {}
    // ---- Read by the menu, the chat popup and the lucky wheel (completed later with the panel) ----
    // The description box placed above the menu for the item under the selection.
    std::shared_ptr<ChatPopup> attachedPopup;
    // Star images of the description box and the money icons of the lucky wheel's money bar
    // (loaded by loadImages later; absent images are not drawn).
    inline static std::shared_ptr<Image> emptyStar, filledStar, filledStar2;
    inline static std::shared_ptr<Image> moneyIcon, gemIcon, ticketIcon, goldBarIcon;

    // ---- used by the game screen (completed later with the classic panel) ----
    // The world chat is shown (stored "viewchat"; set at every camera set-up).
    inline static bool viewChat = true;
    // The world map asked the game screen to drop its right soft key.
    inline static bool dropRightCommand = false;
    // The guide's pointing hand ("bantay").
    inline static std::shared_ptr<Image> imgHand;
    // The chat lines of other players, newest last (at most 20).
    ObjectList<std::shared_ptr<InfoMessage>> messages;
    void addMessage(std::shared_ptr<InfoMessage> message) {
        messages.add(std::move(message));
        while (messages.size() > 20) messages.removeAt(0);
    }
    // The chat list tab. Completed later.
    void openList8() {}
    // Shows the panel. Completed later: only the flag.
    void show() { isShown = true; }

    // ---- used by the items (completed later with the classic panel) ----
    // -1 without an item, 0 for an item that is no equipment (or has no kind); otherwise the
    // comparison of its first option with what the own character wears. Completed later: 0.
    static int32_t compareWithWorn(const Item* item) { return item ? 0 : -1; }
};
