/*
 * Assigns lambdas to static callback slots of the dispatch classes; when called, they open or
 * update the matching screen. They capture nothing and look up singletons and GameCanvas members
 * at call time, so install can run before those objects exist, and running it again just replaces
 * the slots.
 */
#include "core/ScreenHooks.h"

#include "core/CardTopUpScreen.h"
#include "core/CharSelectPanel.h"
#include "core/ChatPopup.h"
#include "core/ChatTextField.h"
#include "core/ClanMessage.h"
#include "core/CreateChar.h"
#include "core/GameCanvas.h"
#include "core/LuckyWheelScr.h"
#include "core/ServerInputForm.h"
#include "core/TextInput.h"
#include "dispatch/Controller.h"
#include "dispatch/ImageHandlers.h"
#include "dispatch/LoginHandlers.h"
#include "dispatch/ScreenHandlers.h"
#include "game/GameScr.h"
#include "panel/TabPanel.h"
#include "start/LoginScr.h"
#include "world/Char.h"

void ScreenHooks::install() {
    ScreenHandlers::onCharacterList = [](std::vector<ListingEntry> entries) {
        // Stored before the panel test, so the list is kept even when there is no panel to show
        // it.
        CharSelectPanel::characters = std::move(entries);
        if (auto panel = GameCanvas::charSelectPanel) {
            panel->show();
            panel->layoutSlots(int32_t(CharSelectPanel::characters.size()));
        }
    };
    ScreenHandlers::onCreateCharacter = [] {
        Char::waitingForServer = false;
        LoginScr::waitingForServer = false;
        // The parts load at most once while partsLoaded stays true, and before the creation screen
        // is shown.
        if (!GameScr::partsLoaded) GameScr::loadPartsAndImages();
        CreateChar::creationPending = true;
        CreateChar::getInstance().show();
    };
    ScreenHandlers::onCardTopUp = [] { CardTopUpScreen::getInstance().show(); };
    ScreenHandlers::onServerForm = [](const std::string& title, const std::vector<ScreenHandlers::FormField>& fields) {
        ChatTextField::getInstance().setShowing(false);
        auto& form = ServerInputForm::getInstance();
        // open rebuilds form.fields, so it must come before the loop that fills them in. It also
        // caps the count: for 130 descriptors the form has 127 fields, and the second loop bound
        // leaves the last three unused.
        form.open(int32_t(fields.size()), title);
        for (size_t i = 0; i < fields.size() && i < form.fields.size(); ++i) {
            TextInput& f = *form.fields[i];
            f.title = fields[i].hint;
            switch (fields[i].kind) {
                case 0: f.setInputMode(TextInput::INPUT_NUMBER); break;
                case 1: f.setInputMode(TextInput::INPUT_TEXT); break;
                case 2: f.setInputMode(TextInput::INPUT_PASSWORD); break;
                // An unknown kind still gets its hint and keeps the input mode the field was made
                // with.
                default: break;
            }
        }
    };
    ScreenHandlers::onLuckyWheelRound = [](std::vector<int16_t> icons, int8_t currencyKind, int32_t price,
                                           int16_t ticketTemplate) {
        LuckyWheelScr::getInstance().openRound(icons, currencyKind, price, ticketTemplate);
    };
    ScreenHandlers::onLuckyWheelPrizes = [](std::vector<int16_t> icons) { LuckyWheelScr::getInstance().showPrizes(icons); };
    Controller::clanMessageSink = [](const Controller::ClanMessageFields& record, int32_t position) {
        // Runs for every record; the tests below only decide whether the open detail is refreshed
        // too.
        ClanMessage::receive(record, position);
        // A bean request's counters reach the classic panel's detail while it shows that request.
        const auto& p = GameCanvas::panel;
        if (record.kind != 1 || !p || !p->detailPopup || p->panelType != TabPanel::MAIN || p->currentTab != 3 ||
            TabPanel::mainTabs.size() != 5)
            return;
        // The ids must match, or the counters of one request would be written into the detail of
        // another.
        if (const auto shown = p->clanMessageAt(); shown && shown->messageId == record.messageId)
            p->setReceivedLine(record.received, record.needed);
    };
    // The templates of a clan's icon while in a clan: the panel's picker changes the clan's icon.
    ImageHandlers::onClanIconList = [] {
        if (Char::me() && Char::me()->clan && GameCanvas::panel) GameCanvas::panel->openClanIconPicker();
    };
    LoginHandlers::onServerLink = [](const std::string& caption, const std::string& address) {
        ChatPopup::attachServerLink(caption, address);
    };
}
