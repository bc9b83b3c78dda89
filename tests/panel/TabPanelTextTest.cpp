// The answers of the panel's text line, told apart by the line's title alone (trailing blanks
// included): the request each title sends, the refusals of quantities and prices that are not
// above 0 (a trade amount may be 0), the lines that stay open for a correction, the price prompt
// that follows a consignment quantity on the tenth tick, the received counter of the detail popup,
// and the inner power target of the automation.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "PanelActionsFixture.h"
#include "auto/ModSettings.h"
#include "core/ChatPopup.h"
#include "core/ChatTextField.h"
#include "core/Command.h"
#include "core/TextInput.h"
#include "game/InfoMessage.h"
#include "game/InfoMessageBox.h"
#include "game/InfoMessageList.h"
#include "net/Cmd.h"

using paneltest::item;
using paneltest::PanelActions;
using Bytes = std::vector<int8_t>;

namespace {

class PanelText : public PanelActions {
protected:
    void SetUp() override {
        PanelActions::SetUp();
        InfoMessageBox::getInstance().init();
        listing = item(7, 0, {}, 5);
        listing->itemId = 0x0102;
        listing->inventoryIndex = 4;
        me->gold = 1000;
        panel().selectedItem = listing;
    }
    void TearDown() override {
        ModSettings::crystallizeTarget.reset();
        ModSettings::targetStars = -1;
        ModSettings::innerPowerOption.clear();
        ModSettings::innerPowerTarget = -1;
        PanelActions::TearDown();
    }
    ChatTextField& line() {
        auto& p = panel();
        if (!p.inputField) {
            p.inputField = std::make_shared<ChatTextField>();
            p.inputField->setUpCommands();
        }
        return *p.inputField;
    }
    // The line open under the title with the text typed, then sent to its handler.
    void answer(const std::string& title, const std::string& typed) {
        auto& l = line();
        l.handler = &panel();
        l.title = title;
        l.field.setInputMode(TextInput::INPUT_NUMBER);
        l.field.setText(typed);
        l.showing = true;
        panel().onChatSubmitted(typed, "");
    }
    static std::string notice() {
        const auto& box = GameScr::infoBox;
        return box && box->list->messages.size() > 0 ? box->list->messages.last()->text : std::string();
    }
    std::shared_ptr<Item> listing;
};

constexpr const char* kWrongAmount = "Nhập sai số tiền, vui lòng nhập lại";
constexpr const char* kWrongQuantity = "Nhập sai số lượng, vui lòng nhập lại";
constexpr const char* kGemQuestion =
    "Khi bán thành công sẽ nhận lại Hồng Ngọc không phải Ngọc, bạn có muốn tiếp tục kí gửi?";

}  // namespace

TEST_F(PanelText, EveryTitleAnswersItsOwnPromptAndTheBlanksTellTheSalesApart) {
    const int8_t none = 0;
    const struct {
        const char* title;
        const char* typed;
        int8_t cmd;      // the one request sent, 0 none
        Bytes bytes;     // its body; empty: any
        const char* dialog;
        const char* notice;
        bool stays;      // the line stays open
    } cases[] = {
        // The sales: one item, a quantity before (its blank), and a title no prompt gives.
        {"Bán bằng vàng", "2500", Cmd::CONSIGN, {0, 1, 2, 0, 0, 0, 9, -60, 0, 0, 0, 1}, "", "", false},
        {"Bán bằng vàng ", "2500", Cmd::CONSIGN, {0, 1, 2, 0, 0, 0, 9, -60, 0, 0, 0, 3}, "", "", false},
        {"Bán bằng vàng  ", "2500", none, {}, "", "", true},
        {"Bán bằng vàng", "0", none, {}, kWrongAmount, "", false},
        {"Bán bằng vàng", "-5", none, {}, kWrongAmount, "", false},
        {"Bán bằng vàng", "99999999999", none, {}, kWrongAmount, "", false},
        {"Bán bằng ngọc", "40", none, {}, kGemQuestion, "", false},
        {"Bán bằng ngọc  ", "40", none, {}, kGemQuestion, "", false},
        {"Bán bằng ngọc", "0", none, {}, kWrongAmount, "", false},
        {"Bán bằng ngọc ", "40", none, {}, "", "", true},
        {"Nhập số lượng ", "3", none, {}, "", "", false},
        {"Nhập số lượng  ", "5", none, {}, "", "", false},
        {"Nhập số lượng ", "0", none, {}, kWrongQuantity, "", true},
        {"Nhập số lượng  ", "-2", none, {}, kWrongQuantity, "", true},
        {"Nhập số lượng ", "6", none, {}, kWrongQuantity, "", true},
        {"Nhập số lượng", "3", none, {}, "", "", true},
        // The trade: a quantity above 0 within the stack, an amount of 0 or more within the gold.
        {"Nhập số lượng muốn giao dịch", "2", Cmd::TRADE, {2, 4, 0, 0, 0, 2}, "", "", false},
        {"Nhập số lượng muốn giao dịch", "0", none, {}, kWrongQuantity, "", false},
        {"Nhập số lượng muốn giao dịch", "6", none, {}, kWrongQuantity, "", false},
        {"Nhập số tiền muốn giao dịch", "0", Cmd::TRADE, {2, -1, 0, 0, 0, 0}, "", "", false},
        {"Nhập số tiền muốn giao dịch", "-1", none, {}, kWrongAmount, "", false},
        {"Nhập số tiền muốn giao dịch", "1001", none, {}, "Bạn không đủ tiền, vui lòng nhập lại", "", false},
        // The automation's numbers.
        {"Nhập chỉ số mong muốn", "abc", none, {}, "", "Chỉ số đã nhập không hợp lệ", false},
        {"Nhập số sao cần đập", "0", none, {}, "", "Số sao đã nhập không đúng", false},
        {"Nhập số sao cần đập", "5", none, {}, "", "Đập Đồ 7 đến 5 sao", false},
        // The protection code: digits only (the line stays), six of them.
        {"Nhập mã bảo vệ", "12a4b6", none, {}, "Mật khẩu bảo vệ chỉ cho nhập số.", "", true},
        {"Nhập mã bảo vệ", "12345", none, {}, "Mã bảo vệ phải có độ dài là 6 số.", "", false},
        {"Nhập mã bảo vệ", "123456", Cmd::PROTECTION_CODE, {0, 1, -30, 64}, "", "", false},
        {"Chat kênh thế giới", "xin chào", Cmd::CHAT_WORLD, {}, "", "", false},
        {"Nhập tên bang", "Mây Bạc", Cmd::CLAN_SEARCH, {}, "", "", false},
        {"Chat", "xin chào", none, {}, "", "", true},
    };
    for (const auto& c : cases) {
        const std::string what = std::string("\"") + c.title + "\" " + c.typed;
        auto& p = panel();
        recorder.sent.clear();
        GameCanvas::endDialog();
        GameScr::infoBox->clear();
        p.goldPricePending = p.gemPricePending = false;
        p.tradeOwnItems.clear();
        listing->panelMark = false;
        listing->requestedQuantity = 3;
        ModSettings::crystallizeTarget = listing;
        ModSettings::targetStars = -1;
        answer(c.title, c.typed);
        if (c.cmd == none) {
            EXPECT_TRUE(recorder.sent.empty()) << what;
        } else {
            const auto sent = sentOf(c.cmd);
            ASSERT_EQ(sent.size(), 1u) << what;
            EXPECT_EQ(recorder.sent.size(), 1u) << what;
            if (!c.bytes.empty()) EXPECT_EQ(sent[0].bytes, c.bytes) << what;
        }
        EXPECT_EQ(dialogText(), c.dialog) << what;
        EXPECT_EQ(notice(), c.notice) << what;
        EXPECT_EQ(line().showing, c.stays) << what;
    }
}

TEST_F(PanelText, TheAnswersChangeTheModelTheyName) {
    auto& p = panel();
    // A stack offered in part: marked at once and copied with the quantity into the own offer.
    answer("Nhập số lượng muốn giao dịch", "2");
    EXPECT_TRUE(listing->panelMark);
    ASSERT_EQ(p.tradeOwnItems.size(), 1);
    EXPECT_EQ(p.tradeOwnItems.get(0)->quantity, 2);
    EXPECT_EQ(p.tradeOwnItems.get(0)->inventoryIndex, 4);
    EXPECT_EQ(line().field.inputMode, TextInput::INPUT_TEXT) << "back to plain text";
    answer("Nhập số tiền muốn giao dịch", "700");
    EXPECT_EQ(p.tradeOwnGold, 700);
    // The quantities and the gem price the later steps read back.
    answer("Nhập số lượng ", "4");
    EXPECT_EQ(listing->requestedQuantity, 4);
    EXPECT_TRUE(p.goldPricePending);
    answer("Nhập số lượng  ", "2");
    EXPECT_TRUE(p.gemPricePending);
    answer("Bán bằng ngọc  ", "40");
    EXPECT_EQ(listing->panelValue2, 40);
    ASSERT_TRUE(dialog() && dialog()->cmdLeft && dialog()->cmdRight);
    EXPECT_EQ(dialog()->cmdLeft->actionId, 11001) << "after a quantity";
    EXPECT_EQ(dialog()->cmdRight->actionId, 11002);
    answer("Bán bằng ngọc", "40");
    EXPECT_EQ(dialog()->cmdLeft->actionId, 11000);
    answer("Nhập số sao cần đập", "5");
    EXPECT_EQ(ModSettings::targetStars, 5);
    // A cancelled prompt leaves the line in plain text.
    line().field.setInputMode(TextInput::INPUT_NUMBER);
    p.onChatCancelled();
    EXPECT_EQ(line().field.inputMode, TextInput::INPUT_TEXT);
}

TEST_F(PanelText, APrivateAnswerGoesToTheRememberedEntryButNeverToTheOwnCharacter) {
    auto& p = panel();
    const auto entryOf = [](int32_t charId) {
        auto e = std::make_shared<InfoMessage>("|0|xin chào");
        e->speaker = std::make_shared<Char>();
        e->speaker->charId = charId;
        return e;
    };
    me->charId = 500;
    const struct {
        int32_t type, sender;
        bool sent;
    } cases[] = {{TabPanel::MESSAGES, 501, true}, {TabPanel::MESSAGES, 500, false}, {TabPanel::FRIENDS, 502, true},
                 {TabPanel::ENEMIES, 503, false}};
    for (const auto& c : cases) {
        recorder.sent.clear();
        p.messages.clear();
        p.friends.clear();
        p.enemies.clear();
        (c.type == TabPanel::FRIENDS ? p.friends : c.type == TabPanel::ENEMIES ? p.enemies : p.messages).add(entryOf(c.sender));
        p.panelType = c.type;
        p.entryIndex = 0;
        answer("Chat player", "đi săn không");
        EXPECT_EQ(sentOf(Cmd::CHAT_PLAYER).size(), c.sent ? 1u : 0u) << c.type << " " << c.sender;
        EXPECT_FALSE(line().showing);
    }
}

TEST_F(PanelText, APriceAsksOnTheTenthTickAfterTheQuantityAndSendsTheQuantityChosen) {
    const struct {
        const char* quantityTitle;
        const char* priceTitle;
    } cases[] = {{"Nhập số lượng ", "Bán bằng vàng "}, {"Nhập số lượng  ", "Bán bằng ngọc  "}};
    for (const auto& c : cases) {
        auto& p = panel();
        answer(c.quantityTitle, "3");
        ASSERT_FALSE(line().showing);
        for (int tick = 1; tick <= 9; ++tick) {
            p.update();
            ASSERT_FALSE(line().showing) << "tick " << tick;
        }
        p.update();
        ASSERT_TRUE(line().showing) << "the tenth tick";
        EXPECT_EQ(line().title, c.priceTitle);
        EXPECT_EQ(line().field.placeholder, "Nhập số tiền");
        EXPECT_EQ(line().field.title, "Nhập số tiền") << "the classic field shows it while empty";
        EXPECT_EQ(line().field.text, "");
        EXPECT_EQ(line().field.inputMode, TextInput::INPUT_NUMBER);
        EXPECT_EQ(line().field.maxLength, 9);
        EXPECT_FALSE(p.goldPricePending || p.gemPricePending);
        EXPECT_EQ(p.pricePromptTicks, 0);
    }
    recorder.sent.clear();
    answer("Bán bằng vàng ", "2500");
    EXPECT_EQ(last(Cmd::CONSIGN), (Bytes{0, 1, 2, 0, 0, 0, 9, -60, 0, 0, 0, 3}));
}

TEST_F(PanelText, TheDetailsLastLineCountsTheBeansReceived) {
    auto& p = panel();
    p.setReceivedLine(3, 10);
    EXPECT_FALSE(p.detailPopup) << "no popup, nothing";
    p.detailPopup = std::make_shared<ChatPopup>();
    p.setReceivedLine(3, 10);
    EXPECT_TRUE(p.detailPopup->lines.empty());
    p.detailPopup->lines = {"Xin đậu", "Đã nhận 1/10"};
    p.setReceivedLine(3, 10);
    EXPECT_EQ(p.detailPopup->lines, (std::vector<std::string>{"Xin đậu", "Đã nhận 3/10"}));
}

TEST_F(PanelText, AMessageWithoutItsTextPartShowsNoText) {
    auto& p = panel();
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {{"0|1|Hẹn gặp ở bến", "Hẹn gặp ở bến"}, {"Hẹn gặp", ""}, {"0|Hẹn gặp", ""}};
    for (const auto& c : cases) {
        InfoMessage entry(c.text);
        p.showMessageInfo(entry);
        ASSERT_TRUE(p.detailPopup);
        std::string all;
        for (const auto& l : p.detailPopup->lines) all += l + "\n";
        EXPECT_EQ(all.find("Hẹn gặp") != std::string::npos, *c.shown != '\0') << c.text << "\n" << all;
    }
}

TEST_F(PanelText, TheDesiredStatIsKeptWithinTheOptionsMaximum) {
    const struct {
        const char* option;
        int32_t value;
        int32_t target;
        const char* keptOption;
        const char* notice;
    } cases[] = {
        {"Chí mạng +3 đến 10%", 8, 8, "Chí mạng", ""},
        {"Chí mạng +3 đến 10%", 10, 10, "Chí mạng", ""},
        {"Chí mạng +3 đến 10%", 11, -1, "Chí mạng +3 đến 10%", "Chỉ số đã chọn không đúng! (0)"},
        {"Chí mạng +3 đến 10%", 0, -1, "Chí mạng +3 đến 10%", "Chỉ số đã chọn không đúng! (0)"},
        {" Giáp dưới 5 đến 20%", 15, 15, "Giáp", ""},
        {"Giáp 5 đến 20%", 15, -1, "", "Có lỗi xảy ra, vui lòng liên hệ ADMIN!"},
        {"Giáp đến hết", 15, -1, "Giáp đến hết", "Chỉ số đã chọn không đúng! (0)"},
        {"", 15, -1, "", "Chỉ số đã chọn không đúng! (1)"},
    };
    for (const auto& c : cases) {
        GameScr::infoBox->clear();
        ModSettings::innerPowerOption = c.option;
        ModSettings::innerPowerTarget = -1;
        answer("Nhập chỉ số mong muốn", std::to_string(c.value));
        EXPECT_EQ(ModSettings::innerPowerTarget, c.target) << c.option << " " << c.value;
        EXPECT_EQ(ModSettings::innerPowerOption, c.keptOption) << c.option << " " << c.value;
        EXPECT_EQ(notice(), c.notice) << c.option << " " << c.value;
    }
}
