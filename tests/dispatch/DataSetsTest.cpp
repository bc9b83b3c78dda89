// The stored data sets at login: versions compared, sets asked for once and stored only when they
// differ, the challenge answer once the four are in, and damaged stored sets moved aside and
// downloaded again.
#include "dispatch/DispatchFixture.h"
#include "dispatch/GameScrHandlers.h"
#include "dispatch/MapHandlers.h"
#include "dispatch/MobHandlers.h"
#include "dispatch/NpcHandlers.h"
#include "dispatch/RecordHandlers.h"
#include "host/Services.h"
#include "host/Store.h"
#include "net/Cmd.h"
#include "support/FullDiskStore.h"
#include "testserver/World.h"
#include "world/SkillTable.h"
#include "world/TileMap.h"

using dispatchtest::dispatch;
using testserver::Body;
using testserver::ByteVec;

namespace {

ByteVec setBody(int kind, int version, const std::vector<std::pair<std::string, ByteVec>>& entries) {
    Body b;
    b.i8(kind).i8(version).i8(int(entries.size()));
    for (const auto& [key, bytes] : entries) b.utf(key).bytes32(bytes);
    return b.bytes;
}

// The sets of the test server's log-in road, in small.
const std::vector<std::vector<std::pair<std::string, ByteVec>>> kSets = {
    {{"AM_part", {1, 2, 3}}, {"AM_effect", {4}}, {"AM_image", {0, 1, 2, 0, 3, 0, 4, 0, 5, 0, 6}}},
    {{"AMmapNames", {5, 6}}},
    {{"AMskillData", {7, 8, 9}}},
    {{"AMitem0", {10}}, {"AMitem1", {11}}, {"AMitem2", {12}}},
};

ByteVec loginAccepted(int d, int m, int s, int i) { return Body().i8(0).i8(d).i8(m).i8(s).i8(i).bytes; }

class DataSetsTest : public dispatchtest::DispatchTest {
protected:
    void storeAll(const std::array<int, 4>& versions) {
        for (int k = 0; k < 4; ++k) dispatch(Cmd::DATA_SET, setBody(k, versions[size_t(k)], kSets[size_t(k)]));
    }
    bool flagsClear() const {
        return !LoginScr::versionPending && !LoginScr::mapPending && !LoginScr::skillPending && !LoginScr::itemPending;
    }
    // Frames of the login screen until the answer has had every chance to go out twice.
    void frames(int n) {
        LoginScr screen;
        for (int i = 0; i < n; ++i) screen.update();
    }
    static std::vector<int8_t> bytesOf(const ByteVec& v) { return {v.begin(), v.end()}; }
};

}  // namespace

TEST_F(DataSetsTest, AFreshClientAsksOnceStoresEverySetAndAnswersOnceTheFourAreIn) {
    int saved = 0;
    LoginHandlers::onLoginAccepted = [&] { ++saved; };
    dispatch(Cmd::NOT_LOGIN, loginAccepted(3, 1, 2, 4));
    EXPECT_EQ(saved, 1);
    EXPECT_TRUE(LoginScr::answerPending);
    EXPECT_TRUE(LoginScr::versionPending && LoginScr::mapPending && LoginScr::skillPending && LoginScr::itemPending);
    EXPECT_EQ(GameScr::serverDataVersion, 3);
    EXPECT_EQ(GameScr::serverItemVersion, 4);
    EXPECT_EQ(sentCount(Cmd::REQUEST_DATA), 1u);

    frames(3);
    EXPECT_EQ(sentCount(Cmd::CHALLENGE_ANSWER), 0u);
    storeAll({3, 1, 2, 4});
    EXPECT_TRUE(flagsClear());
    frames(5);
    EXPECT_EQ(sentCount(Cmd::CHALLENGE_ANSWER), 1u);
    EXPECT_FALSE(LoginScr::answerPending);
    EXPECT_EQ(sentCount(Cmd::REQUEST_DATA), 1u);

    EXPECT_EQ(Rms::loadBytes("AM_part"), bytesOf({1, 2, 3}));
    EXPECT_EQ(Rms::loadBytes("AMitem2"), bytesOf({12}));
    EXPECT_EQ(Rms::loadInt("AMdataVersion"), 3);
    EXPECT_EQ(Rms::loadInt("AMitemVersion"), 4);
    EXPECT_EQ(GameScr::dataVersion, 3);
    EXPECT_EQ(GameScr::skillVersion, 2);
    for (int8_t k = 0; k < 4; ++k) EXPECT_TRUE(DataSets::loadSet(k)) << int(k);
    // The image loader has read the region table of the new data set.
    ASSERT_TRUE(ImageLoader::imageTable);
    ASSERT_EQ(ImageLoader::imageTable->size(), 1u);
    EXPECT_EQ((*ImageLoader::imageTable)[0], (ImageLoader::Region{2, 3, 4, 5, 6}));
    EXPECT_TRUE(errors().empty()) << errorText();
}

TEST_F(DataSetsTest, OnlyTheChangedSetIsDownloadedWhetherAskedForOrPushed) {
    storeAll({1, 1, 1, 1});
    int mapReads = 0, dataReads = 0;
    DataSets::registerSetReader(DataSets::MAP, [&](const DataSets::DataSet&) { ++mapReads; });
    DataSets::registerSetReader(DataSets::DATA, [&](const DataSets::DataSet& s) {
        ++dataReads;
        EXPECT_TRUE(s.find("AM_part"));
    });

    dispatch(Cmd::NOT_LOGIN, loginAccepted(2, 1, 1, 1));
    EXPECT_TRUE(LoginScr::versionPending);
    EXPECT_FALSE(LoginScr::mapPending || LoginScr::skillPending || LoginScr::itemPending);
    EXPECT_EQ(sentCount(Cmd::REQUEST_DATA), 1u);
    EXPECT_EQ(mapReads, 1);  // the intact stored set was read at login

    // The server pushes all four; only the data set is new.
    std::vector<std::pair<std::string, ByteVec>> newer = {{"AM_part", {9, 9}}, {"AM_skill", {8}}};
    dispatch(Cmd::DATA_SET, setBody(0, 2, newer));
    for (int k = 1; k < 4; ++k) dispatch(Cmd::DATA_SET, setBody(k, 1, {{"AMother" + std::to_string(k), {1}}}));
    EXPECT_TRUE(flagsClear());
    EXPECT_EQ(mapReads, 1);   // not read again: not stored again
    EXPECT_EQ(dataReads, 2);  // at login (old) and on arrival (new)
    EXPECT_EQ(Rms::loadBytes("AM_part"), bytesOf({9, 9}));
    EXPECT_FALSE(Rms::loadBytes("AMother1"));
    EXPECT_EQ(Rms::loadBytes("AMmapNames"), bytesOf({5, 6}));
    const auto data = DataSets::loadSet(DataSets::DATA);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->version, 2);
    EXPECT_EQ(data->entries.size(), 2u);
    frames(2);
    EXPECT_EQ(sentCount(Cmd::CHALLENGE_ANSWER), 1u);
}

TEST_F(DataSetsTest, WithEveryVersionEqualNothingIsAskedForAndTheAnswerGoesOutOnTheNextFrame) {
    storeAll({1, 2, 3, 4});
    sent.clear();
    dispatch(Cmd::NOT_LOGIN, loginAccepted(1, 2, 3, 4));
    EXPECT_TRUE(flagsClear());
    EXPECT_EQ(sentCount(Cmd::REQUEST_DATA), 0u);
    frames(1);
    EXPECT_EQ(sentCount(Cmd::CHALLENGE_ANSWER), 1u);
}

TEST_F(DataSetsTest, ADamagedStoredSetIsMovedAsideAndDownloadedAgain) {
    storeAll({1, 1, 1, 1});
    Rms::saveBytes("AM_effect", bytesOf({4, 4}));  // the disk gave back something else
    DataSets::loadStored();
    EXPECT_EQ(GameScr::dataVersion, 0);
    EXPECT_EQ(GameScr::mapVersion, 1);
    EXPECT_FALSE(DataSets::loadSet(DataSets::DATA));
    EXPECT_FALSE(Rms::loadBytes("AMdataVersion"));
    EXPECT_FALSE(Rms::loadBytes("AM_effect"));
    EXPECT_EQ(Rms::loadBytes("AM_effect.bad-1"), bytesOf({4, 4}));
    EXPECT_TRUE(Rms::loadBytes("AMdataSet.bad-1"));

    dispatch(Cmd::NOT_LOGIN, loginAccepted(1, 1, 1, 1));
    EXPECT_TRUE(LoginScr::versionPending);
    EXPECT_EQ(sentCount(Cmd::REQUEST_DATA), 1u);
    dispatch(Cmd::DATA_SET, setBody(0, 1, kSets[0]));
    EXPECT_TRUE(flagsClear());
    EXPECT_TRUE(DataSets::loadSet(DataSets::DATA));
}

TEST_F(DataSetsTest, AStoredSetItsReaderCannotReadCountsAsDamaged) {
    storeAll({1, 1, 1, 1});
    DataSets::registerSetReader(DataSets::SKILL, [](const DataSets::DataSet&) { throw ReadError("end of data"); });
    dispatch(Cmd::NOT_LOGIN, loginAccepted(1, 1, 1, 1));
    EXPECT_TRUE(LoginScr::skillPending);
    EXPECT_FALSE(LoginScr::mapPending);
    EXPECT_EQ(sentCount(Cmd::REQUEST_DATA), 1u);
    EXPECT_EQ(Rms::loadBytes("AMskillData.bad-1"), bytesOf({7, 8, 9}));
    // Received again, the reader still fails: not stored, but the log-in goes on.
    dispatch(Cmd::DATA_SET, setBody(2, 1, kSets[2]));
    EXPECT_FALSE(LoginScr::skillPending);
    EXPECT_FALSE(DataSets::loadSet(DataSets::SKILL));
    EXPECT_FALSE(Rms::loadBytes("AMskillData"));
}

TEST_F(DataSetsTest, OnlyServerKeysMayBeWrittenAndASetThatLosesAnEntryIsNoLongerStored) {
    for (const char* bad : {"", "A", "acc", "pass", "svselect", "AMdataVersion", "AMitemSet", "AMlink2", "AM/x", "AM..",
                            "AM x", "AMé"})
        EXPECT_FALSE(DataSets::isServerKey(bad)) << bad;
    for (const char* good : {"AM_part", "AMitem0", "AMmapNames"}) EXPECT_TRUE(DataSets::isServerKey(good)) << good;
    EXPECT_FALSE(DataSets::isServerKey(std::string(65, 'A')));

    Rms::saveText("acc", "someone");
    dispatch(Cmd::DATA_SET, setBody(1, 1, {{"AMmapNames", {1}}, {"acc", {2}}}));
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_EQ(Rms::loadText("acc"), "someone");
    EXPECT_FALSE(Rms::loadBytes("AMmapNames"));  // nothing of a refused set is written

    storeAll({1, 1, 1, 1});
    dispatch(Cmd::DATA_SET, setBody(1, 2, {{"AM_part", {0}}}));  // set 1 takes an entry of set 0
    EXPECT_TRUE(DataSets::loadSet(DataSets::MAP));
    EXPECT_FALSE(DataSets::loadSet(DataSets::DATA));
    EXPECT_FALSE(Rms::loadBytes("AMdataVersion"));
    EXPECT_EQ(GameScr::dataVersion, 0);

    // The next login moves the left-over set 0 aside, but not the entry that set 1 owns now.
    dispatch(Cmd::NOT_LOGIN, loginAccepted(1, 2, 1, 1));
    EXPECT_TRUE(DataSets::loadSet(DataSets::MAP));
    EXPECT_EQ(Rms::loadBytes("AM_part"), bytesOf({0}));
    EXPECT_TRUE(LoginScr::versionPending);
    EXPECT_FALSE(LoginScr::mapPending);
}

TEST_F(DataSetsTest, ASetThatFailsToSavePartWayRemovesTheEntriesItWrote) {
    storeAll({1, 1, 1, 1});
    const auto before = host::store().listFiles();
    // Version 2 of the data set: two entries fit, the third does not.
    const std::vector<std::pair<std::string, ByteVec>> entries = {
        {"AM_part", ByteVec(40, 1)}, {"AMnewTable", ByteVec(40, 2)}, {"AM_image", ByteVec(400, 3)}};
    {
        test::ScopedFullDisk full(100);
        dispatch(Cmd::DATA_SET, setBody(0, 2, entries));
    }
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_FALSE(LoginScr::versionPending);  // the log-in goes on
    EXPECT_EQ(GameScr::dataVersion, 0);
    EXPECT_FALSE(DataSets::loadSet(DataSets::DATA));
    for (const char* key : {"AM_part", "AMnewTable", "AM_image", "AMdataSet", "AMdataVersion"})
        EXPECT_FALSE(Rms::loadBytes(key)) << key;
    // Entries of the old set the new one did not name, and the other sets, are left as they were.
    EXPECT_EQ(Rms::loadBytes("AM_effect"), bytesOf({4}));
    for (int8_t k : {DataSets::MAP, DataSets::SKILL, DataSets::ITEM}) EXPECT_TRUE(DataSets::loadSet(k)) << int(k);

    // With room again the set is stored whole.
    dispatch(Cmd::DATA_SET, setBody(0, 2, entries));
    ASSERT_TRUE(DataSets::loadSet(DataSets::DATA));
    EXPECT_EQ(DataSets::loadSet(DataSets::DATA)->version, 2);
    EXPECT_EQ(before.size() + 1, host::store().listFiles().size());  // AMnewTable
}

// On a disk that takes nothing the world's four sets are still read: the own character's body
// parts, the skills and their animations, the map names and the image regions serve the run; the
// player is told once; nothing is stored, so the next login asks again, and with room the sets
// are stored and read from storage.
TEST_F(DataSetsTest, ASetThatCannotBeStoredServesTheRunAndIsAskedForAgain) {
    GameScrHandlers::registerSetReaders();
    RecordHandlers::registerSetReaders();
    MapHandlers::installSetReaders();
    MobHandlers::installSetReaders();
    NpcHandlers::installSetReaders();
    const auto sendWorldSets = [] {
        for (int k = 0; k < 4; ++k) {
            std::vector<std::pair<std::string, ByteVec>> entries;
            for (const auto& e : testserver::World::dataSet(k)) entries.emplace_back(e.name, e.bytes);
            dispatch(Cmd::DATA_SET, setBody(k, 1, entries));
        }
    };
    dispatch(Cmd::NOT_LOGIN, loginAccepted(1, 1, 1, 1));
    {
        test::ScopedFullDisk full(0);
        sendWorldSets();
    }
    EXPECT_TRUE(flagsClear());
    EXPECT_FALSE(GameScr::partTable.empty());
    EXPECT_GT(SkillTable::count(), 0);
    EXPECT_FALSE(GameScr::skillAnimations.empty()) << "read after the skill set from the unsaved data set";
    EXPECT_FALSE(TileMap::mapNames.empty());
    ASSERT_TRUE(ImageLoader::imageTable);
    EXPECT_FALSE(ImageLoader::imageTable->empty());
    EXPECT_EQ(errors().size(), 4u) << errorText();
    for (int8_t k = 0; k < 4; ++k) EXPECT_FALSE(Rms::loadBytes(DataSets::versionKey(k))) << int(k);
    EXPECT_EQ(GameScr::dataVersion + GameScr::mapVersion + GameScr::skillVersion + GameScr::itemVersion, 0);
    EXPECT_TRUE(DataSets::loadEntry(GameScr::kPartKey));
    EXPECT_TRUE(DataSets::takeUnsavedNotice());
    EXPECT_FALSE(DataSets::takeUnsavedNotice()) << "told once";

    sent.clear();
    dispatch(Cmd::NOT_LOGIN, loginAccepted(1, 1, 1, 1));
    EXPECT_EQ(sentCount(Cmd::REQUEST_DATA), 1u);
    sendWorldSets();
    for (int8_t k = 0; k < 4; ++k) EXPECT_TRUE(DataSets::loadSet(k)) << int(k);
    EXPECT_EQ(GameScr::dataVersion, 1);
    EXPECT_EQ(DataSets::loadEntry(GameScr::kPartKey), Rms::loadBytes(GameScr::kPartKey));
    EXPECT_FALSE(DataSets::takeUnsavedNotice());
    EXPECT_EQ(errors().size(), 4u) << errorText();
}

TEST_F(DataSetsTest, ResourceFilesAreCountedStoredAndEndWithTheResourceVersion) {
    std::vector<int32_t> percents;
    int ready = 0;
    LoginHandlers::onResourceProgress = [&](int32_t p) { percents.push_back(p); };
    LoginHandlers::onResourcesReady = [&] { ++ready; };
    dispatch(Cmd::RESOURCES, Body().i8(1).i16(2).bytes);
    dispatch(Cmd::RESOURCES, Body().i8(2).utf("AMres0").bytes32({1, 2}).bytes);
    dispatch(Cmd::RESOURCES, Body().i8(2).utf("AMres1").bytes32({3}).bytes);
    dispatch(Cmd::RESOURCES, Body().i8(3).utf("17").bytes);
    EXPECT_EQ(percents, (std::vector<int32_t>{0, 50, 100}));
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(Rms::loadBytes("AMres0"), bytesOf({1, 2}));
    EXPECT_EQ(Rms::loadText("ResVersion"), "17");

    LoginHandlers::resourcesIgnored = [] { return true; };
    dispatch(Cmd::RESOURCES, Body().i8(2).utf("AMres2").bytes32({3}).bytes);
    EXPECT_FALSE(Rms::loadBytes("AMres2"));
    EXPECT_TRUE(errors().empty()) << errorText();
}

TEST_F(DataSetsTest, TheLoginComparesWhatWasReadAndReadsStorageAgainOnlyWhenItMust) {
    storeAll({1, 1, 1, 1});
    DataSets::loadStored();
    // Changed on disk behind the sets' back after they were read: the login does not read them again.
    const std::vector<uint8_t> other = {4, 4};
    host::store().write("AM_effect", other);
    sent.clear();
    dispatch(Cmd::NOT_LOGIN, loginAccepted(1, 1, 1, 1));
    EXPECT_TRUE(flagsClear());
    EXPECT_EQ(sentCount(Cmd::REQUEST_DATA), 0u);

    // A reader that needs the entries gets them read and checked: the damage shows then.
    int dataReads = 0;
    DataSets::registerSetReader(DataSets::DATA, [&](const DataSets::DataSet&) { ++dataReads; });
    dispatch(Cmd::NOT_LOGIN, loginAccepted(1, 1, 1, 1));
    EXPECT_EQ(dataReads, 0);
    EXPECT_TRUE(LoginScr::versionPending);
    EXPECT_FALSE(LoginScr::mapPending);
    EXPECT_EQ(Rms::loadBytes("AM_effect.bad-1"), bytesOf({4, 4}));
    dispatch(Cmd::DATA_SET, setBody(0, 1, kSets[0]));
    EXPECT_EQ(dataReads, 1);

    // Storage cleared by the server: every set is asked for again.
    dispatch(Cmd::CLEAR_STORAGE, {});
    sent.clear();
    dispatch(Cmd::NOT_LOGIN, loginAccepted(1, 1, 1, 1));
    EXPECT_TRUE(LoginScr::versionPending && LoginScr::mapPending && LoginScr::skillPending && LoginScr::itemPending);
    EXPECT_EQ(sentCount(Cmd::REQUEST_DATA), 1u);
}
