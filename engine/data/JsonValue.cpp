/*
 * Holds JSON values in memory, parses them from text and writes them back. An object keeps keys_
 * and items_ in parallel, in order of arrival, plus index_, a list of positions sorted by key that
 * Find searches. Parse runs a Parser over the text, which fills the fields of each Value in place
 * and stops at the first failure, passing false up the recursion with the place and reason in
 * error_. Write walks the finished tree and emits compact text.
 */
#include "engine/data/JsonValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace engine::data {

// The names are phrased to fit into a message such as "expected a number", not as JSON keywords.
const char* Value::TypeName(Type type) {
    switch (type) {
        case Type::Null:
            return "null";
        case Type::Bool:
            return "true or false";
        case Type::Number:
            return "a number";
        case Type::String:
            return "a text";
        case Type::Array:
            return "a list";
        case Type::Object:
            return "an object";
    }
    return "?";
}

bool Value::IsFinite() const {
    // False for anything that is not a number as well, not just for infinite ones.
    return type_ == Type::Number && std::isfinite(number_);
}

// Binary search by key. The result points into items_, so a later Add on this object may
// invalidate it.
const Value* Value::Find(std::string_view key) const {
    if (type_ != Type::Object) return nullptr;
    // The last of equal keys wins, as a later member replaces an earlier one.
    auto it = std::upper_bound(index_.begin(), index_.end(), key,
                               [&](std::string_view k, uint32_t i) { return k < keys_[i]; });
    if (it == index_.begin()) return nullptr;
    --it;
    // The step back may also land on a smaller key: searching "c" in the same object reaches a
    // "b", so the key has to be compared.
    return keys_[*it] == key ? &items_[*it] : nullptr;
}

Value Value::Number(double d) {
    Value v;
    v.type_ = Type::Number;
    v.number_ = d;
    // A whole double is also stored as an integer, so Number(3.0) is written as 3. The bound stays
    // below 2^63, where the cast would no longer be defined. For numbers flag_ means "has an exact
    // integer"; for Bool it is the value itself.
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18) {
        v.flag_ = true;
        v.integer_ = static_cast<int64_t>(d);
    }
    return v;
}

Value Value::Integer(int64_t i) {
    Value v;
    v.type_ = Type::Number;
    v.flag_ = true;
    v.integer_ = i;
    // The double is rounded for magnitudes beyond 2^53; integer_ remains exact.
    v.number_ = static_cast<double>(i);
    return v;
}

Value Value::Bool(bool b) {
    Value v;
    v.type_ = Type::Bool;
    v.flag_ = b;
    return v;
}

Value Value::String(std::string s) {
    Value v;
    v.type_ = Type::String;
    v.text_ = std::move(s);
    return v;
}

Value Value::Array(std::vector<Value> items) {
    Value v;
    v.type_ = Type::Array;
    v.items_ = std::move(items);
    return v;
}

Value Value::Object() {
    Value v;
    v.type_ = Type::Object;
    return v;
}

// Does not set the type, so it has to be called on a value made by Object(). An equal key is
// appended rather than replaced: Find returns the newer one, but both are written. The index is
// rebuilt on each call, which costs a full sort per key.
void Value::Add(std::string key, Value v) {
    keys_.push_back(std::move(key));
    items_.push_back(std::move(v));
    Index();
}

void Value::Index() {
    index_.resize(keys_.size());
    for (uint32_t i = 0; i < index_.size(); ++i) index_[i] = i;
    // Must be stable: equal keys keep their order of arrival, and Find relies on the last one
    // being the latest.
    std::stable_sort(index_.begin(), index_.end(),
                     [&](uint32_t a, uint32_t b) { return keys_[a] < keys_[b]; });
}

// Appends one step to a JSON pointer. Both '~' and '/' are escaped so a key containing a slash is
// not read as two steps: "a/b~c" becomes "/a~1b~0c".
std::string Pointer(const std::string& at, std::string_view key) {
    std::string out = at;
    out += '/';
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string Pointer(const std::string& at, size_t index) {
    return at + "/" + std::to_string(index);
}

// Recursive descent over the text; depth is bounded by the limits, so the stack is too.
class Parser {
  public:
    // Keeps a view of the text and a reference to the limits without copying them, so both must
    // outlive the parser.
    Parser(std::string_view text, const Limits& limits) : text_(text), limits_(limits) {}

    // Parses exactly one value with optional space around it. The size is checked before any work
    // is done, and `error` is written just on failure.
    std::optional<Value> Run(ParseError& error) {
        if (text_.size() > limits_.maxBytes) {
            error = {"", "the text is larger than " + std::to_string(limits_.maxBytes) + " bytes"};
            return std::nullopt;
        }
        Value root;
        SkipSpace();
        bool ok = ReadValue(root, "", 0);
        if (ok) {
            SkipSpace();
            // Without this test "1 2" would be accepted as 1.
            if (pos_ < text_.size()) ok = Fail("", "unexpected text after the value");
        }
        if (!ok) {
            error = error_;
            return std::nullopt;
        }
        return root;
    }

  private:
    bool Fail(const std::string& where, const std::string& reason) {
        size_t line = 1, column = 1;
        for (size_t i = 0; i < pos_ && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        error_ = {where, reason + " at line " + std::to_string(line) + ", column " +
                             std::to_string(column)};
        return false;
    }

    void SkipSpace() {
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
            ++pos_;
        }
    }

    // Moves on past the word if it is next, and leaves pos_ alone if not. What follows the word is
    // not examined: in "truex" the literal matches and the caller then fails on the x.
    bool Literal(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    // Chooses the reader by the first character. `out` must be a newly constructed Value, since
    // the readers append to its text and lists.
    bool ReadValue(Value& out, const std::string& at, int depth) {
        // Counts over the whole text, containers included, so many small lists use up the same
        // budget as one large list.
        if (++values_ > limits_.maxValues)
            return Fail(at, "more than " + std::to_string(limits_.maxValues) + " values");
        if (pos_ >= text_.size()) return Fail(at, "the text ends where a value should be");
        char c = text_[pos_];
        switch (c) {
            case '{':
                // Depth grows on entering a container, not for plain values. With a maximum of 1,
                // [1] passes and [[1]] fails at the inner list.
                return ReadObject(out, at, depth + 1);
            case '[':
                return ReadArray(out, at, depth + 1);
            case '"':
                out.type_ = Value::Type::String;
                return ReadString(out.text_, at);
            case 't':
            case 'f':
                if (Literal("true") || Literal("false")) {
                    out.type_ = Value::Type::Bool;
                    out.flag_ = c == 't';
                    return true;
                }
                return Fail(at, "not a value");
            case 'n':
                // Nothing is assigned, as a default-constructed value already stands for null.
                if (Literal("null")) return true;
                return Fail(at, "not a value");
            default:
                if (c == '-' || (c >= '0' && c <= '9')) return ReadNumber(out, at);
                return Fail(at, "not a value");
        }
    }

    bool ReadObject(Value& out, const std::string& at, int depth) {
        if (depth > limits_.maxDepth)
            return Fail(at, "nested deeper than " + std::to_string(limits_.maxDepth) + " levels");
        out.type_ = Value::Type::Object;
        ++pos_;
        SkipSpace();
        // An empty object is accepted here, before the loop. After a comma the loop insists on a
        // key, so {"a":1,} is refused.
        if (pos_ < text_.size() && text_[pos_] == '}') {
            ++pos_;
            return true;
        }
        for (;;) {
            SkipSpace();
            if (pos_ >= text_.size() || text_[pos_] != '"') return Fail(at, "expected a key");
            std::string key;
            if (!ReadString(key, at)) return false;
            // The cap applies to each object separately, and repeated keys count towards it.
            if (out.keys_.size() >= limits_.maxKeys)
                return Fail(at, "more than " + std::to_string(limits_.maxKeys) + " keys");
            SkipSpace();
            if (pos_ >= text_.size() || text_[pos_] != ':') return Fail(at, "expected ':'");
            ++pos_;
            SkipSpace();
            // Has to be built before the key is moved into the list on the next line.
            std::string place = Pointer(at, key);
            out.keys_.push_back(std::move(key));
            out.items_.emplace_back();
            // Parsed directly into its final slot. The reference stays valid because nested calls
            // grow the child's own lists, not this one.
            if (!ReadValue(out.items_.back(), place, depth)) return false;
            SkipSpace();
            if (pos_ < text_.size() && text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (pos_ < text_.size() && text_[pos_] == '}') {
                ++pos_;
                break;
            }
            return Fail(at, "expected ',' or '}'");
        }
        // Sorting once after the last key avoids the sort per key that Add would do.
        out.Index();
        return true;
    }

    // Mirrors ReadObject with positions in place of keys. The number of elements has no cap of its
    // own and is held down by maxValues.
    bool ReadArray(Value& out, const std::string& at, int depth) {
        if (depth > limits_.maxDepth)
            return Fail(at, "nested deeper than " + std::to_string(limits_.maxDepth) + " levels");
        out.type_ = Value::Type::Array;
        ++pos_;
        SkipSpace();
        if (pos_ < text_.size() && text_[pos_] == ']') {
            ++pos_;
            return true;
        }
        for (;;) {
            SkipSpace();
            out.items_.emplace_back();
            // In [1,] the loop comes back here after the comma, and ReadValue refuses the ']' as
            // not a value.
            if (!ReadValue(out.items_.back(), Pointer(at, out.items_.size() - 1), depth))
                return false;
            SkipSpace();
            if (pos_ < text_.size() && text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (pos_ < text_.size() && text_[pos_] == ']') {
                ++pos_;
                return true;
            }
            return Fail(at, "expected ',' or ']'");
        }
    }

    // Encodes one code point in one to four bytes. U+20AC takes the three-byte branch and gives E2
    // 82 AC. Surrogates are not checked here; the caller has to combine or refuse them first.
    static void AppendUtf8(std::string& out, uint32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Reads four hex digits of either case, so "00e9" gives 233. pos_ moves with each character
    // read, so after a bad digit the reported column is just behind it.
    bool Hex4(uint32_t& out) {
        if (pos_ + 4 > text_.size()) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            char c = text_[pos_++];
            out <<= 4;
            if (c >= '0' && c <= '9')
                out |= uint32_t(c - '0');
            else if (c >= 'a' && c <= 'f')
                out |= uint32_t(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                out |= uint32_t(c - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    // Length of the well-formed UTF-8 sequence at `pos_`, 0 when it is not one.
    size_t Utf8Length() const {
        auto b = [&](size_t i) { return static_cast<unsigned char>(text_[pos_ + i]); };
        // Checks the bounds before reading, so the b(1) comparisons below are reached only once
        // the byte is known to exist.
        auto cont = [&](size_t i) { return pos_ + i < text_.size() && (b(i) & 0xC0) == 0x80; };
        unsigned char c = b(0);
        if (c < 0x80) return 1;
        // Starts at C2 because C0 and C1 could lead just overlong forms of ASCII. A stray
        // continuation byte (80 to BF) matches no branch and ends at 0.
        if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
        if (c >= 0xE0 && c <= 0xEF) {
            if (!cont(1) || !cont(2)) return 0;
            if (c == 0xE0 && b(1) < 0xA0) return 0;   // overlong
            if (c == 0xED && b(1) >= 0xA0) return 0;  // a surrogate
            return 3;
        }
        if (c >= 0xF0 && c <= 0xF4) {
            if (!cont(1) || !cont(2) || !cont(3)) return 0;
            // F0 followed by less than 90 would be an overlong form of something below U+10000; F4
            // followed by 90 or more would lie past U+10FFFF, the last code point.
            if (c == 0xF0 && b(1) < 0x90) return 0;
            if (c == 0xF4 && b(1) >= 0x90) return 0;
            return 4;
        }
        return 0;
    }

    // Appends the decoded string to `out`, for keys and values alike. It expects pos_ on the
    // opening quote and leaves it behind the closing one.
    bool ReadString(std::string& out, const std::string& at) {
        ++pos_;  // the opening quote
        for (;;) {
            if (pos_ >= text_.size()) return Fail(at, "the text ends inside a string");
            unsigned char c = static_cast<unsigned char>(text_[pos_]);
            if (c == '"') {
                ++pos_;
                return true;
            }
            // A raw line break or tab is refused as well; it has to be written as an escape.
            if (c < 0x20) return Fail(at, "a control character inside a string");
            if (c == '\\') {
                ++pos_;
                if (pos_ >= text_.size()) return Fail(at, "the text ends inside a string");
                char e = text_[pos_++];
                switch (e) {
                    case '"':
                        out += '"';
                        break;
                    case '\\':
                        out += '\\';
                        break;
                    case '/':
                        out += '/';
                        break;
                    case 'b':
                        out += '\b';
                        break;
                    case 'f':
                        out += '\f';
                        break;
                    case 'n':
                        out += '\n';
                        break;
                    case 'r':
                        out += '\r';
                        break;
                    case 't':
                        out += '\t';
                        break;
                    case 'u': {
                        uint32_t cp = 0;
                        if (!Hex4(cp)) return Fail(at, "a bad \\u escape");
                        if (cp >= 0xD800 && cp <= 0xDBFF) {
                            uint32_t low = 0;
                            if (!Literal("\\u") || !Hex4(low) || low < 0xDC00 || low > 0xDFFF)
                                return Fail(at, "a lone surrogate in a \\u escape");
                            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                            return Fail(at, "a lone surrogate in a \\u escape");
                        }
                        AppendUtf8(out, cp);
                        break;
                    }
                    default:
                        // Steps back onto the offending character so that the reported column
                        // names it.
                        --pos_;
                        return Fail(at, "an unknown escape");
                }
                continue;
            }
            // Checks and copies a whole sequence at a time, so text_ and keys read from input hold
            // well-formed UTF-8.
            size_t n = Utf8Length();
            if (n == 0) return Fail(at, "invalid UTF-8 inside a string");
            out.append(text_.substr(pos_, n));
            pos_ += n;
        }
    }

    // Walks the JSON number grammar first and converts afterwards, so the conversion sees a token
    // already known to be well formed. "-", "1." and "1e" fail here.
    bool ReadNumber(Value& out, const std::string& at) {
        size_t start = pos_;
        auto digit = [&] {
            return pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9';
        };
        bool integer = true;
        if (text_[pos_] == '-') ++pos_;
        if (!digit()) return Fail(at, "a bad number");
        if (text_[pos_] == '0') {
            // A leading zero ends the integer part: for "01" the token is 0, and the leftover 1
            // makes the caller fail.
            ++pos_;
        } else {
            while (digit()) ++pos_;
        }
        if (pos_ < text_.size() && text_[pos_] == '.') {
            integer = false;
            ++pos_;
            if (!digit()) return Fail(at, "a bad number");
            while (digit()) ++pos_;
        }
        bool negativeExponent = false;
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            integer = false;
            ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-'))
                negativeExponent = text_[pos_++] == '-';
            if (!digit()) return Fail(at, "a bad number");
            while (digit()) ++pos_;
        }
        std::string_view token = text_.substr(start, pos_ - start);
        out.type_ = Value::Type::Number;
        // Whole tokens are kept exactly when they fit in 64 bits. 9223372036854775808 is one too
        // large, so it falls through and is stored as a double. 2.0 also takes the double path and
        // leaves flag_ unset, unlike Value::Number(2.0).
        if (integer) {
            int64_t i = 0;
            auto r = std::from_chars(token.data(), token.data() + token.size(), i);
            if (r.ec == std::errc() && r.ptr == token.data() + token.size()) {
                out.flag_ = true;
                out.integer_ = i;
                out.number_ = static_cast<double>(i);
                return true;
            }
        }
        double d = 0;
        auto r = std::from_chars(token.data(), token.data() + token.size(), d);
        if (r.ec == std::errc::result_out_of_range) {
            // Past the range of a double: kept as infinite, so a field reading it refuses it;
            // below the smallest double it is zero.
            bool negative = token[0] == '-';
            // from_chars leaves d untouched on a range error, so the result is set by hand: 1e999
            // becomes infinity, 1e-999 zero, and the sign is taken from the token.
            d = negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
            if (negative) d = -d;
        }
        out.number_ = d;
        return true;
    }

    std::string_view text_;
    const Limits& limits_;
    size_t pos_ = 0;
    size_t values_ = 0;
    ParseError error_;
};

namespace {
// Escapes quotes, backslashes and control characters; other bytes are copied as they are, so UTF-8
// text stays readable in the output.
void WriteString(std::string& out, const std::string& s) {
    out += '"';
    for (char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // Without the cast, bytes from 0x80 up would be negative where char is signed and
                // would be taken for control characters.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char u[8];
                    std::snprintf(u, sizeof u, "\\u%04x", static_cast<unsigned>(c));
                    out += u;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// Appends to one shared string through the whole recursion, without spaces or line breaks.
void WriteTo(std::string& out, const Value& v) {
    switch (v.type()) {
        case Value::Type::Null:
            out += "null";
            break;
        case Value::Type::Bool:
            out += v.AsBool() ? "true" : "false";
            break;
        case Value::Type::Number:
            if (v.IsInteger()) {
                out += std::to_string(v.AsInteger());
            } else if (!v.IsFinite()) {
                // JSON has no notation for infinity or NaN, so such a number is written as null
                // and reads back as null rather than as a number.
                out += "null";
            } else {
                char buf[32];
                // Gives the shortest digits that read back to the same double, such as 0.1. At
                // most 24 characters are needed, so the buffer suffices and the error code is not
                // tested.
                auto r = std::to_chars(buf, buf + sizeof buf, v.AsDouble());
                out.append(buf, r.ptr);
            }
            break;
        case Value::Type::String:
            WriteString(out, v.AsString());
            break;
        case Value::Type::Array:
            out += '[';
            for (size_t i = 0; i < v.size(); ++i) {
                if (i) out += ',';
                WriteTo(out, v[i]);
            }
            out += ']';
            break;
        case Value::Type::Object:
            out += '{';
            // Members are written in order of arrival, not in the sorted order of the index, so a
            // parsed object keeps its layout when written again.
            for (size_t i = 0; i < v.size(); ++i) {
                if (i) out += ',';
                WriteString(out, v.keys()[i]);
                out += ':';
                WriteTo(out, v[i]);
            }
            out += '}';
            break;
    }
}
}  // namespace

std::string Write(const Value& v) {
    std::string out;
    WriteTo(out, v);
    return out;
}

std::optional<Value> Parse(std::string_view text, const Limits& limits, ParseError& error) {
    // The parser lives for this one call, so its counters and position start from zero for each
    // text.
    return Parser(text, limits).Run(error);
}

}  // namespace engine::data
