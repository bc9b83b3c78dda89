#pragma once
// The box beside a tapped slot that shows an item (slot, name, stars and wrapped description
// lines) or a plain text, with its own drag and wheel scrolling of the description. Each panel that
// shows items keeps one and may attach up to two commands, which it paints and handles itself.
// Main thread only.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/Types.h"

class Command;
class DrawContext;
class Image;
class Item;

class ItemDetailPopup {
public:
    std::shared_ptr<Item> item;
    std::optional<std::string> text;
    // The item's name (or "Vật phẩm") with " [+level]" for an option 72, made when it is shown.
    std::string title;
    // The description, already wrapped, with a colour per line.
    std::vector<std::string> lines;
    std::vector<int32_t> lineColours;
    int32_t x = 0, y = 0;
    int32_t width = 194, height = 145;
    int32_t textX = 0, textTop = 0, textWidth = 0, textHeight = 0;
    // The slot the popup was opened for.
    int32_t anchorX = 0, anchorY = 0, anchorWidth = 0, anchorHeight = 0;
    bool dragging = false;
    // The drag moved 3 pixels or more from the press.
    bool moved = false;
    int32_t lastPointerY = 0;
    int32_t scroll = 0, maxScroll = 0;
    // Parameters of options 102 and 107.
    int32_t gradeStars = 0, starCount = 0;
    // The owning panel's commands; cleared when another item is shown and on close.
    std::shared_ptr<Command> firstCommand, secondCommand;
    // Set by the owning panel; cleared on every show and on close.
    bool ownerFlag = false;
    // The owner's tag of the shown item; the text "Preview" when shown for preview.
    std::any tag;

    // An item or a non-empty text is shown.
    bool isOpen() const;
    void show(const std::shared_ptr<Item>& shown, int32_t ax, int32_t ay, int32_t aw, int32_t ah);
    // Nothing to show closes the popup.
    void showItemOrText(const std::shared_ptr<Item>& shown, int32_t ax, int32_t ay, int32_t aw, int32_t ah,
                        std::optional<std::string> plainText);
    void showTagged(const std::shared_ptr<Item>& shown, int32_t ax, int32_t ay, int32_t aw, int32_t ah, std::any ownerTag,
                    bool preview);
    void close();
    // True when the popup used this frame's pointer or wheel input.
    bool handlePointer();
    void paint(DrawContext& g);

    // Beside the anchor (to its left when it would not fit to the right), always on the screen.
    void layout();
    void clampScroll();
    void buildLines();
    host::IntRect textArea() const;
    // The coloured star of a count: effect 11 up to 2, 132 for 3-4, 133 for 5-6, 134 for 7-8, 135
    // from 9; each tried once and kept.
    static std::shared_ptr<Image> starImage(int32_t count);
    void drawStars(DrawContext& g, int32_t sx, int32_t sy, int32_t rowWidth);
};
