/*
 * Checks the Json value by parsing text, printing it again and comparing, and by feeding the
 * parser malformed documents. A good parse leaves the error string empty; a refused one returns
 * null and puts the reason in that string. Reads of a missing member or of another kind give a
 * fallback instead of failing.
 */
#include <gtest/gtest.h>

#include <string>

#include "packages/network/json.h"

namespace {

using bl::net::Json;

TEST(Json, ReadsAndWritesADocumentKeepingMemberOrder) {
    std::string text = R"({"b": 1, "a": [true, false, null], "c": {"x": "y"}, "d": -2.5e3})";
    std::string error;
    Json doc = Json::parse(text, &error);
    ASSERT_TRUE(error.empty()) << error;
    // Member b stays ahead of a, as written, and -2.5e3 comes out as the whole number -2500.
    EXPECT_EQ(doc.dump(), R"({"b":1,"a":[true,false,null],"c":{"x":"y"},"d":-2500})");
    EXPECT_EQ(doc.members()[0].first, "b");
    EXPECT_EQ(doc["c"]["x"].asString(), "y");
    EXPECT_EQ(Json::parse(doc.pretty()), doc);
}

TEST(Json, EscapesRoundTrip) {
    // The space after \x07 is needed: a C++ hex escape takes in as many hex digits as follow, and
    // the c and a of the next word would count.
    Json s = Json("quote \" slash \\ tab \t line \n bell \x07 caf\xC3\xA9");
    EXPECT_EQ(Json::parse(s.dump()), s);
    EXPECT_EQ(s.dump().find('\n'), std::string::npos) << "one line per event";
}

TEST(Json, ReadsUnicodeEscapesAsUtf8) {
    // The second and third escapes are a surrogate pair and must join into one character of four
    // UTF-8 bytes.
    EXPECT_EQ(Json::parse(R"("\u00e9\ud83d\ude93")").asString(), "\xC3\xA9\xF0\x9F\x9A\x93");
    EXPECT_EQ(Json::parse(R"("\uFFFDplacement\uFFFD")").asString(),
              "\xEF\xBF\xBDplacement\xEF\xBF\xBD");
}

TEST(Json, NumbersPrintWholeWhenWhole) {
    EXPECT_EQ(Json(3.0).dump(), "3");
    EXPECT_EQ(Json(0.0042).dump(), "0.0042");
    EXPECT_EQ(Json(-1.5e-7).dump(), "-1.5e-07");
    // Exact equality is meant: the printed digits must be enough to give back the same double.
    EXPECT_EQ(Json::parse(Json(0.0042).dump()).asNumber(), 0.0042);
}

TEST(Json, ReadsGiveTheFallbackForAnotherKind) {
    Json doc = Json::parse(R"({"n": 1})");
    EXPECT_EQ(doc["n"].asString("none"), "none");
    EXPECT_EQ(doc["missing"].asNumber(7), 7);
    EXPECT_TRUE(doc["missing"].isNull());
    EXPECT_TRUE(Json(true).members().empty());
}

// The message is a fragment to be found in the error, so the rest of the wording may change.
struct BadCase {
    const char* name;
    const char* text;
    const char* message;
};

class BadJson : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadJson, IsRefusedWithAReason) {
    std::string error;
    Json doc = Json::parse(GetParam().text, &error);
    EXPECT_TRUE(doc.isNull());
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Json, BadJson,
    ::testing::Values(BadCase{"Empty", "", "unexpected end"},
                      BadCase{"TrailingComma", R"({"a": 1,})", "expected a member name"},
                      BadCase{"Unterminated", R"({"a": "b)", "unterminated string"},
                      BadCase{"TextAfterTheValue", "{} {}", "unexpected text after"},
                      BadCase{"BareWord", "{\"a\": yes}", "unexpected character"},
                      BadCase{"MisspeltLiteral", "[tru]", "unknown word"},
                      BadCase{"LoneSurrogate", R"("\ud83d")", "lone surrogate"},
                      BadCase{"ControlCharacter", "\"a\nb\"", "control character"},
                      BadCase{"NestedTooDeeply",
                              "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                              "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]",
                              "nested too deeply"},
                      BadCase{"LineIsNamed", "{\n\n  \"a\" 1}", "(line 3)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
