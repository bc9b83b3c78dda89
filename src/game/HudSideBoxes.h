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

    // ---- the chat box: its rectangle and reset; its painting and input are completed later ----
    // Expanded (80 high) rather than collapsed (40 high).
    inline static bool chatBoxOpen = false;
    // 154 wide, 80 or 40 high, at x half width - 87 on the bottom edge; 15 higher while a banner
    // is queued with the server notices on.
    static IntRect chatBoxRect();
    // Completed later with the chat box: nothing is drawn yet.
    static void paintChatBox(DrawContext& /*g*/) {}
    // Closes the chat box and resets the new interface's chat store.
    static void resetChatBox();
    // ---- the pointer and keys the game screen offers the chat box (completed later with the chat
    // box; for now it takes nothing) ----
    static bool chatBoxKey(int32_t /*code*/) { return false; }
    static bool handleChatBoxScroll() { return false; }
    static bool handleChatBoxInput() { return false; }
    static void handleChatBoxTaps() {}

    // Both boxes and the images back to their starting values.
    static void resetState();

private:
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
