// A headless frame of styled Vietnamese text in the real fonts (DejaVu): a bordered medium style,
// an outlined large style, a shadowed small style and a classic text field on a box, at zoom 2.
// The frame is written as PNG into the artifacts folder for review.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "TextTestUtil.h"
#include "core/TextInput.h"
#include "core/UiPainter.h"
#include "host/Scenes.h"
#include "media/TextTable.h"

namespace {

struct ScenePainter : host::SceneObject {
    std::function<void()> paint;
    void onGuiEvent(host::GuiEvent& e) override {
        if (e.type == host::GuiEvent::Type::Repaint && paint) paint();
    }
};

class StyledTextScreenshot : public texttest::TextTest {
protected:
    StyledTextScreenshot() : TextTest(harnessOptions()) {}
    static test::HarnessOptions harnessOptions() {
        test::HarnessOptions o;
        o.width = 480;
        o.height = 200;
        return o;
    }
    void SetUp() override {
        TextTest::SetUp();
        DrawContext::zoom = 2;
        GameCanvas::width = 240;
        GameCanvas::height = 100;
        GameCanvas::halfWidth = 120;
        GameCanvas::halfHeight = 50;
        FontStyle::loadStyles();
        ScreenBase::textFieldHeight = FontStyle::maroonMedium->getHeight() + 8;
    }

    // Pixels of the device rectangle within tolerance of the colour.
    int count(host::IntRect r, host::Rgba8 c, int tolerance = 12) {
        const host::PixelBuffer px = h_.readScreen();
        int n = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) {
                const host::Rgba8 p = px.at(x, y);
                n += std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
                     std::abs(p.b - c.b) <= tolerance;
            }
        return n;
    }
};

TEST_F(StyledTextScreenshot, StyledVietnameseTextDrawsInAHeadlessFrame) {
    TextTable::setLanguage(0);
    DrawContext g;
    UiPainter painter;
    TextInput field;
    field.x = 12, field.y = 70, field.w = 150, field.h = ScreenBase::textFieldHeight;
    field.setText("Nguyễn Văn Ân");
    auto scene = std::make_shared<ScenePainter>();
    scene->paint = [&] {
        FontStyle::redMedium->drawStringBordered(g, "Xin chào Việt Nam", 10, 8, FontStyle::LEFT,
                                                 *FontStyle::whiteMedium);
        FontStyle::greenLarge->drawString(g, TextTable::text(32), 160, 26, FontStyle::CENTER);  // "Chúc mừng con nhé"
        FontStyle::yellowSmall->drawStringShadowed(g, TextTable::loggingIn(), 10, 52, FontStyle::LEFT,
                                                   *FontStyle::blackSmall);
        painter.paintBox(10, 68, 154, field.h + 4, g);
        field.paint(g);
        g.reset();
    };
    h_.launch(scene);
    h_.frame();
    const std::filesystem::path png = h_.savePng("styled_vietnamese_text");
    EXPECT_FALSE(png.empty());

    // Red letters with their white border on the first line.
    EXPECT_GT(count({18, 10, 220, 34}, {254, 0, 0, 255}), 80);
    EXPECT_GT(count({18, 10, 220, 34}, {254, 254, 254, 255}), 80);
    // The large green fill and its dark outline around the centre at x 160.
    EXPECT_GT(count({200, 46, 240, 40}, {0, 254, 0, 255}), 80);
    EXPECT_GT(count({200, 46, 240, 40}, {0, 30, 0, 255}, 8), 40);
    EXPECT_EQ(count({0, 46, 150, 40}, {0, 254, 0, 255}), 0);
    // Yellow small text with its black shadow.
    EXPECT_GT(count({18, 100, 200, 24}, {254, 254, 0, 255}), 40);
    // The field's maroon text on its face (its frame tiles, or the box where they are missing):
    // the face colour is read right of the text.
    EXPECT_GT(count({24, 140, 280, 40}, {0x7A, 0x11, 0x25, 255}, 30), 40);
    const host::Rgba8 face = h_.readScreen().at(250, 160);
    EXPECT_GT(count({24, 140, 280, 40}, face, 4), 2000);
    EXPECT_GT(std::abs(face.r - 0x7A) + std::abs(face.g - 0x11) + std::abs(face.b - 0x25), 150);
}

}  // namespace
