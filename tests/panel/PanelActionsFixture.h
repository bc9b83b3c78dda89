#pragma once
// The classic panel's actions: the panel fixture with the option kinds the items name, items made
// with their kind and options, and the last request of a command read back.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PanelFixture.h"
#include "core/Menu.h"
#include "core/MessageDialog.h"
#include "game/GameScr.h"
#include "media/TextTable.h"
#include "world/ItemOption.h"
#include "world/ItemOptionTemplate.h"

namespace paneltest {

inline std::string optionName(int id) {
    switch (id) {
        case 6: return "Hút HP #%";
        case 30: return "$Không thể giao dịch";
        case 41: return "Màu tên #";
        case 50: return "Giảm sát thương chuẩn #%";
        case 51: return "Sát thương Boss +#%";
        case 52: return "NÉ ĐÒN +#%";
        case 53: return "TNSM +#%";
        case 54: return "Tiềm năng +#%";
        case 55: return "Vàng rơi +#%";
        case 72: return "Cấp #";
        case 102: return "Sao #";
        case 107: return "Ô sao #";
        default: return "Tấn công +" + std::to_string(id) + " #";
    }
}

// An item of a kind (template id, type) with its options and quantity.
inline std::shared_ptr<Item> item(int16_t templateId, int8_t type, std::vector<std::pair<int, int>> options = {},
                                  int quantity = 1, int8_t race = 3, int32_t power = 0,
                                  std::string description = "Mô tả") {
    auto i = std::make_shared<Item>();
    i->template_ = std::make_shared<ItemTemplate>(templateId, type, race, "Đồ " + std::to_string(templateId),
                                                  std::move(description), 1, power, int16_t(3000 + templateId), -1,
                                                  false);
    for (const auto& [id, value] : options) i->options.emplace_back(id, value);
    i->quantity = quantity;
    return i;
}

// n bag slots of one type, their positions set.
inline std::vector<std::shared_ptr<Item>> slots(int n, int8_t type = 6) {
    std::vector<std::shared_ptr<Item>> out;
    for (int k = 0; k < n; ++k) {
        auto i = item(int16_t(200 + k), type);
        i->inventoryIndex = k;
        out.push_back(std::move(i));
    }
    return out;
}

class PanelActions : public PanelModel {
protected:
    void SetUp() override {
        PanelModel::SetUp();
        GameScr::itemOptionTemplates.clear();
        for (int id = 0; id < 120; ++id)
            GameScr::itemOptionTemplates.push_back(std::make_shared<ItemOptionTemplate>(id, optionName(id), 0));
        // The texts of the dialogs and the member roles, and the canvas's one message dialog.
        TextTable::setLanguage(0);
        GameCanvas::messageDialog = std::make_shared<MessageDialog>();
        me = Char::me();
        me->worn.clear();
        me->bag.clear();
        me->box.clear();
    }
    void TearDown() override {
        GameCanvas::endDialog();
        GameCanvas::messageDialog.reset();
        GameCanvas::menu->hide();
        TextTable::resetState();
        GameScr::itemOptionTemplates.clear();
        PanelModel::TearDown();
    }
    // The bytes of the last request of that command, none when there was none.
    std::optional<std::vector<int8_t>> last(int8_t cmd) const {
        const auto all = sentOf(cmd);
        if (all.empty()) return std::nullopt;
        return all.back().bytes;
    }
    // The open message dialog's text, its lines joined by blanks; "" without one.
    static std::string dialogText() {
        auto* dialog = dynamic_cast<MessageDialog*>(GameCanvas::currentDialog.get());
        if (!dialog) return "";
        std::string s;
        for (const auto& l : dialog->lines) s += (s.empty() ? "" : " ") + l;
        return s;
    }
    static MessageDialog* dialog() { return dynamic_cast<MessageDialog*>(GameCanvas::currentDialog.get()); }
    std::shared_ptr<Char> me;
};

}  // namespace paneltest
