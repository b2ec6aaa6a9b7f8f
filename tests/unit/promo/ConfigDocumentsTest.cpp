// The readers of the remote configuration's documents, as pure functions:
// the value encodings, the stop at the first failure and what stays applied,
// the numbered more-games links, the category document's own-or-common rule.

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/xml/XmlDocument.h"
#include "promo/CategoryDocument.h"
#include "promo/CommonDocument.h"
#include "promo/ConfigValues.h"

namespace cc {
namespace {

// ---------------------------------------------------------------- values

struct IntegerCase {
  const char* text;
  // Empty means the text must be refused, which keeps a bad value apart from a real 0.
  std::optional<int> value;
};

class ConfigInteger : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ConfigInteger, ReadsDecimal32BitIntegersOnly) {
  EXPECT_EQ(parseConfigInteger(GetParam().text), GetParam().value) << GetParam().text;
}

// Blanks around the number and one leading sign are accepted. 2147483647 is the largest int, so
// 2147483648 is refused rather than wrapped, and text left over after the digits refuses the whole
// value: "1.5" does not become 1.
INSTANTIATE_TEST_SUITE_P(
    Values, ConfigInteger,
    ::testing::Values(IntegerCase{"90", 90}, IntegerCase{"-1", -1}, IntegerCase{"+7", 7},
                      IntegerCase{" 42\t", 42}, IntegerCase{"2147483647", 2147483647},
                      IntegerCase{"-2147483648", std::numeric_limits<int>::min()},
                      IntegerCase{"2147483648", std::nullopt}, IntegerCase{"", std::nullopt},
                      IntegerCase{" ", std::nullopt}, IntegerCase{"ten", std::nullopt},
                      IntegerCase{"1.5", std::nullopt}, IntegerCase{"0x10", std::nullopt},
                      IntegerCase{"1 2", std::nullopt}, IntegerCase{"+-3", std::nullopt},
                      IntegerCase{"+", std::nullopt}, IntegerCase{"9_", std::nullopt}));

struct NumberCase {
  const char* text;
  std::optional<float> value;
};

class ConfigNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ConfigNumber, ReadsDecimalSecondsOnly) {
  // The floats are compared exactly, so "1e-1" has to give the float nearest to 0.1 and not a
  // value one rounding step away.
  EXPECT_EQ(parseConfigNumber(GetParam().text), GetParam().value) << GetParam().text;
}

// A digit is needed on at least one side of the point, so ".5" and "2." pass while "." does not.
// 1e39 is beyond the largest float, about 3.4e38, and is refused instead of turning into infinity.
// The comma in "1,5" is never a decimal point.
INSTANTIATE_TEST_SUITE_P(
    Values, ConfigNumber,
    ::testing::Values(NumberCase{"1.5", 1.5f}, NumberCase{"0", 0.0f}, NumberCase{".5", 0.5f},
                      NumberCase{"2.", 2.0f}, NumberCase{"-2", -2.0f}, NumberCase{"+0.25", 0.25f},
                      NumberCase{"1e-1", 0.1f}, NumberCase{" 3 ", 3.0f},
                      NumberCase{"", std::nullopt}, NumberCase{".", std::nullopt},
                      NumberCase{"inf", std::nullopt}, NumberCase{"nan", std::nullopt},
                      NumberCase{"1e39", std::nullopt}, NumberCase{"0x1p3", std::nullopt},
                      NumberCase{"1,5", std::nullopt}, NumberCase{"1e", std::nullopt},
                      NumberCase{"one", std::nullopt}));

TEST(ConfigList, AppendsUpToTheFirstBadPieceAndNamesIt) {
  struct Case {
    const char* text;
    std::vector<int> appended;
    // No value means the whole list was read. An empty string is different: it names an empty
    // piece as the one that stopped the reading.
    std::optional<std::string> bad;
  };
  // The text is cut at each underscore, and empty pieces count. "1__2" gives 1, an empty piece and
  // 2, so 1 is appended and the reading stops at the empty piece; "4_" ends in an empty piece, and
  // the empty text is itself one.
  const Case cases[] = {
      {"2_5_9", {2, 5, 9}, std::nullopt},
      {"0_2_0", {0, 2, 0}, std::nullopt},
      {"7", {7}, std::nullopt},
      {"", {}, ""},
      {"1_x_3", {1}, "x"},
      {"1__2", {1}, ""},
      {"4_", {4}, ""},
      {"_4", {}, ""},
  };
  for (const Case& c : cases) {
    // The 99 already in the list has to survive: the function appends and leaves emptying the list
    // to its caller.
    std::vector<int> into{99};
    EXPECT_EQ(appendConfigList(c.text, into), c.bad) << c.text;
    std::vector<int> expected{99};
    expected.insert(expected.end(), c.appended.begin(), c.appended.end());
    EXPECT_EQ(into, expected) << c.text;
  }
}

// ---------------------------------------------------------------- the common document

// The ad manager's built-in values.
CommonSettings builtIn() {
  CommonSettings s;
  s.RotationAdsList = {1, 2, 3};
  s.RotationVideoAdsList = {1, 2, 3};
  s.AdDelay = 90;
  // Minus AdDelay. Reading a new delay has to move this along with it.
  s.LastAdShownTime = -90.0;
  s.ShareUrl = "https://built.in/share";
  s.AdInPages = {1, 0, 0, 4, 0, 6};
  return s;
}

// A whole common document, with one element's line replaced where asked.
struct Lines {
  std::string popUps = R"(<PopUpLvls RateInLvls="2_5_9" ShareInLvls="3_7"/>)";
  std::string coins = R"(<Coins RateCoins="100" ShareCoins="50"/>)";
  std::string adType = R"(<AdType RotationType="0_2_0" RotationRewardType="2_1_3"/>)";
  std::string desc = R"(<Desc RateDesc="Rate us" ShareDesc="Share &amp; win"/>)";
  std::string delays =
      R"(<Addelay lcaddelay="1.5" lfaddelay="1" prelfdelay="0.5" upldelay="0.25" Addelay="30"/>)";
  std::string share = R"(<shareLink urlFB="https://share.test/game"/>)";
  std::string adIn = R"(<AdIn pages="1_2_3"/>)";
  // Empty unless a case fills it: a document without this element is still complete.
  std::string moreGames;

  std::string document() const {
    return "<GameData>" + popUps + coins + adType + desc + delays + share + adIn + moreGames +
           "</GameData>";
  }
};

struct Read {
  CommonSettings settings;
  CommonReading reading;
};

Read readCommon(const std::string& text) {
  const XmlDocument document = XmlDocument::parse(text);
  // Reading starts from the built-in values, so whatever the document does not reach keeps them.
  // Text that does not parse needs no check here, because its root is an empty element and the
  // reader reports that as a failure.
  Read read{builtIn(), {}};
  read.reading = readCommonDocument(document.root("GameData"), read.settings);
  return read;
}

TEST(CommonDocument, AWholeDocumentSetsEveryValueInItsPlace) {
  const Read read = readCommon(Lines{}.document());
  ASSERT_EQ(read.reading.failure, "");
  const CommonSettings& s = read.settings;
  EXPECT_EQ(s.RatingPopInLevels, (std::vector<int>{2, 5, 9}));
  EXPECT_EQ(s.SharingPopInLevels, (std::vector<int>{3, 7}));
  EXPECT_EQ(s.RateCoins, 100);
  EXPECT_EQ(s.ShareCoins, 50);
  EXPECT_EQ(s.RotationAdsList, (std::vector<int>{0, 2, 0}));
  EXPECT_EQ(s.RotationVideoAdsList, (std::vector<int>{2, 1, 3}));
  EXPECT_TRUE(read.reading.rotationsRead);
  EXPECT_EQ(s.RateDesc, "Rate us");
  // The document holds an escaped ampersand; the attribute arrives already decoded.
  EXPECT_EQ(s.ShareDesc, "Share & win");
  EXPECT_FLOAT_EQ(s.LcAdDelay, 1.5f);
  EXPECT_FLOAT_EQ(s.LfAdDelay, 1.0f);
  EXPECT_FLOAT_EQ(s.PreLfAdDelay, 0.5f);
  EXPECT_FLOAT_EQ(s.LsAdDelay, 0.25f);
  // One attribute, upldelay, feeds both this delay and LsAdDelay.
  EXPECT_FLOAT_EQ(s.UpgradeAdDelay, 0.25f);
  EXPECT_EQ(s.AdDelay, 30);
  // Follows the new AdDelay of 30, replacing the built-in -90.
  EXPECT_DOUBLE_EQ(s.LastAdShownTime, -30.0);
  EXPECT_EQ(s.ShareUrl, "https://share.test/game");
  // Positions without a value keep theirs.
  EXPECT_EQ(s.AdInPages, (std::vector<int>{1, 2, 3, 4, 0, 6}));
  // The missing element leaves this flag false without counting as a failure, since failure is
  // empty above.
  EXPECT_FALSE(read.reading.moreGamesRead);
}

// Each case breaks the document at one point: everything read before it is
// in force, everything after it keeps its built-in value.
struct StopCase {
  // Also becomes the test's name through the generator at the end of the list, so it must be
  // unique and made of letters, digits or underscores, with no blanks.
  const char* what;
  // A plain function pointer, so the lambdas in the cases cannot capture anything; they work on
  // the Lines they are handed.
  void (*breakIt)(Lines&);
  // Compared in full. The message gives the element, then the attribute, then for a bad value the
  // exact piece that failed.
  const char* failure;
  void (*check)(const CommonSettings&);
};

class CommonDocumentStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(CommonDocumentStops, AtTheFirstFailureWithWhatCameBeforeInForce) {
  Lines lines;
  GetParam().breakIt(lines);
  const Read read = readCommon(lines.document());
  EXPECT_EQ(read.reading.failure, GetParam().failure);
  GetParam().check(read.settings);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, CommonDocumentStops,
    ::testing::Values(
        StopCase{"CoinsNotANumber",
                 [](Lines& l) { l.coins = R"(<Coins RateCoins="100" ShareCoins="fifty"/>)"; },
                 "Coins: ShareCoins is not an integer: 'fifty'",
                 [](const CommonSettings& s) {
                   EXPECT_EQ(s.RatingPopInLevels, (std::vector<int>{2, 5, 9}));
                   EXPECT_EQ(s.RateCoins, 100);
                   // RateCoins stands first in the element and was stored; "fifty" stores nothing,
                   // so ShareCoins keeps its default. AdType is read after Coins, so the rotations
                   // below are still the built-in ones.
                   EXPECT_EQ(s.ShareCoins, 0);
                   EXPECT_EQ(s.RotationAdsList, (std::vector<int>{1, 2, 3}));
                   EXPECT_EQ(s.AdDelay, 90);
                 }},
        StopCase{
            "EmptyList",
            [](Lines& l) { l.adType = R"(<AdType RotationType="" RotationRewardType="2_1_3"/>)"; },
            "AdType: RotationType is not an integer: ''",
            [](const CommonSettings& s) {
              // Emptied before it was read.
              EXPECT_TRUE(s.RotationAdsList.empty());
              // This list is emptied when its own turn comes, not together with the first one, so
              // the stop before it leaves the built-in rotation whole.
              EXPECT_EQ(s.RotationVideoAdsList, (std::vector<int>{1, 2, 3}));
            }},
        StopCase{
            "BadPieceInAList",
            [](Lines& l) { l.popUps = R"(<PopUpLvls RateInLvls="2_five_9" ShareInLvls="3_7"/>)"; },
            "PopUpLvls: RateInLvls is not an integer: 'five'",
            [](const CommonSettings& s) {
              // A failed list is not rolled back: 2 was appended before "five" stopped the
              // reading, and the 9 after it is lost.
              EXPECT_EQ(s.RatingPopInLevels, (std::vector<int>{2}));
              EXPECT_TRUE(s.SharingPopInLevels.empty());
            }},
        StopCase{"MissingElement", [](Lines& l) { l.desc.clear(); }, "no Desc element",
                 [](const CommonSettings& s) {
                   // AdType is read before Desc, so its rotations apply, whereas the delays that
                   // come after Desc are not touched.
                   EXPECT_EQ(s.RotationAdsList, (std::vector<int>{0, 2, 0}));
                   EXPECT_EQ(s.RateDesc, "");
                   EXPECT_EQ(s.AdDelay, 90);
                 }},
        StopCase{"MissingAttribute",
                 [](Lines& l) {
                   l.delays =
                       R"(<Addelay lcaddelay="1.5" lfaddelay="1" upldelay="2" Addelay="30"/>)";
                 },
                 "Addelay: no attribute prelfdelay",
                 [](const CommonSettings& s) {
                   EXPECT_FLOAT_EQ(s.LcAdDelay, 1.5f);
                   EXPECT_FLOAT_EQ(s.LfAdDelay, 1.0f);
                   // The document does carry upldelay="2", but prelfdelay is asked for first and
                   // is missing, so the reading ends before it gets there.
                   EXPECT_FLOAT_EQ(s.LsAdDelay, 0.0f);
                   EXPECT_EQ(s.AdDelay, 90);
                   EXPECT_DOUBLE_EQ(s.LastAdShownTime, -90.0);
                 }},
        StopCase{"DelayNotANumber",
                 [](Lines& l) {
                   l.delays =
                       R"(<Addelay lcaddelay="1.5" lfaddelay="1" prelfdelay="0" upldelay="2" )"
                       R"(Addelay="1.5"/>)";
                 },
                 "Addelay: Addelay is not an integer: '1.5'",
                 [](const CommonSettings& s) {
                   // Both page delays come from upldelay before the stop.
                   EXPECT_FLOAT_EQ(s.LsAdDelay, 2.0f);
                   EXPECT_FLOAT_EQ(s.UpgradeAdDelay, 2.0f);
                   EXPECT_EQ(s.AdDelay, 90);
                   // This changes together with AdDelay. As "1.5" is refused for AdDelay, both
                   // keep their old values and still belong together: 90 and -90.
                   EXPECT_DOUBLE_EQ(s.LastAdShownTime, -90.0);
                   EXPECT_EQ(s.ShareUrl, "https://built.in/share");
                 }},
        StopCase{"SeventhPage", [](Lines& l) { l.adIn = R"(<AdIn pages="6_5_4_3_2_1_9"/>)"; },
                 "AdIn: pages has more than 6 values",
                 [](const CommonSettings& s) {
                   // The first six values are already stored when the seventh is met. The failure
                   // reports the surplus; it neither grows the list nor undoes the six.
                   EXPECT_EQ(s.AdInPages, (std::vector<int>{6, 5, 4, 3, 2, 1}));
                 }},
        StopCase{"BadPage", [](Lines& l) { l.adIn = R"(<AdIn pages="0_x_3"/>)"; },
                 "AdIn: pages is not an integer: 'x'",
                 [](const CommonSettings& s) {
                   // Values are written one position at a time: 0 replaces the built-in 1, then
                   // "x" stops the reading, so the 3 never reaches the third position and the
                   // built-in 4 and 6 remain.
                   EXPECT_EQ(s.AdInPages, (std::vector<int>{0, 0, 0, 4, 0, 6}));
                 }},
        StopCase{"MoreGamesAfterAStopAreNotRead",
                 [](Lines& l) {
                   l.adIn = "<AdIn/>";
                   l.moreGames = R"(<moregames mgImgLink1="https://a.test/1.png"/>)";
                 },
                 "AdIn: no attribute pages",
                 [](const CommonSettings& s) { EXPECT_TRUE(s.MgImgLinkList.empty()); }}),
    [](const ::testing::TestParamInfo<StopCase>& param) { return param.param.what; });

TEST(CommonDocument, WithoutItsRootNothingIsRead) {
  // Cut-off text, another root, empty text and text that is not XML all end the same way, because
  // each yields an empty GameData element. A caller cannot tell them apart from this failure
  // alone.
  for (const char* text : {"<GameData><Coins", "<Other/>", "", "not xml"}) {
    const Read read = readCommon(text);
    EXPECT_EQ(read.reading.failure, "no GameData element") << text;
    EXPECT_EQ(read.settings.AdInPages, builtIn().AdInPages);
    EXPECT_FALSE(read.reading.rotationsRead);
  }
}

TEST(CommonDocument, MoreGamesLinksArePackedByNumberAndTargetsCountedByPictures) {
  struct Case {
    const char* what;
    const char* element;
    std::vector<std::string> pictures;
    std::vector<std::string> targets;
  };
  // Pictures are gathered by number and gaps close up, then as many target numbers are looked at
  // as there are pictures. In the first case p1 and p3 make two pictures, so targets 1 and 2 are
  // taken and t3 is left out. A missing target leaves no empty entry, so the second list can be
  // shorter than the first.
  const Case cases[] = {
      {"one and three without two",
       R"(<moregames mgImgLink1="p1" mgImgLink3="p3" mgLinkto1="t1" mgLinkto2="t2"
                     mgLinkto3="t3"/>)",
       {"p1", "p3"},
       {"t1", "t2"}},
      {"fewer targets than pictures",
       R"(<moregames mgImgLink1="p1" mgImgLink2="p2" mgImgLink3="p3" mgLinkto1="t1"/>)",
       {"p1", "p2", "p3"},
       {"t1"}},
      {"a target without its number is skipped",
       R"(<moregames mgImgLink1="p1" mgImgLink2="p2" mgLinkto2="t2"/>)",
       {"p1", "p2"},
       {"t2"}},
      {"no picture links", R"(<moregames mgLinkto1="t1"/>)", {}, {}},
      {"numbers above ten are ignored",
       R"(<moregames mgImgLink10="p10" mgImgLink11="p11" mgImgLink0="p0" mgLinkto1="t1"/>)",
       {"p10"},
       {"t1"}},
      {"the same picture twice stays twice",
       R"(<moregames mgImgLink1="p" mgImgLink2="p" mgLinkto1="a" mgLinkto2="b"/>)",
       {"p", "p"},
       {"a", "b"}},
  };
  for (const Case& c : cases) {
    Lines lines;
    lines.moreGames = c.element;
    Read read{builtIn(), {}};
    // Old entries are put in first to show that the lists are replaced. In the case without
    // pictures both must end up empty, which leftover entries would break.
    read.settings.MgImgLinkList = {"old"};
    read.settings.MgLinkToList = {"old"};
    const XmlDocument document = XmlDocument::parse(lines.document());
    read.reading = readCommonDocument(document.root("GameData"), read.settings);
    EXPECT_EQ(read.reading.failure, "") << c.what;
    EXPECT_TRUE(read.reading.moreGamesRead) << c.what;
    EXPECT_EQ(read.settings.MgImgLinkList, c.pictures) << c.what;
    EXPECT_EQ(read.settings.MgLinkToList, c.targets) << c.what;
  }
}

TEST(CommonDocument, TenThousandEntriesGiveTen) {
  Lines lines;
  lines.moreGames = "<moregames";
  // Numbers 1 to 10 are the ones that count, however many follow. The last entry being 10.png
  // shows that the limit keeps the lowest numbers and their order.
  for (int n = 1; n <= 10000; ++n) {
    lines.moreGames += " mgImgLink" + std::to_string(n) + "=\"https://a.test/" + std::to_string(n) +
                       ".png\" mgLinkto" + std::to_string(n) + "=\"t\"";
  }
  lines.moreGames += "/>";
  const Read read = readCommon(lines.document());
  EXPECT_EQ(read.settings.MgImgLinkList.size(), 10u);
  EXPECT_EQ(read.settings.MgLinkToList.size(), 10u);
  EXPECT_EQ(read.settings.MgImgLinkList.back(), "https://a.test/10.png");
}

// ---------------------------------------------------------------- the category document

constexpr const char* kGame = "com.coasterconductor.game";

TEST(CategoryDocument, ThisGamesElementComesFirstElseCommon) {
  struct Case {
    const char* what;
    const char* document;
    // Tells which element was chosen, apart from whether reading it worked: Own can come together
    // with a failure.
    CategoryReading::Entry entry;
    const char* failure;
    // The picture is the first value read and the exit link the last, so the two together show
    // whether a reading ran to its end or stopped on the way.
    const char* menuAdPicture;
    const char* exitLink;
  };
  // The choice goes by name, not by position: in the first case common stands ahead of the game's
  // own element and still loses. Once chosen, a broken own element does not fall back to common.
  // Its picture is applied, the missing MgLink stops the reading, and the exit link stays old.
  const Case cases[] = {
      {"own element, common not read",
       R"(<games><common mimg="c" linkto="c" MgLink="c" exitLink="c"/>
          <com.coasterconductor.game mimg="own.png" linkto="l" MgLink="m" exitLink="e"/></games>)",
       CategoryReading::Entry::Own, "", "own.png", "e"},
      {"common as the fallback",
       R"(<games><com.other.game mimg="x" linkto="x" MgLink="x" exitLink="x"/>
          <common mimg="c.png" linkto="l" MgLink="m" exitLink="ce"/></games>)",
       CategoryReading::Entry::Common, "", "c.png", "ce"},
      {"own element wins even when broken",
       R"(<games><com.coasterconductor.game mimg="own.png" linkto="l"/>
          <common mimg="c" linkto="c" MgLink="c" exitLink="c"/></games>)",
       CategoryReading::Entry::Own, "com.coasterconductor.game: no attribute MgLink", "own.png",
       "old exit"},
      {"neither", R"(<games><com.other.game mimg="x" linkto="x" MgLink="x" exitLink="x"/></games>)",
       CategoryReading::Entry::Neither,
       "no com.coasterconductor.game element and no common element", "old picture", "old exit"},
      {"no root", R"(<game><common mimg="x" linkto="x" MgLink="x" exitLink="x"/></game>)",
       CategoryReading::Entry::NoRoot, "no games element", "old picture", "old exit"},
      {"an empty picture link is a value",
       R"(<games><common mimg="" linkto="l" MgLink="m" exitLink="e"/></games>)",
       CategoryReading::Entry::Common, "", "", "e"},
  };
  for (const Case& c : cases) {
    // Filled by position, in the order picture, link, page, exit. The old texts make it visible
    // which members a case left alone.
    CategorySettings settings{"old picture", "old link", "old page", "old exit"};
    const XmlDocument document = XmlDocument::parse(c.document);
    // A slip in a case's own XML stops here with the parser's message, so it is not mistaken for
    // the reader's "no games element" failure.
    ASSERT_TRUE(document.parsed()) << c.what << ": " << document.error();
    const CategoryReading reading = readCategoryDocument(document.root("games"), kGame, settings);
    EXPECT_EQ(reading.entry, c.entry) << c.what;
    EXPECT_EQ(reading.failure, c.failure) << c.what;
    EXPECT_EQ(settings.MenuAdImgLink, c.menuAdPicture) << c.what;
    EXPECT_EQ(settings.ExitLink, c.exitLink) << c.what;
  }
}

// ---------------------------------------------------------------- the XML itself

TEST(XmlDocument, BrokenTextHasNoElementsAndSaysWhy) {
  const XmlDocument truncated = XmlDocument::parse(R"(<GameData><Coins RateCoins="1")");
  EXPECT_FALSE(truncated.parsed());
  EXPECT_NE(truncated.error().find("at offset"), std::string::npos) << truncated.error();
  // GameData's start tag was intact, yet no part of a broken document is offered, so a reader
  // cannot apply half of one.
  EXPECT_FALSE(truncated.root("GameData"));
  EXPECT_FALSE(XmlDocument::parse("").parsed());
  EXPECT_FALSE(XmlDocument::parse("<a></b>").parsed());
}

TEST(XmlDocument, EntitiesOfADoctypeAreNeverDefinedOrFetched) {
  const XmlDocument document =
      XmlDocument::parse(R"(<!DOCTYPE GameData [<!ENTITY secret SYSTEM "file:///etc/passwd">]>)"
                         R"(<GameData><Desc RateDesc="&secret;" ShareDesc="&amp;"/></GameData>)");
  ASSERT_TRUE(document.parsed()) << document.error();
  const XmlElement desc = document.root("GameData").child("Desc");
  // The reference stays as the literal text it was written as: the declaration in the doctype has
  // no effect and the file is not opened. The predefined &amp; is still decoded.
  EXPECT_EQ(desc.attribute("RateDesc"), "&secret;");
  EXPECT_EQ(desc.attribute("ShareDesc"), "&");
}

TEST(XmlDocument, NamesAreExactAndAViewOfNothingIsNothing) {
  const XmlDocument document = XmlDocument::parse(R"(<games><Common mimg="x"/></games>)");
  // Upper and lower case count at each level: root, child and attribute.
  EXPECT_FALSE(document.root("Games"));
  EXPECT_FALSE(document.root("games").child("common"));
  EXPECT_FALSE(document.root("games").child("Common").attribute("MIMG"));
  // A default element stands for nothing, and so does anything asked of it. That lets calls such
  // as root(...).child(...) be chained and tested once at the end, with no check in between.
  const XmlElement none;
  EXPECT_FALSE(none.child("x"));
  EXPECT_FALSE(none.attribute("x"));
  EXPECT_EQ(none.name(), "");
}

}  // namespace
}  // namespace cc
