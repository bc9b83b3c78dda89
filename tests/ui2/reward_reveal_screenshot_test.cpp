// The reward reveal drawn headless through the real entry object, over the generated "reward"
// skeleton, on desktop (1024 x 600) and in phone mode (1280 x 720), half-way through its six
// rewards, and written as PNG for review.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SampleItems.h"
#include "core/CoreFixture.h"
#include "media/DrawContext.h"
#include "media/ImageLoader.h"
#include "media/OsselUi.h"
#include "ui2/RewardReveal.h"

namespace {

test::HarnessOptions realText(int w, int h, host::Platform p) {
    test::HarnessOptions o;
    o.width = w;
    o.height = h;
    o.platform = p;
    return o;
}

class RevealScreenshot : public coretest::CoreTest {
protected:
    explicit RevealScreenshot(test::HarnessOptions o) : CoreTest(o) {}
    void SetUp() override {
        start();
        GameCanvas::isNewInterface = true;
        GameCanvas::showRewardEffect = true;
        kittest::sampleOptionKinds();
        ImageLoader::announceSmallImages(std::vector<int8_t>(64, 0));
        ImageLoader::loadBigImages();
    }
    void TearDown() override {
        if (RewardReveal::exists()) RewardReveal::getInstance().close();
        ImageLoader::smallImages.clear();
        ImageLoader::bigImages.reset();
        GameScr::resetRecordTables();
    }
    void photograph(const std::string& name) {
        std::vector<RevealItem> rewards;
        const char* names[] = {"Ngọc Rồng Lửa", "Áo Vảy Bạc", "Nhẫn Sương Mai", "Bình Nước Suối", "Đá Lam Ngọc", "Mũ Lông Vũ"};
        for (int i = 0; i < 6; ++i) {
            auto kind = kittest::sampleKind(int16_t(700 + i), names[i], int16_t(3 + 7 * i));
            rewards.push_back({kittest::sampleItem(kind, i == 3 ? 150 : 1, {{102, 1 + 2 * i}}), 0, nullptr, names[i]});
        }
        RewardReveal& reveal = RewardReveal::getInstance();
        reveal.show(rewards, "reward", nullptr);
        ASSERT_EQ(reveal.state, RevealState::WaitAppear);
        ASSERT_TRUE(OsselUi::getInstance().isShow);
        // The opening, then the first three of six: 3, 2 and 1.
        for (int i = 0; i < 400 && reveal.revealIndex < 3; ++i) h.frame();
        ASSERT_EQ(reveal.revealIndex, 3);
        EXPECT_EQ(reveal.state, RevealState::RevealItems);
        // A frame for the newest slot's icon to load, before the next slot comes.
        h.frame();
        ASSERT_EQ(reveal.revealIndex, 3);
        EXPECT_TRUE(std::filesystem::exists(h.savePng(name)));
        // The revealed slots are drawn, the unrevealed ones are not.
        const auto px = h.readScreen();
        const auto lit = [&](const RewardReveal::RevealSlot& s) {
            const int z = DrawContext::zoom;
            return px.at((reveal.shownX(s) + 17) * z, (s.slotY + 2) * z);
        };
        EXPECT_NE(lit(reveal.slots[3]).r, lit(reveal.slots[5]).r);
    }
};

class DesktopRevealScreenshot : public RevealScreenshot {
protected:
    DesktopRevealScreenshot() : RevealScreenshot(realText(1024, 600, host::Platform::Desktop)) {}
};

class PhoneRevealScreenshot : public RevealScreenshot {
protected:
    PhoneRevealScreenshot() : RevealScreenshot(realText(1280, 720, host::Platform::Phone)) {}
};

TEST_F(DesktopRevealScreenshot, HalfWayThroughSixRewards) { photograph("ivra-reward-reveal-desktop"); }

TEST_F(PhoneRevealScreenshot, HalfWayThroughSixRewards) { photograph("ivra-reward-reveal-phone"); }

}  // namespace
