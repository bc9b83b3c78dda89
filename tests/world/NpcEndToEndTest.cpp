// End to end against the test server process in its village world: the meadow's NPCs come with
// their templates, the magic tree asks for its information and shows its beans, two dressed
// players enter (a mount, auras, a set effect, a clan icon, a "$" name, a companion overlay); a tap
// on the tree's popup asks for the menu, the server's picking takes the beans one per tick and the
// popup shows the new count; an NPC answers a talk. The scene is saved as a screenshot at zoom 2.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ChatPopup.h"
#include "core/Command.h"
#include "core/NoticeBox.h"
#include "media/ClanIconTemplate.h"
#include "media/DrawContext.h"
#include "net/RequestSender.h"
#include "support/WorldRoad.h"
#include "testserver/world/NpcPart.h"
#include "world/CharOverlay.h"
#include "world/EffectList.h"
#include "world/MagicTree.h"
#include "world/Npc.h"
#include "world/ParticleSystem.h"
#include "world/PopupBase.h"
#include "world/WorldPopup.h"

using testserver::NpcPart;
using testsupport::TestServerProcess;

namespace {

class NpcEndToEnd : public worldroad::WorldEndToEnd {};

}  // namespace

TEST_F(NpcEndToEnd, TheVillagesNpcsTreeAndPlayersShowAndATapOnTheTreePicksItsBeansOnePerTick) {
    TestServerProcess server({"--world", NpcPart::kWorld});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run;
    RequestSender::clientInfoSource = [] {
        RequestSender::ClientInfo info;
        info.zoom = int8_t(DrawContext::zoom);
        return info;
    };
    worldroad::WorldRoad road(server);
    ASSERT_TRUE(road.enterWorld(run, "langdau01", "matkhau01"));
    ASSERT_EQ(DrawContext::zoom, 2);

    // The NPCs of the map with their templates, the tree among them with the server's information.
    ASSERT_EQ(GameScr::npcs.size(), int32_t(std::size(NpcPart::kNpcs)));
    EXPECT_EQ(Npc::templates.size(), size_t(NpcPart::kTemplates));
    EXPECT_EQ(GameScr::findNpcByTemplate(0)->template_->name, "Ông Gió");
    const auto tree = GameScr::getInstance().magicTree;
    ASSERT_TRUE(tree);
    ASSERT_TRUE(run.runUntil([&] { return tree->imageId == NpcPart::kTreeImage; }));
    EXPECT_EQ(tree->peas, NpcPart::kTreePeas);
    EXPECT_EQ(tree->peaX.size(), size_t(NpcPart::kTreeMaxPeas));
    EXPECT_TRUE(server.waitForLog("< MAGIC_TREE 2"));

    // The countdown NPC and the dressed players.
    const auto sign = GameScr::findNpcByTemplate(51);
    ASSERT_TRUE(run.runUntil([&] { return !sign->pictureIds.empty(); }));
    EXPECT_EQ(sign->pictureIds, (std::vector<int32_t>{NpcPart::kPictures[0], NpcPart::kPictures[1]}));
    ASSERT_TRUE(run.runUntil([] {
        const auto a = GameScr::findPlayer(NpcPart::kAuraId);
        return a && a->overlay && GameScr::findPlayer(NpcPart::kRiderId);
    }));
    const auto rider = GameScr::findPlayer(NpcPart::kRiderId);
    const auto dressed = GameScr::findPlayer(NpcPart::kAuraId);
    EXPECT_EQ(rider->mountImageId, 30005);
    EXPECT_TRUE(rider->hasMount);
    EXPECT_EQ(dressed->auraId, 2);
    EXPECT_EQ(dressed->overlay->imageId, NpcPart::kOverlayImage);
    EXPECT_EQ(dressed->overlay->sequence, (std::vector<int32_t>{0, 1, 2, 1}));
    // The "$" is taken from the name when it is painted, and the clan icon's images arrive.
    ASSERT_TRUE(run.runUntil([&] { return dressed->markedDollar; }));
    EXPECT_EQ(dressed->name, "Kim Sa");
    ASSERT_TRUE(run.runUntil([] {
        const auto t = ClanIconTemplate::find(NpcPart::kClanIcon);
        return t && t->imageIds;
    }));
    // The aura and set-effect images are asked of the server by name and come back.
    ASSERT_TRUE(run.runUntil([&] { return dressed->setEffectBackImage != nullptr; }));
    EXPECT_TRUE(server.waitForLog("> IMAGE_BY_NAME aura_2_0"));

    // A tap on the tree's popup asks the server; its picking takes one bean per tick.
    ASSERT_TRUE(tree->popup->command);
    tree->popup->command->perform();
    EXPECT_TRUE(server.waitForLog("< MAGIC_TREE 1"));
    ASSERT_TRUE(run.runUntil([&] { return tree->picking || tree->peas == NpcPart::kPeasAfterPick; }));
    // A frame may hold more than one tick (the game runs at 1.5 times speed): count by ticks.
    std::vector<std::pair<int32_t, int32_t>> counts{{GameCanvas::gameTick, tree->peas}};
    while (tree->picking && counts.size() < 20) {
        run.h.frame(20);
        counts.emplace_back(GameCanvas::gameTick, tree->peas);
    }
    for (size_t i = 1; i < counts.size(); ++i)
        EXPECT_LE(counts[i - 1].second - counts[i].second, counts[i].first - counts[i - 1].first) << "one bean per tick";
    EXPECT_EQ(tree->peas, NpcPart::kPeasAfterPick);
    run.frames(2);
    ASSERT_FALSE(tree->popup->lines.empty());
    EXPECT_EQ(tree->popup->lines[0], std::to_string(NpcPart::kPeasAfterPick) + "/" + std::to_string(NpcPart::kTreeMaxPeas));
    EXPECT_TRUE(tree->popup->shown);

    // The scene: the NPCs with their names, the tree with its beans, the players facing both
    // ways, the rider with its mount, a monster of the meadow.
    ASSERT_TRUE(run.runUntil([] { return !NoticeBox::showing; }));
    worldroad::clearWeather();  // no rain drop over the checked pixel
    run.frames(10);
    const int z = DrawContext::zoom;
    const auto at = [&](int x, int y) { return run.h.pixel((x - GameScr::cameraX) * z, (y - GameScr::cameraY + GameCanvas::mapOffsetY * 0) * z); };
    // The tree's crown is green.
    const host::Rgba8 crown = at(tree->x, tree->y - 55);
    EXPECT_GT(int(crown.g), int(crown.r)) << int(crown.r) << "," << int(crown.g) << "," << int(crown.b);
    EXPECT_FALSE(run.h.savePng("npcs-village-zoom2").empty());

    // An NPC answers a talk with its speech.
    RequestSender::getInstance().openNpc(0);
    ASSERT_TRUE(run.runUntil([] { return Char::me()->npcTalking != nullptr; }));
    EXPECT_EQ(Char::me()->npcTalking->templateId, 0);
    EXPECT_TRUE(ChatPopup::current);
}
