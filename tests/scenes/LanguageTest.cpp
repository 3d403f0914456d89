// Every text of the menu and play scenes in both interface languages, chosen through the
// locale as a player's system sets it: English shows no Chinese anywhere, and Chinese leaves
// no English text untranslated.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>

#include "app/BonusOffers.h"
#include "engine/core/Catalogue.h"
#include "engine/render/Font.h"
#include "engine/ui/Text.h"
#include "game/menu/LoadingManager.h"
#include "game/menu/ShopUIController.h"
#include "game/profile/LanguageSetting.h"
#include "game/session/Medals.h"
#include "tests/game/menu/MenuFixture.h"
#include "tests/game/session/PlaySessionFixture.h"

namespace game::testing {
namespace {

// The locale variables as a desktop session sets them; put back afterwards.
class Locale {
  public:
    explicit Locale(const char* lang) {
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
        setenv("LANG", lang, 1);
        engine::Catalogue::SetLanguage(engine::Catalogue::LanguageFromEnvironment());
    }
    ~Locale() {
        for (size_t i = 0; i < std::size(kNames); ++i) {
            if (saved_[i])
                setenv(kNames[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
        engine::Catalogue::SetLanguage(engine::Catalogue::kEnglish);
    }

  private:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

bool HasLetters(const std::string& s) {
    for (char c : s)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    return false;
}

// Texts that read the same in both languages: names, units, symbols and amounts ("+2K", "0m").
bool SameInBoth(const std::string& s) {
    static const std::set<std::string> kNames = [] {
        std::set<std::string> names = {"VELKARO", "km/h", "rpm", "x3",      "x2",
                                       "H",       "II",   "US$", "English", "中文"};
        std::ifstream in(engine::Application::ContentFile("cars.json"));
        auto catalogue = nlohmann::json::parse(in, nullptr, false);
        if (catalogue.is_object())
            for (const auto& car : catalogue["cars"]) names.insert(car.value("name", ""));
        return names;
    }();
    static const std::regex kAmount(R"(^[+\-]?[0-9.,]+ ?(K|M|B|m|s)?$)");
    std::string bare = s.rfind("+ ", 0) == 0 ? s.substr(2) : s;  // "+ Camacho": a car won
    return kNames.count(bare) || std::regex_match(s, kAmount);
}

// Every text on the screens built so far (shown or not), and the texts code composes.
std::set<std::string> ScreenTexts() {
    std::set<std::string> out;
    for (auto* t : engine::FindObjectsByType<engine::Text>(true))
        if (!t->text.empty()) out.insert(t->text);
    return out;
}

std::set<std::string> CodeTexts() {
    std::set<std::string> out;
    for (const auto& tip : LoadingManager::kTips) out.insert(tip);
    for (const auto& pack : ShopUIController::kCashPacks) out.insert(pack.shortMessage);
    for (const char* p :
         {"get_cash", "get_diamond", "get_cash_offer", "free_rewards_shop", "get_cash_win",
          "get_x3_win_reward", "x2_daily_reward", "unlock_car", "skip_level", "repair_car"})
        out.insert(app::DescribeBonus(p));
    for (const char* c : {"auto", "en", "zh_CN"}) out.insert(LanguageSetting::Label(c));
    out.insert("Track 12");
    // The medals of the level-complete screen, and what it says of the next one.
    for (Medal m : {Medal::Bronze, Medal::Silver, Medal::Gold, Medal::Author}) {
        out.insert(MedalLabel(m));
        out.insert(std::string("NEXT: ") + MedalLabel(m));
    }
    out.insert("TOP MEDAL!");
    // What the offers say in a build without an ad network.
    for (const char* t : {"BONUS", "GET BONUS", "A free bonus, once in a while"}) out.insert(t);
    return out;
}

// Every character draws with the fonts the game ships with.
void ExpectGlyphs(const std::string& shown) {
    static auto font = engine::Font::Default();
    std::u32string missing = font->MissingGlyphs(shown);
    EXPECT_TRUE(missing.empty()) << "no glyph for " << missing.size() << " characters of \""
                                 << shown << "\"";
}

void ExpectBothLanguages(const std::set<std::string>& texts) {
    {
        Locale english("en_US.UTF-8");
        ASSERT_EQ(engine::Catalogue::Language(), "en");
        for (const auto& s : texts) {
            EXPECT_FALSE(engine::HasCjk(engine::Tr(s)) && !SameInBoth(s)) << s;
            ExpectGlyphs(engine::Tr(s));
        }
    }
    {
        Locale chinese("zh_CN.UTF-8");
        ASSERT_EQ(engine::Catalogue::Language(), "zh_CN");
        for (const auto& s : texts) {
            if (!HasLetters(s) || SameInBoth(s)) continue;
            std::string shown = engine::Tr(s);
            EXPECT_TRUE(shown != s && engine::HasCjk(shown)) << "untranslated: \"" << s << "\"";
            ExpectGlyphs(shown);
        }
    }
}

using MenuLanguageTest = MenuTest;

TEST_F(MenuLanguageTest, EveryMenuTextIsEnglishOrChineseAsTheLocaleSays) {
    Open();
    Settle();
    std::set<std::string> texts = ScreenTexts();
    for (const auto& s : CodeTexts()) texts.insert(s);
    ExpectBothLanguages(texts);
    // The Chinese of the seed stays word for word.
    Locale chinese("zh_CN.UTF-8");
    EXPECT_EQ(engine::Tr("Track 12"), "轨道 12");
    EXPECT_EQ(engine::Tr(ShopUIController::kCashPacks[0].shortMessage), "钻石不足!");
    EXPECT_EQ(engine::Tr(ShopUIController::kCashPacks[1].shortMessage), "钻石不足");
    EXPECT_EQ(engine::Tr(LoadingManager::kTips[0]), "您可以在设置时更改图形质量");
    EXPECT_EQ(engine::Tr(LoadingManager::kTips[1]), "打开声音以获得最佳体验");
    EXPECT_EQ(engine::Tr(LoadingManager::kTips[2]), "耐心点 保持冷静!");
}

using PlayLanguageTest = PlaySessionTest;

TEST_F(PlayLanguageTest, EveryPlayTextIsEnglishOrChineseAsTheLocaleSays) {
    Start(GameMode::Track, 0);
    h.Frames(3);
    ExpectBothLanguages(ScreenTexts());
}

}  // namespace
}  // namespace game::testing
