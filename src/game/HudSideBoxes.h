#pragma once
// The new interface's side boxes over the game screen: the quest and team box at the left edge
// under the rows of timed effects (HudSideBoxes.cpp), and the chat box at the bottom centre
// (HudSideBoxes_chatBox.cpp). All state is class-level; painting and pointer handling run on the
// main thread. The quest box recomputes its layout on every paint and pointer event, so it follows
// the number of effect rows; its content height is measured on each paint and its scroll kept
// within it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/IntRect.h"

class Char;
class DrawContext;
class Image;

class HudSideBoxes {
public:
    // ---- the quest and team box ----
    inline static bool questBoxOpen = true;
    // 0 "Nhiệm vụ", 1 "Tổ đội".
    inline static int32_t questBoxTab = 0;
    // Kept within 0..questBoxMaxScroll().
    inline static int32_t questBoxScroll = 0;
    // Height of the content painted last, plus 6.
    inline static int32_t questBoxContentHeight = 0;
    inline static bool questBoxDragging = false;
    inline static int32_t questBoxDragY = 0;
    // Geometry (layoutQuestBox): the body is (questBoxX, questBoxTop + questTabHeight + 2,
    // questBoxWidth, questBoxHeight); the collapse icon takes (questToggleX, questBoxTop,
    // questToggleWidth + 2, questTabHeight) for touches; each tab is questTabWidth by questTabHeight.
    static constexpr int32_t questBoxX = 5, questBoxWidth = 86, questBoxHeight = 58, questTabWidth = 35;
    inline static int32_t questBoxTop = 0, questTabHeight = 18, questTabX = 0, teamTabX = 0;
    inline static int32_t questToggleX = questBoxX - 1, questToggleY = 0, questToggleWidth = 14, questToggleHeight = 14;
    // "171.png" body, "20.png" collapse icon, "102T/G/F.png" the selected tab, "43F/G/T.png" the other.
    inline static std::shared_ptr<Image> imgQuestBoxBg, imgQuestToggle;
    inline static std::shared_ptr<Image> imgTabOnLeft, imgTabOnMiddle, imgTabOnRight;
    inline static std::shared_ptr<Image> imgTabOffLeft, imgTabOffMiddle, imgTabOffRight;

    // Paints the box (nothing while sideBoxesAllowed is false; a drag under way then ends).
    static void paintQuestBox(DrawContext& g);
    // The wheel over the body, a drag of the body, a tap on the collapse icon, a tab or the body:
    // true when the pointer event was used.
    static bool handleQuestBoxPointer();
    // Expanded on "Nhiệm vụ" at scroll 0, no drag, no content measured.
    static void resetQuestBox();
    // The new interface is on and nothing covers the game screen: no dialog, talk or menu popup,
    // menu, classic panel, notice box, chat input line or overlay of the screen, and painting is on.
    static bool sideBoxesAllowed();
    // Loads the images while the new interface is on and the body image is missing, then sets the
    // geometry fields from the image sizes and questBoxTopY.
    static void layoutQuestBox();
    // 81 + 12 x max(1, timed rows), 20 less without buff icons.
    static int32_t questBoxTopY();
    static int32_t questBoxMaxScroll();
    static void clampQuestBoxScroll();
    static IntRect questBodyRect();

    // ---- drawing routines of the box; each returns the y below what it drew ----
    // Wrapped to width, left-aligned, max(9, line height) per line; outlined with the dark
    // renderer's shadow when asked. An empty text draws nothing.
    static int32_t paintWrappedText(DrawContext& g, std::string_view text, int32_t x, int32_t y, int32_t width,
                                    int32_t size, int32_t rgb, bool outlined);
    // A yellow title and, when not empty, a grey hint.
    static int32_t paintEmptyNote(DrawContext& g, const std::string& title, const std::string& hint, int32_t x,
                                  int32_t y, int32_t width);
    // "- " + text, with " (progress/target)" unless the target is -1 or 1 (a negative progress
    // shows 0); an active line's last "(...)" in green, an inactive one grey; 10 per line.
    static int32_t paintQuestStep(DrawContext& g, std::string_view text, int32_t progress, int32_t target,
                                  int32_t x, int32_t y, int32_t width, bool active);
    // The task (its first name line, the current step and the later ones), else the side goals
    // under "Nhiệm vụ hằng ngày", else the empty note.
    static int32_t paintQuestContent(DrawContext& g, const Char& c, int32_t x, int32_t y, int32_t width);
    // The clan's name, slogan, members, level and points, or the empty note without a clan.
    static int32_t paintTeamContent(DrawContext& g, const Char& c, int32_t x, int32_t y, int32_t width);
    // The selected look while selected or pressed; filled rectangles without the three images.
    static void paintTabButton(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, const std::string& label,
                               bool selected);
    // A trailing " [digits]" removed with the blanks before it; any other text unchanged.
    static std::string_view stripNumberSuffix(std::string_view text);

    // ---- the chat box (HudSideBoxes_chatBox.cpp): shown in the new interface while the stick is
    // on, collapsed (the latest lines) or expanded (more lines and, on a channel one can write to,
    // the input line), with the filter tabs "Tất Cả", "Khu Vực", "Bang Hội", "Thế Giới" above it.
    // The lines, their scrolling, the input and the sending are the chat panel's. The rectangle and
    // the toggle's place are those of the last paint (0 before it and after resetChatBox, when the
    // pointer routines refuse). ----
    static constexpr int32_t kChatBoxWidth = 154, kChatTabWidth = 36, kChatTabHeight = 18;
    static constexpr const char* kChatTabs[4] = {"Tất Cả", "Khu Vực", "Bang Hội", "Thế Giới"};
    // Expanded (80 high) rather than collapsed (40 high).
    inline static bool chatBoxOpen = false;
    // The tab: 0 all, 1 Area, 2 Guild, 3 World.
    inline static int32_t chatBoxChannel = 0;
    inline static int32_t chatBoxX = 0, chatBoxY = 0, chatBoxWidth = 0, chatBoxHeight = 0;
    inline static int32_t chatToggleX = 0, chatToggleY = 0;
    // "171.png" frame, "arrow_icon.png" toggle, "666.png" the selected or pressed tab, "666f.png"
    // the others.
    inline static std::shared_ptr<Image> imgChatBoxBg, imgChatToggle, imgChannelTabOn, imgChannelTabOff;

    // 154 wide, 80 or 40 high, at x half width - 87 on the bottom edge; 15 higher while a banner
    // is queued with the server notices on.
    static IntRect chatBoxRect();
    // The frame, the lines of the tab's filter, the input line when expanded on a channel that
    // takes input, the toggle and the tabs.
    static void paintChatBox(DrawContext& g);
    // Closed on "Tất Cả" with no stored place, and the chat panel's shared state reset.
    static void resetChatBox();
    // The game screen's key update: while expanded on a channel that takes input, every key goes
    // to the input line (true).
    static bool chatBoxKey(int32_t code);
    // The game screen's pointer handling: the expanded box's scrolling (not over the toggle) and
    // its input line; true when they used the pointer.
    static bool handleChatBoxScroll();
    static bool handleChatBoxInput();
    // A finished tap pressed on the toggle or a tab (the press position counts).
    static void handleChatBoxTaps();
    // The pointer is on the painted box or its tabs (the buttons under it leave it the pointer).
    static bool isPointerOnChatBox();
    // Channels 1 to 3 take input, Guild only inside a clan.
    static bool chatChannelTakesInput(int32_t channel);
    // The toggle icon's size: the image's, 16 x 16 without it.
    static int32_t chatToggleWidth();
    static int32_t chatToggleHeight();

    // Both boxes and the images back to their starting values.
    static void resetState();

private:
    // The chat box's state as at start, the images kept (resetChatBox without the chat panel).
    static void clearChatBox();
    static void loadChatBoxImages();
    // The expanded box shows the input line.
    static bool chatInputShown();
    // What the press lies on: tab 0 to 3, kChatToggle, or -1 (half-open rectangles; the tabs where
    // the box stands now, the toggle where it was painted).
    static constexpr int32_t kChatToggle = 4;
    static int32_t chatControlAtPress();
    // The box's top: the screen's height less its height, 15 more under a banner.
    static int32_t chatBoxTop(int32_t height);
    // The box paints the same few texts every frame: their lines, wrapped once per text, width,
    // size and zoom, and the line of the text being composed, reused.
    struct WrappedText {
        std::string text;
        int32_t width = 0, size = 0, zoom = 0;
        std::vector<std::string> lines;
    };
    inline static std::vector<WrappedText> wrapCache;
    inline static std::string composed;
    static const std::vector<std::string>& wrapped(std::string_view text, int32_t width);
    // composed set to the parts, numbers written without a text of their own.
    static std::string_view compose(std::initializer_list<std::string_view> parts);
    static void appendNumber(int64_t value);
};
