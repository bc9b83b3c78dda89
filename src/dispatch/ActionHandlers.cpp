#include "dispatch/ActionHandlers.h"

#include <string>
#include <vector>

#include "base/DataReader.h"
#include "core/ChatPopup.h"
#include "core/NoticeBox.h"
#include "dispatch/Bounded.h"
#include "dispatch/DispatchTable.h"
#include "game/GameScr.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "world/Char.h"
#include "world/Npc.h"

namespace {

// A speech stays until the player answers it.
constexpr int32_t kSpeechLifetime = 100000;

void autoFight(Message& m) { GameScr::autoFightAllowed = m.reader().readByte() == 1; }

void npcTalk(Message& m) {
    DataReader& r = m.reader();
    const int16_t templateId = r.readShort();
    const std::string speech = bounded::userText(r);
    // Each entry is at least its two length bytes.
    const int32_t n = bounded::count(r, r.readByte(), 2);
    std::vector<std::string> entries;
    entries.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i) entries.push_back(bounded::userText(r));
    const auto npc = GameScr::findNpcByTemplate(templateId);
    if (!npc) return;
    NoticeBox::close();
    Char::me()->npcTalking = npc;
    ChatPopup::create(speech, kSpeechLifetime, npc);
    if (!entries.empty()) GameScr::getInstance().openNpcMenu(entries, npc);
}

}  // namespace

void ActionHandlers::install(DispatchTable& stage1, DispatchTable& /*stage2*/) {
    stage1.add(Cmd::AUTO_FIGHT, "AUTO_FIGHT", autoFight);
    stage1.add(Cmd::NPC_TALK, "NPC_TALK", npcTalk);
}
