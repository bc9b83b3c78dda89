/*
 * Turns server messages about scenery pictures, ships, the battlefield, the captcha and the card
 * deck into changes of shared game state. install binds each handler to its command; radar alone
 * goes into the second table. A handler reads its fields in wire order and then writes to statics
 * and singletons of other classes, so the one thing kept here is lastResultBanner. Lookups of a
 * character, card or battlefield come after the fields are read, and one that is absent is
 * skipped. Lengths and counts are checked before they size a buffer.
 */
#include "dispatch/SceneryHandlers.h"

#include <string>
#include <vector>

#include "base/Checked.h"
#include "base/DataReader.h"
#include "base/Rms.h"
#include "base/ScrambleCodec.h"
#include "base/Utf8.h"
#include "dispatch/Bounded.h"
#include "dispatch/Controller.h"
#include "dispatch/DispatchTable.h"
#include "dispatch/MobHandlers.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "host/Log.h"
#include "media/DrawContext.h"
#include "media/Image.h"
#include "media/ImageLoader.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "start/RadarScreen.h"
#include "world/BattlefieldInfo.h"
#include "world/BgEffect.h"
#include "world/BgItem.h"
#include "world/Char.h"
#include "world/ImageBlend.h"
#include "world/ItemOption.h"
#include "world/Mob.h"
#include "world/MobCaptcha.h"
#include "world/RadarCard.h"
#include "world/ShipEffect.h"
#include "world/ShipTransportScr.h"

namespace {

// Smallest card record of the radar list: shorts, bytes, a monster template, two empty texts and
// no options.
constexpr int32_t kCardBytes = 2 + 2 + 1 + 1 + 1 + 1 + 2 + 2 + 2 + 1 + 1 + 1;
// One option on the wire is an i32 id, a u16 parameter and an i8 level, 7 bytes in all, so a card
// with three options is at least 21 bytes longer than the minimum above.
constexpr int32_t kOptionBytes = 4 + 2 + 1;

// The banner of a battlefield result, the skill effect kind 1 won, 2 lost, 0 otherwise, at the
// screen centre on the top layer.
void showResultBanner(int32_t kind) {
    // The kind is kept as well as shown, so the last result can be read after the effect is over.
    // The next result overwrites it.
    SceneryHandlers::lastResultBanner = kind;
    GameScr::addSkillEffect(kind, -1, 0, GameCanvas::width / 2, GameCanvas::height / 2, 0, 0, -1, {});
}

}  // namespace

void SceneryHandlers::waterOverlay(Message& m) {
    const int16_t id = m.reader().readShort();
    ImageLoader::loadSmallImage(id);
    BgEffect::waterOverlayId = id;
    // The held picture belongs to the previous id; dropping it keeps the old overlay from being
    // used under the new one.
    BgEffect::waterOverlayImage.reset();
}

void SceneryHandlers::ship(Message& m) {
    DataReader& r = m.reader();
    const int8_t action = r.readByte();
    const int32_t charId = r.readInt();
    const int8_t arrivalKind = r.readByte();
    const auto c = MobHandlers::characterById(charId);
    // Kind 2 is tested on the value received, before the race takes its place below. A character
    // of race 2 sent with kind 1 therefore still gets a ship, and its kind is 2.
    if (!c || arrivalKind == 2) return;
    const bool own = c == Char::me();
    const int32_t kind = arrivalKind == 1 ? c->race : arrivalKind;
    // Only action 0 arrives; every other value counts as leaving.
    const int32_t arriving = action == 0 ? 1 : 0;
    auto s = std::make_shared<ShipEffect>(c->x, c->y, c->headId, c->facing, arriving, own, kind);
    // The effect carries an id only for other characters; the own one is told apart by the flag
    // passed to the constructor.
    if (!own) s->charId = charId;
    if (arriving == 1) c->inTransport = true;
    // Set only when the own character leaves. Its arrival, or another character's departure, does
    // not touch the flag.
    if (own && arriving == 0) Controller::holdMessages = true;
    ShipEffect::addShip(std::move(s));
}

void SceneryHandlers::journey(Message& m) {
    DataReader& r = m.reader();
    const int16_t seconds = r.readShort();
    const int8_t vehicle = r.readByte();
    ShipTransportScr::instance().start(seconds, vehicle);
}

void SceneryHandlers::sceneryImage(Message& m) {
    DataReader& r = m.reader();
    // The wire carries the id less 888, so a signed short reaches past its usual limit: 12
    // received is image 900, and 32767 is image 33655.
    const int32_t id = r.readShort() + 888;
    std::vector<int8_t> bytes = bounded::bytes32(r);
    const std::string key = BgItem::plainKey(id);
    // Stored as received: the next run reads them back through the same restoring step.
    if (!Rms::saveBytes(std::to_string(DrawContext::zoom) + "bgItem" + key, bytes))
        host::Log::warning("scenery image " + key + " not stored");
    // Restoring takes the bytes by move, so it has to follow the save, which needs them as
    // received. A failed save is only logged: the picture still serves this run, but the next one
    // will not find it in storage.
    const auto restored = ScrambleCodec::restoreImageBytes(std::move(bytes));
    auto image = Image::createImage(std::span<const int8_t>(restored), 0, int32_t(restored.size()));
    // A picture that does not decode stops here, before the image store, the id list and the
    // blending see it.
    if (!image) throw ReadError("scenery image " + key + " does not decode");
    BgItem::imageStore.put(key, image);
    // The same picture can be sent again; the test keeps its key in the list once.
    if (!BgItem::loadedImageIds.contains(key)) BgItem::loadedImageIds.add(key);
    ImageBlend::applyDownloaded(id, image);
}

void SceneryHandlers::battlefield(Message& m) {
    DataReader& r = m.reader();
    const int8_t sub = r.readByte();
    // A reference to the shared pointer itself, so assigning or resetting it changes what the rest
    // of the game sees. Sub 0 fills it and sub 2 empties it; scores, marks and times that come
    // while it is empty are read and dropped.
    auto& field = GameScr::battlefield;
    switch (sub) {
        case 0: {
            const int16_t mapId = r.readShort();
            std::string left = bounded::userText(r);
            std::string right = bounded::userText(r);
            const int32_t total = r.readInt();
            const int16_t seconds = r.readShort();
            const int8_t markKind = r.readByte();
            auto info = std::make_shared<BattlefieldInfo>(0, mapId, std::move(left), std::move(right), total, seconds);
            info->markKind = markKind;
            // The record is published only when complete, markKind included. An earlier
            // battlefield is replaced whole, not merged.
            field = std::move(info);
            break;
        }
        case 1: {
            const int32_t left = r.readInt();
            const int32_t right = r.readInt();
            if (field) field->setScores(0, left, right);
            break;
        }
        case 2: {
            const int8_t result = r.readByte();
            // Results other than 1 and 2 fall to 0, so 3 or -1 shows the same banner as a draw.
            showResultBanner(result == 1 ? 1 : result == 2 ? 2 : 0);
            field.reset();
            break;
        }
        case 4: {
            const int8_t left = r.readByte();
            const int8_t right = r.readByte();
            if (field) field->setMarks(0, left, right);
            break;
        }
        case 5: {
            const int16_t seconds = r.readShort();
            if (field) field->setTimer(0, seconds);
            break;
        }
        default: break;
    }
}

void SceneryHandlers::captcha(Message& m) {
    DataReader& r = m.reader();
    const int8_t sub = r.readByte();
    // Subs 1 and 2 have no further fields: they raise a flag for the creature and leave the pad as
    // it is.
    if (sub == 1) {
        MobCaptcha::jumping = true;
        return;
    }
    if (sub == 2) {
        MobCaptcha::burstPending = true;
        return;
    }
    if (sub != 0) return;
    const int32_t n = r.readUnsignedShort();
    // The length is unsigned, 0 to 65535, and is compared with the bytes left before the buffer is
    // made: 5000 announced with 300 left is refused with nothing allocated.
    if (n > r.available()) throw ReadError("captcha picture shorter than its length");
    std::vector<int8_t> picture(static_cast<size_t>(n));
    r.readFully(picture);
    std::string letters = bounded::userText(r);
    // The answer buffer is the server's; the typed answer starts as "-----".
    r.readUTF();
    // Counted in characters, not bytes, so ten accented letters pass although they take more than
    // ten bytes of UTF-8. The check comes before any change to the pad, so a refused captcha
    // leaves the current one as it was.
    if (utf8::length(letters) > kMaxPadLetters) throw ReadError("captcha pad letters beyond the pad");
    if (!MobCaptcha::bubbleImage) MobCaptcha::loadImage();
    auto image = Image::createImage(std::span<const int8_t>(picture), 0, n);
    GameScr& screen = GameScr::getInstance();
    GameScr::codePadImage = std::move(image);
    screen.codePadText = "-----";
    // One state per letter, each starting at -1: "ABCDE" gives five. This must run before the next
    // line, which moves the letters away and leaves their length unspecified.
    screen.codePadKeyStates.assign(size_t(utf8::length(letters)), -1);
    screen.codePadLetters = std::move(letters);
    screen.codePadMarker = std::make_shared<Mob>();
}

void SceneryHandlers::radar(Message& m) {
    DataReader& r = m.reader();
    const int8_t sub = r.readByte();
    auto& all = RadarScreen::allCards;
    switch (sub) {
        case 0: {
            // A card takes at least 17 bytes, so 100 cards mean 1700 or more. The minimum assumes
            // the shorter look, a 2-byte monster template; a character look takes 8 bytes there.
            const int32_t n = bounded::count(r, r.readShort(), kCardBytes);
            RadarScreen::CardList list;
            int32_t collected = 0;
            for (int32_t i = 0; i < n; ++i) {
                const int16_t id = r.readShort();
                const int16_t value = r.readShort();
                const int8_t rarity = r.readByte();
                const int8_t progress = r.readByte();
                const int8_t needed = r.readByte();
                const int8_t look = r.readByte();
                std::shared_ptr<Char> charLook;
                int32_t mobTemplate = -1;
                if (look == 1) {
                    // Declarators are evaluated left to right, which keeps the four shorts in wire
                    // order. Reading them inside the call's argument list would not guarantee
                    // that.
                    const int16_t head = r.readShort(), body = r.readShort(), leg = r.readShort(), icon = r.readShort();
                    charLook = RadarCard::makeCharLook(head, body, leg, icon);
                } else {
                    mobTemplate = r.readShort();
                }
                std::string name = bounded::userText(r);
                std::string text = bounded::userText(r);
                const int8_t level = r.readByte();
                const int8_t inUse = r.readByte();
                const int32_t optionCount = bounded::count(r, r.readByte(), kOptionBytes);
                std::vector<std::shared_ptr<ItemOption>> options;
                for (int32_t j = 0; j < optionCount; ++j) {
                    const int32_t optionId = r.readInt();
                    const int32_t param = r.readUnsignedShort();
                    const int8_t optionLevel = r.readByte();
                    std::shared_ptr<ItemOption> o;
                    if (optionId == -1) {
                        o = std::make_shared<ItemOption>();
                    } else {
                        try {
                            o = std::make_shared<ItemOption>(optionId, param);
                        } catch (const CheckError&) {
                            // An option the table does not know stays empty.
                            o = std::make_shared<ItemOption>();
                        }
                    }
                    // Empty options get their level too and are added like the rest, so options
                    // keep the positions they have in the message.
                    o->cardLevel = optionLevel;
                    options.push_back(std::move(o));
                }
                auto card = std::make_shared<RadarCard>();
                card->level = level;
                card->isInUse = inUse;
                card->setProgress(progress, needed);
                // The card's number starts at 1, so the first card, i = 0, gets 1. The texts, look
                // and options are moved in and must not be used after this call.
                card->setup(id, i + 1, value, rarity, look, mobTemplate, std::move(name), std::move(text),
                            std::move(charLook), std::move(options));
                // A card counts as collected from level 1 on: levels 0, 2 and 1 give 2 of 3.
                if (level > 0) ++collected;
                list.add(std::move(card));
            }
            // The deck is swapped only after the last card is read, so an exception in the loop
            // leaves the old cards and counters in place. An empty list still replaces the deck
            // and opens the screen.
            RadarScreen::setCards(std::move(list), collected, n);
            RadarScreen::getInstance().show();
            break;
        }
        case 1: {
            const int16_t id = r.readShort();
            const int8_t inUse = r.readByte();
            if (const auto card = RadarCard::findCard(&all, id)) {
                card->setInUse(inUse);
                RadarScreen::buildOwnedList();
            }
            break;
        }
        case 2: {
            const int16_t id = r.readShort();
            const int8_t level = r.readByte();
            // Each list is searched on its own, so a card held in just one of them is still
            // updated.
            for (auto* list : {&RadarScreen::allCards, &RadarScreen::cardsInUse})
                if (const auto card = RadarCard::findCard(list, id)) card->setLevel(level);
            // Counted afresh after the level change rather than adjusted by one, so a repeated
            // message cannot skew the total. Going from level 0 to 1 adds one; from 1 to 2 adds
            // nothing.
            int32_t collected = 0;
            for (const auto& c : all)
                if (c && c->level > 0) ++collected;
            RadarScreen::setCounters(collected, all.size());
            break;
        }
        case 3: {
            const int16_t id = r.readShort();
            const int8_t progress = r.readByte();
            const int8_t needed = r.readByte();
            for (auto* list : {&RadarScreen::allCards, &RadarScreen::cardsInUse})
                if (const auto card = RadarCard::findCard(list, id)) card->setProgress(progress, needed);
            break;
        }
        case 4: {
            const int32_t charId = r.readInt();
            const int16_t auraId = r.readShort();
            const int8_t setEffectId = r.readByte();
            // The one sub about a character instead of the deck: aura and set effect are written
            // straight to it.
            if (const auto c = MobHandlers::characterById(charId)) {
                c->auraId = auraId;
                c->setEffectId = setEffectId;
            }
            break;
        }
        default: break;
    }
}

void SceneryHandlers::install(DispatchTable& stage1, DispatchTable& stage2) {
    stage1.add(Cmd::WATER_OVERLAY, "WATER_OVERLAY", waterOverlay);
    stage1.add(Cmd::SHIP, "SHIP", ship);
    stage1.add(Cmd::SHIP_JOURNEY, "SHIP_JOURNEY", journey);
    stage1.add(Cmd::SCENERY_IMAGE, "SCENERY_IMAGE", sceneryImage);
    stage1.add(Cmd::BATTLEFIELD, "BATTLEFIELD", battlefield);
    stage1.add(Cmd::CAPTCHA, "CAPTCHA", captcha);
    stage2.add(Cmd::RADAR, "RADAR", radar);
}
