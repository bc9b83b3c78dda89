// The information panel's items: where the equipment slots lie for both arrangements, the detail
// popup's buttons, the requests of each item action as golden bytes (tapped as the player does),
// and the guards: a slot that no longer holds the popup's item sends nothing and closes the popup
// (also when the server's bag or own record replaces it), and no index beyond what its byte can
// carry is sent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InfoPanelFixture.h"
#include "core/Command.h"
#include "game/GameFixture.h"
#include "net/Cmd.h"
#include "testserver/world/RecordsPart.h"

namespace {

using Slots = std::vector<std::shared_ptr<Item>>;

class InfoBodyItemsTest : public infotest::InfoPanelTest {
protected:
    // The own bag of capacity places holding these items from index 0.
    void bag(int32_t capacity, const Slots& items) { kittest::fillBag(capacity, items); }
    // A tap on the bag slot i of the panel's grid (no scroll).
    void tapBag(InfoBodyPanel& panel, int32_t i) {
        panel.update();
        const int32_t x = panel.layout.RightX + 5 + i % 5 * 36 + 10, y = panel.layout.RightY + 5 + i / 5 * 36 + 10;
        tap(panel, x, y);
    }
    void tapBody(InfoBodyPanel& panel, int32_t i, Char& owner) {
        const auto [x, y, w, h] = panel.leftArea();
        const auto grid = InfoBodyPanel::bodyGridLayout(owner.worn, x, y, w, h, panel.currentTab != 3);
        const auto at = InfoBodyPanel::slotPosition(grid, i);
        tap(panel, at.x + 10, at.y + 10);
    }
    void tapButton(InfoBodyPanel& panel, const std::shared_ptr<Command>& button) {
        ASSERT_TRUE(button);
        tap(panel, button->x + button->w / 2, button->y + button->h / 2);
    }
    std::vector<std::vector<int8_t>> bodiesOf(int8_t cmd) const {
        std::vector<std::vector<int8_t>> out;
        for (const auto& s : sentOf(cmd)) out.push_back(s.bytes);
        return out;
    }
};

TEST_F(InfoBodyItemsTest, EquipmentSlotsLieInTheirColumnsAndTheBottomRow) {
    const Slots own(14);
    const auto grid = InfoBodyPanel::bodyGridLayout(own, 440, 254, 173, 188, true);
    EXPECT_EQ(grid.XLeft, 441);
    EXPECT_EQ(grid.XRight, 578);
    EXPECT_EQ(grid.YStart, 259);
    EXPECT_EQ(grid.CenterStartX, 475);
    EXPECT_EQ(grid.CenterY, 403);
    const std::pair<int32_t, std::pair<int32_t, int32_t>> placed[] = {
        {0, {441, 259}}, {4, {441, 403}},  {5, {578, 259}},  {6, {578, 295}},  {7, {475, 403}},
        {9, {543, 403}}, {10, {578, 331}}, {12, {578, 403}}, {13, {578, 439}},
    };
    for (const auto& [i, xy] : placed) {
        const auto at = InfoBodyPanel::slotPosition(grid, i);
        EXPECT_TRUE(at.valid) << i;
        EXPECT_EQ(std::pair(at.x, at.y), xy) << i;
    }
    EXPECT_FALSE(InfoBodyPanel::slotPosition(grid, 14).valid);
    EXPECT_FALSE(InfoBodyPanel::slotPosition(grid, -1).valid);

    // The disciple's seven: four down the left, three down the right.
    const auto pet = InfoBodyPanel::bodyGridLayout(Slots(7), 440, 254, 173, 188, false);
    EXPECT_EQ(pet.HalfCount, 4);
    const std::pair<int32_t, std::pair<int32_t, int32_t>> petPlaced[] = {
        {0, {445, 259}}, {3, {445, 367}}, {4, {574, 259}}, {6, {574, 331}}};
    for (const auto& [i, xy] : petPlaced)
        EXPECT_EQ(std::pair(InfoBodyPanel::slotPosition(pet, i).x, InfoBodyPanel::slotPosition(pet, i).y), xy) << i;
}

TEST_F(InfoBodyItemsTest, EachItemActionSendsItsRequest) {
    auto& me = *Char::me();
    me.worn = {kittest::sampleItem(coat, 1), kittest::sampleItem(pants, 1)};
    Char::pet()->worn = {nullptr, kittest::sampleItem(coat, 1)};
    bag(20, {kittest::sampleItem(flask, 3), nullptr, kittest::sampleItem(pants, 1)});
    struct Case {
        const char* what;
        int32_t tab;
        bool fromBag, hasPet;
        int32_t slot;
        const char* button;
        int8_t cmd;
        std::vector<int8_t> bytes;
    };
    const Case cases[] = {
        {"wear from the bag", 1, true, false, 2, "Sử dụng", Cmd::MOVE_ITEM, {4, 2}},
        {"use from the bag", 1, true, false, 0, "Sử dụng", Cmd::USE_ITEM, {0, 1, 0}},
        {"drop from the bag", 1, true, false, 0, "Bỏ ra", Cmd::USE_ITEM, {1, 1, 0}},
        {"the disciple wears it", 1, true, true, 2, "SD Đệ Tử", Cmd::MOVE_ITEM, {6, 2}},
        {"take off", 0, false, false, 1, "Lấy ra", Cmd::MOVE_ITEM, {5, 1}},
        {"drop what is worn", 1, false, false, 0, "Bỏ ra", Cmd::USE_ITEM, {1, 0, 0}},
        {"the disciple takes off", 3, false, true, 1, "Lấy ra", Cmd::MOVE_ITEM, {7, 1}},
    };
    for (const Case& c : cases) {
        recorder.sent.clear();
        me.hasPet = c.hasPet;
        auto& panel = shown(1280, 720, c.tab);
        if (c.tab == 3) panel.discipleTab = 0;
        if (c.fromBag) tapBag(panel, c.slot);
        else tapBody(panel, c.slot, c.tab == 3 ? *Char::pet() : me);
        ASSERT_TRUE(panel.detailPopup.isOpen()) << c.what;
        std::shared_ptr<Command> button;
        for (const auto& b : {panel.takeOutButton, panel.dropButton, panel.useButton, panel.discipleUseButton})
            if (b && b->caption == c.button) button = b;
        tapButton(panel, button);
        EXPECT_EQ(bodiesOf(c.cmd), std::vector<std::vector<int8_t>>{c.bytes}) << c.what;
        EXPECT_FALSE(panel.detailPopup.isOpen()) << c.what;
        panel.close();
    }
}

TEST_F(InfoBodyItemsTest, ABagItemsButtonsRunFromUseOnTheLeftToDropOnTheRight) {
    bag(20, {kittest::sampleItem(coat, 1)});
    Char::me()->hasPet = true;
    auto& panel = shown(1280, 720, 1);
    tapBag(panel, 0);
    ASSERT_TRUE(panel.useButton && panel.discipleUseButton && panel.dropButton);
    EXPECT_EQ(panel.useButton->actionId, InfoBodyPanel::ACTION_WEAR);
    EXPECT_LT(panel.useButton->x, panel.discipleUseButton->x);
    EXPECT_LT(panel.discipleUseButton->x, panel.dropButton->x);
    EXPECT_EQ(panel.dropButton->x, panel.detailPopup.x + panel.detailPopup.width - 66);
    EXPECT_EQ(panel.dropButton->y, panel.detailPopup.y + panel.detailPopup.height - 26);

    // A tap outside the popup closes it; a tap on an empty equipment slot then marks that slot.
    tap(panel, 5, 5);
    EXPECT_FALSE(panel.detailPopup.isOpen());
    Char::me()->worn = {kittest::sampleItem(pants, 1), nullptr};
    tapBody(panel, 0, *Char::me());
    ASSERT_TRUE(panel.detailPopup.isOpen());
    tap(panel, 5, 5);
    tapBody(panel, 1, *Char::me());
    EXPECT_FALSE(panel.detailPopup.isOpen());
    EXPECT_EQ(panel.touchedBodySlot, 1);
}

TEST_F(InfoBodyItemsTest, AnActionOnASlotThatChangedSendsNothingAndClosesThePopup) {
    bag(20, {kittest::sampleItem(coat, 1), kittest::sampleItem(flask, 2)});
    auto& panel = shown(1280, 720, 1);
    tapBag(panel, 0);
    const auto wear = panel.useButton;
    ASSERT_TRUE(wear);
    // The server's bag arrives in between: another kind lies at index 0 now.
    Char::me()->bag[0] = kittest::sampleItem(flask, 5);
    wear->perform();
    EXPECT_TRUE(recorder.sent.empty());
    EXPECT_FALSE(panel.detailPopup.isOpen());

    // The same kind at the index is still the item the player saw.
    tapBag(panel, 1);
    Char::me()->bag[1] = kittest::sampleItem(flask, 9);
    panel.update();
    ASSERT_TRUE(panel.detailPopup.isOpen());
    panel.useButton->perform();
    EXPECT_EQ(bodiesOf(Cmd::USE_ITEM), (std::vector<std::vector<int8_t>>{{0, 1, 1}}));

    // Emptied by the server: the popup closes at the next frame.
    tapBag(panel, 1);
    ASSERT_TRUE(panel.detailPopup.isOpen());
    Char::me()->bag[1] = nullptr;
    panel.update();
    EXPECT_FALSE(panel.detailPopup.isOpen());
}

TEST_F(InfoBodyItemsTest, TheServersNewBagOrEquipmentClosesAPopupWhoseSlotChanged) {
    using testserver::Body;
    using testserver::RecordsPart;
    bag(20, {kittest::sampleItem(coat, 1), kittest::sampleItem(flask, 2)});
    auto& panel = shown(1280, 720, 1);
    const auto bagMessage = [](std::vector<RecordsPart::Slot> slots) {
        Body b;
        b.i8(0);
        RecordsPart::putSlots(b, slots);
        gametest::dispatch(Cmd::BAG, b);
    };
    // The flask stays where it was: the popup on it stays open.
    tapBag(panel, 1);
    ASSERT_TRUE(panel.detailPopup.isOpen());
    bagMessage({{}, {22, {}, 1, false, 0}});
    panel.update();
    EXPECT_TRUE(panel.detailPopup.isOpen());
    // The coat moved away from index 0.
    tapBag(panel, 0);
    bagMessage({{}, {22, {}, 1, false, 0}});
    panel.update();
    EXPECT_FALSE(panel.detailPopup.isOpen());

    // The own record replaces the equipment: the worn trousers' popup closes with them gone.
    Char::me()->worn = {kittest::sampleItem(coat, 1), kittest::sampleItem(pants, 1)};
    tapBody(panel, 1, *Char::me());
    ASSERT_TRUE(panel.detailPopup.isOpen());
    RecordsPart::OwnState own;
    own.worn = {{20, {}, 1, false, 0}, {}};
    gametest::dispatch(Cmd::OWN_INFO, RecordsPart::ownInfo(1, "Lâm", 64, own));
    ASSERT_EQ(Char::me()->worn.size(), 2u);
    panel.update();
    EXPECT_FALSE(panel.detailPopup.isOpen());
}

TEST_F(InfoBodyItemsTest, AnIndexIsSentOnlyWhereItsByteCanCarryIt) {
    // The byte of an item use carries 0 to 254 (255 would read as -1, "by template"); a move's 0 to 255.
    struct Case {
        int32_t index;
        int32_t action;
        bool sent;
    };
    const Case cases[] = {
        {200, InfoBodyPanel::ACTION_WEAR, true},  {255, InfoBodyPanel::ACTION_WEAR, true},
        {256, InfoBodyPanel::ACTION_WEAR, false}, {254, InfoBodyPanel::ACTION_USE, true},
        {255, InfoBodyPanel::ACTION_USE, false},  {299, InfoBodyPanel::ACTION_DROP, false},
    };
    for (const Case& c : cases) {
        recorder.sent.clear();
        Char::me()->bag.assign(300, nullptr);
        auto item = kittest::sampleItem(c.action == InfoBodyPanel::ACTION_WEAR ? coat : flask, 1);
        Char::me()->bag[size_t(c.index)] = item;
        auto& panel = shown(1280, 720, 1);
        panel.bagSelected = c.index;
        panel.openBagItem(item, 0, 0, 34, 34);
        panel.onAction(c.action, std::any(item));
        ASSERT_EQ(recorder.sent.size(), c.sent ? 1u : 0u) << c.index;
        if (c.sent) EXPECT_EQ(uint8_t(recorder.sent[0].bytes.back()), c.index);
    }
}

}  // namespace
