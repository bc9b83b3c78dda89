/*
 * Decodes messages meant for whole screens and passes the results to std::function hooks, so the
 * dispatch code does not depend on the screens themselves. Each hook is tested before the call,
 * and without one the decoded data is dropped. Lists are built in local vectors, so a hook sees a
 * complete list or is not called. Clan messages and the lucky wheel are instead forwarded to
 * Controller and Controller2, which read them.
 */
#include "dispatch/ScreenHandlers.h"

#include <algorithm>

#include "base/DataReader.h"
#include "base/GameUtil.h"
#include "base/SystemUtil.h"
#include "core/GameCanvas.h"
#include "core/NoticeBox.h"
#include "dispatch/Bounded.h"
#include "dispatch/Controller.h"
#include "dispatch/Controller2.h"
#include "dispatch/DispatchTable.h"
#include "net/Cmd.h"
#include "net/Message.h"

namespace {

// i32 id, utf name (2+), three i16 parts, i64 power.
constexpr int32_t kMinCharacterBytes = 4 + 2 + 6 + 8;

// The count is a signed byte, so at most 127 characters fit; 0xFF reads as -1 and becomes 0. Each
// character takes at least 20 bytes.
void characterList(Message& m) {
    DataReader& r = m.reader();
    Controller::markStep("character count");
    // A negative count from the server means an empty list.
    const int32_t n = bounded::count(r, std::max<int32_t>(0, r.readByte()), kMinCharacterBytes);
    // The line is only built when it is written: the flood of small messages pays nothing for it.
    if (SystemUtil::isDebug) GameUtil::debugLog("[LEN] sl nguoi choi " + std::to_string(n));
    std::vector<ListingEntry> entries;
    entries.reserve(static_cast<size_t>(n));
    Controller::markStep("characters");
    for (int32_t i = 0; i < n; ++i) {
        // Fields go into locals first because C++ does not fix the order in which call arguments
        // are evaluated; reads inside the create call could mix them up.
        const int32_t id = r.readInt();
        std::string name = bounded::userText(r);
        const int16_t part1 = r.readShort();
        const int16_t part2 = r.readShort();
        const int16_t part3 = r.readShort();
        const int64_t power = r.readLong();
        entries.push_back(ListingEntry::create(id, std::move(name), part1, part2, part3, power));
    }
    if (ScreenHandlers::onCharacterList) ScreenHandlers::onCharacterList(std::move(entries));
}

void createCharacter(Message&) {
    // Closed before the hook runs, so a dialog that the hook opens stays open. It is closed even
    // when no hook is set.
    GameCanvas::endDialog();
    if (ScreenHandlers::onCreateCharacter) ScreenHandlers::onCreateCharacter();
}

void cardTopUp(Message&) {
    if (ScreenHandlers::onCardTopUp) ScreenHandlers::onCardTopUp();
}

void serverForm(Message& m) {
    DataReader& r = m.reader();
    Controller::markStep("form title");
    const std::string title = bounded::userText(r);
    // A field takes at least 3 bytes: the two length bytes of its hint and its kind. A form
    // without fields still reaches the hook.
    const int32_t n = bounded::count(r, std::max<int32_t>(0, r.readByte()), 3);
    Controller::markStep("form fields");
    std::vector<ScreenHandlers::FormField> fields;
    fields.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        ScreenHandlers::FormField f;
        f.hint = bounded::userText(r);
        f.kind = r.readByte();
        fields.push_back(std::move(f));
    }
    if (SystemUtil::isDebug) GameUtil::debugLog("titile= " + title);
    // Title and fields are passed by reference to locals; a hook that needs them later must copy
    // them.
    if (ScreenHandlers::onServerForm) ScreenHandlers::onServerForm(title, fields);
}

void clanMessage(Message& m) {
    // Closed before the record is read, so the box is gone even if reading throws.
    NoticeBox::close();
    Controller::getInstance().readClanMessage(m, 0);
}

}  // namespace

void ScreenHandlers::install(DispatchTable& stage1, DispatchTable& stage2) {
    stage1.add(Cmd::CHAR_LIST, "CHAR_LIST", characterList);
    stage1.add(Cmd::CREATE_CHAR_OPEN, "CREATE_CHAR_OPEN", createCharacter);
    stage1.addSub(Cmd::ACCOUNT, Cmd::Account::CARD_TOP_UP_SCREEN, "CARD_TOP_UP_SCREEN", cardTopUp);
    stage1.add(Cmd::CLAN_MESSAGE, "CLAN_MESSAGE", clanMessage);
    stage2.add(Cmd::SERVER_FORM, "SERVER_FORM", serverForm);
    stage2.add(Cmd::LUCKY_WHEEL, "LUCKY_WHEEL", [](Message& m) { Controller2::getInstance().readLuckyWheel(m); });
}

void ScreenHandlers::resetState() {
    // An empty function counts as false in the handlers' tests, so messages arriving after a reset
    // are read without effect until hooks are set again.
    onCharacterList = {};
    onCreateCharacter = {};
    onCardTopUp = {};
    onServerForm = {};
    onLuckyWheelRound = {};
    onLuckyWheelPrizes = {};
}
