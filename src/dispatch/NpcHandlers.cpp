/*
 * Applies the server's messages about NPCs, the magic tree and the overlays above characters, and
 * fills the NPC template table from the map data set. Handlers read the message, look up the
 * target and change it if it is there. The tree's menu and an NPC's speech take the same road: the
 * talking NPC is stored on the own character, the texts become commands with id 88817, and the
 * shared menu shows them.
 */
#include "dispatch/NpcHandlers.h"

#include <memory>
#include <string>

#include "base/DataReader.h"
#include "base/GameUtil.h"
#include "core/ChatPopup.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Menu.h"
#include "dispatch/Bounded.h"
#include "dispatch/Controller.h"
#include "dispatch/DataSets.h"
#include "dispatch/DispatchTable.h"
#include "dispatch/MobHandlers.h"
#include "game/GameScr.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "world/Char.h"
#include "world/CharOverlay.h"
#include "world/MagicTree.h"
#include "world/Npc.h"
#include "world/NpcTemplate.h"

namespace {

// The smallest template: an empty name's 2 length bytes, three 2-byte part ids and the row count,
// 9 bytes in all. Four templates thus need at least 36 bytes.
constexpr int32_t kTemplateBytes = 2 + 2 + 2 + 2 + 1;
// The speech shows until it is closed.
constexpr int32_t kTalkLifetime = 100000;

void charOverlay(Message& m) {
    DataReader& r = m.reader();
    const int32_t charId = r.readInt();
    const int8_t b = r.readByte();
    const auto c = MobHandlers::characterById(charId);
    if (b == 1) {
        const int16_t imageId = r.readShort();
        auto overlay = std::make_shared<CharOverlay>();
        overlay->imageId = imageId;
        const int8_t frameCount = r.readByte();
        if (frameCount >= 1) {
            // A read failure in the frame part is logged and goes no further, so the character
            // still gets the overlay, with its default look.
            try {
                // This count is the sequence's length, separate from frameCount: 3 frames may be
                // played as the 4 steps 0, 1, 2, 1.
                const int32_t n = bounded::count(r, r.readByte(), 1);
                std::vector<int32_t> sequence(static_cast<size_t>(n));
                for (auto& f : sequence) f = r.readByte();
                const int16_t w = r.readShort();
                const int16_t h = r.readShort();
                // An empty sequence keeps the default look.
                if (!sequence.empty()) overlay->setFrames(frameCount, std::move(sequence), w, h);
            } catch (const std::exception& e) {
                GameUtil::debugLog(std::string("overlay frames not read: ") + e.what());
            }
        } else {
            // Width and height are sent even without frames; they are read and dropped.
            r.readShort();
            r.readShort();
        }
        if (!c) return;
        overlay->x = c->x;
        // The overlay sits 40 above the character's own position: y 300 gives 260. The position is
        // copied once here.
        overlay->y = c->y - 40;
        c->overlay = std::move(overlay);
        return;
    }
    // Any b but 1 removes the overlay. vanish must run before the reset, which gives up the
    // character's reference to it.
    if (c && c->overlay) {
        c->overlay->vanish();
        c->overlay.reset();
    }
}

void magicTree(Message& m) {
    DataReader& r = m.reader();
    const int8_t action = r.readByte();
    GameUtil::debugLog("act= " + std::to_string(action));
    const auto tree = GameScr::getInstance().magicTree;
    try {
        if (action == 0) {
            GameUtil::debugLog("toi duoc day");
            const int16_t imageId = r.readShort();
            std::string name = bounded::userText(r);
            // These three fields are not used, but they must be read so that the pea counts after
            // them come from the right bytes.
            r.readShort();
            r.readShort();
            r.readByte();
            const int16_t peas = r.readShort();
            const int16_t maxPeas = r.readShort();
            bounded::userText(r);
            const int32_t seconds = r.readInt();
            // A position is two bytes, so 5 positions need 10 bytes. Both lists get the same
            // length and share an index.
            const int32_t n = bounded::count(r, r.readByte(), 2);
            std::vector<int32_t> xs(static_cast<size_t>(n)), ys(static_cast<size_t>(n));
            for (int32_t i = 0; i < n; ++i) {
                xs[size_t(i)] = r.readByte();
                ys[size_t(i)] = r.readByte();
            }
            const bool upgrading = r.readBool();
            // Checked after the last read: without a tree the message is still read to its end and
            // then dropped.
            if (!tree) return;
            tree->setInfo(imageId, std::move(name), peas, maxPeas, seconds, std::move(xs), std::move(ys), upgrading);
            GameUtil::debugLog("curr Peas= " + std::to_string(tree->peas));
        } else if (action == 1) {
            const int32_t n = bounded::count(r, r.readByte(), 2);
            ObjectList<std::shared_ptr<Command>> list;
            for (int32_t i = 0; i < n; ++i)
                list.add(std::make_shared<Command>(bounded::userText(r), GameCanvas::getInstance(), 88817));
            // The menu does not depend on the tree: with entries and no tree it is still shown,
            // and npcTalking keeps its former value.
            if (tree) Char::me()->npcTalking = tree;
            if (n > 0) GameCanvas::menu->show(std::move(list), 3);
        } else if (action == 2) {
            const int16_t after = r.readShort();
            const int32_t seconds = r.readInt();
            if (tree) tree->setPicked(after, seconds);
        }
    } catch (const std::exception& e) {
        GameUtil::debugLog(std::string("Loi MAGIC_TREE ") + e.what());
        // Unlike the overlay's frames, a failure here is passed on to the caller after logging.
        // The tree is touched after an action's last read, so a message cut short leaves it as it
        // was.
        throw;
    }
}

void npcTalk(Message& m) {
    DataReader& r = m.reader();
    const int16_t templateId = r.readShort();
    const std::string text = bounded::userText(r);
    const int32_t n = bounded::count(r, r.readByte(), 2);
    std::vector<std::string> entries;
    entries.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i) entries.push_back(bounded::userText(r));
    // The lookup waits until the speech and all entries are read, so a message cut short opens no
    // half-filled menu.
    const auto npc = GameScr::findNpcByTemplate(templateId);
    if (!npc) return;
    Char::me()->npcTalking = npc;
    ChatPopup::showPaged(text, kTalkLifetime, npc);
    if (entries.empty()) return;
    ObjectList<std::shared_ptr<Command>> list;
    // The texts are moved into the commands; entries must not be used after this loop.
    for (auto& e : entries) list.add(std::make_shared<Command>(std::move(e), GameCanvas::getInstance(), 88817));
    GameCanvas::menu->show(std::move(list), 3);
}

void npcCountdown(Message& m) {
    DataReader& r = m.reader();
    const int16_t templateId = r.readShort();
    const int32_t n = bounded::count(r, r.readByte(), 2);
    std::vector<int32_t> pictures(static_cast<size_t>(n));
    for (auto& p : pictures) p = r.readShort();
    const int8_t index = r.readByte();
    const int32_t seconds = r.readInt();
    const auto npc = GameScr::findNpcByTemplate(templateId);
    if (!npc) return;
    // The pictures are replaced before the countdown starts, so the index refers to this message's
    // list and not to the former one.
    npc->pictureIds = std::move(pictures);
    npc->setCountdown(index, seconds);
}

void npcEvent(Message& m) {
    // The flag is shared by all NPCs; the template id decides only whether it is set.
    if (GameScr::findNpcByTemplate(m.reader().readShort())) Npc::eventActive = true;
}

}  // namespace

void NpcHandlers::readTemplates(const std::vector<int8_t>& bytes) {
    DataReader r(bytes);
    // Read unsigned, so a table can hold up to 255 templates; a signed byte would turn 200 into
    // -56.
    const int32_t n = bounded::count(r, r.readUnsignedByte(), kTemplateBytes);
    std::vector<std::shared_ptr<NpcTemplate>> table;
    table.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i) {
        auto t = std::make_shared<NpcTemplate>();
        t->templateId = i;
        t->name = bounded::userText(r);
        t->headId = r.readShort();
        t->bodyId = r.readShort();
        t->legId = r.readShort();
        const int32_t rows = bounded::count(r, r.readByte(), 1);
        t->menu.resize(size_t(rows));
        // Rows may differ in length, and a row with a count of 0 stays as an empty list, which
        // keeps the later rows at their index.
        for (auto& row : t->menu) {
            const int32_t k = bounded::count(r, r.readByte(), 2);
            for (int32_t j = 0; j < k; ++j) row.push_back(bounded::userText(r));
        }
        table.push_back(std::move(t));
    }
    // The table is built aside and put in place once whole. If a read throws before this, the
    // former templates stay in use.
    Npc::templates = std::move(table);
}

void NpcHandlers::installSetReaders() {
    DataSets::registerSetReader(DataSets::MAP, "npc templates", [](const DataSets::DataSet& set) {
        // A data set without the entry leaves the present table alone.
        if (const auto* bytes = set.find(kTemplateEntry)) readTemplates(*bytes);
    });
}

void NpcHandlers::install(DispatchTable& stage1, DispatchTable& stage2) {
    stage2.add(Cmd::CHAR_OVERLAY, "CHAR_OVERLAY", charOverlay);
    stage1.add(Cmd::MAGIC_TREE, "MAGIC_TREE", magicTree);
    stage1.add(Cmd::NPC_TALK, "NPC_TALK", npcTalk);
    stage2.add(Cmd::NPC_COUNTDOWN, "NPC_COUNTDOWN", npcCountdown);
    stage2.add(Cmd::NPC_EVENT, "NPC_EVENT", npcEvent);
}
