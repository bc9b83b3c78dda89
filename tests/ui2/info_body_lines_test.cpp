// The information panel's lines of figures and its disciple tab: the rows and their values as
// painted, the option sums (64-bit, never wrapping), the scroll range of the list, the disciple's
// rank and mode texts, its skill list, the sub-tab thirds and the mode rows with their request.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "InfoPanelFixture.h"
#include "media/DrawContext.h"
#include "net/Cmd.h"
#include "world/HitList.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"

namespace {

using host::testing::DrawCall;

class InfoBodyLinesTest : public infotest::InfoPanelTest {
protected:
    // The texts one paint draws, in order.
    template <class F>
    static std::vector<std::string> painted(F&& paint) {
        kittest::RecordingScope scope;
        DrawContext g;
        paint(g);
        std::vector<std::string> out;
        for (const DrawCall& c : scope.rec().callsOf(DrawCall::Op::DrawLabel)) out.push_back(c.text);
        return out;
    }
    // The value painted after a label.
    static std::string valueOf(const std::vector<std::string>& texts, const std::string& label, int nth = 0) {
        for (size_t i = 0; i + 1 < texts.size(); ++i)
            if (texts[i] == label && nth-- == 0) return texts[i + 1];
        return "<none>";
    }
    std::shared_ptr<Item> withOptions(std::vector<std::pair<int32_t, int32_t>> options) {
        return kittest::sampleItem(coat, 1, std::move(options));
    }
};

TEST_F(InfoBodyLinesTest, TheOwnLinesShowTheFiguresAndTheEquipmentsOptionSums) {
    auto& me = *Char::me();
    me.name = "Lâm Phong";
    me.race = 1;
    me.hp = 1234567;
    me.hpFull = 2000000;
    me.potential = 9876543210;
    me.activityPoints = 4200;
    me.worn = {withOptions({{77, 10}, {77, 5}, {116, 1}, {50, 7}}), nullptr, withOptions({{77, 3}, {106, 1}})};
    auto& panel = shown(1280, 720);
    const auto texts = painted([&](DrawContext& g) {
        panel.paintOwnInfo(g, panel.layout.RightX, panel.layout.RightY, panel.layout.RightW, panel.layout.RightH);
    });
    EXPECT_EQ(valueOf(texts, "- Nhân vật"), "Lâm Phong");
    EXPECT_EQ(valueOf(texts, "- Hành tinh"), "Veltar");
    EXPECT_EQ(valueOf(texts, "- HP"), "1.234.567/2.000.000");
    EXPECT_EQ(valueOf(texts, "- Tiềm Năng"), "9.876.543.210");
    EXPECT_EQ(valueOf(texts, "- Năng động"), "4.200");
    EXPECT_EQ(valueOf(texts, "- HP%"), "18%");
    EXPECT_EQ(valueOf(texts, "- Sức đánh%"), "7%");
    EXPECT_EQ(valueOf(texts, "- KI%"), "0%");
    EXPECT_EQ(valueOf(texts, "- Kháng", 0), "Kháng VSKR");
    EXPECT_EQ(valueOf(texts, "- Kháng", 1), "Chống Lạnh");

    // Sums never wrap; a planet outside the names is empty; no equipment, no resistance rows.
    EXPECT_EQ(InfoBodyPanel::optionSums({withOptions({{95, INT_MAX}}), withOptions({{95, INT_MAX}})}).sums[4],
              int64_t(INT_MAX) * 2);
    EXPECT_EQ(InfoBodyPanel::planetName(7), "");
    EXPECT_EQ(InfoBodyPanel::planetName(-1), "");
    me.worn.clear();
    const auto bare = painted([&](DrawContext& g) { panel.paintOwnInfo(g, 618, 254, 188, 188); });
    EXPECT_EQ(valueOf(bare, "- Kháng"), "<none>");

    // The list scrolls over 18 rows of 14 pixels in the area less 10: 252 - 178.
    panel.update();
    EXPECT_EQ(panel.infoScroll.maxY, 74);
}

TEST_F(InfoBodyLinesTest, TheDisciplesLinesRankAndMode) {
    auto& pet = *Char::pet();
    pet.name = "Đệ Tử";
    pet.levelNames = {"Một", "Hai", "Ba", "Bốn", "Năm"};
    struct Case {
        std::string serverRank;
        int32_t level;
        int8_t mode;
        std::string rank, modeText;
    };
    const Case cases[] = {
        {"", 7, 7, "cấp 7", "---"},
        {"Cao thủ", 2, 2, "Cao thủ", "Tấn công"},
        {"", -1, 0, "cấp -1", "Đi theo"},
    };
    for (const Case& c : cases) {
        pet.serverRankText = c.serverRank;
        pet.powerLevel = c.level;
        pet.petMode = c.mode;
        EXPECT_EQ(InfoBodyPanel::discipleRank(pet), c.rank);
        auto& panel = shown(1280, 720);
        const auto texts = painted([&](DrawContext& g) { panel.paintDiscipleInfo(g, 618, 279, 188, 163); });
        EXPECT_EQ(valueOf(texts, "- Trạng thái"), c.modeText);
        EXPECT_EQ(valueOf(texts, "- Nhân vật"), "Đệ Tử");
        EXPECT_EQ(valueOf(texts, "- Tiềm Năng"), "<none>");
    }
    pet.powerLevel = 2;
    pet.serverRankText.clear();
    EXPECT_EQ(InfoBodyPanel::discipleRank(pet), pet.levelText());
}

TEST_F(InfoBodyLinesTest, TheDisciplesSkillsAndModes) {
    Char::me()->hasPet = true;
    auto& panel = shown(1280, 720, 3);
    ASSERT_EQ(panel.currentTab, 3);
    const int32_t x = panel.layout.RightX, y = panel.layout.RightY + 25, w = panel.layout.RightW,
                  h = panel.layout.RightH - 25;
    EXPECT_EQ(painted([&](DrawContext& g) { panel.paintDiscipleSkills(g, x, y, w, h); }),
              std::vector<std::string>{"Chưa có kỹ năng"});
    auto t = std::make_shared<SkillTemplate>();
    t->name = "Chưởng Gió";
    auto learned = std::make_shared<Skill>();
    learned->template_ = t;
    learned->level = 3;
    auto bare = std::make_shared<Skill>();
    bare->moreInfo = "Kỹ năng bí ẩn";
    Char::pet()->skills.add(learned);
    Char::pet()->skills.add(bare);
    EXPECT_EQ(painted([&](DrawContext& g) { panel.paintDiscipleSkills(g, x, y, w, h); }),
              (std::vector<std::string>{"Chưởng Gió", "Cấp: 3", "Kỹ năng bí ẩn"}));

    // A skill without a template takes the image of hit animation 98's first frame, when there is one.
    EXPECT_EQ(InfoBodyPanel::fallbackSkillIcon(), 0);
    GameScr::effectTable.assign(98, nullptr);
    EXPECT_EQ(InfoBodyPanel::fallbackSkillIcon(), 0);
    GameScr::effectTable[97] = std::make_shared<HitList>();
    EXPECT_EQ(InfoBodyPanel::fallbackSkillIcon(), 0);
    GameScr::effectTable[97]->frames = {{0, 0, 555}, {1, 1, 556}};
    EXPECT_EQ(InfoBodyPanel::fallbackSkillIcon(), 555);
    GameScr::effectTable.clear();

    // Thirds of 62, 62 and 64 (edges included, the first wins): "Trạng thái" from 125; the third
    // mode row sends -108 [2].
    Char::pet()->petMode = 0;
    tap(panel, panel.layout.RightX + 123, panel.layout.RightY + 10);
    EXPECT_EQ(panel.discipleTab, 1);
    tap(panel, panel.layout.RightX + 125, panel.layout.RightY + 10);
    EXPECT_EQ(panel.discipleTab, 2);
    tap(panel, panel.layout.RightX + 20, panel.layout.RightY + 27 + 28 * 2 + 12);
    EXPECT_EQ(Char::pet()->petMode, 2);
    const auto orders = sentOf(Cmd::PET_ORDER);
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].bytes, std::vector<int8_t>{2});
    // Ten pixels in from each side the row takes no tap.
    tap(panel, panel.layout.RightX + 11, panel.layout.RightY + 27 + 12);
    EXPECT_EQ(Char::pet()->petMode, 2);
}

}  // namespace
