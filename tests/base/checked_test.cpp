#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "base/Checked.h"
#include "base/DataReader.h"

namespace {

struct Thing {
    int value = 7;
};

TEST(Checked, NullReferencesThrowInsteadOfCrashing) {
    Ref<Thing> empty;
    EXPECT_THROW((void)empty->value, CheckError);
    EXPECT_THROW((void)*empty, CheckError);
    EXPECT_FALSE(empty);

    Ref<Thing> full = std::make_shared<Thing>();
    EXPECT_EQ(full->value, 7);
    EXPECT_TRUE(full);

    std::shared_ptr<Thing> none;
    EXPECT_THROW(checkedRef(none, "Char"), CheckError);
    std::weak_ptr<Thing> gone;
    {
        auto t = std::make_shared<Thing>();
        gone = t;
        EXPECT_EQ(checkedLock(gone)->value, 7);
    }
    EXPECT_THROW(checkedLock(gone), CheckError);
    Thing* raw = nullptr;
    EXPECT_THROW(checkedRef(raw), CheckError);
}

TEST(Checked, IndexFromOutsideDataIsChecked) {
    std::vector<int> v{1, 2, 3};
    std::array<int16_t, 2> a{5, 6};
    EXPECT_EQ(checkedAt(v, 2), 3);
    checkedAt(v, 0) = 9;
    EXPECT_EQ(v[0], 9);
    EXPECT_EQ(checkedAt(a, int8_t{1}), 6);
    EXPECT_THROW(checkedAt(v, -1), CheckError);
    EXPECT_THROW(checkedAt(v, 3), CheckError);
    EXPECT_THROW(checkedAt(a, uint32_t{2}), CheckError);
    EXPECT_THROW(checkedAt(v, std::numeric_limits<int64_t>::min()), CheckError);
}

TEST(Checked, DivisionAndModulo) {
    EXPECT_EQ(checkedDiv(7, 2), 3);
    EXPECT_EQ(checkedDiv(-7, 2), -3);
    EXPECT_EQ(checkedMod(-7, 2), -1);
    EXPECT_THROW(checkedDiv(1, 0), CheckError);
    EXPECT_THROW(checkedMod(1, 0), CheckError);
    EXPECT_THROW(checkedDiv(std::numeric_limits<int32_t>::min(), -1), CheckError);
    EXPECT_EQ(checkedMod(std::numeric_limits<int32_t>::min(), -1), 0);
    EXPECT_THROW(checkedDiv(int64_t{5}, int64_t{0}), CheckError);
}

TEST(Checked, GuardsCatchEveryFailureAsStdException) {
    auto guarded = [](auto&& step) {
        try {
            step();
        } catch (const std::exception&) {
            return true;
        }
        return false;
    };
    EXPECT_TRUE(guarded([] {
        Ref<Thing> t;
        (void)t->value;
    }));
    EXPECT_TRUE(guarded([] { (void)checkedDiv(1, 0); }));
    EXPECT_TRUE(guarded([] { DataReader().readInt(); }));
    // Short data is one kind of checked failure.
    EXPECT_THROW(DataReader().readInt(), CheckError);
}

}  // namespace
