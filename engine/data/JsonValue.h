#pragma once
// A JSON document as plain values, read by our own parser so that what any file holds is
// bounded before it is kept: the size of the text, the nesting depth, the keys of one object and
// the values of the whole document all have limits, and reading never throws. Numbers beyond the
// range of a double are kept as such (a field reading one refuses it like any out-of-range
// value) rather than failing the whole text. Objects keep their keys in text order and find a
// key in logarithmic time, so a record with many keys costs no more than its size.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::data {

struct Limits {
    size_t maxBytes = 1 << 20;  // the whole text
    int maxDepth = 64;          // arrays and objects inside each other
    size_t maxKeys = 10000;     // members of one object
    size_t maxValues = 200000;  // every value of the document
};

class Value {
  public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    Value() = default;

    Type type() const { return type_; }
    bool IsNull() const { return type_ == Type::Null; }
    bool IsBool() const { return type_ == Type::Bool; }
    bool IsNumber() const { return type_ == Type::Number; }
    bool IsString() const { return type_ == Type::String; }
    bool IsArray() const { return type_ == Type::Array; }
    bool IsObject() const { return type_ == Type::Object; }
    // The name of the type, for messages ("a number", "an object").
    static const char* TypeName(Type type);

    bool AsBool() const { return flag_; }
    // A number's value; infinite when the text's number is beyond the range of a double.
    double AsDouble() const { return number_; }
    // True when the number was written without fraction or exponent and fits 64 bits.
    bool IsInteger() const { return type_ == Type::Number && flag_; }
    int64_t AsInteger() const { return integer_; }
    // True for a number within the range of a double.
    bool IsFinite() const;
    const std::string& AsString() const { return text_; }

    // Items of an array, or values of an object in text order.
    size_t size() const { return items_.size(); }
    const Value& operator[](size_t i) const { return items_[i]; }
    const std::vector<Value>& items() const { return items_; }
    // Keys of an object in text order (parallel to items()).
    const std::vector<std::string>& keys() const { return keys_; }
    // The member `key` of an object; null when absent or not an object.
    const Value* Find(std::string_view key) const;

    // Builders, for tests and for values made in code.
    static Value Number(double d);
    static Value Integer(int64_t i);
    static Value Bool(bool b);
    static Value String(std::string s);
    static Value Array(std::vector<Value> items = {});
    static Value Object();
    void Add(std::string key, Value v);  // objects: appends a member (a later same key wins)
    void Push(Value v) { items_.push_back(std::move(v)); }

  private:
    friend class Parser;
    void Index();  // sorts the key index after the members are in

    Type type_ = Type::Null;
    bool flag_ = false;  // bool value, or "integer" for numbers
    double number_ = 0;
    int64_t integer_ = 0;
    std::string text_;
    std::vector<Value> items_;
    std::vector<std::string> keys_;
    std::vector<uint32_t> index_;  // member positions ordered by key
};

struct ParseError {
    std::string where;   // JSON pointer of the value being read when it failed
    std::string reason;  // includes the line and column
};

// Parses a whole JSON text within `limits`: nothing but white space may follow the value.
// Nothing when the text is refused, with `error` saying where and why.
std::optional<Value> Parse(std::string_view text, const Limits& limits, ParseError& error);

// Compact JSON text of a value; a number beyond the range of a double is written as null.
std::string Write(const Value& v);

// "/a/b~1c/0": a JSON pointer step appended to `at` (escaping '~' and '/').
std::string Pointer(const std::string& at, std::string_view key);
std::string Pointer(const std::string& at, size_t index);

}  // namespace engine::data
