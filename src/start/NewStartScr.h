#pragma once
// The start panel of the new interface: the start menu and the region screen hand it their paint
// and input while the new interface is on. Three views, all in the new start theme: the download
// panel with its progress ring while the game data are missing, the ready menu once they are
// stored, and the paged server page inside the region screen. What the views show belongs to the
// start menu (ServerSelectScr); this class reads it and drives it through its operations.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/IntRect.h"
#include "host/Types.h"

class DrawContext;
class Image;

class NewStartScr {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    static constexpr int32_t kRingSize = 192;

    // The highlighted server of the server page; also selects the page.
    inline static int32_t serverCursor = 0;
    // Keyboard focus of the ready menu (0..4) and of the download panel (0..1).
    inline static int32_t menuFocus = 0;
    inline static int32_t downloadFocus = 0;
    // The progress-ring texture, its pixels (texture-row order, row 0 at the bottom) and the
    // percentage they were made for (-1: none yet).
    inline static std::shared_ptr<Image> ringImage;
    inline static std::vector<host::Rgba8> ringPixels;
    inline static int32_t ringPercent = -1;
    // "starA.png", loaded on first use.
    inline static std::shared_ptr<Image> starImage;

    // The ready menu when the data are ready, else the download panel.
    static void paint(DrawContext& g);
    static void update();
    static void paintServerList(DrawContext& g);
    static void updateServerList();
    // serverCursor = the selected server, within 0..count-1 (0 for an empty list or a negative index).
    static void syncServerCursor();

    static int32_t serverCount();
    // (safe height - 130) / 34, at most 5 and at most the server count, at least 1.
    static int32_t rowsPerPage();
    // Connects to the server at index (an index outside the list is ignored) and shows the start menu.
    static void selectServer(int32_t index);
    // 0 log in, 1 register, 2 the server page, 3 the interface notice, 4 delete the data.
    static void runMenuItem(int32_t item);
    // A fresh login screen, in registration mode when asked.
    static void openLoginForm(bool registerMode);
    static void askDeleteData();
    // Stops the running download (later resource messages are dropped) and shows the region screen.
    static void cancelDownload();
    // The ring of radius r around (cx, cy); the texture is made again only when percent changes.
    static void paintProgressRing(DrawContext& g, int32_t cx, int32_t cy, int32_t r, int32_t percent);
    // Every ring pixel for percent (0..100), in texture-row order.
    static void makeRingPixels(std::vector<host::Rgba8>& pixels, int32_t percent);

    // ---- layout shared by painting and hit tests ----
    static IntRect downloadPanelRect();
    static IntRect readyPanelRect();
    static IntRect serverPanelRect();
    static IntRect serverRowRect(const IntRect& panel, int32_t i);
    static IntRect backButtonRect(const IntRect& panel);
    // The page buttons "<" (previous) and ">" of the server page.
    static IntRect pageButtonRect(const IntRect& panel, bool next);
    static IntRect menuButtonRect(const IntRect& panel, int32_t i);
    static int32_t menuCenterX(const IntRect& panel);
    static IntRect downloadButtonRect(const IntRect& panel, int32_t i);

private:
    static void paintDownloadPanel(DrawContext& g);
    static void paintReadyMenu(DrawContext& g);
    static void runDownloadButton(int32_t button);
};
