/*
 * Checks that packaged assets are found by path and read as big-endian streams, and that bytes
 * written by a builder come back through the same reader. The fixture writes a small resource tree
 * to disk and installs it as the host's resources, so lookups by path resolve there; the builder
 * test needs no tree, since it reads from memory. An open can also be requested from a second
 * thread, and then the main thread has to keep serving requests until the answer arrives.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../base/LogCapture.h"
#include "base/DataBuilder.h"
#include "base/ResourceData.h"
#include "core/Main.h"
#include "host/Resources.h"
#include "host/Services.h"
#include "host/Thread.h"
#include "media/DartTemplate.h"
#include "media/ResourceLoader.h"

namespace fs = std::filesystem;

namespace {

// A resource tree of our own with two small assets.
class ResourceDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::Thread::setCurrentName("Main");
        Main::mainThreadName = "Main";
        root_ = fs::path(std::getenv("AMBREL_DATA_DIR")) / "res-test";
        fs::create_directories(root_ / "res" / "mymap");
        // The first FF is read as the unsigned byte 255, FF FE is then a big-endian -2, and 01 02
        // 03 remain for the bulk reads.
        std::ofstream(root_ / "res" / "mymap" / "12", std::ios::binary) << std::string("\xFF\xFF\xFE\x01\x02\x03", 6);
        std::ofstream(root_ / "res" / "info", std::ios::binary) << "ab";
        host::Services s;
        s.resources = std::make_shared<host::Resources>(root_);
        scope_ = std::make_unique<host::ScopedServices>(s);
    }
    void TearDown() override { scope_.reset(); }

    fs::path root_;
    std::unique_ptr<host::ScopedServices> scope_;
};

TEST_F(ResourceDataTest, LoadsPackagedAssetsUnderTheResourcePrefix) {
    LogCapture log;
    std::unique_ptr<ResourceData> d = ResourceLoader::load("/mymap/12");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->readUnsignedByte(), 255);
    EXPECT_EQ(d->readShort(), -2);
    EXPECT_EQ(d->remaining(), 3);
    std::vector<int8_t> four(4);
    // A request for more than is left throws without consuming anything, so the same three bytes
    // can still be read below.
    EXPECT_THROW(d->readFully(four), ReadError);  // 3 bytes left
    std::vector<int8_t> three(3);
    EXPECT_EQ(d->readFully(three), 3);
    EXPECT_EQ(three, (std::vector<int8_t>{1, 2, 3}));
    d->close();

    EXPECT_EQ(ResourceLoader::load("/mymap/99"), nullptr);
    // Resolved literally, this path would reach the existing res/info, so the null shows that the
    // parent step is refused.
    EXPECT_EQ(ResourceLoader::load("/../res/info"), nullptr);
    EXPECT_EQ(log.size(), 0u);  // a missing asset logs nothing
    EXPECT_THROW(ResourceData("res/none"), ReadError);
    EXPECT_NE(ResourceData::open("res/info"), nullptr);
}

TEST_F(ResourceDataTest, OpensForAnotherThreadOnTheMainTick) {
    // The explicit async policy matters: a deferred task would never report ready, and the polling
    // loop would not end.
    auto opened = std::async(std::launch::async, [] { return ResourceData::openFromAnyThread("res/info"); });
    while (opened.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        ResourceData::serviceOpenJob();
        std::this_thread::yield();
    }
    std::unique_ptr<ResourceData> d = opened.get();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->readByte(), 'a');

    auto missing = std::async(std::launch::async, [] { return ResourceData::openFromAnyThread("res/none"); });
    while (missing.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        ResourceData::serviceOpenJob();
        std::this_thread::yield();
    }
    EXPECT_EQ(missing.get(), nullptr);
}

TEST(DataBuilder, WritesStoredRecords) {
    DataBuilder b(16);
    // There is no value before the first write, and none again after close, so the bytes must be
    // taken in between.
    EXPECT_FALSE(b.toBytes().has_value());
    b.writeByte(1);
    b.writeShort(-2);
    b.writeInt(3);
    b.writeBool(true);
    b.writeBytes(std::vector<int8_t>{9});
    b.writeText("Tải");
    ResourceData r(*b.toBytes());
    EXPECT_EQ(r.readByte(), 1);
    EXPECT_EQ(r.readShort(), -2);
    EXPECT_EQ(r.readInt(), 3);
    EXPECT_TRUE(r.readBool());
    EXPECT_EQ(r.readByte(), 9);
    EXPECT_EQ(r.readScrambledText(), "Tải");
    EXPECT_EQ(r.remaining(), 0);
    b.close();
    EXPECT_FALSE(b.toBytes().has_value());

    DartTemplate dart;
    EXPECT_TRUE(dart.headFrames.empty());
    EXPECT_EQ(dart.speed, 0);
}

}  // namespace
