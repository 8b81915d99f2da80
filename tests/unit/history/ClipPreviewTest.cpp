#include <gtest/gtest.h>

#include <string>

#include "history/ClipPreview.h"

namespace {

struct PreviewCase {
    const char* name;
    std::string text;
    std::string preview;
};

class ClipPreviewTable : public ::testing::TestWithParam<PreviewCase> {};

TEST_P(ClipPreviewTable, SingleByteText) {
    EXPECT_EQ(BuildClipPreview(GetParam().text, 1252), GetParam().preview);
}

const std::string Fifty(50, 'x');

INSTANTIATE_TEST_SUITE_P(
    Texts, ClipPreviewTable,
    ::testing::Values(
        PreviewCase{"Exactly50", Fifty, Fifty},
        PreviewCase{"Bytes51", Fifty + "y", std::string(47, 'x') + "..."},
        PreviewCase{"CrLf", "a\r\nb", "a  b"}, PreviewCase{"Lf", "a\nb", "a  b"},
        PreviewCase{"Tab", "a\tb", "a b"}, PreviewCase{"LoneCr", "a\rb", "a\rb"},
        // 20 lines of "ab\n" are 60 bytes that preview as 20 x "ab  " = 80 bytes; 17
        // lines are 51 bytes of text but already 68 of preview.
        PreviewCase{"ManyShortLines",
                    [] {
                        std::string t;
                        for (int i = 0; i < 13; ++i) t += "ab\n";
                        return t;
                    }(),
                    [] {
                        std::string p;
                        for (int i = 0; i < 13; ++i) p += "ab  ";
                        return p.substr(0, 47) + "...";
                    }()},
        // A line end where the preview passes the limit: whole at 50 bytes, cut
        // at 51, and a CR LF is one pair wherever it falls.
        PreviewCase{"CrLfEndsAt50", std::string(48, 'x') + "\r\n", std::string(48, 'x') + "  "},
        PreviewCase{"CrLfEndsAt51", std::string(49, 'x') + "\r\n", std::string(47, 'x') + "..."},
        PreviewCase{"LfEndsAt51", std::string(49, 'x') + "\n", std::string(47, 'x') + "..."},
        PreviewCase{"CrThenCrLf", "a\r\r\nb", "a\r  b"},
        PreviewCase{"CrAtTheEnd", std::string(50, 'x') + "\r", std::string(47, 'x') + "..."},
        PreviewCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClipPreview, ThirteenShortLinesOfThirtyNineBytesAreCut) {
    std::string text;
    for (int i = 0; i < 13; ++i) text += "ab\n";
    ASSERT_EQ(text.size(), 39u);  // short of the limit, but its preview is 52 bytes
    EXPECT_EQ(BuildClipPreview(text, 1252).size(), 50u);
}

// Only the first lines of a long text can show: a text of 4 MB with Unix line ends previews
// as its first lines, and the preview of a text is that of its first bytes.
TEST(ClipPreview, MultiMegabyteTextWithUnixLineEndsPreviewsItsFirstLines) {
    std::string text;
    for (int i = 0; i < 4 * 1024 * 1024 / 8; ++i) text += "line ab\n";
    std::string lines;
    for (int i = 0; i < 6; ++i) lines += "line ab  ";
    EXPECT_EQ(BuildClipPreview(text, 1252), lines.substr(0, 47) + "...");
    EXPECT_EQ(BuildClipPreview(text, 1252), BuildClipPreview(text.substr(0, 60), 1252));
}

TEST(ClipPreview, CutNeverSplitsADoubleByteCharacter) {
    // 46 single bytes, then double-byte characters of code page 932: byte 47 is a lead byte.
    const std::string kanji = "\x88\x9f";  // a lead byte 0x88 and its trail byte
    ASSERT_TRUE(::IsDBCSLeadByteEx(932, 0x88));
    const std::string text = std::string(46, 'a') + kanji + kanji + kanji;
    EXPECT_EQ(BuildClipPreview(text, 932), std::string(46, 'a') + "...");
    // One byte earlier the character ends on byte 47 and stays whole.
    const std::string earlier = std::string(45, 'a') + kanji + kanji + kanji;
    EXPECT_EQ(BuildClipPreview(earlier, 932), std::string(45, 'a') + kanji + "...");
    // The same bytes in a single-byte code page are cut after byte 47.
    EXPECT_EQ(BuildClipPreview(text, 1252), std::string(46, 'a') + "\x88...");
    // A trail byte that looks like a lead byte does not shift the cut.
    const std::string pairs = [&] {
        std::string t;
        for (int i = 0; i < 30; ++i) t += "\x88\x88";
        return t;
    }();
    EXPECT_EQ(BuildClipPreview(pairs, 932), pairs.substr(0, 46) + "...");
}

}  // namespace
