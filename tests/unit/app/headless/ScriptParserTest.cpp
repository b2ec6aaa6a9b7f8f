/*
 * Checks how scenario scripts are read: text goes in through splitWords or parseScript, and the
 * words, commands or error messages that come out are compared with expected ones. No scenario is
 * run, so the tests look at parsed data and not at what a step does. Larger sets of cases sit in
 * tables fed to parameterised tests, where one entry is one script line. The shapeOf helpers turn
 * parsed words, expectations and actions back into short text, so that a table can state a result
 * as a string. The last tests build a ScriptLanguage of their own and pass it to parseScript,
 * while the earlier ones call parseScript without a language.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/headless/ScriptLanguage.h"
#include "app/headless/ScriptParser.h"
#include "platform/core/Value.h"

namespace cc {
namespace {

struct SplitCase {
  const char* line;
  // The quoted flag is part of the result because later parsing depends on it: a bare absent and a
  // quoted "absent" mean different things.
  std::vector<std::pair<std::string, bool>> words;  // text, quoted
};

// The fixture has no state; it exists to tie the table of cases below to the TEST_P body.
class SplitWordsTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitWordsTest, SplitsIntoWords) {
  const SplitCase& c = GetParam();
  std::string error;
  const auto words = splitWords(c.line, error);
  // This has to be an ASSERT, since the result is dereferenced below; on failure the parser's own
  // message is printed.
  ASSERT_TRUE(words) << error;
  // Words are reduced to pairs, which can be compared as a whole vector. Suffixes and list items
  // are left out here and are covered by SplitShapesTest.
  std::vector<std::pair<std::string, bool>> seen;
  for (const Word& w : *words) seen.emplace_back(w.text, w.quoted);
  EXPECT_EQ(seen, c.words);
}

// An empty line, blanks or a lone comment give zero words, which counts as success and not as an
// error. A # starts a comment even when glued to a bare or quoted word, so "1# glued comment"
// yields 1, but inside quotes it is plain text. The \r of a Windows line ending counts as blank
// space. An empty pair of quotes is still a word, with empty text.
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

// In the second case the backslash escapes the last quote, so the string stays open and the error
// is the same as for a missing quote. A closed string must have a space on both sides: both "a"b
// and a"b" are refused.
TEST(SplitWords, RejectsBadQuoting) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {R"(x "no end)", "no closing quote"},   {R"(x "ends in backslash\)", "no closing quote"},
      {R"(x "tab\t")", "unknown escape \\t"}, {R"(x "a"b)", "followed by a space"},
      {R"(x a"b")", "preceded by a space"},
  };
  for (const auto& [line, message] : cases) {
    std::string error;
    EXPECT_FALSE(splitWords(line, error)) << line;
    // Just a fragment of the message is searched for, so the wording around it may change without
    // breaking this test.
    EXPECT_NE(error.find(message), std::string::npos) << line << " -> " << error;
  }
}

// The script has eleven lines, of which the first two (a comment and a blank) produce no command,
// leaving nine. The checks below go by index, so a line added in the middle shifts those after it.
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
  // The message after << is evaluated only when the assertion fails, so front() is not called on
  // an empty list.
  ASSERT_TRUE(script.errors.empty()) << script.errors.front().message;
  ASSERT_EQ(script.commands.size(), 9u);
  EXPECT_EQ(script.file, "s.scn");

  const Command& setInt = script.commands[0];
  EXPECT_EQ(setInt.line, 3);
  // The source text leaves out the trailing comment and the spaces before it.
  EXPECT_EQ(setInt.source, "store set coins int -5");
  // std::get throws if the action holds another type, so each of these lines also checks which
  // kind of step was parsed.
  EXPECT_EQ(std::get<step::StoreSetInt>(setInt.action).value, -5);
  // After C++ unescaping the script reads "Ann \"A\"" with its backslashes, and the parser then
  // turns that into Ann "A".
  EXPECT_EQ(std::get<step::StoreSetString>(script.commands[1].action).value, "Ann \"A\"");
  EXPECT_EQ(std::get<step::Launch>(script.commands[2].action).scene, "Menu");

  // This line is written "until expect scene" and the next "until log"; the word expect after
  // until is optional and both forms give the same kind of step.
  const auto& untilScene = std::get<step::Until>(script.commands[3].action);
  EXPECT_EQ(std::get<expect::Scene>(untilScene.expectation).name, "Menu");
  EXPECT_DOUBLE_EQ(untilScene.seconds, 2.0);
  const auto& untilLog = std::get<step::Until>(script.commands[4].action);
  EXPECT_EQ(std::get<expect::LogLine>(untilLog.expectation).text, "Go!");

  const auto& call = std::get<step::Call>(script.commands[5].action);
  // The slash ends the object's name, so the dot in Canvas.HUD belongs to the object and the dot
  // in DemoMenu.Choose separates class from operation.
  ASSERT_TRUE(call.object);
  EXPECT_EQ(call.object->word.text, "Canvas.HUD");
  EXPECT_EQ(call.operation.className, "DemoMenu");
  EXPECT_EQ(call.operation.name, "Choose");
  ASSERT_EQ(call.arguments.size(), 1u);
  // Arguments keep their quoted flag, so "loop" can still be told apart from a bare loop after
  // parsing.
  EXPECT_TRUE(call.arguments[0].quoted);

  const auto& set = std::get<step::Set>(script.commands[6].action);
  EXPECT_EQ(set.field.className, "DemoMenu");
  // The value is kept as the text that was written; parsing the line does not turn it into a
  // number.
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
  // Comparing the whole vector checks three things at once: the errors come in script order, there
  // is one per bad line, and good lines have none.
  EXPECT_EQ(lines, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
  ASSERT_EQ(script.commands.size(), 2u);
  EXPECT_EQ(script.commands[1].line, 14);

  // Returns the first message reported for a script line, or an empty string if there is none, so
  // a missing error shows up as a failed comparison.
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
  // Here -1 is a valid number outside the range, so the message differs from the one for "soon",
  // which is not a number at all.
  EXPECT_EQ(messageOf(12), "the number of seconds must be from 0 to 86400, got -1");
  EXPECT_EQ(messageOf(13), "missing what to expect");
}

TEST(ParseScript, CountsLinesAcrossWindowsLineEndings) {
  const Script script = parseScript("launch\r\n\r\nadvance x\r\n", "crlf.scn");
  ASSERT_EQ(script.errors.size(), 1u);
  EXPECT_EQ(script.errors[0].line, 3);
  EXPECT_EQ(script.commands[0].source, "launch");
}

// The text holds a quote, a backslash and a #, the characters that have a meaning to the splitter.
// The leading x makes the quoted text the second word, hence index 1.
TEST(Quoting, RoundTripsThroughTheParser) {
  const std::string text = "a \"quoted\" back\\slash # not a comment";
  std::string error;
  const auto words = splitWords("x " + inQuotes(text), error);
  ASSERT_TRUE(words) << error;
  EXPECT_EQ((*words)[1].text, text);
}

// ---------------------------------------------------------------- lists and object paths

// A word as the tests write it down: bare, "quoted", "quoted"/suffix, [a|b].
std::string shapeOf(const Word& word) {
  // Lists are written by recursion, so nested ones work too: [[1, 2], [3]] becomes [[1|2]|[3]].
  // The bar as separator keeps the commas between items apart from a comma inside a quoted item.
  if (word.isList) {
    std::string items;
    for (const Word& item : word.items) items += (items.empty() ? "" : "|") + shapeOf(item);
    return "[" + items + "]";
  }
  // Nothing is put between text and suffix, because the suffix carries its own slash: "Main
  // Camera"/SmoothFollow has the text Main Camera and the suffix /SmoothFollow.
  return (word.quoted ? inQuotes(word.text) : word.text) + word.suffix;
}

// The expected words are in the notation of shapeOf, not in script syntax, so list items are
// separated by bars.
struct ShapeCase {
  const char* line;
  std::vector<std::string> words;
};

class SplitShapesTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(SplitShapesTest, ReadsListsAndQuotedObjectPaths) {
  std::string error;
  const auto words = splitWords(GetParam().line, error);
  ASSERT_TRUE(words) << error;
  std::vector<std::string> shapes;
  for (const Word& word : *words) shapes.push_back(shapeOf(word));
  EXPECT_EQ(shapes, GetParam().words);
}

// Spaces around commas and brackets make no difference, and an empty list is allowed. A bracket
// opens a list at the start of a word; inside or at the end of a bare word, as in a[1] or b], it
// is an ordinary character. Inside quotes a comma or ] does not split or close the list.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitShapesTest,
    testing::Values(ShapeCase{"set A.b [1, 2, 3]", {"set", "A.b", "[1|2|3]"}},
                    ShapeCase{"set A.b [1,2,3]", {"set", "A.b", "[1|2|3]"}},
                    ShapeCase{"set A.b [ 1 , -2.5 ]", {"set", "A.b", "[1|-2.5]"}},
                    ShapeCase{"set A.b []", {"set", "A.b", "[]"}},
                    ShapeCase{"set A.b [ ]", {"set", "A.b", "[]"}},
                    ShapeCase{R"(set A.b ["a, b", "c]"])", {"set", "A.b", R"(["a, b"|"c]"])"}},
                    ShapeCase{"set A.b [[1, 2], [3]]", {"set", "A.b", "[[1|2]|[3]]"}},
                    ShapeCase{"set A.b [inf, -inf] # the limits", {"set", "A.b", "[inf|-inf]"}},
                    ShapeCase{"x a[1] b]", {"x", "a[1]", "b]"}},
                    ShapeCase{R"(expect field "Main Camera"/SmoothFollow.distance 6)",
                              {"expect", "field", R"("Main Camera"/SmoothFollow.distance)", "6"}},
                    ShapeCase{R"(expect enabled "Main Camera"/SmoothFollow false)",
                              {"expect", "enabled", R"("Main Camera"/SmoothFollow)", "false"}},
                    ShapeCase{R"(x "a"/B# comment)", {"x", R"("a"/B)"}}));

// A # inside a list starts a comment, which swallows the closing bracket, so "[1, 2 # comment]"
// counts as unclosed. A trailing comma is an error because it announces an item that does not
// follow. After a closing quote a slash may continue the word, but a dot may not.
TEST(SplitWords, RejectsBadListsAndPaths) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"set A.b [1, 2", "the list has no closing ]"},
      {"set A.b [1, 2 # comment]", "the list has no closing ]"},
      {"set A.b [1 2]", "the items of a list are separated by commas"},
      {"set A.b [1,,2]", "an item of the list is missing"},
      {"set A.b [1, 2,]", "an item of the list is missing"},
      {"set A.b [,]", "an item of the list is missing"},
      {"set A.b [1]x", "a list must be followed by a space"},
      {R"(set A.b ["a"b])", "the items of a list are separated by commas"},
      {R"(x "a"/B"c")", "only one quoted string may stand in a word"},
      {R"(x "a".B)", "a quoted string must be followed by a space"},
  };
  for (const auto& [line, message] : cases) {
    std::string error;
    EXPECT_FALSE(splitWords(line, error)) << line;
    // Unlike in the quoting test above, the complete message has to match.
    EXPECT_EQ(error, message) << line;
  }
}

// ---------------------------------------------------------------- the new commands

std::string objectText(const ObjectName& object) {
  // The quotes are put back, so that the tables can tell a quoted object name from a bare one.
  return object.word.quoted ? inQuotes(object.word.text) : object.word.text;
}

std::string memberText(const std::optional<ObjectName>& object, const Member& member) {
  // Without an object the result is plain Class.name; with one it is OBJECT/Class.name, the same
  // form a script uses.
  return (object ? objectText(*object) + "/" : "") + member.className + "." + member.name;
}

std::string numbers(const std::array<double, 3>& v) {
  return formatNumber(v[0]) + " " + formatNumber(v[1]) + " " + formatNumber(v[2]);
}

// What a parsed expectation says, written down for comparison.
std::string shapeOf(const Expectation& expectation) {
  if (const auto* field = std::get_if<expect::Field>(&expectation)) {
    // The value goes to the overload for words, so a list shows up in bar notation, as in
    // [0|2000].
    return "field " + memberText(field->object, field->field) + " " + shapeOf(field->value);
  }
  if (const auto* enabled = std::get_if<expect::Enabled>(&expectation)) {
    return "enabled " + objectText(enabled->object) + " / " + enabled->className + " " +
           (enabled->enabled ? "true" : "false");
  }
  if (const auto* pose = std::get_if<expect::Pose>(&expectation)) {
    // The names are picked by the numeric value of the aspect, so this array must keep the order
    // of the enum and grow along with it.
    const char* aspects[] = {"position", "local-position", "rotation", "scale"};
    return std::string(aspects[static_cast<int>(pose->aspect)]) + " " + objectText(pose->object) +
           " " + numbers(pose->value) + " within " + formatNumber(pose->within);
  }
  if (const auto* parent = std::get_if<expect::Parent>(&expectation)) {
    // An empty parent means the object is at the top of the hierarchy. It is written without
    // quotes, while a name gets them, so "parent Pax none" gives (root) and a quoted "none" stays
    // a name.
    return "parent " + objectText(parent->object) + " " +
           (parent->parent ? inQuotes(*parent->parent) : "(root)");
  }
  if (const auto* exists = std::get_if<expect::Exists>(&expectation)) {
    return "exists " + objectText(exists->object) + " " + (exists->exists ? "true" : "false");
  }
  if (std::holds_alternative<expect::NoQuit>(expectation)) return "no-quit";
  // A custom expectation is held through a pointer to its base type, so its details can't be
  // written here. The tests with their own language reach them by a cast instead.
  if (std::holds_alternative<expect::Custom>(expectation)) return "(a module's expectation)";
  return "(another expectation)";
}

std::string shapeOf(const Action& action) {
  // An expect step is written as its bare expectation, without a prefix, so expected strings in
  // the table start with words such as field or enabled.
  if (const auto* e = std::get_if<step::Expect>(&action)) return shapeOf(e->expectation);
  if (const auto* until = std::get_if<step::Until>(&action)) {
    // The time limit is written with "for" to keep it apart from "within", which marks a pose's
    // tolerance in the same string.
    return "until " + shapeOf(until->expectation) + " for " + formatNumber(until->seconds);
  }
  if (const auto* set = std::get_if<step::Set>(&action)) {
    return "set " + memberText(set->object, set->field) + " " + shapeOf(set->value);
  }
  if (const auto* call = std::get_if<step::Call>(&action)) {
    std::string text = "call " + memberText(call->object, call->operation);
    for (const Word& argument : call->arguments) text += " " + shapeOf(argument);
    return text;
  }
  if (std::holds_alternative<step::Custom>(action)) return "(a module's command)";
  return "(another command)";
}

// The line is script text; parsed is what shapeOf makes of the resulting action.
struct ParseCase {
  const char* line;
  const char* parsed;
};

class ParseNewSyntaxTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseNewSyntaxTest, ReadsTheLine) {
  const Script script = parseScript(GetParam().line, "t.scn");
  ASSERT_TRUE(script.errors.empty()) << script.errors.front().message;
  // A table entry is a single script line, so it must give exactly one command before the first
  // one is read.
  ASSERT_EQ(script.commands.size(), 1u);
  EXPECT_EQ(shapeOf(script.commands[0].action), GetParam().parsed);
}

// The expected text is often the input without the word expect, but it also shows what the parser
// filled in: a tolerance of 0.001 for positions and scales and 0.01 for rotations. In "until
// position Cam 1 2 3 within 0.5 within 2" the last within gives the seconds and the earlier one
// the tolerance. With a single within, it is the time limit, and the tolerance falls back to
// 0.001.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseNewSyntaxTest,
    testing::Values(
        // Fields of one object's component, and values of every new form.
        ParseCase{"expect field Cart1/RailCart.speed 3", "field Cart1/RailCart.speed 3"},
        ParseCase{R"(expect field "Main Camera"/SmoothFollow.distance 6)",
                  R"(field "Main Camera"/SmoothFollow.distance 6)"},
        ParseCase{"expect field GameManager.HUD/Text.text x", "field GameManager.HUD/Text.text x"},
        ParseCase{"expect field CoasterSlection.allCost [0, 2000]",
                  "field CoasterSlection.allCost [0|2000]"},
        ParseCase{"set ConfigurableJoint.breakForce inf", "set ConfigurableJoint.breakForce inf"},
        ParseCase{R"(set "Main Camera"/SmoothFollow.height 2)",
                  R"(set "Main Camera"/SmoothFollow.height 2)"},
        ParseCase{R"(set A.names ["a", "b"])", R"(set A.names ["a"|"b"])"},
        // Calls with several arguments.
        ParseCase{"call AdManager.RunActions LC 3 1500", "call AdManager.RunActions LC 3 1500"},
        ParseCase{"call AdManager.ShowRewardVideo 500 Coins",
                  "call AdManager.ShowRewardVideo 500 Coins"},
        ParseCase{R"(call "Main Camera"/SmoothFollow.SwitchCamera 2)",
                  R"(call "Main Camera"/SmoothFollow.SwitchCamera 2)"},
        ParseCase{"call A.Set [1, 2] x", "call A.Set [1|2] x"},
        // Objects.
        ParseCase{R"(expect enabled "Main Camera"/SmoothFollow false)",
                  R"(enabled "Main Camera" / SmoothFollow false)"},
        ParseCase{"expect enabled Cart1/RailCart true", "enabled Cart1 / RailCart true"},
        ParseCase{"expect exists Fx true", "exists Fx true"},
        ParseCase{R"(expect exists "Main Camera" false)", R"(exists "Main Camera" false)"},
        ParseCase{"expect parent Pax Seat1", R"(parent Pax "Seat1")"},
        ParseCase{"expect parent Pax none", "parent Pax (root)"},
        ParseCase{R"(expect parent Pax "none")", R"(parent Pax "none")"},
        ParseCase{"expect no-quit", "no-quit"},
        // Poses: each with its default tolerance, or the one given.
        ParseCase{R"(expect position "Main Camera" 1 -2.5 3)",
                  R"(position "Main Camera" 1 -2.5 3 within 0.001)"},
        ParseCase{"expect position Cam 1 2 3 within 0.5", "position Cam 1 2 3 within 0.5"},
        ParseCase{"expect local-position Cam 0 0 0", "local-position Cam 0 0 0 within 0.001"},
        ParseCase{"expect rotation Cam 10 -90 0", "rotation Cam 10 -90 0 within 0.01"},
        ParseCase{"expect rotation Cam 10 -90 0 within 2", "rotation Cam 10 -90 0 within 2"},
        ParseCase{"expect scale Btn 1.2 1.2 1", "scale Btn 1.2 1.2 1 within 0.001"},
        // until takes its own `within` from the end of the line.
        ParseCase{"until position Cam 1 2 3 within 0.5 within 2",
                  "until position Cam 1 2 3 within 0.5 for 2"},
        ParseCase{"until position Cam 1 2 3 within 2",
                  "until position Cam 1 2 3 within 0.001 for 2"},
        // The engine's commands come in through the table.
        ParseCase{"seed 42", "(a module's command)"},
        ParseCase{"timescale 0.5", "(a module's command)"},
        ParseCase{R"(expect sound "buttonSound")", "(a module's expectation)"},
        ParseCase{R"(expect no-sound "buttonSound")", "(a module's expectation)"},
        ParseCase{R"(expect animation "Pax 1" "sit")", "(a module's expectation)"},
        ParseCase{"expect loads LevelFailed 1", "(a module's expectation)"},
        ParseCase{R"(until sound "crash" within 3)", "until (a module's expectation) for 3"}));

struct BadLineCase {
  const char* line;
  const char* message;
};

class BadNewSyntaxTest : public testing::TestWithParam<BadLineCase> {};

// A bad line gives one error, for the first problem found, and leaves no half-built command
// behind.
TEST_P(BadNewSyntaxTest, SaysWhatIsWrong) {
  const Script script = parseScript(GetParam().line, "t.scn");
  ASSERT_EQ(script.errors.size(), 1u) << GetParam().line;
  EXPECT_EQ(script.errors[0].message, GetParam().message);
  EXPECT_TRUE(script.commands.empty());
}

// An unquoted name with a space falls apart into two words: in "position Main Camera 1 2 3" the
// object is Main, and Camera is then read as X. The word inf is accepted as a field value but not
// as a coordinate. A time scale that is not a number and one outside 0 to 100 get different
// messages, so fast and 101 fail in different ways.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadNewSyntaxTest,
    testing::Values(
        BadLineCase{"expect position Cam 1 2", "the position needs three numbers: X Y Z"},
        BadLineCase{"expect rotation Cam 1 2 x", "the rotation's Z must be a number, got 'x'"},
        BadLineCase{"expect scale Cam 1 2 3 within -1",
                    "the tolerance must not be negative, got -1"},
        BadLineCase{"expect position Cam 1 2 3 within", "missing the tolerance"},
        BadLineCase{"expect position Cam 1 2 3 4", "unexpected '4' at the end of the line"},
        BadLineCase{"expect position Main Camera 1 2 3",
                    "the position's X must be a number, got 'Camera'"},
        BadLineCase{"expect position Cam 1 2 inf", "the position's Z must be a number, got 'inf'"},
        BadLineCase{"expect enabled Cam true",
                    "the component must be written OBJECT/Class, got 'Cam'"},
        BadLineCase{R"(expect enabled "Main Camera" true)",
                    R"(the component must be written OBJECT/Class, got "Main Camera")"},
        BadLineCase{"expect enabled Cam/ true", "the class after '/' is missing in 'Cam/'"},
        BadLineCase{"expect enabled /RailCart true",
                    "the object before '/' is missing in '/RailCart'"},
        BadLineCase{
            R"(expect field "Main Camera" 3)",
            R"(the field must be written Class.name or OBJECT/Class.name, got "Main Camera")"},
        BadLineCase{R"(expect field "Main Camera"/Smooth 3)",
                    "the field must be written Class.name, got 'Smooth'"},
        BadLineCase{"expect field /A.b 3", "the object before '/' is missing in '/A.b'"},
        BadLineCase{R"(expect field ""/A.b 3)", "the object's name is empty"},
        BadLineCase{
            R"(click "Main Camera"/Button)",
            R"(the object can't be "Main Camera"/Button ('/' may follow a quoted name only where OBJECT/Class is expected))"},
        BadLineCase{"expect store coins [1]", "the value (or absent) can't be a list, got [1]"},
        BadLineCase{"call A.b [1] x [", "the list has no closing ]"},
        BadLineCase{"expect parent Pax", "missing the parent's name (or none)"},
        BadLineCase{"expect exists Fx maybe", "the exists flag must be true or false, got 'maybe'"},
        BadLineCase{"expect no-quit now", "unexpected 'now' at the end of the line"},
        BadLineCase{"seed -1",
                    "the seed must be a whole number from 0 to 9223372036854775807, got '-1'"},
        BadLineCase{"seed", "missing the seed"},
        BadLineCase{"timescale 101", "the time scale must be from 0 to 100, got 101"},
        BadLineCase{"timescale -0.5", "the time scale must be from 0 to 100, got -0.5"},
        BadLineCase{"timescale fast", "the time scale must be a number, got 'fast'"},
        BadLineCase{"timescale 1 2", "unexpected '2' at the end of the line"},
        BadLineCase{"expect sound", "missing the clip's name"},
        BadLineCase{R"(expect sound "a" "b")", R"(unexpected '"b"' at the end of the line)"},
        BadLineCase{"expect animation Pax", "missing the animation state"},
        BadLineCase{"expect loads Menu x",
                    "the number of loads must be a whole number from 0 to 1000000, got 'x'"},
        BadLineCase{"expect loads Menu", "missing the number of loads"},
        BadLineCase{R"(until sound "crash" within)",
                    "until needs 'within SECONDS' at the end of the line"}));

// The full message is compared, so a kind added to the default language must also be added to this
// string, at the right place in the order.
TEST(ParseScript, AnUnknownExpectationListsEveryKindTheLanguageHas) {
  const Script script = parseScript("expect wobble\n", "t.scn");
  ASSERT_EQ(script.errors.size(), 1u);
  EXPECT_EQ(script.errors[0].message,
            "unknown expectation 'wobble' (scene, log, no-log, store, active, field, text, "
            "timescale, playing, url, quit, no-quit, enabled, position, local-position, rotation, "
            "scale, parent, exists, sound, no-sound, animation, loads, ad, banner, toast, dialog, "
            "screen, native, request, no-request)");
}

// ---------------------------------------------------------------- modules of commands

// A module's command and expectation, as the simulated ad networks will add
// theirs: `ads NETWORK ready` and `expect ad NETWORK`.
class AdsReady : public CustomStep {
 public:
  explicit AdsReady(std::string name) : network(std::move(name)) {}
  // The step does nothing and reports that it is done; the tests look at how it was parsed and at
  // the stored network.
  StepOutcome perform(ScenarioContext&) const override { return StepOutcome::done(); }
  std::string network;
};

class AdShown : public CustomExpectation {
 public:
  explicit AdShown(std::string name) : network(std::move(name)) {}
  // The check passes without looking at the context, since these tests don't run it.
  CheckResult check(ScenarioContext&) const override { return {true, {}}; }
  std::string network;
};

// Starts from an empty language and adds the runner's commands plus the two entries below. The
// default language already lists an expectation named ad; building from scratch leaves that name
// free here.
ScriptLanguage languageWithAds() {
  ScriptLanguage language;
  addRunnerCommands(language);
  language.addCommand("ads", [](ScriptWords& words) -> Action {
    // The callback takes words in the order they stand on the line. The text passed in names the
    // thing in error messages: "ads" with no network would be reported as missing the network.
    auto step = std::make_shared<AdsReady>(words.bare("the network"));
    // Requires the literal word ready next. The callback doesn't check for leftover words itself,
    // yet "ads admob ready now" is still refused for the extra word.
    words.keyword("ready");
    return step::Custom{step};
  });
  language.addExpectation("ad", [](ScriptWords& words) -> Expectation {
    return expect::Custom{std::make_shared<AdShown>(words.bare("the network"))};
  });
  return language;
}

// Three good lines are followed by four bad ones. They show that added entries get the same
// treatment as built-in ones: missing words, surplus words and unknown names are all reported in
// the usual form.
TEST(ScriptLanguage, AModulesCommandsParseLikeTheRunnersOwn) {
  const ScriptLanguage language = languageWithAds();
  const Script script = parseScript(
      "ads admob ready\n"
      "expect ad admob\n"
      "until ad unity within 2\n"
      "ads admob\n"
      "expect ad\n"
      "ads admob ready now\n"
      "expect sound \"x\"\n",
      "t.scn", language);
  ASSERT_EQ(script.commands.size(), 3u);
  const auto& ready = std::get<step::Custom>(script.commands[0].action);
  // The step is held as its base type, and a dynamic_cast to a reference throws if the object is
  // of another class, so this checks the type along with the network.
  EXPECT_EQ(dynamic_cast<const AdsReady&>(*ready.step).network, "admob");
  const auto& shown =
      std::get<expect::Custom>(std::get<step::Expect>(script.commands[1].action).expectation);
  EXPECT_EQ(dynamic_cast<const AdShown&>(*shown.expectation).network, "admob");
  // The line "until ad unity within 2" goes through the callback registered for expectations, so a
  // module gets until support without registering anything more.
  const auto& until = std::get<step::Until>(script.commands[2].action);
  EXPECT_EQ(dynamic_cast<const AdShown&>(*std::get<expect::Custom>(until.expectation).expectation)
                .network,
            "unity");

  std::vector<std::pair<int, std::string>> errors;
  for (const ScriptError& error : script.errors) errors.emplace_back(error.line, error.message);
  EXPECT_EQ(errors, (std::vector<std::pair<int, std::string>>{
                        {4, "missing 'ready'"},
                        {5, "missing the network"},
                        {6, "unexpected 'now' at the end of the line"},
                        // This language was built without the engine's commands.
                        {7,
                         "unknown expectation 'sound' (scene, log, no-log, store, active, field, "
                         "text, timescale, playing, url, quit, no-quit, enabled, position, "
                         "local-position, rotation, scale, parent, exists, ad)"}}));
}

// Registering returns false if the name is taken, whether by the module itself, as with ads, or by
// the runner's commands, as with launch and scene. The name banner is free in this language, so it
// is accepted.
TEST(ScriptLanguage, ANameIsTakenOnce) {
  ScriptLanguage language = languageWithAds();
  EXPECT_FALSE(language.addCommand("ads", [](ScriptWords&) -> Action { return step::Back{}; }));
  EXPECT_FALSE(language.addCommand("launch", [](ScriptWords&) -> Action { return step::Back{}; }));
  EXPECT_FALSE(
      language.addExpectation("scene", [](ScriptWords&) -> Expectation { return expect::Quit{}; }));
  EXPECT_TRUE(language.addExpectation("banner",
                                      [](ScriptWords&) -> Expectation { return expect::Quit{}; }));
  // The first parser of a name stays in force.
  const Script script = parseScript("launch Menu\n", "t.scn", language);
  ASSERT_EQ(script.commands.size(), 1u);
  // The refused parser for launch would have returned step::Back, so finding step::Launch proves
  // that the first one was kept.
  EXPECT_TRUE(std::holds_alternative<step::Launch>(script.commands[0].action));
}

}  // namespace
}  // namespace cc
