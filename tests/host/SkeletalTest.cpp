// Our skeletal runtime: the .skel reader, animation tracks and handlers, and the cameras.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/Config.h"
#include "host/Log.h"
#include "host/Resources.h"
#include "host/Services.h"
#include "host/SkeletalData.h"
#include "host/Thread.h"
#include "host/testing/HeadlessSurface.h"
#include "host/testing/RecordingSurface.h"

namespace {

namespace skel = host::skel;
using host::testing::DrawCall;

// Exercises skeletal animation from text to pixels: parsing, playback on a track, and cameras that
// draw posed skeletons into render targets. The fixture builds a fresh runtime for each test,
// which loads data sets by name and creates instances and cameras from them. Time enters through
// update() on one instance or advance() on the runtime, and completion handlers report when an
// entry ends or loops. Drawing happens separately in renderCameras(), so a test first sets the
// pose and then renders. Parser and projection checks use plain functions and need no runtime.
class SkeletalTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::Thread::setCurrentName("Main");
        runtime = host::makeSkeletal();
    }

    // Repeated calls on one runtime give the same shared data, because data sets are cached by
    // name.
    host::SkeletonDataPtr reward() { return runtime->loadDataSet("Ossel/reward"); }

    // A track with a counting complete handler.
    static int* counter(const host::TrackEntryPtr& e) {
        // The count is shared by the handler and holders(), so the raw pointer returned stays good
        // after the track entry and its handler are gone.
        auto n = std::make_shared<int>(0);
        e->addCompleteHandler([n](host::TrackEntry&) { ++*n; });
        holders().push_back(n);
        return n.get();
    }
    // The list is a function-local static that is not emptied between tests. That is what lets
    // callers keep a plain int* without owning it.
    static std::vector<std::shared_ptr<int>>& holders() {
        static std::vector<std::shared_ptr<int>> h;
        return h;
    }

    std::shared_ptr<host::Skeletal> runtime;
};

// Keeps the order of animations(), so the comparisons also check that order and not just the set
// of names.
std::vector<std::string> names(const host::SkeletonData& d) {
    std::vector<std::string> out;
    for (const auto* a : d.animations()) out.push_back(a->name());
    return out;
}

TEST_F(SkeletalTest, GeneratedDataSetsLoadWhereTheDisplayLooksForThem) {
    // The display tries name, "Ossel/" + name, ... and takes the first that loads.
    for (const char* name : {"reward", "enchan"}) {
        // The bare name must fail here: a caller that takes the first name that loads would
        // otherwise stop before reaching the "Ossel/" form.
        EXPECT_EQ(runtime->loadDataSet(name), nullptr) << name;
        EXPECT_NE(runtime->loadDataSet(std::string("Ossel/") + name), nullptr) << name;
    }
    const auto r = reward();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(runtime->loadDataSet("Ossel/reward"), r) << "cached by name";
    EXPECT_EQ(names(*r), (std::vector<std::string>{"appear", "idle"}));
    ASSERT_NE(r->findAnimation("idle"), nullptr);
    EXPECT_EQ(r->findAnimation("idle")->name(), "idle");
    EXPECT_FLOAT_EQ(r->findAnimation("appear")->duration(), 0.8f);
    EXPECT_EQ(r->findAnimation("missing"), nullptr);
    EXPECT_EQ(r->findAnimation(""), nullptr);

    const auto e = runtime->loadDataSet("Ossel/enchan");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(names(*e), (std::vector<std::string>{"success", "fail"}));
    // An empty name and a path that climbs with ".." both give null, like a data set that does not
    // exist.
    EXPECT_EQ(runtime->loadDataSet(""), nullptr);
    EXPECT_EQ(runtime->loadDataSet("../Ossel/reward"), nullptr);
}

TEST(SkeletalFormat, ReadsBonesSlotsAndAnimations) {
    // The text mixes CRLF and LF endings, a blank line and comments, all of which the reader must
    // accept. Bone fields are name, parent ("-" for none), x, y, rotation and two scales. Slot
    // fields are name, bone, order, image, the four region numbers, then x, y, w, h and alpha.
    const std::string text =
        "skel 1\r\n"
        "# comment line\n"
        "\n"
        "bone root - 1 2 30 1 1   # trailing comment\n"
        "bone arm root 0.5 0 0 2 3\n"
        "slot top arm 5 pics/a.png 0 0 8 8 0 0 1 1 1\n"
        "slot under root -1 pics/b.png 2 4 6 8 0.5 -0.5 2 1 0.25\n"
        "anim wave 2\n"
        "key rotate arm 0 0\n"
        "key rotate arm 1 90\n"
        "key translate root 2 4 -4\n"
        "key alpha under 0.5 1\n";
    std::string error;
    const auto d = skel::parse("t", text, &error);
    ASSERT_NE(d, nullptr) << error;
    ASSERT_EQ(d->bones.size(), 2u);
    // A parent is stored as an index into bones, so 0 means root.
    EXPECT_EQ(d->bones[1].parent, 0);
    EXPECT_FLOAT_EQ(d->bones[0].rotation, 30);
    ASSERT_EQ(d->slots.size(), 2u);
    EXPECT_EQ(d->slots[1].region, (host::IntRect{2, 4, 6, 8}));
    // The list holds slot indices, not order values: "under" is slot 1 with order -1 and comes
    // before "top", slot 0 with order 5.
    EXPECT_EQ(d->drawOrder, (std::vector<int>{1, 0}));  // lower order first
    const auto* wave = d->findAnimationDef("wave");
    ASSERT_NE(wave, nullptr);
    // Four keys make three timelines, because the two rotate keys for arm share one.
    EXPECT_EQ(wave->timelines().size(), 3u);

    // Rotation adds to the setup pose and is linear between keys; after the last key the last
    // value holds; translation adds; alpha replaces.
    const auto at = [&](float t) { return skel::poseAt(*d, *wave, t); };
    // Halfway between 0 and 90 degrees gives 45. The pose is local to the bone, so root's 30
    // degrees do not appear here.
    EXPECT_FLOAT_EQ(at(0.5f).bones[1].rotation, 45);
    EXPECT_FLOAT_EQ(at(1.5f).bones[1].rotation, 90);
    EXPECT_FLOAT_EQ(at(1).bones[0].x, 1 + 4) << "before the first key its value holds";
    EXPECT_FLOAT_EQ(at(1).bones[0].y, 2 - 4);
    // At time 0 the key at 0.5 already applies and replaces the setup alpha of 0.25 with 1.
    EXPECT_FLOAT_EQ(at(0).alpha[1], 1);
    EXPECT_FLOAT_EQ(skel::setupPose(*d).alpha[1], 0.25f);
    EXPECT_FLOAT_EQ(at(99).bones[0].x, 1 + 4);  // clamped to the duration

    // Children compose with their parents: arm at (0.5, 0) in a root turned 30 degrees at (1, 2).
    const auto world = skel::boneTransforms(*d, skel::setupPose(*d));
    const host::Vec2 p = world[1].apply({0, 0});
    EXPECT_NEAR(p.x, 1 + 0.5f * std::cos(30 * 3.14159265f / 180), 1e-5);
    EXPECT_NEAR(p.y, 2 + 0.5f * std::sin(30 * 3.14159265f / 180), 1e-5);
}

TEST(SkeletalFormat, MalformedFilesAreRefusedWithTheirLine) {
    const std::string head = "skel 1\nbone root - 0 0 0 1 1\n";
    const std::string slot = "slot s root 0 a.png 0 0 4 4 0 0 1 1 1\n";
    std::string manyBones = "skel 1\nbone b0 - 0 0 0 1 1\n";
    // With b0 from the line above this makes 257 bones.
    for (int i = 1; i <= 256; ++i) manyBones += "bone b" + std::to_string(i) + " - 0 0 0 1 1\n";
    std::string manyAnims = head;
    // Counting from 0 to 64 inclusive gives 65 animations.
    for (int i = 0; i <= 64; ++i) manyAnims += "anim a" + std::to_string(i) + " 1\n";
    std::string manyKeys = head + "anim a 1\n";
    // These 4097 keys all sit at time 1, the end of the animation. Time does not run backwards
    // between them, so the count is what must be refused.
    for (int i = 0; i <= 4096; ++i) manyKeys += "key rotate root 1 0\n";
    // Each case pairs a file with a piece of the message it must cause; most break a single rule
    // so that no other error can hide the one wanted. The NUL byte is added as a counted
    // std::string, since inside a plain literal it would end the text early.
    const struct {
        std::string text;
        std::string why;
    } cases[] = {
        {"", "empty file"},
        {"# only a comment\n", "empty file"},
        {"skel 2\n", "not a skel 1 file"},
        {"bone root - 0 0 0 1 1\n", "not a skel 1 file"},
        {"skel 1\n", "no bones"},
        {"skel 1\nbone a nobody 0 0 0 1 1\n", "line 2: unknown parent bone"},
        {head + "bone root - 0 0 0 1 1\n", "line 3: duplicate bone"},
        {head + "bone b root 0 0 0 1\n", "wrong field count"},
        {head + "bone b root x 0 0 1 1\n", "bad number"},
        {head + "bone b root nan 0 0 1 1\n", "bad number"},
        {head + "bone b root 1e30 0 0 1 1\n", "out of range"},
        {head + "bone b root 0 0 0 1 1 extra\n", "wrong field count"},
        {head + "slot s ghost 0 a.png 0 0 4 4 0 0 1 1 1\n", "unknown bone"},
        {head + "slot s root 0 a.png 0 0 0 4 0 0 1 1 1\n", "rw out of range"},
        {head + "slot s root 0 a.png 0 0 4 5000 0 0 1 1 1\n", "rh out of range"},
        {head + "slot s root 0 a.png -1 0 4 4 0 0 1 1 1\n", "rx out of range"},
        {head + "slot s root 0 a.png 0 0 4 4 0 0 0 1 1\n", "w out of range"},
        {head + "slot s root 0 a.png 0 0 4 4 0 0 1 1 2\n", "alpha out of range"},
        {head + slot + slot, "duplicate slot"},
        {head + "slot s root 0 " + std::string(300, 'p') + " 0 0 4 4 0 0 1 1 1\n", "bad image path"},
        {head + "bone " + std::string(65, 'n') + " - 0 0 0 1 1\n", "bad bone name"},
        {head + "anim a 0\n", "duration must be above 0"},
        {head + "anim a -1\n", "duration out of range"},
        {head + "anim a 4000\n", "duration out of range"},
        {head + "anim a 1\nanim a 2\n", "duplicate animation"},
        {head + "key rotate root 0 0\n", "key outside an animation"},
        {head + "anim a 1\nkey spin root 0 0\n", "unknown key kind"},
        {head + "anim a 1\nkey rotate ghost 0 0\n", "unknown bone"},
        {head + slot + "anim a 1\nkey alpha root 0 1\n", "unknown slot"},
        {head + "anim a 1\nkey rotate root 1.5 0\n", "time out of range"},
        {head + "anim a 1\nkey rotate root 0.5 0\nkey rotate root 0.2 0\n", "line 5: keys out of time order"},
        {head + "anim a 1\nkey translate root 0 1\n", "wrong field count"},
        {head + slot + "anim a 1\nkey alpha s 0 1.5\n", "alpha out of range"},
        {head + "mesh m\n", "unknown record"},
        {head + std::string(2000, ' ') + "x\n", "line too long"},
        {head + "bone b - 0 0" + std::string(1, '\0') + " 0 1 1\n", "NUL byte"},
        {manyBones, "too many bones"},
        {manyAnims, "too many animations"},
        {manyKeys, "too many keys"},
        {head + "bone b - " + std::string(40, '1') + " 0 0 1 1\n", "bad number"},
        {head + std::string(40, 'a') + " " + std::string(40, 'b') + "\n", "unknown record"},
        {head + std::string("bone b - 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33\n"), "too many fields"},
        {std::string(skel::kMaxFileBytes + 1, '#'), "file too large"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(skel::parse("bad", c.text, &error), nullptr) << c.why;
        // A substring search lets a case name just the reason, or the line number too where that
        // matters.
        EXPECT_NE(error.find(c.why), std::string::npos) << "want \"" << c.why << "\", got \"" << error << "\"";
    }
}

TEST_F(SkeletalTest, MalformedResourceGivesNullAndALogLine) {
    const auto root = host::config().dataRoot() / "skel-res";
    std::filesystem::create_directories(root);
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before anything loads it.
    std::ofstream(root / "broken.skel") << "skel 1\nbone a nobody 0 0 0 1 1\n";
    std::ofstream(root / "fine.skel") << "skel 1\nbone a - 0 0 0 1 1\nanim only 1\n";
    host::Services s;
    s.resources = std::make_shared<host::Resources>(root);
    host::ScopedServices scoped(s);
    std::vector<std::string> lines;
    const auto previous = host::Log::setSink([&](host::LogLevel, const std::string& l) { lines.push_back(l); });
    // A second runtime is made while the scoped services are in place, so that its loads go to the
    // temporary folder.
    const auto rt = host::makeSkeletal();
    EXPECT_EQ(rt->loadDataSet("broken"), nullptr);
    EXPECT_EQ(rt->loadDataSet("absent"), nullptr);
    const auto fine = rt->loadDataSet("fine");
    // The sink is put back before the first ASSERT, because a failed ASSERT returns at once and
    // would leave a sink that refers to the dead vector.
    host::Log::setSink(previous);
    const auto line = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.find("broken.skel") != std::string::npos; });
    ASSERT_NE(line, lines.end());
    EXPECT_NE(line->find("line 2"), std::string::npos) << *line;
    // Exactly one line may mention "skel". The missing data set must therefore not add one, while
    // the malformed file does.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("skel") != std::string::npos; }),
              1);
    ASSERT_NE(fine, nullptr);
    EXPECT_EQ(names(*fine), std::vector<std::string>{"only"});
}

TEST_F(SkeletalTest, QueuedAnimationStartsWhenTheFirstCompletes) {
    const auto inst = runtime->createInstance(reward());
    ASSERT_NE(inst, nullptr);
    EXPECT_FALSE(inst->active()) << "new instances are inactive";
    // A refused request gives null and leaves the track alone: the next valid call still starts on
    // an empty track.
    EXPECT_EQ(inst->setAnimation(0, "missing", false), nullptr);
    EXPECT_EQ(inst->setAnimation(1, "appear", false), nullptr) << "track 0 only";
    EXPECT_EQ(inst->addAnimation(0, "missing", true, 0), nullptr);

    const auto first = inst->setAnimation(0, "appear", false);
    ASSERT_NE(first, nullptr);
    int* firstDone = counter(first);
    const auto then = inst->addAnimation(0, "idle", true, 0);
    ASSERT_NE(then, nullptr);
    int* thenDone = counter(then);
    // A step of 0 moves no time, so the first entry stays current.
    inst->update(0);
    EXPECT_EQ(inst->current(), first);
    inst->update(0.5f);
    EXPECT_EQ(inst->current(), first);
    EXPECT_EQ(*firstDone, 0);
    // The total is 0.9 s, so "appear" ends and the remaining 0.1 s goes to the queued entry.
    inst->update(0.4f);  // appear ends at 0.8
    EXPECT_EQ(*firstDone, 1);
    EXPECT_EQ(inst->current(), then);
    EXPECT_EQ(inst->current()->animationName(), "idle");
    // Idle is now at 0.1 + 1.85 = 1.95 s, just short of its 2 s loop; the next 0.1 s crosses it.
    inst->update(1.85f);  // idle started 0.1 s in: its first loop ends at 1.9 after its start
    EXPECT_EQ(*thenDone, 0);
    inst->update(0.1f);
    EXPECT_EQ(*thenDone, 1);
    EXPECT_EQ(*firstDone, 1) << "a one-shot completes once";

    // Queued with a delay: starts that long after the current entry ends.
    const auto a = inst->setAnimation(0, "appear", false);
    const auto b = inst->addAnimation(0, "idle", true, 0.5f);
    // "appear" ends at 0.8 and the delay runs to 1.3, so at 1.0 the finished entry is still
    // current. The next step reaches 1.35 and switches.
    inst->update(1.0f);
    EXPECT_EQ(inst->current(), a);
    inst->update(0.35f);
    EXPECT_EQ(inst->current(), b);

    // setAnimation drops the queue; clearTracks empties the track.
    inst->setAnimation(0, "idle", true);
    inst->addAnimation(0, "appear", false, 0);
    inst->setAnimation(0, "appear", false);
    // Five seconds is far past the end at 0.8, yet a one-shot with no successor stays current
    // until clearTracks().
    inst->update(5);
    EXPECT_EQ(inst->current()->animationName(), "appear");
    inst->clearTracks();
    EXPECT_EQ(inst->current(), nullptr);
    const auto alone = inst->addAnimation(0, "appear", false, 0);  // on an empty track: starts now
    EXPECT_EQ(inst->current(), alone);
}

TEST_F(SkeletalTest, LoopingEntryCompletesAtEveryLoopEnd) {
    const auto inst = runtime->createInstance(reward());
    const auto idle = inst->setAnimation(0, "idle", true);  // 2 s
    EXPECT_TRUE(idle->loop());
    int* done = counter(idle);
    inst->update(1.9f);
    EXPECT_EQ(*done, 0);
    // Idle stands at 2.1 s, past its first loop end at 2.
    inst->update(0.2f);
    EXPECT_EQ(*done, 1);
    inst->update(2);
    EXPECT_EQ(*done, 2);
    // The step runs from 4.1 to 8.6 s and crosses the ends at 6 and 8, so the handler must run
    // twice.
    inst->update(4.5f);  // two loop ends in one step
    EXPECT_EQ(*done, 4);
    inst->update(-3);  // never backwards
    // NaN must be ignored like a negative step. If it reached the track time, later comparisons
    // with that time would be false.
    inst->update(std::nanf(""));
    EXPECT_EQ(*done, 4);
    // Ten million seconds would hold five million loop ends of 2 s, so the number of handler calls
    // in one step has to be capped.
    inst->update(1e7f);  // a huge step is bounded and does not hang
    EXPECT_GT(*done, 4);
    EXPECT_LE(*done, 4 + 300);
}

TEST_F(SkeletalTest, HandlersMayRemoveThemselvesOrStartAnotherAnimation) {
    const auto inst = runtime->createInstance(reward());
    const auto idle = inst->setAnimation(0, "idle", true);
    int selfRemoving = 0, other = 0, removedByOther = 0;
    int otherId = 0;
    int selfId = 0;
    // Both ids are captured by reference because they are known only after addCompleteHandler()
    // returns, which is before any update can run the handler.
    selfId = idle->addCompleteHandler([&](host::TrackEntry& e) {
        ++selfRemoving;
        e.removeCompleteHandler(selfId);
        e.removeCompleteHandler(otherId);  // a later handler removed during the call is skipped
    });
    otherId = idle->addCompleteHandler([&](host::TrackEntry&) { ++removedByOther; });
    idle->addCompleteHandler([&](host::TrackEntry&) { ++other; });
    // Removing an id that was not given out has no effect on the other handlers.
    idle->removeCompleteHandler(12345);
    inst->update(2.5f);
    // The entry goes from 2.5 to 4.5 s, so this is the second loop end: the self-removing handler
    // stays at 1 while the last one reaches 2.
    inst->update(2);
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(removedByOther, 0);
    EXPECT_EQ(other, 2);

    // A handler that starts another animation ends the old entry's step there.
    const auto loop = inst->setAnimation(0, "idle", true);
    host::TrackEntryPtr started;
    int calls = 0;
    loop->addCompleteHandler([&](host::TrackEntry&) {
        ++calls;
        started = inst->setAnimation(0, "appear", false);
    });
    // The ends at 2, 4 and 6 s lie within this step. After the first one the old entry is no
    // longer current, so the other two must not be reported.
    inst->update(6.5f);  // three loop ends, but the first replaces the entry
    EXPECT_EQ(calls, 1);
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(inst->current(), started);
    int* appearDone = counter(started);
    // The time left over from the large step is not passed on: 0.79 s is still short of 0.8, and
    // the next 0.02 s completes the entry.
    inst->update(0.79f);
    EXPECT_EQ(*appearDone, 0) << "the new entry started at 0";
    inst->update(0.02f);
    EXPECT_EQ(*appearDone, 1);

    // A handler may also destroy the instance.
    const auto doomed = inst->setAnimation(0, "appear", false);
    // The instance is destroyed while its own update() is on the stack, so update() must cope with
    // the track being emptied under it.
    doomed->addCompleteHandler([&](host::TrackEntry&) { inst->destroy(); });
    inst->update(1);
    EXPECT_FALSE(inst->active());
    EXPECT_EQ(inst->current(), nullptr);
}

TEST_F(SkeletalTest, AdvanceUpdatesOnlyActiveInstances) {
    const auto a = runtime->createInstance(reward());
    const auto b = runtime->createInstance(reward());
    int* aDone = counter(a->setAnimation(0, "appear", false));
    int* bDone = counter(b->setAnimation(0, "appear", false));
    a->setActive(true);
    // One second is longer than "appear" lasts, so a missing count for b can only mean that b was
    // not stepped.
    runtime->advance(1);
    EXPECT_EQ(*aDone, 1);
    EXPECT_EQ(*bDone, 0);
    b->setActive(true);
    b->destroy();
    runtime->advance(1);
    EXPECT_EQ(*bDone, 0);
    EXPECT_FALSE(b->active());
    // Activation after destroy() is ignored, which keeps a stale handle from bringing the instance
    // back.
    b->setActive(true);
    EXPECT_FALSE(b->active()) << "a destroyed instance stays inactive";
    EXPECT_EQ(runtime->createInstance(nullptr), nullptr);
}

TEST(SkeletalCameraMath, ProjectionPlacesWorldUnitsOnTargetPixels) {
    // ppu = H / (2 size); px = (x - camX) ppu + W/2; py = H/2 - (y - camY) ppu.
    const auto p = skel::cameraProjection(4.2f, {2, 3}, 1280, 720);
    // The view is 8.4 units high on 720 pixels, about 85.7 pixels per unit.
    const float ppu = 720 / 8.4f;
    EXPECT_NEAR(p.apply({2, 3}).x, 640, 1e-3);
    EXPECT_NEAR(p.apply({2, 3}).y, 360, 1e-3);
    EXPECT_NEAR(p.apply({3, 4}).x, 640 + ppu, 1e-3);
    // World y points up and pixel y points down, so one unit up means a smaller pixel value.
    EXPECT_NEAR(p.apply({3, 4}).y, 360 - ppu, 1e-3);
    EXPECT_NEAR(p.apply({2, 3 + 4.2f}).y, 0, 1e-3) << "size is half the view height";
    // Half the width is the size times the aspect ratio, 4.2 * 1280 / 720, about 7.47 units.
    EXPECT_NEAR(p.apply({2 - 4.2f * 1280 / 720, 3}).x, 0, 1e-3);
    // A size of 2 shows -2 to 2 on both axes of a square target, at 62.5 pixels per unit, with the
    // lower left corner at (0, 250).
    const auto box = skel::cameraProjection(2, {0, 0}, 250, 250);
    EXPECT_FLOAT_EQ(box.apply({-2, -2}).x, 0);
    EXPECT_FLOAT_EQ(box.apply({-2, -2}).y, 250);
    EXPECT_FLOAT_EQ(box.apply({2, 2}).x, 250);
    EXPECT_FLOAT_EQ(box.apply({2, 2}).y, 0);
}

// Lookup is case-sensitive, and an unknown name gives -1. Index 5, "UI", is the layer that stage()
// puts its skeleton and camera on.
TEST_F(SkeletalTest, LayerNames) {
    EXPECT_EQ(runtime->layerIndex("UI"), 5);
    EXPECT_EQ(runtime->layerIndex("Default"), 0);
    EXPECT_EQ(runtime->layerIndex("Nope"), -1);
    EXPECT_EQ(runtime->layerIndex("ui"), -1);
}

// The display's set-up: skeleton at (0, 10000, 0) on layer 5, camera 10 units in front of it.
struct Scene {
    host::SkeletonInstancePtr inst;
    host::CameraPtr cam;
    host::RenderTargetPtr target;
};

// Builds a view in which everything matches, so that a test can change one condition at a time and
// blame the result on it. The orthographic size is left at its default, and the tests that compute
// pixels count on that being 4.2.
Scene stage(host::Skeletal& rt, host::Surface& surface, const host::SkeletonDataPtr& data, int w, int h) {
    Scene s;
    s.inst = rt.createInstance(data);
    s.inst->setPosition({0, 10000, 0});
    s.inst->setLayer(5);
    s.inst->setActive(true);
    s.cam = rt.createCamera();
    // The distance to the skeleton is 10 units, inside the clip range of 0.1 to 50 set next.
    s.cam->setPosition({0, 10000, -10});
    s.cam->setClipPlanes(0.1f, 50.f);
    s.cam->setCullingLayer(5);
    s.cam->setClearColour({0, 0, 0, 0});
    s.target = surface.createRenderTarget(w, h);
    s.cam->setTarget(s.target);
    s.cam->setEnabled(true);
    return s;
}

// Screen corners of a recorded quad (top-left and bottom-right of its dst under its matrix).
std::pair<host::Vec2, host::Vec2> corners(const DrawCall& c) {
    // Two opposite corners describe the whole quad as long as the matrix does not rotate it, which
    // holds for the box in these tests.
    const host::Vec2 a = c.matrix.apply({c.dst.x, c.dst.y});
    const host::Vec2 b = c.matrix.apply({c.dst.x + c.dst.w, c.dst.y + c.dst.h});
    return {a, b};
}

// Finds the box by its texture coordinates, 128/256 = 0.5 and 96/256 = 0.375 from the origin, and
// gives null if it was not drawn. The result points into the given vector, so look it up again
// after clearing the surface or rendering anew.
const DrawCall* boxQuad(const std::vector<DrawCall>& calls) {
    // The box is the region (0, 0, 128, 96) of the 256 x 256 atlas.
    for (const auto& c : calls)
        if (c.op == DrawCall::Op::DrawTextureRegion && std::fabs(c.uv.w - 0.5f) < 1e-6 &&
            std::fabs(c.uv.h - 0.375f) < 1e-6 && c.uv.x == 0 && c.uv.y == 0)
            return &c;
    return nullptr;
}

TEST_F(SkeletalTest, CameraDrawsAttachmentsAsProjectedQuads) {
    host::testing::RecordingSurface surface(1280, 720);
    const Scene s = stage(*runtime, surface, reward(), 1280, 720);
    const float ppu = 720 / 8.4f;

    // Setup pose: the box is 2.2 x 1.65 units centred at (0, -0.3).
    surface.clear();
    runtime->renderCameras(surface);
    const auto targets = surface.callsOf(DrawCall::Op::SetTarget);
    ASSERT_EQ(targets.size(), 2u) << "into the target, then back to the screen";
    EXPECT_EQ(surface.callsOf(DrawCall::Op::DrawTextureRegion).size(), 7u) << "every slot";
    const DrawCall* box = boxQuad(surface.calls());
    ASSERT_NE(box, nullptr);
    auto [tl, br] = corners(*box);
    EXPECT_NEAR(tl.x, 640 - 1.1f * ppu, 0.05);
    EXPECT_NEAR(br.x, 640 + 1.1f * ppu, 0.05);
    // The box is 1.65 high around -0.3, so its top is at -0.3 + 0.825 = 0.525 and its bottom at
    // -1.125.
    EXPECT_NEAR(tl.y, 360 - 0.525f * ppu, 0.05);
    EXPECT_NEAR(br.y, 360 + 1.125f * ppu, 0.05);
    EXPECT_FLOAT_EQ(box->tint.a, 1);

    // update(0) applies the first pose of "appear" at once: root scale 0.2, box raised by 1.5,
    // rays and sparkles at alpha 0 (not drawn), glow at 0.3.
    s.inst->setAnimation(0, "appear", false);
    s.inst->update(0);
    surface.clear();
    runtime->renderCameras(surface);
    const auto quads = surface.callsOf(DrawCall::Op::DrawTextureRegion);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_NEAR(quads[0].tint.a, 0.3f, 1e-6) << "glow first (draw order)";
    box = boxQuad(surface.calls());
    ASSERT_NE(box, nullptr);
    std::tie(tl, br) = corners(*box);
    EXPECT_NEAR((tl.x + br.x) / 2, 640, 0.05);
    EXPECT_NEAR(br.x - tl.x, 0.2f * 2.2f * ppu, 0.05);
    // The box centre is raised from -0.3 to 1.2, and the root scale of 0.2 brings it to 0.24 units
    // above the middle.
    EXPECT_NEAR((tl.y + br.y) / 2, 360 - 0.2f * 1.2f * ppu, 0.05);
    EXPECT_NEAR(br.y - tl.y, 0.2f * 1.65f * ppu, 0.05);

    // The orthographic size scales the picture; the instance position and scale move it.
    s.cam->setOrthographicSize(2);
    s.inst->setPosition({1, 10000, 0});
    s.inst->setScale({2, 2, 1});
    // Undoes the "appear" pose; its root scale of 0.2 would otherwise multiply with the instance
    // scale of 2.
    s.inst->setToSetupPose();
    surface.clear();
    runtime->renderCameras(surface);
    box = boxQuad(surface.calls());
    ASSERT_NE(box, nullptr);
    std::tie(tl, br) = corners(*box);
    EXPECT_NEAR((tl.x + br.x) / 2, 640 + 1 * 180, 0.05);
    // The expected width is 2 * 2.2 * 180 = 792 pixels.
    EXPECT_NEAR(br.x - tl.x, 2 * 2.2f * 180, 0.05);
}

TEST_F(SkeletalTest, CameraSkipsWhatItDoesNotSee) {
    host::testing::RecordingSurface surface(640, 360);
    const Scene s = stage(*runtime, surface, reward(), 640, 360);
    // Renders once on a cleared surface and returns the number of quads, so each check sees its
    // own render alone.
    const auto drawn = [&] {
        surface.clear();
        runtime->renderCameras(surface);
        return surface.callsOf(DrawCall::Op::DrawTextureRegion).size();
    };
    // Proves that the untouched scene draws; without this the zero counts below would show
    // nothing.
    ASSERT_GT(drawn(), 0u);
    s.inst->setLayer(0);
    EXPECT_EQ(drawn(), 0u) << "other layer";
    s.inst->setLayer(5);
    s.inst->setActive(false);
    EXPECT_EQ(drawn(), 0u) << "inactive";
    s.inst->setActive(true);
    // From the camera at z -10 this is 55 units away, and the far plane is at 50.
    s.inst->setPosition({0, 10000, 45});
    EXPECT_EQ(drawn(), 0u) << "beyond the far plane";
    s.inst->setPosition({0, 10000, 0});
    s.cam->setEnabled(false);
    EXPECT_EQ(drawn(), 0u);
    // Looks at the calls left by the drawn() just above: the camera must not even select or clear
    // its target.
    EXPECT_TRUE(surface.callsOf(DrawCall::Op::SetTarget).empty()) << "a disabled camera touches nothing";
    s.cam->setEnabled(true);
    s.target->release();
    EXPECT_EQ(drawn(), 0u) << "released target";
    // A new target is enough to draw again, so a released target does not disable the camera.
    s.cam->setTarget(surface.createRenderTarget(64, 64));
    EXPECT_GT(drawn(), 0u);
    s.cam->destroy();
    EXPECT_EQ(drawn(), 0u);
    EXPECT_FALSE(s.cam->enabled());
}

TEST_F(SkeletalTest, RewardAppearRendersIntoTheTarget) {
    host::testing::HeadlessSurface surface(320, 240);
    const Scene s = stage(*runtime, surface, reward(), 256, 256);
    s.inst->setAnimation(0, "appear", false);
    s.inst->update(0);
    // advance() reaches the instance because stage() made it active; 0.8 s is the exact length of
    // "appear".
    runtime->advance(0.8f);  // to the end of "appear": full size
    runtime->renderCameras(surface);
    const auto picture = s.target->readToTexture();
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->width(), 256);
    // ppu = 256 / 8.4: the box centre (0, -0.3) lands at (128, 137); the box is opaque there.
    const host::Rgba8 centre = picture->readPixel(128, 137);
    EXPECT_EQ(centre.a, 255);
    EXPECT_GT(centre.r, 200);
    // Left of the ribbon the box is red.
    const host::Rgba8 red = picture->readPixel(128 - 20, 137);
    EXPECT_EQ(red.a, 255);
    EXPECT_GT(red.r, 120);
    EXPECT_LT(red.g, 100);
    // Corners lie beyond every attachment and keep the transparent clear colour.
    EXPECT_EQ(picture->readPixel(1, 1).a, 0);
    EXPECT_EQ(picture->readPixel(254, 254).a, 0);
}

}  // namespace
