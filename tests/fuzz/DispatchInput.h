#pragma once
// What the dispatcher's fuzz targets share. An input is a run of frames (i8 code, u16 length,
// payload; a length beyond the input takes the rest) handed to both stages in order, as the
// sessions hand them over, each also straight to the first stage. The dispatcher's requests and
// hooks go nowhere; each input starts from an empty store (the runner gives the process a fresh
// data dir) and clear log-in and map state; a stored data set whose version byte is present must
// be whole after every frame.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Rms.h"
#include "core/GameCanvas.h"
#include "dispatch/Controller.h"
#include "dispatch/Controller2.h"
#include "dispatch/DataSets.h"
#include "dispatch/DispatchTable.h"
#include "dispatch/LoginHandlers.h"
#include "dispatch/ScreenHandlers.h"
#include "game/GameScr.h"
#include "media/ImageLoader.h"
#include "media/ImageSource.h"
#include "media/NamedImageStore.h"
#include "net/GameSession.h"
#include "net/Message.h"
#include "start/LoginScr.h"
#include "world/EffectList.h"
#include "world/PopupBase.h"
#include "world/Mob.h"

namespace fuzzinput {

inline size_t touched = 0;  // keeps the hooks' reads from being optimised away

inline void installHooks() {
    // The dispatcher's requests (data sets, answers, image sources) go nowhere.
    GameSession::getInstance().setOutgoingRecorder([](const Message& m) { touched += m.command() & 1; });
    ScreenHandlers::onCharacterList = [](std::vector<ListingEntry> e) {
        for (const auto& c : e) touched += c.name.size();
    };
    ScreenHandlers::onServerForm = [](const std::string& t, const std::vector<ScreenHandlers::FormField>& f) {
        touched += t.size() + f.size();
    };
    ScreenHandlers::onLuckyWheelRound = [](std::vector<int16_t> i, int8_t, int32_t, int16_t) { touched += i.size(); };
    ScreenHandlers::onLuckyWheelPrizes = [](std::vector<int16_t> i) { touched += i.size(); };
    ScreenHandlers::onCreateCharacter = [] { ++touched; };
    ScreenHandlers::onCardTopUp = [] { ++touched; };
    Controller::clanMessageSink = [](const Controller::ClanMessageFields& f, int32_t) { touched += f.text.size(); };
    LoginHandlers::onRegistrationResult = [](bool, const std::string& t) { touched += t.size(); };
    LoginHandlers::onServerAlert = [](const std::string& t) { touched += t.size(); };
    LoginHandlers::onResourceProgress = [](int32_t p) { touched += size_t(p); };
    // A reader that refuses some sets, so both the stored and the received refusal paths run.
    for (int8_t k = 0; k < DataSets::kKinds; ++k) {
        DataSets::registerSetReader(k, [](const DataSets::DataSet& s) {
            for (const auto& e : s.entries) {
                touched += e.bytes.size();
                if (!e.bytes.empty() && e.bytes[0] == 0x7f) throw ReadError("refused");
            }
        });
    }
}

inline void resetState() {
    Rms::clearAll(false);
    LoginScr::answerPending = LoginScr::versionPending = LoginScr::mapPending = false;
    LoginScr::skillPending = LoginScr::itemPending = false;
    GameScr::dataVersion = GameScr::mapVersion = GameScr::skillVersion = GameScr::itemVersion = 0;
    NamedImageStore::entries.clear();
    ImageLoader::smallImages.clear();
    ImageLoader::checkValues.reset();
    ImageSource::serverList.clear();
    ImageSource::storedList.clear();
    Controller::holdMessages = false;
    // The characters' lists, which the game screen's update would drain.
    GameScr::players.clear();
    PopupBase::worldPopups.clear();
    EffectList::effects.clear();
    GameCanvas::bannerTable.clear();
    // The map's objects and the monster kinds, so that nothing piles up from input to input.
    GameScr::clearMapObjects();
    Mob::resetState();
    Controller::frameTables.clear();
}

// A data set whose version byte is stored must be whole.
inline void checkStore() {
    for (int8_t k = 0; k < DataSets::kKinds; ++k) {
        if (Rms::loadBytes(DataSets::versionKey(k)) && !DataSets::loadSet(k)) __builtin_trap();
    }
}

// The input's frames through both stages, the store checked after each; at the end the stored
// sets are read as at a start.
inline void dispatchFrames(const uint8_t* data, size_t size) {
    size_t at = 0;
    while (at + 3 <= size) {
        const int8_t cmd = static_cast<int8_t>(data[at]);
        size_t len = size_t(data[at + 1]) << 8 | data[at + 2];
        at += 3;
        len = std::min(len, size - at);
        std::vector<int8_t> payload(data + at, data + at + len);
        at += len;
        Message both(cmd, payload);
        Controller::getInstance().onMessage(both);
        Message first(cmd, std::move(payload));
        Controller::dispatch(Controller::table(), first, "stage 1");
        checkStore();
    }
    DataSets::loadStored();
    checkStore();
}

}  // namespace fuzzinput
