#pragma once
// The interface's texts in the player's language. English is the source language: code and
// screens hold English texts, and a translation is a gettext `.po` file in the content folder
// (`locale/<code>.po`), read when the language is chosen. Texts are translated where they are
// drawn, so a change of language shows on every screen at once and scripts and tests keep
// addressing labels by their English source. A text with numbers in it is looked up with
// each run of digits as "%d" ("Track 12" → "Track %d" → "轨道 %d" → "轨道 12").
#include <map>
#include <string>

namespace engine {

class Catalogue {
  public:
    static constexpr const char* kEnglish = "en";
    static constexpr const char* kChinese = "zh_CN";

    // The language of the system locale: the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG
    // that is set; Chinese for "zh…", else English.
    static std::string LanguageFromEnvironment();
    // "en", "zh_CN"; anything else is English.
    static std::string Normalise(const std::string& code);

    // Switches the language, reading its translation from the content folder. English needs
    // no file; a translation that cannot be read leaves English in place (and logs why).
    static void SetLanguage(const std::string& code);
    static const std::string& Language();
    // Bumped on every change of language: cached texts compare it.
    static int Generation();

    // The text to show for an English source text.
    static std::string Translate(const std::string& source);

    // Reads a `.po` file's entries (untranslated and fuzzy ones are left out); false with
    // `error` ("line 12: ...") on a malformed file.
    static bool ParsePo(const std::string& text, std::map<std::string, std::string>& out,
                        std::string& error);
    // Installs entries directly (tests, and the loader).
    static void Use(const std::string& code, std::map<std::string, std::string> entries);
};

// Shorthand for texts composed in code.
inline std::string Tr(const std::string& source) {
    return Catalogue::Translate(source);
}

// True when the text holds a CJK ideograph or CJK punctuation.
bool HasCjk(const std::string& utf8);

}  // namespace engine
