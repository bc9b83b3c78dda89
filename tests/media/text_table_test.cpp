/*
 * Checks the text table in three settings: as it stands at program start, after a fill by
 * setLanguage, and drawn with the real fonts. The table, the texts-loaded flag, the client type
 * and the two captions quoted inside texts are static state that the tests share. Start values are
 * therefore checked in a child process, and a test that changes an input saves it first and puts
 * it back. A changed input shows in the table after the next setLanguage, so each change is
 * followed by a fill before anything is read. A helper flattens all entries into one vector for
 * the checks that span the whole table.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>

#include "TextTestUtil.h"
#include "auto/ModSettings.h"
#include "base/SystemUtil.h"
#include "base/Utf8.h"
#include "core/GameCanvas.h"
#include "host/Codec.h"
#include "host/Text.h"
#include "media/TextTable.h"
#include "start/ServerSelectScr.h"

namespace {

using Kind = TextTable::Kind;

// Every text of the table, lists flattened.
std::vector<std::string> allTexts() {
    // The strings are copied out, so a result can still be compared after the table has been
    // filled again.
    std::vector<std::string> out;
    for (int32_t e = 1; e <= TextTable::entryCount; ++e) {
        switch (TextTable::kindOf(e)) {
            case Kind::Text: out.push_back(TextTable::text(e)); break;
            case Kind::List:
                for (const std::string& t : TextTable::list(e)) out.push_back(t);
                break;
            case Kind::Lists:
                // Two levels deep: an entry of this kind is a list of lists, and its strings are
                // appended in reading order.
                for (const auto& l : TextTable::lists(e))
                    for (const std::string& t : l) out.push_back(t);
                break;
        }
    }
    return out;
}

// Runs check in a fresh process (the table and the canvas flag as at start) and expects it to hold.
void inFreshProcess(const std::function<bool()>& check) {
    // In this style the child starts the test program again and runs just the current test, so no
    // earlier setLanguage reaches it. With a plain fork it would inherit the already filled table.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The result of check travels back as the exit code, 0 for true. _Exit ends the child at once,
    // without running static destructors.
    EXPECT_EXIT(std::_Exit(check() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST(TextTable, BeforeAnyLanguageEveryTextIsEmptyWithTheStartShape) {
    // The checks return a bool instead of using EXPECT macros, because what counts for the parent
    // is the exit code of the child.
    inFreshProcess([] {
        if (GameCanvas::textsLoaded) return false;
        // The only text that is not empty: the first of entry 118, a single space.
        int filled = 0;
        // Counts the strings that are not empty. Exactly one may be, and the shape check below
        // pins it to list 118.
        for (const std::string& t : allTexts()) filled += t.empty() ? 0 : 1;
        if (filled != 1) return false;
        const auto& tips = TextTable::list(121);
        const auto& pet = TextTable::lists(111);
        const auto& pet2 = TextTable::lists(112);
        // List 121 has 12 strings here and 13 after a fill, so its size shows whether setLanguage
        // has run.
        return tips.size() == 12 && TextTable::text(27).empty() && TextTable::planetNames().size() == 3 &&
               pet.size() == 2 && pet[0].size() == 2 && pet[1].size() == 2 && pet2.size() == 1 &&
               pet2[0].size() == 3 && TextTable::list(272).size() == 1 && TextTable::list(273).size() == 1 &&
               TextTable::list(118).size() == 4 && TextTable::list(118)[0] == " " &&
               TextTable::lists(397).size() == 3 && TextTable::list(114).size() == 10;
    });
}

TEST(TextTable, SetLanguageFillsTheVietnameseValuesAndMarksTheTextsLoaded) {
    inFreshProcess([] {
        // Index 12 is the thirteenth string, which the start shape does not have.
        TextTable::setLanguage(0);
        return GameCanvas::textsLoaded && TextTable::list(121).size() == 13 &&
               TextTable::list(121)[12] == "Khi nào hết ngọc, bạn hãy đến chỗ Bò Mộng";
    });
}

TEST(TextTable, HoldsItsEntriesInOrderWithTheirKinds) {
    TextTable::setLanguage(0);
    int texts = 0, lists = 0, listLists = 0;
    for (int32_t e = 1; e <= TextTable::entryCount; ++e) {
        switch (TextTable::kindOf(e)) {
            case Kind::Text: ++texts; break;
            case Kind::List: ++lists; break;
            case Kind::Lists: ++listLists; break;
        }
    }
    // The three counts add up to 450, so entry 450 is the last one and 451 the first number past
    // the end.
    EXPECT_EQ(texts, 418);
    EXPECT_EQ(lists, 27);
    EXPECT_EQ(listLists, 5);

    EXPECT_EQ(TextTable::text(1), "Bạn có muốn đổi máy chủ khác không?");
    EXPECT_EQ(TextTable::text(450), "Bạn có chắc muốn nhặt vật phẩm này không ?");
    // Spaces at the ends belong to the values.
    EXPECT_EQ(TextTable::text(55), " từ trước ?");
    EXPECT_EQ(TextTable::loading(), "Đang tải... ");
    EXPECT_EQ(TextTable::text(259), " lần");
    EXPECT_EQ(TextTable::list(118)[1], " ở ");
    EXPECT_EQ(TextTable::text(235), "Cất vào\nrương");
    EXPECT_EQ(TextTable::text(449), "Dịch \nchuyển tới");
    // The list keeps ten slots although five have text; the trailing empty strings are part of its
    // value.
    EXPECT_EQ(TextTable::list(114), (TextTable::Texts{"Vào\nphím 7", "Vào\nphím 8", "Vào\nphím 9", "Vào\nphím 10",
                                                      "Vào\nphím 11", "", "", "", "", ""}));
    EXPECT_EQ(TextTable::lists(110).size(), 5u);
    EXPECT_EQ(TextTable::lists(110)[3], (TextTable::Texts{"Bang", "Hội"}));
    EXPECT_EQ(TextTable::list(108).size(), 10u);
    EXPECT_EQ(TextTable::list(282).size(), 5u);
    EXPECT_NE(TextTable::text(60).find(" hoặc "), std::string::npos);

    // Named entries are the numbered ones.
    EXPECT_EQ(TextTable::serverDown(), "Máy chủ tắt hoặc mất sóng");
    EXPECT_EQ(TextTable::deleteLabel(), "Xóa");
    EXPECT_EQ(TextTable::registerLabel(), "Đăng ký");
    // Compared with the numbered entry and not with a literal, so this ties the name to number 425
    // whatever the wording.
    EXPECT_EQ(TextTable::pullUpMore(), TextTable::text(425));
    EXPECT_EQ(TextTable::planetNames(), (TextTable::Texts{"Trái đất", "Veltar", "Korvan"}));

    // Other kinds and numbers outside the table read as empty.
    EXPECT_TRUE(TextTable::list(1).empty());
    EXPECT_TRUE(TextTable::text(107).empty());
    // 0 and 451 lie directly beside the valid range 1 to 450, where an off-by-one in the bounds
    // check would show.
    EXPECT_TRUE(TextTable::text(0).empty());
    EXPECT_TRUE(TextTable::lists(451).empty());
}

TEST(TextTable, QuotesTheDownloadNoticeAndTheAutomationTitleAtEveryFill) {
    TextTable::setLanguage(0);
    EXPECT_EQ(TextTable::text(76),
              "Để lấy lại mật khẩu, hãy liên hệ Tarsin tại Box Zalo (Tải Game Tại\n Orvante)");
    EXPECT_EQ(TextTable::text(185), "Chức Năng MOD");
    // Both captions are statics that other tests read through the table, so they are kept here and
    // restored at the end. Restoring them does not change texts 76 and 185, which stay at "x" and
    // "y" until the next fill.
    const std::string keptSite = ServerSelectScr::siteText, keptTitle = ModSettings::modFunctionsCaption;
    ServerSelectScr::siteText = "x";
    ModSettings::modFunctionsCaption = "y";
    TextTable::setLanguage(0);
    // The caption lands between the brackets of entry 76, while entry 185 consists of nothing
    // else.
    EXPECT_EQ(TextTable::text(76), "Để lấy lại mật khẩu, hãy liên hệ Tarsin tại Box Zalo (x)");
    EXPECT_EQ(TextTable::text(185), "y");
    ServerSelectScr::siteText = keptSite;
    ModSettings::modFunctionsCaption = keptTitle;
}

TEST(TextTable, EveryLanguageFillsTheSameValuesAndKeepsItsId) {
    TextTable::setLanguage(0);
    // Taken before the loop as the reference; being a copy, it is not touched by the fills for ids
    // 1 and 2.
    const std::vector<std::string> vietnamese = allTexts();
    for (int8_t id : {int8_t(1), int8_t(2)}) {
        TextTable::setLanguage(id);
        EXPECT_EQ(TextTable::language, id);
        EXPECT_EQ(allTexts(), vietnamese);
    }
    // Leaves language 0 selected for whatever runs next in this process.
    TextTable::setLanguage(0);
}

TEST(TextTable, ClientTypeSevenHasItsOwnPlanetsAndNamesUntilTheNextFill) {
    const int32_t kept = SystemUtil::clientType;
    // Set before the fill, because the planet and name lists are chosen while the table is being
    // filled.
    SystemUtil::clientType = 7;
    TextTable::setLanguage(0);
    EXPECT_EQ(TextTable::planetNames(), (TextTable::Texts{"Rồng đất", "Rồng xanh", "Rồng đỏ"}));
    EXPECT_EQ(TextTable::lists(397)[2], (TextTable::Texts{"Halvik", "Emsor", "Quelbo"}));
    // A kept copy stays as it was when the table is filled again.
    const TextTable::Texts keptPlanets = TextTable::planetNames();
    // A second client type brings the usual names back, which shows that the lists for type 7 do
    // not stick.
    SystemUtil::clientType = 4;
    TextTable::setLanguage(0);
    EXPECT_EQ(TextTable::planetNames()[0], "Trái đất");
    EXPECT_EQ(TextTable::lists(397)[0], (TextTable::Texts{"Gavrel", "Dovrik", "Teslan"}));
    EXPECT_EQ(keptPlanets[0], "Rồng đất");
    SystemUtil::clientType = kept;
}

TEST(TextTable, FormatReplacesEveryHash) {
    // Two marks and one argument: both become "5". A text without a mark comes back unchanged.
    EXPECT_EQ(TextTable::format("# của #", "5"), "5 của 5");
    EXPECT_EQ(TextTable::format("không", "5"), "không");
}

// The real fonts: every letter of the table has a glyph in each of the three font resources, every
// text is composed (NFC), and the whole table renders.
class TextTableFonts : public texttest::TextTest {
protected:
    TextTableFonts() : TextTest(test::HarnessOptions{}) {}
};

TEST_F(TextTableFonts, EveryLetterOfTheTableHasAGlyphInEachFontAndTheTableRenders) {
    TextTable::setLanguage(0);
    // A set, so each letter is looked up once per font however often the texts use it.
    std::set<char32_t> letters;
    for (const std::string& t : allTexts()) {
        // With a decomposed letter the loop below would collect a base letter and separate marks,
        // and the glyph of the composed letter would go unchecked.
        EXPECT_EQ(host::normalizeNfc(t), t) << t;
        for (char32_t cp : utf8::codePoints(t))
            if (cp != U'\n') letters.insert(cp);
    }
    // Guards against an empty or barely filled table, with which the glyph loops would pass
    // without checking much.
    EXPECT_GT(letters.size(), 100u);
    for (const char* name : {"FontSys/barmeneb", "FontSys/chelthm", "FontSys/staccato"}) {
        const host::FontPtr font = host::Fonts::load(name);
        // Stops the test when a font fails to load, before the glyph lookups use it.
        ASSERT_TRUE(font) << name;
        for (char32_t cp : letters)
            EXPECT_TRUE(host::Fonts::hasGlyph(font, cp)) << name << " U+" << std::hex << uint32_t(cp);
    }

    DrawContext g;
    int row = 0;
    for (const std::string& t : allTexts()) {
        if (t.empty()) continue;
        // Lays the texts out in columns of 40 rows, 120 apart across and 14 down: number 41 goes
        // to x 122, y 16.
        FontStyle::blackSmall->drawStringColoured(g, t, 2 + (row / 40) * 120, 2 + (row % 40) * 14,
                                                  FontStyle::LEFT, 3);
        // Counts drawn texts, so empty strings leave no gaps in the grid.
        ++row;
    }
    bool anyLit = false;
    const host::PixelBuffer px = h_.surface().readScreen();
    // Both loops end at the first pixel with red above 128; one such pixel is enough to show that
    // drawing reached the surface.
    for (int y = 0; y < px.h && !anyLit; ++y)
        for (int x = 0; x < px.w && !anyLit; ++x) anyLit = px.at(x, y).r > 128;
    EXPECT_TRUE(anyLit);
}

}  // namespace
