// The language catalogue: the .po reader, lookups with numbers, and the choice by locale.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Catalogue.h"

namespace engine {
namespace {

// Three entries out of the file survive. The header with its empty msgid, the fuzzy guess and the
// entry with an empty msgstr are all left out, so a lookup for those finds nothing and the source
// text can show instead.
TEST(CatalogueTest, ReadsEntriesWithEscapesAndContinuationsAndSkipsFuzzyAndEmptyOnes) {
    // In a raw string the backslashes reach the parser as written, so it is the parser that must
    // turn \n and \" into single characters.
    const char* po = R"(# header
msgid ""
msgstr ""
"Language: zh_CN\n"

#: somewhere
msgid "PLAY"
msgstr "开始"

msgid "Lost a wheel?\n"
"Repair it"
msgstr "车轮掉了?\n"
"修理"

msgctxt "button"
msgid "Say \"hi\""
msgstr "说 \"你好\""

#, fuzzy
msgid "GUESS"
msgstr "猜"

msgid "LATER"
msgstr ""
)";
    std::map<std::string, std::string> entries;
    std::string error;
    ASSERT_TRUE(Catalogue::ParsePo(po, entries, error)) << error;
    // The two quoted pieces of the wheel entry are joined with nothing between them; the line
    // break in the key comes from the escape alone. The msgctxt is accepted but is no part of the
    // key.
    EXPECT_EQ(entries,
              (std::map<std::string, std::string>{{"PLAY", "开始"},
                                                  {"Lost a wheel?\nRepair it", "车轮掉了?\n修理"},
                                                  {"Say \"hi\"", "说 \"你好\""}}));
}

// Parsing fails with false and a message that counts lines from 1. An unclosed quote and an
// unknown escape such as \q give the same message, and a misspelt keyword is an error rather than
// a skipped line.
TEST(CatalogueTest, MalformedFilesNameTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"msgid \"A\"\nmsgstr \"B", "line 2: a malformed msgstr"},
        {"\"stray\"\n", "line 1: a string outside any entry"},
        {"msgstr \"B\"\n", "line 1: msgstr without msgid"},
        {"msgid \"A\"\nmsgid_plural \"As\"\n", "line 2: plural forms are not used by this game"},
        {"msgid \"A\"\nmsgstr \"\\q\"\n", "line 2: a malformed msgstr"},
        {"msgid \"A\"\nmsgsrt \"B\"\n", "line 2: an unknown keyword"},
    };
    for (const Case& c : cases) {
        std::map<std::string, std::string> entries;
        std::string error;
        EXPECT_FALSE(Catalogue::ParsePo(c.text, entries, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// A text without an entry of its own is looked up with its numbers replaced by %d, and the numbers
// are then put back in order: "3 of 15" finds "%d of %d" and fills in 3, then 15. "DAY 2" has
// neither an exact entry nor a pattern, so it comes back unchanged.
TEST(CatalogueTest, NumbersInATextKeepTheirPlacesInTheTranslation) {
    Catalogue::Use("zh_CN",
                   {{"Track %d", "轨道 %d"}, {"%d of %d", "第 %d / %d"}, {"DAY 1", "第一天"}});
    EXPECT_EQ(Catalogue::Translate("Track 12"), "轨道 12");
    EXPECT_EQ(Catalogue::Translate("3 of 15"), "第 3 / 15");
    EXPECT_EQ(Catalogue::Translate("DAY 1"), "第一天");  // an exact entry wins
    EXPECT_EQ(Catalogue::Translate("DAY 2"), "DAY 2");   // none: the source shows
    EXPECT_EQ(Catalogue::Translate("1,200"), "1,200");
    // The language in use is shared by the whole process, so this also keeps the Chinese entries
    // from reaching later tests.
    Catalogue::Use("en", {});
    EXPECT_EQ(Catalogue::Translate("Track 12"), "Track 12");
}

// The order of precedence is LANGUAGE, LC_ALL, LC_MESSAGES, LANG. The first one set decides alone:
// an English LC_ALL wins over two Chinese variables after it. Any Chinese locale tried here, zh_TW
// included, gives zh_CN, and the other locales give en.
TEST(CatalogueTest, LanguageFollowsTheFirstLocaleVariableThatIsSet) {
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // The flag tells a variable that was unset from one that was set to nothing, so that each can
    // be restored exactly as it was.
    std::vector<std::pair<std::string, bool>> saved;
    for (const char* n : names) {
        const char* v = std::getenv(n);
        saved.emplace_back(v ? v : "", v != nullptr);
    }
    struct Case {
        const char* language;
        const char* all;
        const char* messages;
        const char* lang;
        const char* expected;
    } cases[] = {
        {nullptr, nullptr, nullptr, "zh_CN.UTF-8", "zh_CN"},
        {nullptr, nullptr, nullptr, "en_US.UTF-8", "en"},
        {nullptr, nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "zh_TW.UTF-8", "en_US.UTF-8", "zh_CN"},
        {nullptr, "en_GB.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8", "en"},
        {"zh_CN:en", "en_US.UTF-8", nullptr, nullptr, "zh_CN"},
        {"", nullptr, nullptr, "zh_CN.UTF-8", "zh_CN"},  // empty counts as unset
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", "en"},
        {nullptr, nullptr, nullptr, "C", "en"},
    };
    for (const Case& c : cases) {
        // Same order as names, since both are walked with one index. All four are set or cleared
        // for each case, so neither the machine's own locale nor the case before can leak in.
        const char* values[] = {c.language, c.all, c.messages, c.lang};
        for (int i = 0; i < 4; ++i) {
            if (values[i])
                setenv(names[i], values[i], 1);
            else
                unsetenv(names[i]);
        }
        EXPECT_EQ(Catalogue::LanguageFromEnvironment(), c.expected) << (c.lang ? c.lang : "-");
    }
    for (int i = 0; i < 4; ++i) {
        if (saved[i].second)
            setenv(names[i], saved[i].first.c_str(), 1);
        else
            unsetenv(names[i]);
    }
}

// Being outside ASCII is not enough: arrows, angle quotes and accented letters must not count,
// while a lone full-width mark must.
TEST(CatalogueTest, FindsChineseCharactersAndPunctuation) {
    EXPECT_TRUE(HasCjk("SHOP 商店"));
    EXPECT_TRUE(HasCjk("！"));  // full-width
    EXPECT_FALSE(HasCjk("‹ BACK ▶ · é"));
}

}  // namespace
}  // namespace engine
