#pragma once
// The framed text box in which NPCs and the server speak to the player: an NPC's speech page by
// page with a "Tiếp tục" or "Đóng" soft key (the open one is current), a server text in a box that
// scrolls (serverPopup), and the description box the classic panel places above the menu. Every
// popup made by create is also in PopupBase::worldPopups and takes itself out when its lifetime
// ends or it is no longer the one being spoken.
//
// Texts carry a small markup, one command per line: "--" draws a separator; "|c|" or "|c|a|"
// before the text picks a colour c (and an alignment a: 1 right, 2 centre, others not drawn);
// "<n>" before the text shows a countdown from n seconds.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ActionHandler.h"
#include "world/PopupBase.h"

class Command;
class DrawContext;
class Image;
class Npc;
class ScrollState;

class ChatPopup : public PopupBase, public ActionHandler, public std::enable_shared_from_this<ChatPopup> {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    int32_t w = 100;
    int32_t lifetime = 0;
    int32_t textShift = 0;
    std::vector<std::string> lines;
    int32_t x = 0, y = 0;
    int32_t height = 0;
    int32_t maxScroll = 0;
    std::shared_ptr<Npc> speaker;
    int32_t page = 0;
    std::vector<std::string> pages;
    std::shared_ptr<Command> nextCommand;
    std::shared_ptr<Command> closeCommand;
    std::shared_ptr<Command> linkCommand;
    int8_t starsFilled = 0;
    int8_t starSlots = 0;
    int32_t countdown = 0;
    int32_t upperStars = 0, lowerStars = 0, filledLower = 0;
    std::shared_ptr<Image> starImage;
    int32_t bottomShift = 0;
    int32_t iconId = 0;
    bool scrollable = false;
    int32_t dragDelta = 0, dragLastY = 0;

    // ---- class-level ----
    inline static int64_t countdownNow = 0, countdownTick = 0;
    inline static std::shared_ptr<ChatPopup> current;
    inline static std::shared_ptr<ChatPopup> serverPopup;
    inline static std::optional<std::string> queuedText;
    inline static std::shared_ptr<Npc> queuedNpc;
    inline static std::shared_ptr<ScrollState> serverScroll;
    inline static bool specialNpc = false;
    // Updates before the paged popup takes its soft key; 10 after each create.
    inline static int32_t inputDelay = 0;
    // Lower-row stars whose number is above this use the second filled-star image.
    inline static int32_t starLimit = 7;
    inline static int32_t scrollY = 0;

    static std::shared_ptr<ChatPopup> create(const std::string& text, int32_t lifetime, std::shared_ptr<Npc> speaker);
    static std::shared_ptr<ChatPopup> createWithIcon(const std::string& text, int32_t lifetime,
                                                     std::shared_ptr<Npc> speaker, int32_t iconId);
    // The paged speech: one page per line of the text.
    static void showPaged(const std::string& text, int32_t lifetime, std::shared_ptr<Npc> speaker);
    // Now, or after the open paged speech.
    static void queue(const std::string& text, std::shared_ptr<Npc> speaker);
    static void showServer(const std::string& text, int32_t lifetime, std::shared_ptr<Npc> speaker);
    // The server's link for the open server popup: its right soft key (caption, action 1000 with the
    // address), the close key moving right to make room. Nothing without an open server popup.
    static void attachServerLink(const std::string& caption, const std::string& address);

    void update() override;
    void paint(DrawContext& g) override;
    void updateKey();
    void paintLines(DrawContext& g, int32_t scroll);
    void scrollBy(int32_t rows);
    void onAction(int32_t actionId, const std::any& argument) override;

private:
    // The lines from first base y on, in the popup's styles; defaultStyle is the style of c -1.
    void drawLines(DrawContext& g, int32_t firstBase, bool panelLook);
    void paintStars(DrawContext& g);
    void paintCommands(DrawContext& g);
    void removeFromLists();
    // What a closed popup leaves: the game screen's notice box may show again.
    static void afterClose();
};
