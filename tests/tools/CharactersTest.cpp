// The test server's characters file: each account lists only its own characters, in the order they
// were made, also after a new start of the server; names and looks are checked as the creation
// screen checks them, and a name belongs to one character only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "testserver/Characters.h"

using testserver::Character;
using testserver::Characters;
using Made = Characters::Made;

namespace {

std::filesystem::path freshFile(const char* name) {
    const auto dir = std::filesystem::path(std::getenv("AMBREL_DATA_DIR")) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir / "characters.txt";
}

}  // namespace

TEST(TestServerCharacters, EachAccountListsItsOwnCharactersAlsoAfterARestart) {
    const auto file = freshFile("characters-test");
    int32_t first = 0;
    {
        Characters characters(file);
        EXPECT_TRUE(characters.of("nguoichoi1").empty());
        Character made;
        ASSERT_EQ(characters.create("nguoichoi1", "Quelvar", 2, 27, &made), Made::Ok);
        first = made.id;
        EXPECT_EQ(made.head, 27);
        EXPECT_EQ(made.body, 7);
        EXPECT_EQ(made.leg, 8);
        ASSERT_EQ(characters.create("nguoichoi1", "Mộc Lãng Sa", 0, 64), Made::Ok);
        ASSERT_EQ(characters.create("khach123456", "Ôrin Biển", 1, 9), Made::Ok);
    }
    Characters again(file);
    const auto mine = again.of("nguoichoi1");
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine[0].id, first);
    EXPECT_EQ(mine[0].name, "Quelvar");
    EXPECT_EQ(mine[1].name, "Mộc Lãng Sa");
    EXPECT_GT(mine[1].id, mine[0].id);
    ASSERT_EQ(again.of("khach123456").size(), 1u);
    EXPECT_EQ(again.of("khach123456")[0].body, 12);
    // Ids go on after the stored ones.
    Character next;
    ASSERT_EQ(again.create("nguoichoi2", "Tơ Hạ Vân", 1, 32, &next), Made::Ok);
    EXPECT_GT(next.id, mine[1].id);
}

TEST(TestServerCharacters, RefusalsLeaveTheListAsItWas) {
    Characters characters(freshFile("characters-refusals"));
    ASSERT_EQ(characters.create("nguoichoi1", "Quelvar", 0, 64), Made::Ok);
    struct Case {
        const char* why;
        std::string account, name;
        int planet, head;
        Made want;
    };
    const Case cases[] = {
        {"four characters", "nguoichoi1", "Quel", 0, 64, Made::BadName},
        {"sixteen characters", "nguoichoi1", std::string(16, 'q'), 0, 64, Made::BadName},
        {"a control character", "nguoichoi1", "Quel\tvar", 0, 64, Made::BadName},
        {"broken text", "nguoichoi1", "Quel\xC3var", 0, 64, Made::BadName},
        {"a head of another planet", "nguoichoi1", "Lặng Tơ", 1, 64, Made::BadLook},
        {"no such planet", "nguoichoi1", "Lặng Tơ", 3, 6, Made::BadLook},
        {"a name taken by another account", "nguoichoi2", "Quelvar", 0, 30, Made::NameTaken},
    };
    for (const Case& c : cases) EXPECT_EQ(characters.create(c.account, c.name, c.planet, c.head), c.want) << c.why;
    EXPECT_EQ(characters.of("nguoichoi1").size(), 1u);
    EXPECT_TRUE(characters.of("nguoichoi2").empty());

    // Fifteen characters, Vietnamese letters counted as one each, is still a name.
    EXPECT_EQ(characters.create("nguoichoi1", "Ạ Ặ Ẩ Ẫ Ậ Ắ Ằ Ẳ", 0, 31), Made::Ok);
    EXPECT_EQ(characters.create("nguoichoi1", "Hạ Liên Thảo", 2, 6), Made::Ok);
    EXPECT_EQ(characters.create("nguoichoi1", "Thứ Tư Đây", 2, 6), Made::Full);
    EXPECT_EQ(characters.of("nguoichoi1").size(), Characters::kMaxPerAccount);
}
