/*
 * Draws and runs the start panel of the new interface as a set of static functions over a few
 * shared cursors. Painting and input both compute their rectangles from the current safe area
 * through the same layout functions, so a button is tapped where it is drawn. The start menu's
 * data-ready flag picks the download view or the ready menu, while the server page has its own
 * pair of paint and update functions. Choices are passed on to the start menu, the region screen
 * or a new login screen. The progress ring is computed pixel by pixel and kept as a texture
 * between frames.
 */
#include "start/NewStartScr.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/GameCanvas.h"
#include "media/DrawContext.h"
#include "media/Image.h"
#include "net/GameSession.h"
#include "start/LoginScr.h"
#include "start/NewStartTheme.h"
#include "start/RegionScreen.h"
#include "start/ServerSelectScr.h"
#include "ui2/InterfaceChoiceScr.h"
#include "ui2/IvraImages.h"

namespace {

constexpr int32_t kTitle = 0x5A321B;
constexpr int32_t kMuted = 0x8A6342;

// Creates the start menu on first need and stores it in the canvas, so callers get a usable object
// and later calls share it.
std::shared_ptr<ServerSelectScr> startMenu() {
    if (!GameCanvas::loginScreen) GameCanvas::loginScreen = std::make_shared<ServerSelectScr>();
    return GameCanvas::loginScreen;
}

void showRegionScreen() {
    if (!GameCanvas::regionScreen) GameCanvas::regionScreen = std::make_shared<RegionScreen>();
    GameCanvas::regionScreen->show();
}

// A fraction 0..1 as a byte, halves to even.
uint8_t toByte(double f) { return static_cast<uint8_t>(std::nearbyint(std::clamp(f, 0.0, 1.0) * 255.0)); }

// Colour parts are on a 0..255 scale and may be fractions from a gradient, while alpha is 0..1: an
// alpha of 0.65 becomes 166.
host::Rgba8 colour(double r, double g, double b, double a) {
    return host::Rgba8{toByte(r / 255.0), toByte(g / 255.0), toByte(b / 255.0), toByte(a)};
}

}  // namespace

// ---------------------------------------------------------------- layout

int32_t NewStartScr::serverCount() { return static_cast<int32_t>(ServerSelectScr::serverNames.size()); }

// The result is at least 1, also for an empty list, because callers divide by it. A safe height of
// 300 gives 170 / 34 = 5 rows, and 200 gives 70 / 34 = 2, before the limit of the server count.
int32_t NewStartScr::rowsPerPage() {
    const int32_t count = serverCount();
    if (count == 0) return 1;
    int32_t rows = std::min((NewStartTheme::safeArea().h - 130) / 34, 5);
    if (rows < 2) rows = 1;
    return std::min(rows, count);
}

IntRect NewStartScr::downloadPanelRect() { return NewStartTheme::centeredPanel(210, 294); }

IntRect NewStartScr::readyPanelRect() { return NewStartTheme::centeredPanel(260, 294); }

IntRect NewStartScr::serverPanelRect() {
    // Five rows ask for (170 + 88) * 1.4 = 361.2, rounded up to 362.
    const float height = float(rowsPerPage() * 34 + 88) * 1.4f;
    return NewStartTheme::centeredPanel(static_cast<int32_t>(std::ceil(height)), 336);
}

IntRect NewStartScr::serverRowRect(const IntRect& p, int32_t i) {
    const int32_t rw = std::min(p.w - 40, 102);
    // Rows are 22 high at a pitch of 34, so the 12 added back is the gap after the last row, and
    // the block sits 4 above the middle. With five rows in a panel 362 high, the first starts at
    // 98. The full page size is used, so a last page with fewer servers keeps its rows in the same
    // places.
    return IntRect(p.x + (p.w - rw) / 2, p.y + i * 34 + (p.h - rowsPerPage() * 34 + 12) / 2 - 4, rw, 22);
}

IntRect NewStartScr::backButtonRect(const IntRect& p) { return IntRect(p.x + 32, p.y + p.h - 36, 80, 24); }

IntRect NewStartScr::pageButtonRect(const IntRect& p, bool next) {
    return IntRect(p.x + p.w - (next ? 50 : 92), p.y + p.h - 31, 30, 23);
}

// Shifts the centre right by a 24th of the width, at most 12; a panel 294 wide reaches that limit.
int32_t NewStartScr::menuCenterX(const IntRect& p) { return p.x + p.w / 2 + std::min(p.w / 24, 12); }

// Fits five buttons between the heading and the server line at the panel's bottom, shrinking them
// and their spacing as the panel gets shorter. A height of 260 gives top 54, button height 25 and
// step 32, so the last button ends at 207, above the server line at 214. A height of 180 gives 30,
// 17 and 20, ending at 127 above 134.
IntRect NewStartScr::menuButtonRect(const IntRect& p, int32_t i) {
    const int32_t bw = std::min(159, p.w - 36);
    const int32_t top = p.h < 170 ? 26 : p.h < 194 ? 30 : p.h < 238 ? 36 : 54;
    const int32_t bh = std::min(p.h >= 194 ? 25 : 21, std::max(1, (p.h - top - 64) / 5));
    const int32_t step = std::min((p.h - top - bh - 52) / 4, 32);
    return IntRect(menuCenterX(p) - bw / 2, p.y + top + i * step, bw, bh);
}

IntRect NewStartScr::downloadButtonRect(const IntRect& p, int32_t i) {
    const int32_t bw = std::min((p.w - 84) / 2, 78);
    // Button 0 ends 5 right of the panel's centre and button 1 starts at 15, so the pair, with its
    // gap of 10, is centred 10 to the right, as the texts and the ring are.
    return IntRect(p.x + p.w / 2 + i * (bw + 10) - bw + 5, p.y + p.h - 43, bw, 22);
}

// ---------------------------------------------------------------- the progress ring

void NewStartScr::makeRingPixels(std::vector<host::Rgba8>& pixels, int32_t percent) {
    constexpr double kPi = std::numbers::pi;
    pixels.assign(size_t(kRingSize) * kRingSize, host::Rgba8{});
    // The filled angle and the point where it ends on the band's middle line, radius 77. At 25
    // percent theta is a quarter turn and the end point is (77, 0).
    const double theta = percent * 2 * kPi / 100;
    const double endX = 77 * std::sin(theta), endY = -77 * std::cos(theta);
    for (int32_t j = 0; j < kRingSize; ++j) {
        // Measured at the pixel's middle, so rows 0 to 191 give -95.5 to 95.5 and the ring is
        // symmetric.
        const double Y = j + 0.5 - 96;
        // Gradient positions by row: t1 runs across the disc, t2 across the band's full height,
        // each clamped to 0..1.
        const double t1 = std::clamp((Y + 65) / 130, 0.0, 1.0), t2 = std::clamp((Y + 85) / 170, 0.0, 1.0);
        for (int32_t c = 0; c < kRingSize; ++c) {
            const double X = c + 0.5 - 96;
            const double d = std::sqrt(X * X + Y * Y);
            host::Rgba8& px = pixels[size_t(j) * kRingSize + size_t(c)];
            if (d < 65) {
                // Full opacity up to d = 64, then fading: d = 64.5 gives an alpha of 0.5.
                px = colour(236 + 19 * t1, 185 + 55 * t1, 105 + 92 * t1, std::min(1.0, 65 - d));
            } else if (std::abs(d - 77) < 8) {
                double a = std::atan2(X, -Y);
                // atan2 gives angles from -pi to pi; moving the negative half up gives one turn
                // from 0 to 2 pi, which can be compared with theta.
                if (a < 0) a += 2 * kPi;
                // Discs of radius 7 around the start and end points round off both ends of the
                // filled arc.
                const bool nearStart = std::hypot(X, Y + 77) <= 7;
                const bool nearEnd = std::hypot(X - endX, Y - endY) <= 7;
                // Without the check for at least 1 percent, the start disc would show as a filled
                // spot at 0.
                const bool filled = percent >= 1 && (a <= theta || nearStart || nearEnd);
                const double alpha = std::clamp(8 - std::abs(d - 77), 0.0, 1.0);
                px = filled ? colour(217 + 38 * t2, 120 + 105 * t2, 24 + 113 * t2, alpha) : colour(171, 125, 70, alpha);
            } else if (std::abs(d - 89) < 1.5) {
                px = colour(177, 129, 64, 0.65 * std::min(1.0, 1.5 - std::abs(d - 89)));
            }
        }
    }
}

void NewStartScr::paintProgressRing(DrawContext& g, int32_t cx, int32_t cy, int32_t r, int32_t percent) {
    percent = std::clamp(percent, 0, 100);
    // A texture can stop being alive while its image object remains, so both are checked and the
    // ring is built again.
    if (!ringImage || !ringImage->texture || !ringImage->texture->isAlive()) {
        ringImage = Image::createImage(kRingSize, kRingSize);
        if (!ringImage || !ringImage->texture) {
            // When no texture can be made, this frame has no ring and the next call tries again.
            ringImage.reset();
            return;
        }
        ringImage->texture->setFilter(host::Filter::Bilinear);
        ringPixels.assign(size_t(kRingSize) * kRingSize, host::Rgba8{});
        // No clamped percentage equals -1, so a new texture is sure to be filled below.
        ringPercent = -1;
    }
    if (percent != ringPercent) {
        makeRingPixels(ringPixels, percent);
        ringImage->texture->writePixels(ringPixels.data(), kRingSize, kRingSize, host::RowOrder::BottomUp);
        ringImage->texture->commit();
        ringPercent = percent;
    }
    g.drawImageStretched(ringImage, cx - r, cy - r, 2 * r, 2 * r, 0);
}

// ---------------------------------------------------------------- painting

void NewStartScr::paint(DrawContext& g) {
    if (ServerSelectScr::dataReady) paintReadyMenu(g);
    else paintDownloadPanel(g);
}

void NewStartScr::paintDownloadPanel(DrawContext& g) {
    const IntRect p = downloadPanelRect();
    NewStartTheme::paintBackground(g);
    NewStartTheme::paintPanel(g, p);
    NewStartTheme::paintLogo(g, p);
    const int32_t centre = p.x + p.w / 2, cx = centre + 10;
    const bool downloading = ServerSelectScr::downloading;
    NewStartTheme::drawText(g, "CHUẨN BỊ HÀNH TRÌNH", cx, p.y + 14, p.w < 260 ? 11 : 13, kTitle, 2);
    NewStartTheme::drawText(g, downloading ? "Đang tải dữ liệu trò chơi" : "Tải dữ liệu để bắt đầu", cx,
                            p.y + (p.h < 190 ? 33 : 39), 9, kMuted, 2);
    const int32_t percent = std::clamp(ServerSelectScr::downloadPercent, 0, 100);
    const IntRect b0 = downloadButtonRect(p, 0);
    const int32_t top = p.y + (p.h < 190 ? 50 : 58);
    // Centre and radius make the ring reach from top down to 8 above the buttons: with b0.y 167
    // and top 58, the centre is 108 and the radius 50, then limited to 47.
    const int32_t cy = (b0.y + top - 8) / 2;
    int32_t r = std::min((b0.y - top - 8) / 2, 47);
    // A very short panel still gets a ring of radius 14, even if that is more than the free space.
    if (r < 15) r = 14;
    paintProgressRing(g, cx, cy, r, percent);
    const std::string text = std::to_string(percent) + "%";
    // The star and the large figure need a radius of 30 or more, and the small caption 38; a
    // smaller ring shows the percentage alone.
    if (r > 29) {
        if (!starImage) starImage = IvraImages::getImage("starA.png");
        if (starImage) g.drawImageStretched(starImage, centre + 4, cy - 24, 12, 12, 0);
        NewStartTheme::drawText(g, text, cx, cy - 8, 16, kTitle, 2);
        if (r > 37) NewStartTheme::drawText(g, "ĐÃ TẢI", cx, cy + 14, 6, kMuted, 2);
    } else {
        NewStartTheme::drawText(g, text, cx, cy - 8, 11, kTitle, 2);
    }
    downloadFocus = std::clamp(downloadFocus, 0, 1);
    NewStartTheme::paintButton(g, b0, downloading ? "Hủy tải" : "Tải dữ liệu", true, downloadFocus == 0, 100);
    NewStartTheme::paintButton(g, downloadButtonRect(p, 1), "Xóa dữ liệu", false, downloadFocus == 1, 100);
    NewStartTheme::paintFooter(g);
}

void NewStartScr::paintReadyMenu(DrawContext& g) {
    static constexpr const char* kCaptions[5] = {"Đăng nhập", "Đăng ký tài khoản", "Máy chủ", "Giao diện",
                                                 "Xóa dữ liệu"};
    const IntRect p = readyPanelRect();
    NewStartTheme::paintBackground(g);
    NewStartTheme::paintPanel(g, p);
    NewStartTheme::paintLogo(g, p);
    const int32_t titleY = p.y + (p.h < 238 ? 10 : 18);
    NewStartTheme::drawText(g, "SẴN SÀNG KHỞI HÀNH", menuCenterX(p), titleY, 12, kTitle, 2);
    const int32_t size = p.w < 260 ? 9 : 10;
    const IntRect b0 = menuButtonRect(p, 0);
    const int32_t state = ServerSelectScr::connectionState;
    // State 2 reads as connected and 0 as not connected; other values show as connecting.
    const char* line = state == 2 ? "Đã kết nối" : state == 0 ? "Chưa kết nối" : "Đang kết nối...";
    const int32_t lineColour = state == 2 ? 0x1B5E20 : state == 0 ? 0xA42B22 : 0x795011;
    // On a short panel the title's line, at this font's height, reaches down to b0.y - 14: the
    // connection line then starts below it.
    const int32_t lineY = std::max(b0.y - 14, titleY + NewStartTheme::lineHeight(12));
    NewStartTheme::drawText(g, line, b0.x + b0.w / 2, lineY, size, lineColour, 2);
    NewStartTheme::drawText(g, "Máy chủ: " + NewStartTheme::selectedServerName(), p.x + 52, p.y + p.h - 46, size,
                            kTitle, 0);
    menuFocus = std::clamp(menuFocus, 0, 4);
    for (int32_t i = 0; i < 5; ++i)
        NewStartTheme::paintButton(g, menuButtonRect(p, i), kCaptions[i], true, menuFocus == i, 100);
    NewStartTheme::paintFooter(g);
}

void NewStartScr::paintServerList(DrawContext& g) {
    const IntRect p = serverPanelRect();
    NewStartTheme::paintBackground(g);
    NewStartTheme::paintPanel(g, p);
    NewStartTheme::paintLogo(g, p);
    NewStartTheme::drawText(g, "CHỌN MÁY CHỦ", p.x + p.w / 2 + 3, p.y + 12, 11, kTitle, 2);
    const int32_t count = serverCount(), rows = rowsPerPage();
    // A list that shrank while the page was open: the cursor stays on it.
    const int32_t cursor = count == 0 ? 0 : std::clamp(serverCursor, 0, count - 1);
    // The page is not stored but follows from the cursor: with 5 rows, cursor 7 is on page 1,
    // which starts at index 5.
    const int32_t page = cursor / rows;
    for (int32_t i = 0; i < rows; ++i) {
        const int32_t index = page * rows + i;
        if (index >= count) break;
        NewStartTheme::paintButton(g, serverRowRect(p, i), ServerSelectScr::serverNames[size_t(index)], true,
                                   index == cursor, 100);
    }
    NewStartTheme::paintButton(g, backButtonRect(p), "< Giao diện", false, false, 70);
    if (count > rows) {
        NewStartTheme::paintButton(g, pageButtonRect(p, false), "<", false, false, 100);
        NewStartTheme::paintButton(g, pageButtonRect(p, true), ">", false, false, 100);
    }
    NewStartTheme::paintFooter(g);
}

// ---------------------------------------------------------------- input

void NewStartScr::updateServerList() {
    if (NewStartTheme::isInputBlocked()) return;
    const IntRect p = serverPanelRect();
    if (NewStartTheme::wasTapped(backButtonRect(p))) {
        std::make_shared<InterfaceChoiceScr>()->show();
        return;
    }
    const int32_t count = serverCount();
    // Must return before the clamp below: with no servers its upper bound would be -1, under the
    // lower one, which std::clamp does not allow.
    if (count == 0) {
        serverCursor = 0;
        return;
    }
    serverCursor = std::clamp(serverCursor, 0, count - 1);
    // Comes before the page is worked out, so moving past the last row turns the page at once and
    // the taps are tested against it.
    NewStartTheme::moveFocus(serverCursor, count);
    const int32_t rows = rowsPerPage();
    const int32_t page = serverCursor / rows;
    for (int32_t i = 0; i < rows; ++i) {
        const int32_t index = page * rows + i;
        if (index < count && NewStartTheme::wasTapped(serverRowRect(p, i))) {
            selectServer(index);
            return;
        }
    }
    if (count > rows) {
        if (NewStartTheme::wasTapped(pageButtonRect(p, false))) {
            // Going back from the first page wraps to the last: with 12 servers and 5 rows, 11 / 5
            // * 5 = 10. The cursor lands on the first row of the new page.
            serverCursor = page > 0 ? (page - 1) * rows : (count - 1) / rows * rows;
        } else if (NewStartTheme::wasTapped(pageButtonRect(p, true))) {
            const int32_t next = (page + 1) * rows;
            // Past the last page the cursor returns to 0: from page 2 of 12 servers, 15 is outside
            // the list.
            serverCursor = next < count ? next : 0;
        }
    }
    if (NewStartTheme::isFirePressed()) selectServer(serverCursor);
}

void NewStartScr::update() {
    // While the start menu holds input, neither view reacts, not even to focus keys.
    if (NewStartTheme::isInputBlocked() || ServerSelectScr::inputHold) return;
    if (!ServerSelectScr::dataReady) {
        const IntRect p = downloadPanelRect();
        downloadFocus = std::clamp(downloadFocus, 0, 1);
        NewStartTheme::moveFocus(downloadFocus, 2);
        if (NewStartTheme::wasTapped(downloadButtonRect(p, 1))) runDownloadButton(1);
        else if (NewStartTheme::wasTapped(downloadButtonRect(p, 0))) runDownloadButton(0);
        else if (NewStartTheme::isFirePressed()) runDownloadButton(downloadFocus);
        return;
    }
    const IntRect p = readyPanelRect();
    // The clamp goes first, so moveFocus begins from a valid item even if other code has changed
    // the shared field.
    menuFocus = std::clamp(menuFocus, 0, 4);
    NewStartTheme::moveFocus(menuFocus, 5);
    for (int32_t i = 0; i < 5; ++i) {
        if (NewStartTheme::wasTapped(menuButtonRect(p, i))) {
            runMenuItem(i);
            return;
        }
    }
    if (NewStartTheme::isFirePressed()) runMenuItem(menuFocus);
}

// Button 0 has two meanings and follows the same flag as its painted caption: it cancels a running
// download, otherwise it hands action 2 to the start menu.
void NewStartScr::runDownloadButton(int32_t button) {
    if (button == 1) {
        askDeleteData();
    } else if (ServerSelectScr::downloading) {
        cancelDownload();
    } else {
        startMenu()->onAction(2, {});
    }
}

// ---------------------------------------------------------------- actions

void NewStartScr::syncServerCursor() {
    const int32_t count = serverCount();
    // The selection may exceed a list that has become shorter: index 7 with five servers gives 4.
    serverCursor = count == 0 || ServerSelectScr::selectedServer < 0 ? 0 : std::min(ServerSelectScr::selectedServer, count - 1);
}

void NewStartScr::selectServer(int32_t index) {
    if (index < 0 || index >= serverCount()) return;
    menuFocus = 0;
    GameSession::getInstance().dropQueued();
    // The index must be stored before connectSelected, which takes no argument and relies on the
    // selection. Queued session messages are dropped ahead of both.
    ServerSelectScr::selectedServer = index;
    ServerSelectScr::connectSelected();
    startMenu()->show();
}

void NewStartScr::runMenuItem(int32_t item) {
    switch (item) {
        case 0: openLoginForm(false); break;
        case 1: openLoginForm(true); break;
        case 2: showRegionScreen(); break;
        // The interface cannot be changed from here; the item shows a notice and leaves the menu
        // open.
        case 3: GameCanvas::showOkDialog(InterfaceChoiceScr::kChangeInSettings); break;
        case 4: askDeleteData(); break;
        default: break;
    }
}

void NewStartScr::openLoginForm(bool registerMode) {
    // A new screen replaces the one held by the canvas, so nothing typed in an earlier form object
    // carries over through it. The local pointer keeps the screen alive through the steps below.
    auto login = std::make_shared<LoginScr>();
    GameCanvas::loginScr = login;
    LoginScr::waitingForServer = false;
    login->guestMode = false;
    login->show();
    if (registerMode) {
        // Emptied after show() and before registration starts, so texts the screen has filled in
        // by then do not remain. For a plain login they are left alone.
        login->accountField.setText("");
        login->passwordField.setText("");
        login->startRegister();
    }
}

// Nothing is deleted here; the request goes to the start menu as its action 14.
void NewStartScr::askDeleteData() { startMenu()->onAction(14, {}); }

void NewStartScr::cancelDownload() {
    // These flags change before the session is closed, so code that reacts to the closing already
    // finds the download stopped and the connection unwatched.
    ServerSelectScr::connectionWatch = false;
    ServerSelectScr::downloading = false;
    ServerSelectScr::ignoreResourceMessages = true;
    ServerSelectScr::reconnectWait = 0;
    GameSession::getInstance().close();
    GameCanvas::endDialog();
    showRegionScreen();
}

void NewStartScr::resetState() {
    serverCursor = 0;
    menuFocus = 0;
    downloadFocus = 0;
    // Image, pixels and percentage are dropped together; the next ring painted builds all three
    // again.
    ringImage = {};
    ringPixels = {};
    ringPercent = -1;
    starImage = {};
}
