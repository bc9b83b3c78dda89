/*
 * Fixes how the list and table containers treat bad indices, absent keys and equality, with short
 * checks of IntRect and the static tables at the end. Reads and replacements at a bad index do
 * nothing or give an empty value, whereas insert, first and last throw CheckError when called
 * wrongly. Code moved from one group of calls to the other therefore changes how its errors show.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/IntRect.h"
#include "base/ObjectList.h"
#include "base/ObjectTable.h"
#include "base/StaticTables.h"

namespace {

TEST(ObjectList, ReadsAndReplacementsForgiveBadIndices) {
    ObjectList<std::shared_ptr<int>> empty("commands");
    EXPECT_EQ(empty.get(-1), nullptr);
    EXPECT_EQ(empty.get(0), nullptr);
    EXPECT_EQ(empty.peek(-1), nullptr);
    EXPECT_EQ(empty.peek(0), nullptr);
    EXPECT_EQ(empty.size(), 0);

    ObjectList<std::string> list;
    for (const char* s : {"a", "b", "c", "d", "e"}) list.add(s);
    list.set(5, "x");
    list.set(-1, "x");
    // set takes the index first and setAt takes the value first.
    list.setAt("x", 5);
    list.removeAt(5);
    list.removeAt(-1);
    EXPECT_EQ(list.size(), 5);
    EXPECT_EQ(list.get(5), "");
    EXPECT_EQ(list.peek(5), "");
    // peek returns a reference to the stored element, not a copy, so its address matches that of
    // the iterator's element.
    EXPECT_EQ(&list.peek(2), &*(list.begin() + 2)) << "in place";
    EXPECT_FALSE(list.contains("x"));
    list.setAt("B", 1);
    EXPECT_EQ(list.get(1), "B");
}

TEST(ObjectList, InsertFirstAndLastRejectCallerErrors) {
    ObjectList<int> list;
    EXPECT_THROW(list.first(), CheckError);
    EXPECT_THROW(list.last(), CheckError);
    list.insert(1, 0);
    list.insert(3, 1);  // index == size appends
    // Inserting at 1 moves the 3 up: [1, 3] becomes [1, 2, 3]. With size 3, index 3 would still
    // append, while 4 and -1 throw.
    list.insert(2, 1);
    EXPECT_THROW(list.insert(9, 4), CheckError);
    EXPECT_THROW(list.insert(9, -1), CheckError);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.first(), 1);
    EXPECT_EQ(list.get(1), 2);
    EXPECT_EQ(list.last(), 3);
}

TEST(ObjectList, EqualityIsByValueForTextsAndByIdentityForObjects) {
    ObjectList<std::string> texts;
    texts.add("x");
    texts.add("y");
    texts.add("x");
    std::string other = std::string("x");  // a different object, equal text
    EXPECT_TRUE(texts.contains(other));
    // One match is removed, the first: [x, y, x] becomes [y, x], so x is now found at index 1.
    texts.remove("x");
    EXPECT_EQ(texts.size(), 2);
    EXPECT_EQ(texts.indexOf("x"), 1);

    auto a = std::make_shared<int>(5);
    auto b = std::make_shared<int>(5);
    ObjectList<std::shared_ptr<int>> objects;
    objects.add(a);
    EXPECT_TRUE(objects.contains(a));
    EXPECT_FALSE(objects.contains(b));
    // b holds an equal 5 but is another object, so nothing is removed.
    objects.remove(b);
    EXPECT_EQ(objects.size(), 1);
    objects.clear();
    EXPECT_EQ(objects.size(), 0);
}

TEST(ObjectTable, PutReplacesAndAbsentKeysReadEmpty) {
    ObjectTable<std::string, std::shared_ptr<int>> table;
    table.put("k", std::make_shared<int>(1));
    table.put("k", std::make_shared<int>(2));
    EXPECT_EQ(table.count(), 1);
    EXPECT_EQ(*table.get("k"), 2);
    EXPECT_EQ(table.get("absent"), nullptr);
    table.remove("absent");
    EXPECT_EQ(table.count(), 1);
    EXPECT_TRUE(table.containsKey("k"));

    ObjectTable<int32_t, std::string> numbers;
    for (int i = 0; i < 5; ++i) numbers.put(i, std::to_string(i));
    // Keys 0, 2 and 4 go while the loop runs, leaving 1 and 3. Walking the live table instead
    // could invalidate the iterator at each removal.
    for (const auto& [key, value] : numbers.entries())
        if (key % 2 == 0) numbers.remove(key);  // removing while walking the snapshot
    EXPECT_EQ(numbers.count(), 2);
    numbers.clear();
    EXPECT_EQ(numbers.count(), 0);
}

TEST(IntRect, PointFormLeavesSizeZero) {
    IntRect p(3, 4);
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, 4);
    EXPECT_EQ(p.w, 0);
    EXPECT_EQ(p.h, 0);
    IntRect r(1, 2, 30, 40);
    EXPECT_EQ(r.w, 30);
    EXPECT_EQ(r.h, 40);
    // The slots start out null, so code reading them has to expect null until they are filled.
    for (const auto& slot : StaticTables::backdropObjects) EXPECT_EQ(slot, nullptr);
}

}  // namespace
