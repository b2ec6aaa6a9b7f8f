/*
 * Checks how the text of a scenario becomes commands, from the single line up to the whole script.
 * splitWords turns one line into words that remember whether they were quoted, and parseScript
 * builds typed commands from such words, each with its line number and source text. Bad input is
 * returned as errors rather than stopping the parse, so good lines around a bad one still count.
 * The last test closes the circle by quoting a text and splitting it again.
 */
#include <gtest/gtest.h>

#include "app/headless/ScriptParser.h"

namespace cc {
namespace {

struct SplitCase {
  const char* line;
  // The flag keeps "5" in quotes apart from a bare 5, and an empty quoted word apart from no word.
  std::vector<std::pair<std::string, bool>> words;  // text, quoted
};

class SplitWordsTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitWordsTest, SplitsIntoWords) {
  const SplitCase& c = GetParam();
  std::string error;
  const auto words = splitWords(c.line, error);
  // Stops before the result is dereferenced, and shows the parser's own message on failure.
  ASSERT_TRUE(words) << error;
  std::vector<std::pair<std::string, bool>> seen;
  for (const Word& w : *words) seen.emplace_back(w.text, w.quoted);
  EXPECT_EQ(seen, c.words);
}

// A # starts a comment even when glued to a word or a closing quote, but not inside quotes. Tabs
// and a final \r count as blanks. The raw strings hand backslashes to the parser unchanged, so \"
// arrives as two characters and comes out as one.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitWordsTest,
    testing::Values(
        SplitCase{"", {}}, SplitCase{"   \t  ", {}}, SplitCase{"# only a comment", {}},
        SplitCase{"advance 2.5", {{"advance", false}, {"2.5", false}}},
        SplitCase{"  frames\t3  \r", {{"frames", false}, {"3", false}}},
        SplitCase{"advance 1 # wait for the menu", {{"advance", false}, {"1", false}}},
        SplitCase{"advance 1# glued comment", {{"advance", false}, {"1", false}}},
        SplitCase{R"(expect log "Go!")", {{"expect", false}, {"log", false}, {"Go!", true}}},
        SplitCase{R"(x "a # not a comment")", {{"x", false}, {"a # not a comment", true}}},
        SplitCase{R"(x "say \"hi\"")", {{"x", false}, {"say \"hi\"", true}}},
        SplitCase{R"(x "back\\slash")", {{"x", false}, {"back\\slash", true}}},
        SplitCase{R"(x "" "")", {{"x", false}, {"", true}, {"", true}}},
        SplitCase{R"(x "a"# comment)", {{"x", false}, {"a", true}}}));

TEST(SplitWords, RejectsBadQuoting) {
  // Each message is only a part of the full error. A backslash before the last quote escapes it,
  // so that line counts as unclosed; \t is refused, unlike the escaped quote and backslash
  // accepted above.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {R"(x "no end)", "no closing quote"},   {R"(x "ends in backslash\)", "no closing quote"},
      {R"(x "tab\t")", "unknown escape \\t"}, {R"(x "a"b)", "followed by a space"},
      {R"(x a"b")", "preceded by a space"},
  };
  for (const auto& [line, message] : cases) {
    std::string error;
    EXPECT_FALSE(splitWords(line, error)) << line;
    EXPECT_NE(error.find(message), std::string::npos) << line << " -> " << error;
  }
}

TEST(ParseScript, ReadsEveryCommandWithItsLineAndSource) {
  const Script script = parseScript(
      "# a scenario\n"
      "\n"
      "store set coins int -5   # broke\n"
      "store set name string \"Ann \\\"A\\\"\"\n"
      "launch Menu\n"
      "until expect scene Menu within 2\n"
      "until log \"Go!\" within 3.5\n"
      "call Canvas.HUD/DemoMenu.Choose \"loop\"\n"
      "set DemoMenu.visits 7\n"
      "expect store coins absent\n"
      "expect store coins \"absent\"\n",
      "s.scn");
  // The message is only evaluated when the check fails, so front() is never called on an empty
  // list.
  ASSERT_TRUE(script.errors.empty()) << script.errors.front().message;
  // Eleven lines less the comment and the blank one.
  ASSERT_EQ(script.commands.size(), 9u);
  EXPECT_EQ(script.file, "s.scn");

  const Command& setInt = script.commands[0];
  EXPECT_EQ(setInt.line, 3);
  // The source keeps the command as written, without the trailing comment and the spaces before
  // it.
  EXPECT_EQ(setInt.source, "store set coins int -5");
  EXPECT_EQ(std::get<step::StoreSetInt>(setInt.action).value, -5);
  EXPECT_EQ(std::get<step::StoreSetString>(script.commands[1].action).value, "Ann \"A\"");
  EXPECT_EQ(std::get<step::Launch>(script.commands[2].action).scene, "Menu");

  // The word `expect` after `until` is optional: this command has it, and the next one goes
  // without.
  const auto& untilScene = std::get<step::Until>(script.commands[3].action);
  EXPECT_EQ(std::get<expect::Scene>(untilScene.expectation).name, "Menu");
  EXPECT_DOUBLE_EQ(untilScene.seconds, 2.0);
  const auto& untilLog = std::get<step::Until>(script.commands[4].action);
  EXPECT_EQ(std::get<expect::LogLine>(untilLog.expectation).text, "Go!");

  const auto& call = std::get<step::Call>(script.commands[5].action);
  // The slash parts the object from the operation, so the dot in "Canvas.HUD" belongs to the
  // object and the later dot parts class from name.
  ASSERT_TRUE(call.object);
  EXPECT_EQ(call.object->word.text, "Canvas.HUD");
  EXPECT_EQ(call.operation.className, "DemoMenu");
  EXPECT_EQ(call.operation.name, "Choose");
  ASSERT_EQ(call.arguments.size(), 1u);
  EXPECT_TRUE(call.arguments[0].quoted);

  const auto& set = std::get<step::Set>(script.commands[6].action);
  EXPECT_EQ(set.field.className, "DemoMenu");
  EXPECT_EQ(set.value.text, "7");

  // A bare `absent` means the key is missing; quoted, it is a string value.
  EXPECT_TRUE(std::holds_alternative<expect::StoreAbsent>(
      std::get<step::Expect>(script.commands[7].action).expectation));
  EXPECT_TRUE(std::holds_alternative<expect::StoreValue>(
      std::get<step::Expect>(script.commands[8].action).expectation));
}

TEST(ParseScript, ReportsEveryBadLineWithItsNumberAndKeepsTheGoodOnes) {
  const Script script = parseScript(
      "launch\n"                          // 1
      "advance soon\n"                    // 2
      "frobnicate\n"                      // 3
      "expect field visits 3\n"           // 4
      "store set coins int 3000000000\n"  // 5
      "until scene Menu\n"                // 6
      "expect active Pad maybe\n"         // 7
      "fps 0\n"                           // 8
      "expect log \"unterminated\n"       // 9
      "advance 1 2\n"                     // 10
      "network wifi\n"                    // 11
      "advance -1\n"                      // 12
      "expect\n"                          // 13
      "frames 2\n",                       // 14
      "bad.scn");
  std::vector<int> lines;
  for (const ScriptError& error : script.errors) lines.push_back(error.line);
  EXPECT_EQ(lines, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
  // The good lines are the first and the last: `launch` may stand without a scene, and `frames 2`
  // is still read after twelve errors.
  ASSERT_EQ(script.commands.size(), 2u);
  EXPECT_EQ(script.commands[1].line, 14);

  // Returns an empty text when the line has no error, which then fails the comparison.
  const auto messageOf = [&](int line) {
    for (const ScriptError& error : script.errors) {
      if (error.line == line) return error.message;
    }
    return std::string();
  };
  EXPECT_EQ(messageOf(2), "the number of seconds must be a number, got 'soon'");
  EXPECT_EQ(messageOf(3), "unknown command 'frobnicate'");
  EXPECT_EQ(messageOf(4), "the field must be written Class.name, got 'visits'");
  EXPECT_EQ(messageOf(10), "unexpected '2' at the end of the line");
  EXPECT_EQ(messageOf(12), "the number of seconds must be from 0 to 86400, got -1");
  EXPECT_EQ(messageOf(13), "missing what to expect");
}

TEST(ParseScript, CountsLinesAcrossWindowsLineEndings) {
  const Script script = parseScript("launch\r\n\r\nadvance x\r\n", "crlf.scn");
  ASSERT_EQ(script.errors.size(), 1u);
  EXPECT_EQ(script.errors[0].line, 3);
  EXPECT_EQ(script.commands[0].source, "launch");
}

TEST(Quoting, RoundTripsThroughTheParser) {
  // Holds each character that means something to the splitter: quote, backslash, blank and #.
  const std::string text = "a \"quoted\" back\\slash # not a comment";
  std::string error;
  const auto words = splitWords("x " + inQuotes(text), error);
  ASSERT_TRUE(words) << error;
  // Word 0 is the x put in front; the whole text must come back as the single word after it.
  EXPECT_EQ((*words)[1].text, text);
}

}  // namespace
}  // namespace cc
