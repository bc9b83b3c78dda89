// A message dialog over the loading screen, drawn headless and written as PNG for review.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/Midlet.h"
#include "media/TextTable.h"
#include "support/Harness.h"
#include "ui2/LoadingScr.h"

TEST(CoreScreenshotTest, MessageDialogOverTheLoadingScreen) {
    test::Harness h;  // DejaVu text, 1024 x 600
    auto main = std::make_shared<Main>();
    h.launch(main);
    h.tick(10);
    TextTable::setLanguage(0);
    ASSERT_TRUE(dynamic_cast<LoadingScr*>(GameCanvas::currentScreen.get()));
    GameCanvas::showOkDialog(TextTable::serverDown());
    h.frame(1);
    const auto path = h.savePng("core-message-dialog-over-loading");
    EXPECT_TRUE(std::filesystem::exists(path));

    // The loading screen's black backdrop in a corner, and the dialog's text in the box above the soft keys.
    EXPECT_TRUE(h.pixelIs(4, 4, {0x00, 0x00, 0x00, 0xFF}, 2));
    const auto screen = h.readScreen();
    const host::Rgba8 backdrop = screen.at(4, 4);
    int differing = 0;
    // Box: x from margin 80 to 432 logical, y from 300 - 80 - 38 to 300 - 38 logical (zoom 2).
    for (int y = 2 * 182; y < 2 * 262; ++y)
        for (int x = 2 * 80; x < 2 * 432; ++x) differing += !(screen.at(x, y) == backdrop);
    EXPECT_GT(differing, 200);
}
