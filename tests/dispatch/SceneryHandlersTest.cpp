// The weather, ship, scenery image, battlefield, captcha and radar card messages, with the
// records they fill; broken messages fail their guard and change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameCanvas.h"
#include "dispatch/DispatchFixture.h"
#include "dispatch/SceneryHandlers.h"
#include "host/Codec.h"
#include "media/DrawContext.h"
#include "media/Image.h"
#include "media/TextTable.h"
#include "start/RadarScreen.h"
#include "world/SkillEffect.h"
#include "world/BattlefieldInfo.h"
#include "world/BgEffect.h"
#include "world/BgItem.h"
#include "world/Char.h"
#include "world/ItemOption.h"
#include "world/ItemOptionTemplate.h"
#include "world/MemberInfo.h"
#include "world/Mob.h"
#include "world/MobCaptcha.h"
#include "world/RadarCard.h"
#include "world/ShipEffect.h"
#include "world/ShipTransportScr.h"
#include "world/TileMap.h"

using dispatchtest::dispatch;
using testserver::Body;
using testserver::ByteVec;

namespace {

// The colour is packed as 0xRRGGBB and split by shifts, so 0xC0C0C0 gives 192 in each channel.
// Alpha is 255, which makes the picture fully opaque.
ByteVec png(int w, int h, uint32_t rgb) {
    host::PixelBuffer p(w, h);
    for (auto& px : p.px) px = {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255};
    const auto bytes = host::encodePng(p);
    return ByteVec(bytes->begin(), bytes->end());
}

class SceneryHandlersTest : public dispatchtest::DispatchTest {
protected:
    void SetUp() override {
        DispatchTest::SetUp();
        // A second character on the map, found by id 42 in the ship and aura messages. Its race 2
        // is what the arrival test expects as the ship's kind.
        other = std::make_shared<Char>();
        other->charId = 42;
        other->x = 120;
        other->y = 100;
        other->race = 2;
        GameScr::players.add(other);
    }
    std::shared_ptr<Char> other;
};

// A radar card: id, value, rarity, progress, needed, then a monster look (template 3), name,
// description, level, in use and no options.
Body& card(Body& b, int id, int level, int inUse) {
    // The fields are appended to the caller's Body, which is returned for chaining. The value is
    // ten times the id, so card 11 carries 110. The look byte 0 is followed by a single template
    // id, while a character look, byte 1, has four shorts.
    return b.i16(id).i16(id * 10).i8(2).i8(1).i8(4).i8(0).i16(3).utf("Thẻ " + std::to_string(id)).utf("Mô tả").i8(level).i8(inUse).i8(0);
}

}  // namespace

TEST_F(SceneryHandlersTest, ShipsCarryOtherCharactersInAndOutAndTheOwnDepartureHoldsTheMessages) {
    // The first byte is 0 for an arrival and 1 for a departure; then come the character's id and
    // the kind of ship.
    dispatch(-5, Body().i8(0).i32(42).i8(1).bytes);
    ASSERT_EQ(ShipEffect::ships.size(), 1) << errorText();
    const auto arrival = ShipEffect::ships.first();
    EXPECT_EQ(arrival->charId, 42);
    // The sent kind 1 is replaced by the character's race, here 2.
    EXPECT_EQ(arrival->kind, 2) << "arrival kind 1 takes the race";
    EXPECT_EQ(arrival->arriving, 1);
    EXPECT_TRUE(other->inTransport);
    dispatch(-5, Body().i8(1).i32(42).i8(2).bytes);
    EXPECT_EQ(ShipEffect::ships.size(), 1) << "kind 2 brings no ship";
    dispatch(-5, Body().i8(1).i32(7777).i8(1).bytes);
    EXPECT_EQ(ShipEffect::ships.size(), 1) << "a character not on the map changes nothing";
    // The own id is read from Char::me() instead of being written out, so the message is sure to
    // address the player's own character.
    const int32_t own = Char::me()->charId;
    dispatch(-5, Body().i8(1).i32(own).i8(4).bytes);
    ASSERT_EQ(ShipEffect::ships.size(), 2);
    EXPECT_TRUE(ShipEffect::ships.last()->carriesOwnChar);
    EXPECT_TRUE(ShipEffect::ships.last()->isSpecialCraft());
    EXPECT_TRUE(Controller::holdMessages.load());
    // The flag is static and outlives this test. The departure is not played to its end here, so
    // the test releases the messages itself.
    Controller::holdMessages = false;
}

TEST_F(SceneryHandlersTest, TheJourneyMessageShowsTheJourneyScreen) {
    dispatch(-105, Body().i16(45).i8(1).bytes);
    ASSERT_TRUE(ShipTransportScr::hasInstance()) << errorText();
    auto& screen = ShipTransportScr::instance();
    EXPECT_EQ(screen.totalSeconds, 45);
    EXPECT_EQ(screen.elapsedSeconds, 0);
    EXPECT_EQ(screen.vehicle, 1);
    // The cast turns the screen's address into one of its base class, the type in which the
    // current screen is compared.
    EXPECT_EQ(GameCanvas::currentScreen.get(), static_cast<ScreenBase*>(&screen));
}

TEST_F(SceneryHandlersTest, TheSceneryImageIsStoredAsReceivedDecodedAndTinted) {
    // The zoom becomes part of the storage names below: the received image is kept as "2bgItem900"
    // and the tinted one as "x2blend900layer1".
    DrawContext::zoom = 2;
    TileMap::tileSetId = 1;
    TileMap::mapId = 5;
    // The item on the map supplies the image id 900 and the layer 1, and both return in the names
    // of the stored images.
    auto item = std::make_shared<BgItem>();
    item->imageId = 900;
    item->layer = 1;
    TileMap::sceneryItems.add(item);
    const ByteVec image = png(8, 8, 0xC0C0C0);
    dispatch(-32, Body().i16(12).bytes32(image).bytes);
    EXPECT_TRUE(errors().empty()) << errorText();
    const auto stored = Rms::loadBytes("2bgItem900");
    ASSERT_TRUE(stored);
    // The stored size equals the received one, so the bytes are kept as sent and not as decoded
    // pixels.
    EXPECT_EQ(stored->size(), image.size());
    ASSERT_TRUE(BgItem::imageStore.get("900"));
    EXPECT_EQ(BgItem::imageStore.get("900")->getRawWidth(), 8);
    // The tinted copy has a name of its own, the image id followed by "blend" and the layer, and
    // stands beside the plain image.
    EXPECT_TRUE(BgItem::imageStore.get("900blend1")) << "tinted by applyDownloaded";
    EXPECT_TRUE(Rms::loadBytes("x2blend900layer1"));
    // Bytes that are no image fail the message and add nothing.
    dispatch(-32, Body().i16(13).bytes32({1, 2, 3}).bytes);
    EXPECT_FALSE(BgItem::imageStore.get("901"));
    EXPECT_FALSE(errors().empty());
    // The list is static, so the item added above is taken out again.
    TileMap::sceneryItems.clear();
}

TEST_F(SceneryHandlersTest, TheBattlefieldRecordLivesUntilItsResult) {
    dispatch(-3, Body().i8(0).i16(5).utf("Đội Mây").utf("Đội Gió").i32(1).i16(300).i8(2).bytes);
    ASSERT_TRUE(GameScr::battlefield) << errorText();
    // This copy of the shared pointer keeps naming the record made by the first message. The
    // checks after the next three messages read through it, which shows that they change that
    // record and do not make a new one.
    const auto field = GameScr::battlefield;
    EXPECT_EQ(field->mapId, 5);
    EXPECT_EQ(field->leftName, "Đội Mây");
    EXPECT_EQ(field->total, 1) << "below 2 becomes 1";
    EXPECT_EQ(field->leftStyle, 4);
    EXPECT_EQ(field->rightStyle, 6);
    EXPECT_EQ(field->markKind, 2);
    dispatch(-3, Body().i8(1).i32(7).i32(9).bytes);
    // In message 4 the first byte selects the side, here 1 for the right, and the second is its
    // new mark.
    dispatch(-3, Body().i8(4).i8(1).i8(3).bytes);
    dispatch(-3, Body().i8(5).i16(60).bytes);
    EXPECT_EQ(field->leftScore, 7);
    EXPECT_EQ(field->rightScore, 9);
    EXPECT_EQ(field->rightMark, 3);
    EXPECT_EQ(field->seconds, 60);
    // Results 1 and 2 give the banner of the same number and result 5 gives banner 0. The first
    // round already ends the record, so the other two also show that a result without a record
    // still brings its banner.
    for (const auto& [result, banner] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{5, 0}}) {
        dispatch(-3, Body().i8(2).i8(result).bytes);
        EXPECT_EQ(SceneryHandlers::lastResultBanner, banner);
        // Asserted before the last entry is read, because an empty layer would give the index -1.
        ASSERT_GT(SkillEffectList::topLayer.size(), 0) << "the result's banner on the top layer";
        EXPECT_EQ(SkillEffectList::topLayer.get(SkillEffectList::topLayer.size() - 1)->kind, banner);
        EXPECT_FALSE(GameScr::battlefield);
    }
    dispatch(-3, Body().i8(1).i32(1).i32(1).bytes);
    EXPECT_TRUE(errors().empty()) << "scores without a record change nothing: " << errorText();
}

TEST_F(SceneryHandlersTest, TheCaptchaFillsTheCodePadAndDrivesTheBubble) {
    GameScr& screen = GameScr::getInstance();
    const ByteVec picture = png(30, 12, 0xFFFFFF);
    Body b;
    // The picture's length goes ahead of its bytes, then the letters to choose from and a second
    // text.
    b.i8(0).i16(int(picture.size())).raw(picture).utf("ABCDE").utf("");
    dispatch(-2, b.bytes);
    ASSERT_TRUE(screen.codePadMarker) << errorText();
    ASSERT_TRUE(GameScr::codePadImage);
    // The pad starts with one dash for each letter offered: five letters give five dashes and five
    // key states.
    EXPECT_EQ(screen.codePadText, "-----");
    EXPECT_EQ(screen.codePadLetters, "ABCDE");
    EXPECT_EQ(screen.codePadKeyStates.size(), 5u);
    dispatch(-2, Body().i8(1).bytes);
    EXPECT_TRUE(MobCaptcha::jumping);
    dispatch(-2, Body().i8(2).bytes);
    EXPECT_TRUE(MobCaptcha::burstPending);
    // A picture longer than the message, and more letters than the pad holds, change nothing.
    screen.codePadMarker.reset();
    // The message promises 500 bytes of picture and holds two. The marker was cleared just before,
    // so it would reappear if a broken message were accepted.
    dispatch(-2, Body().i8(0).i16(500).raw({1, 2}).bytes);
    Body many;
    // Eleven letters with a sound picture, so that only their number can be the reason for the
    // refusal.
    many.i8(0).i16(int(picture.size())).raw(picture).utf("ABCDEFGHIJK").utf("");
    dispatch(-2, many.bytes);
    EXPECT_FALSE(screen.codePadMarker);
    // One error for each broken message, and none from the three good ones before them.
    EXPECT_EQ(errors().size(), 2u);
}

TEST_F(SceneryHandlersTest, RadarCardsAreListedAndChangedByCardId) {
    Body b;
    b.i8(0).i16(2);
    card(b, 11, 0, 0);
    // A character card of level 2, in use, with options of levels 0 and 3 (and one left empty).
    b.i16(12).i16(5).i8(6).i8(4).i8(4).i8(1).i16(1).i16(2).i16(3).i16(4).utf("Thẻ Rồng").utf("Cổ xưa").i8(2).i8(1);
    // Each option is an id, a value and the level from which it applies. The id -1 marks the empty
    // one, which keeps its place in the list, so three options are expected.
    b.i8(3).i32(0).i16(15).i8(0).i32(-1).i16(0).i8(1).i32(0).i16(30).i8(3);
    dispatch(127, b.bytes);
    ASSERT_EQ(RadarScreen::allCards.size(), 2) << errorText();
    // Only cards above level 0 count as collected. Card 11 has level 0 and card 12 level 2, which
    // gives 1; raising card 11 to level 3 later makes it 2.
    EXPECT_EQ(RadarScreen::collected, 1);
    EXPECT_EQ(RadarScreen::cardsInUse.size(), 1);
    const auto first = RadarScreen::allCards.get(0), dragon = RadarScreen::allCards.get(1);
    // Positions count from 1, while the list is indexed from 0.
    EXPECT_EQ(first->position, 1);
    EXPECT_EQ(first->cardValue, 110);
    ASSERT_TRUE(first->mobLook);
    EXPECT_EQ(first->mobLook->templateId, 3);
    ASSERT_TRUE(dragon->charLook);
    // The four shorts of the look are 1, 2, 3 and 4, and the leg is the third.
    EXPECT_EQ(dragon->charLook->legId, 3);
    EXPECT_EQ(dragon->options.size(), 3u);
    EXPECT_EQ(dragon->progress, dragon->progressNeeded);
    // From here on the first byte selects the change: 1 sets whether the card is in use, 2 its
    // level, 3 its progress and the amount needed.
    dispatch(127, Body().i8(1).i16(11).i8(1).bytes);
    EXPECT_EQ(RadarScreen::cardsInUse.size(), 2);
    dispatch(127, Body().i8(2).i16(11).i8(3).bytes);
    EXPECT_EQ(first->level, 3);
    EXPECT_EQ(RadarScreen::collected, 2);
    dispatch(127, Body().i8(3).i16(11).i8(2).i8(9).bytes);
    EXPECT_EQ(first->progress, 2);
    EXPECT_EQ(first->progressNeeded, 9);
    // No card has id 99; the message is passed over without an error.
    dispatch(127, Body().i8(3).i16(99).i8(2).i8(9).bytes);
    // Message 4 addresses a character instead of a card and sets the aura and the set effect.
    dispatch(127, Body().i8(4).i32(42).i16(17).i8(5).bytes);
    EXPECT_EQ(other->auraId, 17);
    EXPECT_EQ(other->setEffectId, 5);
    EXPECT_TRUE(errors().empty()) << errorText();
    // A count beyond the message fails before it sizes anything.
    dispatch(127, Body().i8(0).i16(30000).bytes);
    // The failed list leaves the two cards of the earlier one in place.
    EXPECT_EQ(RadarScreen::allCards.size(), 2);
}

TEST_F(SceneryHandlersTest, TheWaterOverlayNamesItsSmallImage) {
    dispatch(-8, Body().i16(321).bytes);
    EXPECT_EQ(BgEffect::waterOverlayId, 321);
}

// ---------------------------------------------------------------- the records

TEST(RadarCardText, OptionBlocksByTheLevelFromWhichTheyApply) {
    TextTable::loadTexts();
    // An option made with a null name has no template and therefore no text. That is how the case
    // "options without text" is built.
    const auto option = [](int level, const char* name) {
        auto o = std::make_shared<ItemOption>();
        o->cardLevel = int8_t(level);
        if (name) o->optionTemplate = std::make_shared<ItemOptionTemplate>(0, name, 0);
        return o;
    };
    // Every popup text starts with this, the description in style 6 and a line of dashes. The
    // arguments after the description are the card's level and whether it is in use; they decide
    // which option blocks get style 1 and which style 2.
    const std::string head = "\n|6|Mô tả\n--";
    EXPECT_EQ(RadarCard::popupTextOf("Mô tả", 2, 1, {}), head) << "no options";
    EXPECT_EQ(RadarCard::popupTextOf("Mô tả", 2, 1, {option(0, nullptr)}), head) << "options without text";
    // The only option is of level 1. The walk over the levels starts at 0, finds no block there
    // and ends, so A is not shown.
    EXPECT_EQ(RadarCard::popupTextOf("Mô tả", 2, 1, {option(1, "A")}), head) << "the blocks start at level 0";
    // Level 2 in use: levels 1 and 2 in style 1, level 3 in style 2.
    EXPECT_EQ(RadarCard::popupTextOf("Mô tả", 2, 1, {option(0, "Z"), option(1, "A"), option(2, "B"), option(3, "C")}),
              head + "\n|6|2|--Mở khóa--\n|1|1|Z" + "\n|6|2|--Sử dụng Lv.1--\n|1|1|A" +
                  "\n|6|2|--Sử dụng Lv.2--\n|1|1|B" + "\n|6|2|--Sử dụng Lv.3--\n|2|1|C");
    // Not owned: every option in style 2. Levels 0 and 2 only: the block of level 0, then stop.
    EXPECT_EQ(RadarCard::popupTextOf("Mô tả", 0, 0, {option(0, "Z"), option(2, "B")}),
              head + "\n|6|2|--Mở khóa--\n|2|1|Z");
    TextTable::resetState();
}

// The titles cover roles 0 to 2. The values just outside, 3 and -1, give an empty text and no
// failure.
TEST(MemberInfoRole, RoleTitles) {
    TextTable::loadTexts();
    EXPECT_EQ(MemberInfo::roleTitle(0), "Bang chủ");
    EXPECT_EQ(MemberInfo::roleTitle(1), "Phó bang");
    EXPECT_EQ(MemberInfo::roleTitle(2), "Thành viên");
    EXPECT_EQ(MemberInfo::roleTitle(3), "");
    EXPECT_EQ(MemberInfo::roleTitle(-1), "");
    TextTable::resetState();
}

// Both x and fraction are passed by reference, so the second call goes on from the first: 80 / 4 =
// 20, then (80 - 20) / 4 = 15, which makes 35. Both divisions come out even.
TEST(MobCaptchaEase, AQuarterOfTheRemainingDistancePerPaint) {
    int32_t x = 0, fraction = 0;
    MobCaptcha::ease(x, fraction, 80);
    EXPECT_EQ(x, 20);
    MobCaptcha::ease(x, fraction, 80);
    EXPECT_EQ(x, 35);
}
