// The texture lookup with its alias table: the path itself first, then one alias step found without
// regard to case or separators, never a path that could leave the resources.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "KitFixture.h"
#include "host/Texture.h"
#include "media/Image.h"
#include "media/TextureFallback.h"

namespace {

using kittest::png;

class TextureFallbackTest : public kittest::KitTest {};

host::Rgba8 firstPixel(const host::TexturePtr& t) { return t->pixels().at(0, 0); }

TEST_F(TextureFallbackTest, TheTableHoldsItsEntriesAndFindsThemWhateverTheCaseAndSeparators) {
    // Pins the size of the table, so adding or dropping an alias means changing this number as
    // well.
    EXPECT_EQ(TextureFallback::aliasCount(), 196u);
    struct Case {
        const char* path;
        // None means the table has no entry for the path. aliasOf answers from the table alone:
        // this test sets up no resource files.
        std::optional<std::string> alias;
    };
    const Case cases[] = {
        {"IVRAUI/VFX/11231", "res/x4/vfx/11231"},
        {"ivraui\\vfx\\11231", "res/x4/vfx/11231"},
        {"ivraui/vfx/11270", "res/x4/vfx/11270"},
        {"ivraui/vfx/11271", std::nullopt},
        {"ivraui/mainimage/99F", "res/x4/mainimage/99F"},
        {"IvraUI/MainImage/row", "res/x4/mainimage/56f"},
        {"ivraui/mainimage/mo", "res/x4/skill/mo"},
        {"res/x4/mainimage/row", "res/x4/mainimage/56f"},
        {"res/x4/TX1/23/T_23", "res/x4/tx1/23/t_07"},
        {"res/x4/mainimage/myTexture2dPea2", "res/x4/mainimage/myTexture2dBig2"},
        // An alias is never a key itself.
        {"res/x4/vfx/11231", std::nullopt},
        {"ivraui/mainimage/nothing", std::nullopt},
    };
    // Only the lookup ignores case and separators. The alias comes back spelled as the table has
    // it, so the capital F of "res/x4/mainimage/99F" must survive the comparison.
    for (const Case& c : cases) EXPECT_EQ(TextureFallback::aliasOf(c.path), c.alias) << c.path;
}

TEST_F(TextureFallbackTest, ThePathItselfWinsElseItsAliasIsLoadedOnce) {
    // Each file has its own colour, so one pixel tells which file was loaded. Picture 99 exists
    // under both folders: blue means the path itself was taken, yellow would mean another file was
    // preferred to it.
    kittest::TestResources res({{"res/x4/vfx/11231.png", png(4, 4, {255, 0, 0, 255})},
                                {"res/x4/mainimage/56f.png", png(4, 4, {0, 255, 0, 255})},
                                {"ivraui/mainimage/99.png", png(4, 4, {0, 0, 255, 255})},
                                {"res/x4/mainimage/99.png", png(4, 4, {255, 255, 0, 255})}});
    const host::TexturePtr upper = TextureFallback::load("IVRAUI/VFX/11231");
    const host::TexturePtr slashed = TextureFallback::load("ivraui\\vfx\\11231");
    ASSERT_TRUE(upper);
    // Compares the pointers, not the pixels. Two separate loads of one file would look alike but
    // fail here.
    EXPECT_EQ(upper, slashed) << "both spellings reach the one cached texture";
    EXPECT_EQ(firstPixel(upper), (host::Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(firstPixel(TextureFallback::load("ivraui/mainimage/99")), (host::Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(firstPixel(TextureFallback::load("ivraui/mainimage/row")), (host::Rgba8{0, 255, 0, 255}));
    // The alias leads to res/x4/skill/mo, which is not among the files above.
    EXPECT_FALSE(TextureFallback::load("ivraui/mainimage/mo")) << "an alias whose file is missing too gives none";
    EXPECT_FALSE(TextureFallback::load("ivraui/mainimage/nothing"));
    EXPECT_FALSE(TextureFallback::load(""));
    // The image loader goes through the same lookup.
    const ImagePtr image = Image::createImage("IVRAUI/VFX/11231");
    ASSERT_TRUE(image);
    // Same pointer again, so the image shares the cached texture instead of decoding the file a
    // second time.
    EXPECT_EQ(image->texture, upper);
}

TEST_F(TextureFallbackTest, APathThatCouldLeaveTheResourcesLoadsNothing) {
    kittest::TestResources res({{"ivraui/mainimage/99.png", png(4, 4, {0, 0, 255, 255})},
                                {"res/x4/mainimage/56f.png", png(4, 4, {0, 255, 0, 255})}});
    // Shows that the file can be loaded under its plain spelling. The empty results below
    // therefore come from the path check and not from a missing file.
    ASSERT_TRUE(TextureFallback::load("ivraui/mainimage/99"));
    // Several of these would reach an existing file if their dots were resolved:
    // "ivraui/../ivraui/mainimage/99" names the blue picture, and the last one names row, whose
    // alias file is present.
    const char* const unsafe[] = {
        "../ivraui/mainimage/99", "ivraui/../ivraui/mainimage/99", "ivraui\\..\\ivraui\\mainimage\\99",
        "/ivraui/mainimage/99",   "\\ivraui\\mainimage\\99",         "C:/ivraui/mainimage/99",
        "./ivraui/mainimage/99",  "ivraui/mainimage/../mainimage/row",
    };
    for (const char* path : unsafe) {
        EXPECT_FALSE(TextureFallback::isSafePath(path)) << path;
        EXPECT_FALSE(TextureFallback::load(path)) << path;
    }
    // Backslashes alone do not make a path unsafe; a leading separator, a drive or a dot segment
    // does.
    EXPECT_TRUE(TextureFallback::isSafePath("ivraui\\mainimage\\99"));
    // Image::createImage reports the refused path by throwing, where TextureFallback::load returns
    // null.
    EXPECT_THROW(Image::createImage("../ivraui/mainimage/99"), std::runtime_error);
}

}  // namespace
