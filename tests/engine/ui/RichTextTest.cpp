// Inline icon tags in the game's texts: what the renderer gets as runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/UiText.h"
#include "support/AllocationCounter.h"

namespace engine {
namespace {

// The literals passed to these helpers last for the whole program, so a run that only views its
// text stays valid in the parameter tables.
TextRun T(std::string_view text) { return {TextRunKind::Text, text}; }
TextRun I(std::string_view name) { return {TextRunKind::Icon, name}; }
// A break carries empty text, and a parsed break must match that too, whether it came from a
// newline or a br tag.
TextRun Br() { return {TextRunKind::LineBreak, {}}; }

struct ParseCase {
  std::string text;
  std::vector<TextRun> runs;
};

// Holds no state. Both tables below feed the same test body, so a new text form needs only a new
// ParseCase.
class UiRichTextParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(UiRichTextParseTest, SplitsIntoTextIconAndLineBreakRuns) {
  const ParseCase& c = GetParam();
  std::vector<TextRun> runs;
  RichText::Parse(c.text, runs);
  // Compares count, order, kind and text of the runs at once; the input is streamed because the
  // case name shows only an index.
  EXPECT_EQ(runs, c.runs) << c.text;
}

// Spaces beside a tag stay in the text runs, neighbouring icons have no empty run between them,
// and an empty string gives no runs. Cases are named by index because gtest names can't hold the
// spaces and brackets of the inputs.
INSTANTIATE_TEST_SUITE_P(
    GameTexts, UiRichTextParseTest,
    ::testing::Values(ParseCase{"Claim <sprite name=coin1> 250", {T("Claim "), I("coin1"), T(" 250")}},
                      ParseCase{"+5<sprite name=coin1>", {T("+5"), I("coin1")}},
                      ParseCase{"500<sprite name=coin2>", {T("500"), I("coin2")}},
                      ParseCase{"1<sprite name=egg>", {T("1"), I("egg")}},
                      ParseCase{"<sprite name=icon_ads> 2/3", {I("icon_ads"), T(" 2/3")}},
                      ParseCase{"<sprite name=coin1><sprite name=egg>", {I("coin1"), I("egg")}},
                      ParseCase{"Sorry!!!\nWe are developing levels !!!",
                                {T("Sorry!!!"), Br(), T("We are developing levels !!!")}},
                      ParseCase{"", {}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return "Case" + std::to_string(info.index); });

// Quotes around a name are dropped and tag words match in either case, but the name keeps its own:
// NAME=Coin1 gives "Coin1". A stray "<" doesn't split the text, so "3 < 4 " is one run.
INSTANTIATE_TEST_SUITE_P(
    TagForms, UiRichTextParseTest,
    ::testing::Values(ParseCase{"<sprite name=\"coin1\">x", {I("coin1"), T("x")}},
                      ParseCase{"<sprite name='egg'>", {I("egg")}}, ParseCase{"<SPRITE NAME=Coin1>", {I("Coin1")}},
                      ParseCase{"<sprite=\"Icons\" name=egg tint=1>", {I("egg")}},
                      ParseCase{"a<br>b<br/>c", {T("a"), Br(), T("b"), Br(), T("c")}},
                      // Anything the renderer would not draw as an icon stays as written.
                      ParseCase{"<b>bold</b>", {T("<b>bold</b>")}}, ParseCase{"<sprite>", {T("<sprite>")}},
                      ParseCase{"<sprites name=x>", {T("<sprites name=x>")}},
                      ParseCase{"3 < 4 <sprite name=egg>", {T("3 < 4 "), I("egg")}},
                      ParseCase{"<sprite name=coin1", {T("<sprite name=coin1")}},
                      ParseCase{"<sprite name=\"coin1>", {T("<sprite name=\"coin1>")}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return "Case" + std::to_string(info.index); });

TEST(UiRichTextTest, PlainTextDropsIconsAndKeepsLineBreaks) {
  // Two spaces remain, one from each side of the dropped icon.
  EXPECT_EQ(RichText::PlainText("Claim <sprite name=coin1> 250"), "Claim  250");
  EXPECT_EQ(RichText::PlainText("a<br>b"), "a\nb");
}

TEST(UiRichTextTest, UiTextKeepsTheRawStringAndReparsesOnlyAfterAChange) {
  UiText text("Claim <sprite name=coin1> 250");
  EXPECT_EQ(text.Text(), "Claim <sprite name=coin1> 250");
  // ASSERT rather than EXPECT, since indexing a shorter list would be undefined.
  ASSERT_EQ(text.Runs().size(), 3u);
  EXPECT_EQ(text.Runs()[1], I("coin1"));

  text.SetText("-1234");
  ASSERT_EQ(text.Runs().size(), 1u);
  EXPECT_EQ(text.Runs()[0], T("-1234"));

  // Counters rewritten every frame: formatting and reparsing reuse their storage.
  text.SetTextFormatted("{}<sprite name=coin1>", 100000);
  (void)text.Runs();
  // Starts after one write and parse, so first-time allocations aren't counted.
  testsupport::AllocationCounter counter;
  // Every value has six digits, so each text has the same 25 characters and two runs.
  for (int value = 100000; value < 100200; ++value) {
    text.SetTextFormatted("{}<sprite name=coin1>", value);
    ASSERT_EQ(text.Runs().size(), 2u);
  }
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_EQ(text.Text(), "100199<sprite name=coin1>");
}

// A label made short and first written in play with a longer price or name
// (up to kTextRoom characters) does not grow its string then.
TEST(UiRichTextTest, ATextWrittenLongerForTheFirstTimeStaysInItsRoom) {
  UiText label;
  UiText titled("VICTORY");
  // Built before the counter starts, or its own allocation could be counted.
  const std::string longest(TextContent::kTextRoom, 'x');
  testsupport::AllocationCounter counter;
  // The largest 32-bit int: ten digits plus the 19-character tag make 29 characters.
  label.SetTextFormatted("{}<sprite name=coin1>", 2147483647);
  titled.SetText("Abilities Remaining: 12");
  // Exactly kTextRoom characters, the upper edge of the room.
  label.SetText(longest);
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_EQ(label.Text(), longest);
}

}  // namespace
}  // namespace engine
