/*
 * Keeps one process-wide table of translated texts and looks up English sources in it. SetLanguage
 * loads a file, ParsePo turns it into a map from source to translation, and Use installs that map
 * with its language code and raises the generation. Translate tries the exact text first, then a
 * form with its numbers replaced. A failed load or lookup falls back to English, so callers still
 * get a text to draw.
 */
#include "engine/core/Catalogue.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Application.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// The starting state has no entries, which makes Translate return its source unchanged.
struct State {
    std::string language = Catalogue::kEnglish;
    std::map<std::string, std::string> entries;
    int generation = 0;
};

// Built on the first call, so code running during static initialisation elsewhere can already use
// it.
State& Current() {
    static State state;
    return state;
}

// One quoted C string of a .po line, escapes resolved; false when it is not one.
bool Unquote(const std::string& s, size_t from, std::string& out) {
    // Only white space may stand before the opening quote and after the closing one. Characters
    // are appended to `out`, which lets a continuation line extend a field; on failure part of the
    // string may already be there.
    size_t i = s.find('"', from);
    if (i == std::string::npos) return false;
    for (size_t k = from; k < i; ++k)
        if (!std::isspace(static_cast<unsigned char>(s[k]))) return false;
    for (++i; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            for (size_t k = i + 1; k < s.size(); ++k)
                if (!std::isspace(static_cast<unsigned char>(s[k]))) return false;
            return true;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash at the end of the line has nothing to escape. Escapes other than the four
        // below are refused too.
        if (++i >= s.size()) return false;
        switch (s[i]) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                return false;
        }
    }
    return false;
}

// Replaces each run of digits with "%d" and collects the runs.
std::string NumberPattern(const std::string& s, std::vector<std::string>& numbers) {
    // "Lap 2/10" gives the key "Lap %d/%d" and the runs "2" and "10". Runs stay text, so "05"
    // keeps its zero and a long number cannot overflow. "1.50" counts as two runs.
    std::string key;
    for (size_t i = 0; i < s.size();) {
        if (std::isdigit(static_cast<unsigned char>(s[i]))) {
            size_t j = i;
            while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
            numbers.push_back(s.substr(i, j - i));
            key += "%d";
            i = j;
        } else {
            key += s[i++];
        }
    }
    return key;
}

}  // namespace

std::string Catalogue::Normalise(const std::string& code) {
    // Only the prefix is compared, so "zh", "zh_TW" and "zh_CN.UTF-8" all become zh_CN.
    return code.rfind("zh", 0) == 0 ? kChinese : kEnglish;
}

std::string Catalogue::LanguageFromEnvironment() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        // An empty variable counts as unset, and the next name is tried.
        if (!v || !*v) continue;
        std::string value = v;
        // LANGUAGE is a priority list ("zh_CN:en"); its first entry decides.
        return Normalise(value.substr(0, value.find(':')));
    }
    return kEnglish;
}

void Catalogue::SetLanguage(const std::string& code) {
    std::string language = Normalise(code);
    std::map<std::string, std::string> entries;
    if (language != kEnglish) {
        std::string path = Application::ContentFile("locale/" + language + ".po");
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (!in) {
            Log::Warning("No translation file " + path + "; the interface stays in English.");
            language = kEnglish;
        } else if (!ParsePo(text.str(), entries, error)) {
            Log::Warning("Cannot read the translation " + path + " (" + error +
                         "); the interface stays in English.");
            language = kEnglish;
            // ParsePo may have stored entries before it met the bad line; clearing them prevents a
            // half-translated interface.
            entries.clear();
        }
    }
    // Reached after a failure too, so the entries of the previous language are replaced in every
    // case.
    Use(language, std::move(entries));
}

void Catalogue::Use(const std::string& code, std::map<std::string, std::string> entries) {
    State& s = Current();
    s.language = code;
    s.entries = std::move(entries);
    // Rises even when the same code is installed again, since the entries may differ.
    ++s.generation;
}

const std::string& Catalogue::Language() {
    return Current().language;
}

int Catalogue::Generation() {
    return Current().generation;
}

std::string Catalogue::Translate(const std::string& source) {
    const State& s = Current();
    if (s.entries.empty() || source.empty()) return source;
    // The exact text goes first, so an entry written with literal digits wins over the "%d"
    // pattern.
    auto it = s.entries.find(source);
    if (it != s.entries.end()) return it->second;
    std::vector<std::string> numbers;
    std::string key = NumberPattern(source, numbers);
    if (numbers.empty()) return source;
    it = s.entries.find(key);
    if (it == s.entries.end()) return source;
    // The numbers go back in their order.
    std::string out;
    const std::string& t = it->second;
    size_t n = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        // For "轨道 %d" and the run "12", the text before the placeholder is copied, "12" is added,
        // and the extra step skips the "d". Placeholders beyond the collected runs stay as "%d";
        // surplus runs are dropped.
        if (t.compare(i, 2, "%d") == 0 && n < numbers.size()) {
            out += numbers[n++];
            ++i;
        } else {
            out += t[i];
        }
    }
    return out;
}

bool Catalogue::ParsePo(const std::string& text, std::map<std::string, std::string>& out,
                        std::string& error) {
    // Entries are stored when the next one begins or the text ends, because continuation lines may
    // still extend the last msgstr. `out` is not cleared first, and a repeated msgid replaces the
    // earlier translation.
    std::istringstream in(text);
    std::string line;
    int number = 0;
    std::string id, str, context;
    bool fuzzy = false, nextFuzzy = false;
    std::string* open = nullptr;  // the field that continuation lines extend
    bool haveEntry = false;
    auto finish = [&] {
        // The file's header has an empty msgid, so it is left out here like untranslated entries.
        // The context is not part of the key: one msgid under two contexts keeps the later text.
        if (haveEntry && !fuzzy && !id.empty() && !str.empty()) out[id] = str;
        id.clear();
        str.clear();
        context.clear();
        haveEntry = false;
        fuzzy = false;
        open = nullptr;
    };
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        if (line[start] == '#') {
            // The flag precedes the entry it marks, while the previous entry is still open, so it
            // waits in `nextFuzzy`.
            if (line.compare(start, 2, "#,") == 0 && line.find("fuzzy") != std::string::npos)
                nextFuzzy = true;
            continue;
        }
        // Gives 1 when the field was read, 0 when the keyword is not followed by white space, as
        // in "msgstr[0]", and -1 when its string is malformed. Setting `open` directs later
        // continuation lines to this field.
        auto field = [&](const char* keyword, std::string& into) {
            size_t n = std::char_traits<char>::length(keyword);
            if (line.compare(start, n, keyword) != 0) return 0;
            if (start + n < line.size() &&
                !std::isspace(static_cast<unsigned char>(line[start + n])))
                return 0;
            into.clear();
            open = &into;
            return Unquote(line, start + n, into) ? 1 : -1;
        };
        if (line[start] == '"') {
            if (!open) return fail("a string outside any entry");
            if (!Unquote(line, start, *open)) return fail("a malformed string");
            continue;
        }
        if (line.compare(start, 7, "msgctxt") == 0 || line.compare(start, 5, "msgid") == 0) {
            bool isId = line.compare(start, 5, "msgid") == 0;
            if (isId && line.compare(start, 12, "msgid_plural") == 0)
                return fail("plural forms are not used by this game");
            // A new entry starts, unless msgid follows its own msgctxt.
            if (!(isId && open == &context)) {
                // finish() resets `fuzzy`, so the new entry's flag must be set after it.
                finish();
                fuzzy = nextFuzzy;
                nextFuzzy = false;
            }
            haveEntry = true;
            int r = isId ? field("msgid", id) : field("msgctxt", context);
            if (r <= 0) return fail("a malformed " + std::string(isId ? "msgid" : "msgctxt"));
            continue;
        }
        if (line.compare(start, 6, "msgstr") == 0) {
            if (!haveEntry) return fail("msgstr without msgid");
            if (field("msgstr", str) <= 0) return fail("a malformed msgstr");
            continue;
        }
        return fail("an unknown keyword");
    }
    finish();
    return true;
}

bool HasCjk(const std::string& s) {
    // Decodes UTF-8 by the lead byte's high bits, then joins six bits from each following byte.
    // "轨" is E8 BD A8: 0x8000 | 0xF40 | 0x28 = 0x8F68, inside the ideograph range.
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp = 0;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 6 && i + 1 < s.size()) {
            cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
            len = 2;
        } else if ((c >> 4) == 14 && i + 2 < s.size()) {
            cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
            len = 3;
        } else if ((c >> 3) == 30 && i + 3 < s.size()) {
            cp = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) |
                 (s[i + 3] & 0x3F);
            len = 4;
        }
        // CJK punctuation, kana, ideographs, extension A, compatibility, full-width forms.
        if ((cp >= 0x3000 && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x4DBF) ||
            (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
            (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF))
            return true;
        // A stray or cut-off byte leaves cp at 0 and len at 1, so the scan passes over it and
        // still reaches the end.
        i += len;
    }
    return false;
}

}  // namespace engine
