#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/dictionary.h"
#include "base/object.h"
#include "base/value.h"

namespace qv {

/// A JSON value, shared as `Ref<Json>`. An object's members keep their order.
///
/// Asking for what a value does not have (a member of an array, the number of a text) raises the invalid-data error,
/// so code that reads outside JSON needs no test for each step, only one place that catches.
class QV_SCRIPT Json final : public Object {
public:
    enum class Kind { Null, Bool, Number, Text, Array, Object };

    /// Raises the format error, saying where and why. A byte-order mark is allowed.
    static Ref<Json> Parse(std::string_view text);
    /// Null if the text is not JSON.
    static Ref<Json> TryParse(std::string_view text);

    static Ref<Json> NewArray();
    static Ref<Json> NewObject();
    /// From null, a flag, a number or a text. A JSON value is given back as it is.
    static Ref<Json> From(const Value& value);

    QV_PROPERTY Kind ValueKind() const { return mKind; }
    QV_PROPERTY bool IsArray() const { return mKind == Kind::Array; }
    QV_PROPERTY bool IsObject() const { return mKind == Kind::Object; }
    /// An array's items or an object's members; 0 for anything else.
    QV_PROPERTY int Count() const;

    bool AsBool() const;
    double AsDouble() const;
    /// Also raises for a number that has a fraction or does not fit.
    int AsInt() const;
    std::int64_t AsInt64() const;
    const std::string& AsString() const;

    /// An array's items.
    const std::vector<Ref<Json>>& Items() const;
    QV_INDEXER Ref<Json> Item(int index) const;
    /// Appends to an array; takes what `From` takes.
    void Add(const Value& item);

    /// An object's members.
    QV_NATIVE const Dictionary<std::string, Ref<Json>>& Members() const;
    std::vector<std::string> Keys() const;
    /// A member that must be there.
    QV_INDEXER Ref<Json> Item(const std::string& key) const;
    /// Null if the member is absent, or this is no object.
    Ref<Json> Find(const std::string& key) const;
    /// The text form (see `ToString`) of a member; null if it is absent or JSON null, or this is no object.
    std::optional<std::string> FindText(const std::string& key) const;
    /// Adds or replaces an object's member; takes what `From` takes.
    void Set(const std::string& key, const Value& value);

    /// As compact JSON.
    std::string Serialize() const;
    /// The text form: a text unchanged, a number as written, "True" or "False", nothing for null, else compact JSON.
    std::string ToString() const override;

private:
    class Reader;

    static Ref<Json> Make(Kind kind, std::string text = {});
    explicit Json(Kind kind, std::string text);

    void Require(Kind kind) const;
    void Write(std::string& out, int depth) const;

    Kind mKind;
    std::string mText;  // A text's content, or the spelling of a flag or number.
    std::vector<Ref<Json>> mItems;
    Ref<Dictionary<std::string, Ref<Json>>> mMembers;
};

}  // namespace qv
