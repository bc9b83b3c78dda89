#pragma once
// The 29 pictures most new-interface panels share, loaded together once through IvraImages. A slot
// whose file was not found stays empty for the run (the loaded flag is set before the loads); every
// user tests for it and falls back. Main thread only.
#include <array>
#include <memory>
#include <string_view>

class Image;

class IvraSkin {
public:
    using ImagePtr = std::shared_ptr<Image>;

    inline static bool loaded = false;
    // "72.png": a main panel's background; the panel takes its size from it.
    inline static ImagePtr panelBackground;
    // "65.png": the close button at the panel's top right corner.
    inline static ImagePtr closeButton;
    // "46f.png": frame of boxes and tab bars (nine-slice, corner 6 or 8).
    inline static ImagePtr boxFrame;
    // "103F.png": frame of a highlighted item slot.
    inline static ImagePtr slotHighlight;
    // "50f.png": the selected segment inside a tab bar.
    inline static ImagePtr tabSegment;
    // "75.png", "74.png": active and inactive tab.
    inline static ImagePtr tabActive, tabInactive;
    // "100.png": frame of a content box.
    inline static ImagePtr contentFrame;
    // "13.png": drawn over a button in its done state.
    inline static ImagePtr doneOverlay;
    // "14.png", "15.png", "16.png": a pressed button's left cap, middle and right cap.
    inline static ImagePtr pressedLeft, pressedMiddle, pressedRight;
    // "54.png", "55.png", "56.png": a button's left cap, middle and right cap.
    inline static ImagePtr buttonLeft, buttonMiddle, buttonRight;
    // "bgcheckbox.png", "bgcheckboxchecked.png".
    inline static ImagePtr checkOff, checkOn;
    // "row.png", "row-f.png": a list row, normal and focused.
    inline static ImagePtr row, rowFocused;
    // "input.png", "input-f.png": a text input, normal and focused.
    inline static ImagePtr input, inputFocused;
    // "116.png": the money box.
    inline static ImagePtr moneyBox;
    // "140.png": a popup's background.
    inline static ImagePtr popupBackground;
    // "102T.png", "102G.png", "102F.png" and "43F.png", "43G.png", "43T.png": bar pieces.
    inline static ImagePtr bar102T, bar102G, bar102F, bar43F, bar43G, bar43T;

    // The slot files in their fixed order.
    static constexpr std::array<std::string_view, 29> files = {
        "72.png",  "65.png",  "46f.png", "103F.png", "50f.png", "75.png",  "74.png",  "100.png",
        "13.png",  "14.png",  "15.png",  "16.png",   "54.png",  "55.png",  "56.png",  "bgcheckbox.png",
        "bgcheckboxchecked.png",         "row.png",  "row-f.png", "input.png", "input-f.png", "116.png",
        "140.png", "102T.png", "102G.png", "102F.png", "43F.png", "43G.png", "43T.png"};

    // Loads the 29 slots the first time; later calls return at once.
    static void ensureLoaded();
    // Slot i (0 to 28) in the order of files; none outside.
    static const ImagePtr* slot(size_t i);
    static void resetState();

private:
    static std::array<ImagePtr*, 29> slots();
};
