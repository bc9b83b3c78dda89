// The small records of the start road: the character entry's text, the name entry's short name
// and number, the remembered account's look-up and the help page's address.
#include <gtest/gtest.h>

#include "auto/AccountChoice.h"
#include "media/TextTable.h"
#include "start/HelpLink.h"
#include "start/ListingEntry.h"
#include "start/NamedEntry.h"
#include "support/Harness.h"

TEST(ListingEntryTest, DescribeShowsTheNameAndThePowerWithItsSign) {
    TextTable::setLanguage(0);
    EXPECT_EQ(ListingEntry::create(1, "Quelvar", 1, 2, 3, 0).describe(), "Quelvar\nĐiểm sức mạnh 0");
    EXPECT_EQ(ListingEntry::create(1, "Lãng", 1, 2, 3, -1500000).describe(), "Lãng\nĐiểm sức mạnh -1500000");
}

TEST(NamedEntryTest, ShortNameKeepsNineCharactersAndCutsTenToEight) {
    NamedEntry e;
    e.setName("abcdefghi");
    EXPECT_EQ(e.shortName, "abcdefghi");
    e.setName("abcdefghij");
    EXPECT_EQ(e.shortName, "abcdefgh");
    e.setName("Ngọc Rồng xanh");
    EXPECT_EQ(e.shortName, "Ngọc Rồn");
    EXPECT_EQ(e.getName(), "Ngọc Rồng xanh");
    e.setNumber(1234567);
    EXPECT_EQ(e.numberText, "1.234.567");
    EXPECT_EQ(e.number, 1234567);
}

TEST(AccountChoiceTest, FindInGivesTheFirstExactMatchOrTwoEmptyTexts) {
    AccountChoice choice("Bao", 0);
    EXPECT_EQ(choice.findIn({}), Account("", ""));
    EXPECT_EQ(choice.findIn({Account("bao", "x")}), Account("", ""));
    EXPECT_EQ(choice.findIn({Account("an", "1"), Account("Bao", "2"), Account("Bao", "3")}), Account("Bao", "2"));
}

TEST(HelpLinkTest, TheAddressEndsInAnEmptyProviderAndValuesArePercentEncoded) {
    test::Harness h{{.width = 64, .height = 48, .fixedMetricsText = true}};
    EXPECT_EQ(HelpLink::getUrl(), "http://127.0.0.1:14880/faqs.php?provider=");
    EXPECT_EQ(HelpLink::percentEncode("an_b-c.d~"), "an_b-c.d~");
    EXPECT_EQ(HelpLink::percentEncode("a b&c=d/e?#"), "a%20b%26c%3Dd%2Fe%3F%23");
    EXPECT_EQ(HelpLink::percentEncode("Ngô"), "Ng%C3%B4");
}
