/*
 * Holds JSON as a tree of nodes and converts it from and to text. `Parse` and `TryParse` run the
 * library's event parser into a `Reader`, which hangs each value into the innermost open
 * container. A scalar keeps its text in `mText`; a number is converted only when an accessor asks
 * for it. The typed accessors check the kind through `Require`, so data of the wrong shape ends in
 * `InvalidDataError`. `Write` walks the tree back into text.
 */
#include "base/json.h"

#include <cmath>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "base/numbers.h"

namespace qv {
namespace {

// Values are written and freed recursively, so outside text must not choose the depth.
constexpr int kMaxDepth = 256;

const char* NameOf(Json::Kind kind) {
    // Indexed by the enum's value, so the order here has to match that of `Json::Kind`.
    constexpr const char* kNames[] = {"null", "a flag", "a number", "a text", "an array", "an object"};
    return kNames[static_cast<int>(kind)];
}

// Bytes that are not valid UTF-8 are replaced instead of making the library throw.
std::string Quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

template <class T>
T NumberFrom(const std::string& spelling) {
    // The range is checked at the time of use: 3000000000 parses and can be written out again, but
    // fails when read as an `int`.
    if (const auto number = TryParse<T>(spelling)) return *number;
    throw InvalidDataError(fmt::format("The JSON number {} does not fit where it is used.", spelling));
}

// Works in the number's own type, because the shortest text for a float 0.1 is "0.1", while the
// same value widened to a double needs many more digits.
template <class T>
std::string SpellingOf(T number) {
    if (!std::isfinite(number)) throw ArgumentError("JSON has only finite numbers.", "value");
    return fmt::format("{}", number);
}

}  // namespace

/// Builds the tree from the parser's events.
class Json::Reader final : public nlohmann::json_sax<nlohmann::json> {
public:
    Ref<Json> root;
    std::string failure;

    bool null() override { return Put(Make(Kind::Null)); }
    bool boolean(bool flag) override { return Put(From(flag)); }
    bool number_integer(std::int64_t number) override { return Put(From(number)); }
    bool number_unsigned(std::uint64_t number) override { return Put(From(number)); }
    // Keeps the spelling and ignores the double, so no digits are lost. The library also reports
    // integers beyond 64 bits here.
    bool number_float(double, const std::string& spelling) override { return Put(Make(Kind::Number, spelling)); }
    bool string(std::string& text) override { return Put(Make(Kind::Text, std::move(text))); }
    bool binary(binary_t&) override { return false; }

    bool start_array(std::size_t) override { return Open(NewArray()); }
    bool start_object(std::size_t) override { return Open(NewObject()); }
    bool end_array() override { return Close(); }
    bool end_object() override { return Close(); }

    bool key(std::string& key) override {
        mKey = std::move(key);
        return true;
    }

    // Returning false ends the parse; the message waits in `failure` for `Parse` to throw.
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) override {
        const std::string_view text = error.what();
        failure = text.substr(text.find(' ') + 1);  // Past the library's own "[json.exception...]".
        return false;
    }

private:
    // One `mKey` is enough for nested objects, since a key is used by the value right after it,
    // before another key can arrive.
    bool Put(const Ref<Json>& value) {
        if (mOpen.empty()) {
            root = value;
        } else if (mOpen.back()->IsArray()) {
            mOpen.back()->mItems.push_back(value);
        } else {
            mOpen.back()->mMembers->Set(mKey, value);
        }
        return true;
    }

    bool Open(const Ref<Json>& container) {
        // Allows 256 open containers. A scalar in the innermost one is at depth 256 in `Write`,
        // which still accepts that, so whatever was parsed can be written again.
        if (mOpen.size() == kMaxDepth) {
            failure = "nested too deeply";
            return false;
        }
        // Has to come before the push, or the container would be put into itself. It also uses up
        // the outer key before the container's own keys replace it.
        Put(container);
        mOpen.push_back(container);
        return true;
    }

    bool Close() {
        mOpen.pop_back();
        return true;
    }

    std::vector<Ref<Json>> mOpen;
    std::string mKey;
};

Json::Json(Kind kind, std::string text) : mKind(kind), mText(std::move(text)) {
    // Other kinds have no dictionary, so the kind has to be checked before `mMembers` is used.
    if (kind == Kind::Object) mMembers = New<Dictionary<std::string, Ref<Json>>>();
}

Ref<Json> Json::Make(Kind kind, std::string text) {
    return Ref<Json>::Adopt(new Json(kind, std::move(text)));
}

Ref<Json> Json::Parse(std::string_view text) {
    Reader reader;
    if (!nlohmann::json::sax_parse(text, &reader)) throw FormatError("Not JSON: " + reader.failure);
    return reader.root;
}

Ref<Json> Json::TryParse(std::string_view text) {
    Reader reader;
    // Null means that the text is not JSON; the text "null" gives a node of kind `Null` instead. A
    // half-built root is dropped on failure.
    return nlohmann::json::sax_parse(text, &reader) ? reader.root : nullptr;
}

Ref<Json> Json::NewArray() {
    return Make(Kind::Array);
}

Ref<Json> Json::NewObject() {
    return Make(Kind::Object);
}

Ref<Json> Json::From(const Value& value) {
    switch (value.GetKind()) {
        case Value::Kind::Null: return Make(Kind::Null);
        // `AsBool` and `Write` both rely on exactly these two spellings.
        case Value::Kind::Bool: return Make(Kind::Bool, value.As<bool>() ? "true" : "false");
        case Value::Kind::Char:
        case Value::Kind::Text: return Make(Kind::Text, value.ToString());
        case Value::Kind::Float: return Make(Kind::Number, SpellingOf(value.As<float>()));
        case Value::Kind::Double: return Make(Kind::Number, SpellingOf(value.As<double>()));
        case Value::Kind::Record:
        // An existing node goes in by reference and is not copied, so a later change to it shows
        // in the trees that hold it, and a tree can come to contain itself.
        case Value::Kind::Reference: return value.As<Ref<Json>>();
        default: return Make(Kind::Number, value.ToString());
    }
}

void Json::Require(Kind kind) const {
    if (mKind != kind) throw InvalidDataError(fmt::format("Expected {} but found {}.", NameOf(kind), NameOf(mKind)));
}

int Json::Count() const {
    // A scalar has no items and counts 0.
    return IsObject() ? mMembers->Count() : static_cast<int>(mItems.size());
}

bool Json::AsBool() const {
    Require(Kind::Bool);
    return mText == "true";
}

double Json::AsDouble() const {
    Require(Kind::Number);
    return NumberFrom<double>(mText);
}

int Json::AsInt() const {
    Require(Kind::Number);
    return NumberFrom<int>(mText);
}

std::int64_t Json::AsInt64() const {
    Require(Kind::Number);
    return NumberFrom<std::int64_t>(mText);
}

const std::string& Json::AsString() const {
    Require(Kind::Text);
    return mText;
}

const std::vector<Ref<Json>>& Json::Items() const {
    Require(Kind::Array);
    return mItems;
}

Ref<Json> Json::Item(int index) const {
    // `Items` checks the kind before the index is compared. A bad index is reported as bad data,
    // since the array's length comes from the data.
    if (!InRange(index, Items().size())) throw InvalidDataError(fmt::format("The array has no item {}.", index));
    return mItems[index];
}

void Json::Add(const Value& item) {
    Require(Kind::Array);
    mItems.push_back(From(item));
}

const Dictionary<std::string, Ref<Json>>& Json::Members() const {
    Require(Kind::Object);
    return *mMembers;
}

std::vector<std::string> Json::Keys() const {
    std::vector<std::string> keys;
    for (const auto& member : Members()) keys.push_back(member.Key);
    return keys;
}

Ref<Json> Json::Item(const std::string& key) const {
    if (const Ref<Json>* member = Members().Find(key)) return *member;
    throw InvalidDataError(fmt::format("The member \"{}\" is missing.", key));
}

// The lenient lookup: null where this is not an object, while `Item` throws both for that and for
// a missing member.
Ref<Json> Json::Find(const std::string& key) const {
    return IsObject() ? mMembers->GetOrDefault(key) : nullptr;
}

std::optional<std::string> Json::FindText(const std::string& key) const {
    const Ref<Json> member = Find(key);
    // A missing member and one that is null look the same to the caller. Other kinds are
    // converted, so a number gives its spelling and a container its JSON.
    if (!member || member->mKind == Kind::Null) return std::nullopt;
    return member->ToString();
}

void Json::Set(const std::string& key, const Value& value) {
    Require(Kind::Object);
    mMembers->Set(key, From(value));
}

std::string Json::Serialize() const {
    std::string text;
    Write(text, 0);
    return text;
}

// For people and scripts rather than for JSON: a text comes without quotes, and a flag is spelled
// the way `Value` spells a bool.
std::string Json::ToString() const {
    if (mKind == Kind::Bool) return Value(AsBool()).ToString();
    return IsArray() || IsObject() ? Serialize() : mText;
}

void Json::Write(std::string& out, int depth) const {
    // Ends the recursion for a tree that contains itself, and for one built in code beyond the
    // parser's limit.
    if (depth > kMaxDepth) throw InvalidOperationError("The JSON value contains itself or is nested too deeply.");
    const char* separator = "";
    switch (mKind) {
        case Kind::Null: out += "null"; break;
        case Kind::Bool:
        case Kind::Number: out += mText; break;
        case Kind::Text: out += Quoted(mText); break;
        case Kind::Array:
            out += '[';
            for (const Ref<Json>& item : mItems) {
                // Gives "" the first time and "," from then on, so no comma stands before the
                // first item or after the last.
                out += std::exchange(separator, ",");
                item->Write(out, depth + 1);
            }
            out += ']';
            break;
        case Kind::Object:
            out += '{';
            for (const auto& member : mMembers) {
                out += std::exchange(separator, ",") + Quoted(member.Key) + ':';
                member.Value->Write(out, depth + 1);
            }
            out += '}';
            break;
    }
}

}  // namespace qv
