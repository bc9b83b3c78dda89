// The shared small records: clan icon templates and their request, timed effects read in step
// whatever their template, and message entries whose read flag survives a restart.
#include <gtest/gtest.h>

#include "base/DataReader.h"
#include "base/DataWriter.h"
#include "base/Rms.h"
#include "base/Checked.h"
#include "core/Main.h"
#include "media/CharEffect.h"
#include "media/ClanIconTemplate.h"
#include "media/ClanRecord.h"
#include "media/IntPair.h"
#include "media/TextFlagRecord.h"
#include "net/GameSession.h"
#include "net/Message.h"
#include "support/Harness.h"

namespace {

TEST(ClanIconTemplate, AddAsksForTheImagesEvenForAKnownId) {
    test::Harness h({.width = 16, .height = 16});
    Main::mainThreadName = "Main";
    std::vector<std::vector<int8_t>> sent;
    GameSession::getInstance().setOutgoingRecorder([&](const Message& m) {
        if (m.command() == -62) sent.push_back(m.getData().value_or(std::vector<int8_t>{}));
    });
    ClanIconTemplate::templates.clear();
    auto a = std::make_shared<ClanIconTemplate>();
    a->id = 7;
    a->name = "first";
    auto b = std::make_shared<ClanIconTemplate>();
    b->id = 7;
    b->name = "second";
    EXPECT_FALSE(ClanIconTemplate::contains(7));
    ClanIconTemplate::add(a);
    ClanIconTemplate::add(b);
    EXPECT_EQ(ClanIconTemplate::templates.size(), 2);
    EXPECT_EQ(sent, (std::vector<std::vector<int8_t>>{{7}, {7}}));
    EXPECT_EQ(ClanIconTemplate::find(7), a);  // the first of several
    EXPECT_TRUE(ClanIconTemplate::contains(7));
    EXPECT_EQ(ClanIconTemplate::find(8), nullptr);
    EXPECT_FALSE(a->imageIds.has_value());
    GameSession::getInstance().setOutgoingRecorder({});
    ClanIconTemplate::templates.clear();

    ClanRecord r;
    EXPECT_EQ(r.maxMembers, 50);
    EXPECT_EQ(r.fallbackIconId, -1);
    IntPair p{3, 4};
    EXPECT_EQ(p.second, 4);
}

TEST(CharEffect, DurationInSecondsAndUnknownTemplatesStillReadInStep) {
    CharEffect::templates = {std::make_shared<CharEffectTemplate>(CharEffectTemplate{1, 4, 33, "Hồi máu"})};
    CharEffect e(0, 99, 1500, 12);
    EXPECT_EQ(e.duration, 1);
    EXPECT_EQ(e.effectTemplate->type, 4);
    EXPECT_THROW(CharEffect(3, 0, 0, 0), CheckError);

    // Three effects: known, unknown index, negative index; then a trailing field of the message.
    DataWriter w;
    for (int index : {0, 5, -2}) {
        w.writeByte(index);
        w.writeInt(10);
        w.writeInt(2999);
        w.writeShort(7);
    }
    w.writeInt(0x5A5A5A5A);
    DataReader r(*w.getData());
    auto first = CharEffect::read(r);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->duration, 2);
    EXPECT_EQ(first->param, 7);
    EXPECT_EQ(CharEffect::read(r), nullptr);
    EXPECT_EQ(CharEffect::read(r), nullptr);
    EXPECT_EQ(r.readInt(), 0x5A5A5A5A);  // nothing of the message was lost
    EXPECT_THROW(CharEffect::read(r), std::exception);  // short data still fails the message
    CharEffect::templates.clear();
}

TEST(TextFlagRecord, TheReadFlagSurvivesARestart) {
    test::Harness h({.width = 16, .height = 16});
    Main::mainThreadName = "Main";
    TextFlagRecord fresh(321, "Tin", "Nội dung");
    EXPECT_FALSE(fresh.read);
    fresh.markRead();
    EXPECT_TRUE(fresh.read);
    EXPECT_EQ(Rms::loadInt("321"), 1);
    TextFlagRecord again(321, "Tin", "Nội dung");  // as after a restart: read from storage
    EXPECT_TRUE(again.read);
}

}  // namespace
