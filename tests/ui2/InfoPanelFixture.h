#pragma once
// Shared fixture of the information panel's tests: the kit's headless harness in the new interface,
// the own character and its disciple as fresh records, invented item kinds, the texts loaded, the
// canvas's dialog and menu, and what the session would send recorded. The pointer helpers put one
// frame's pointer state on the canvas and run the panel's input for it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "SampleItems.h"
#include "core/DialogBase.h"
#include "core/GameCanvas.h"
#include "core/Menu.h"
#include "core/MessageDialog.h"
#include "core/NoticeBox.h"
#include "game/GameScr.h"
#include "media/TextTable.h"
#include "net/RequestSender.h"
#include "support/SentRecorder.h"
#include "ui2/InfoBodyPanel.h"
#include "world/Char.h"
#include "world/ItemTemplateTable.h"

namespace infotest {

class InfoPanelTest : public kittest::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        TextTable::setLanguage(0);
        resetRecords();
        kittest::sampleOptionKinds();
        GameCanvas::isNewInterface = true;
        if (!GameCanvas::messageDialog) GameCanvas::messageDialog = std::make_shared<MessageDialog>();
        Char::installRequestSources();
        coat = kittest::sampleKind(20, "Áo Gió Lam", 1, 0);
        pants = kittest::sampleKind(21, "Quần Gió Lam", 2, 1);
        flask = kittest::sampleKind(22, "Bình Sương", 3, 6);
    }
    void TearDown() override {
        GameCanvas::endDialog();
        GameCanvas::menu->hide();
        GameCanvas::currentScreen.reset();
        GameCanvas::isNewInterface = false;
        NoticeBox::resetState();
        resetRecords();
        GameScr::resetRecordTables();
        KitTest::TearDown();
    }
    static void resetRecords() {
        InfoBodyPanel::resetState();
        GameScr::resetState();
        Char::resetState();
        Char::resetMe();
        ItemTemplateTable::resetState();
    }

    // The panel as shown on a canvas of that size.
    InfoBodyPanel& shown(int32_t w, int32_t h, int32_t tab = 0) {
        kittest::resetCanvas(w, h);
        auto& panel = InfoBodyPanel::getInstance();
        panel.openTab(tab);
        panel.updatePosition();
        panel.updateLayout();
        return panel;
    }
    // A tap at (x, y): the press, then its release, each a frame of the panel's input.
    void tap(InfoBodyPanel& panel, int32_t x, int32_t y) {
        press(panel, x, y);
        GameCanvas::pointerDown = false;
        GameCanvas::releasePending = true;
        panel.updateKey();
    }
    void press(InfoBodyPanel& panel, int32_t x, int32_t y) {
        GameCanvas::pointerX = GameCanvas::pressX = x;
        GameCanvas::pointerY = GameCanvas::pressY = y;
        GameCanvas::pointerDown = GameCanvas::pressValid = true;
        GameCanvas::releasePending = false;
        panel.updateKey();
    }
    std::vector<test::Sent> sentOf(int8_t cmd) const {
        std::vector<test::Sent> out;
        for (const auto& s : recorder.sent)
            if (s.cmd == cmd) out.push_back(s);
        return out;
    }
    // The open message dialog's lines joined by blanks, "" without one.
    static std::string dialogText() {
        const auto d = std::dynamic_pointer_cast<MessageDialog>(GameCanvas::currentDialog);
        std::string out;
        for (const auto& l : d ? d->lines : std::vector<std::string>{}) out += (out.empty() ? "" : " ") + l;
        return out;
    }

    test::SentRecorder recorder;
    std::shared_ptr<ItemTemplate> coat, pants, flask;
};

}  // namespace infotest
