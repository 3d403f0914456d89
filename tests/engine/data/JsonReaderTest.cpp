/*
 * Feeds JSON texts and file paths to the parser and checks what comes back. Parse returns a value
 * tree or nothing, and on refusal fills a ParseError with a place and a reason. Reader then pulls
 * typed fields out of such a tree, handing back the caller's fallback for an unusable field and
 * collecting a message that Report joins in the order of the asks. Limits cap bytes, keys and
 * values before a text is accepted.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/data/JsonReader.h"

namespace engine::data {
namespace {

// Refused texts say where (a JSON pointer) and why; nothing is thrown.
TEST(JsonParse, RefusedTextsNameThePlaceAndTheReason) {
    // Places are JSON pointers, in which ~ is written ~0 and / is written ~1, so the key b~/
    // becomes b~0~1. An empty place means the top value itself. The nested row opens 1 + 65 = 66
    // arrays, two more than the limit, and the row with a NUL passes its length, since a plain C
    // string would end there.
    struct Case {
        std::string text;
        const char* where;
        const char* reason;
    } cases[] = {
        {R"({"a": [1, 2,]})", "/a/2", "not a value"},
        {R"({"a": {"b~/": tru}})", "/a/b~0~1", "not a value"},
        {"[" + std::string(65, '[') + std::string(66, ']'),
         "/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/"
         "0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0",
         "nested deeper than 64 levels"},
        {std::string("{\"a\": 1}\0{\"cash\": 5}", 21), "", "unexpected text after the value"},
        {"\"a\x01\"", "", "a control character"},
        {"\"\xed\xa0\x80\"", "", "invalid UTF-8"},
        {"\"\\ud800\"", "", "lone surrogate"},
        {"[01]", "", "expected ',' or ']'"},
        {"-", "", "a bad number"},
    };
    for (const Case& c : cases) {
        ParseError e;
        EXPECT_FALSE(Parse(c.text, {}, e)) << c.text;
        EXPECT_EQ(e.where, c.where) << c.text;
        // A substring search, because the reason also carries the line and column.
        EXPECT_NE(e.reason.find(c.reason), std::string::npos) << c.text << ": " << e.reason;
        EXPECT_NE(e.reason.find(" at line 1, column "), std::string::npos) << e.reason;
    }
}

TEST(JsonParse, NumbersBeyondRangeStayNumbersThatNoFieldTakes) {
    ParseError e;
    auto v = Parse(R"({"big": 1e400, "neg": -1e400, "tiny": 1e-400, "n": 9007199254740993,
                       "huge": 18446744073709551616, "f": 2.5})",
                   {}, e);
    ASSERT_TRUE(v) << e.reason;
    // 1e400 is beyond a double's largest value, about 1.8e308, yet it parses as a number that is
    // not finite, so the refusal waits until a field asks for it.
    EXPECT_TRUE(v->Find("big")->IsNumber());
    EXPECT_FALSE(v->Find("big")->IsFinite());
    EXPECT_LT(v->Find("neg")->AsDouble(), 0);
    EXPECT_EQ(v->Find("tiny")->AsDouble(), 0);
    EXPECT_EQ(v->Find("n")->AsInteger(), 9007199254740993);  // exact, not through a double
    EXPECT_FALSE(v->Find("huge")->IsInteger());

    Reader r("x.json", /*strict=*/false);
    EXPECT_EQ(r.Integer(*v, "", "big", 7, 0, 100), 7);
    EXPECT_EQ(r.Number(*v, "", "neg", 1.5), 1.5);
    // 2.5 lies inside [0, 10], so the fallback 3 comes from its fraction, not from the range.
    EXPECT_EQ(r.Integer(*v, "", "f", 3, 0, 10), 3);
    EXPECT_EQ(r.Integer(*v, "", "huge", 4, 0, 10), 4);
    EXPECT_EQ(r.Report(),
              "x.json: /big: warning: must lie in [0, 100], is beyond the range of numbers\n"
              "x.json: /neg: warning: must lie in [-1e+09, 1e+09], is beyond the range of numbers\n"
              "x.json: /f: warning: expected a whole number\n"
              "x.json: /huge: warning: must lie in [0, 10], is 1.84467e+19\n");
}

// Keys, values and bytes are bounded, and many keys cost no more than their size.
TEST(JsonParse, LimitsBoundTheDocument) {
    std::string many = "{";
    // The comma goes before each key but the first, giving {"k0":1,"k1":1 and so on.
    for (int i = 0; i < 100000; ++i) many += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
    many += "}";
    ParseError e;
    Limits wide;
    // The byte cap is inclusive: a text of exactly this size still parses.
    wide.maxBytes = many.size();
    wide.maxKeys = 200000;
    auto start = std::chrono::steady_clock::now();
    auto v = Parse(many, wide, e);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Find("k99999")->AsInteger(), 1);
    EXPECT_EQ(v->Find("k100000"), nullptr);
    // Not a timing assert: a quadratic reader takes minutes here, not a tenth of that.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));

    Limits tight = wide;
    tight.maxKeys = 100;
    EXPECT_FALSE(Parse(many, tight, e));
    EXPECT_NE(e.reason.find("more than 100 keys"), std::string::npos) << e.reason;
    // The key limit is lifted out of the way, so the value limit is what refuses the eleven
    // numbers.
    tight.maxKeys = 1000000;
    tight.maxValues = 10;
    EXPECT_FALSE(Parse("[1,2,3,4,5,6,7,8,9,10,11]", tight, e));
    EXPECT_NE(e.reason.find("more than 10 values"), std::string::npos) << e.reason;
}

TEST(JsonReader, ReadsFilesWithinTheirCap) {
    std::string text, error;
    // /dev/zero has no end, so the read must stop by counting bytes as they arrive.
    EXPECT_FALSE(ReadFileText("/dev/zero", 4096, text, error));
    EXPECT_EQ(error, "larger than 4096 bytes");
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(ReadFileText("/", 4096, text, error));
    EXPECT_FALSE(ReadFileText("/nonexistent/file.json", 4096, text, error));

    Reader r("cfg.json");
    EXPECT_FALSE(r.ParseFile("/dev/zero"));
    EXPECT_EQ(r.Report(), "cfg.json: /: larger than 1048576 bytes\n");
}

}  // namespace
}  // namespace engine::data
