/*
 * Checks the helpers that turn null references, bad indexes, impossible divisions and short data
 * into exceptions, and the scaling of a value to a bar's width. The failures are CheckError, which
 * handlers for std::exception also catch, so one guard around a step is enough. Each test stands
 * alone, with no shared state.
 */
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
        // The weak pointer locks only while t owns the object; after the block the same call
        // throws.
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
    // checkedAt returns a reference, so it can be assigned through.
    checkedAt(v, 0) = 9;
    EXPECT_EQ(v[0], 9);
    EXPECT_EQ(checkedAt(a, int8_t{1}), 6);
    EXPECT_THROW(checkedAt(v, -1), CheckError);
    EXPECT_THROW(checkedAt(v, 3), CheckError);
    EXPECT_THROW(checkedAt(a, uint32_t{2}), CheckError);
    // The low 32 bits of this value are all zero, so a check made after narrowing would accept it
    // as index 0.
    EXPECT_THROW(checkedAt(v, std::numeric_limits<int64_t>::min()), CheckError);
}

TEST(Checked, DivisionAndModulo) {
    EXPECT_EQ(checkedDiv(7, 2), 3);
    EXPECT_EQ(checkedDiv(-7, 2), -3);
    EXPECT_EQ(checkedMod(-7, 2), -1);
    EXPECT_THROW(checkedDiv(1, 0), CheckError);
    EXPECT_THROW(checkedMod(1, 0), CheckError);
    // The quotient would be 2147483648, one more than int32_t holds. The remainder of the same
    // pair is 0 and fits, so checkedMod returns it.
    EXPECT_THROW(checkedDiv(std::numeric_limits<int32_t>::min(), -1), CheckError);
    EXPECT_EQ(checkedMod(std::numeric_limits<int32_t>::min(), -1), 0);
    EXPECT_THROW(checkedDiv(int64_t{5}, int64_t{0}), CheckError);
}

TEST(Checked, GuardsCatchEveryFailureAsStdException) {
    // Catches std::exception only; a failure of another type would escape and fail the test.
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

TEST(Checked, APartOfAWidthIsExactForEvery64BitServerNumberAndStaysWithinTheWidth) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max(), kMin = std::numeric_limits<int64_t>::min();
    // With numbers this large, value times width no longer fits 64 bits, so the cases fail if the
    // product is simply computed in int64_t.
    constexpr int64_t k62 = int64_t(1) << 62;
    struct Case {
        int64_t value, max, width;
        int32_t down, halfEven;
    };
    // Down cuts the fraction and HalfEven rounds it: 3 of 4 on a width of 10 is 7.5, giving 7 and
    // 8, while 2.5 gives 2 both ways. A value, max or width of zero or less gives 0. One less than
    // the full amount must stay at 65 of 66 when rounding down, even where a double could not hold
    // the difference.
    const Case cases[] = {
        {0, 100, 66, 0, 0},
        {-1, 10, 5, 0, 0},
        {kMin, 10, 5, 0, 0},
        {5, 0, 66, 0, 0},
        {5, -3, 66, 0, 0},
        {5, 10, 0, 0, 0},
        {5, 10, -4, 0, 0},
        {15, 10, 5, 5, 5},  // more HP than the full amount fills the bar, never more
        {1, 3, 66, 22, 22},
        {1, 3, 10, 3, 3},
        {1, 4, 10, 2, 2},  // 2.5: down, and to the even neighbour
        {3, 4, 10, 7, 8},  // 7.5
        {50, 100, 66, 33, 33},
        {3'000'000'000LL, 6'000'000'000LL, 66, 33, 33},
        {k62, k62, 66, 66, 66},
        {k62 - 1, k62, 66, 65, 66},
        {k62 / 3, k62, 66, 21, 22},
        {kMax, kMax, 66, 66, 66},
        {kMax - 1, kMax, 66, 65, 66},
        {kMax / 2, kMax, 66, 32, 33},  // just below a half
        {1, kMax, 66, 0, 0},
        {kMax, 1, 66, 66, 66},
        {kMax / 2, kMax, kMax, 2147483647 / 2, 2147483647 / 2},  // a width beyond int is held at its limit
    };
    for (const Case& c : cases) {
        EXPECT_EQ(partOfWidth(c.value, c.max, c.width), c.down) << c.value << "/" << c.max << " of " << c.width;
        EXPECT_EQ(partOfWidth(c.value, c.max, c.width, PartRounding::HalfEven), c.halfEven)
            << c.value << "/" << c.max << " of " << c.width << ", half to even";
    }
}

}  // namespace
