#pragma once

#include <string>

#include "containers/cs_better_dic.h"
#include "containers/multi_dictionary.h"
#include "runtime/faces.h"

// The faces of the keyed containers that hold containers of their own: `CSBetterDic` beside its map and its lists,
// `MultiDictionary` over its map of lists. The containers inside are reached through their own faces, which share the
// outer face's script objects.
namespace qv::runtime::faces {

/// The face name "Face`N[[A],[B]]" of the arguments' reflection names in `pattern`, where {0} and {1} stand for them;
/// the empty name for arguments that have none.
inline const char* InnerName(const std::vector<std::string>& arguments, std::string pattern) {
    if (arguments.empty()) return "";
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string mark = "{" + std::to_string(index) + "}";
        for (std::size_t at = pattern.find(mark); at != std::string::npos; at = pattern.find(mark, at)) {
            pattern.replace(at, mark.size(), arguments[index]);
            at += arguments[index].size();
        }
    }
    return KeepName(std::move(pattern));
}

template <class C>
void AddInnerFace(const char* scriptName) {
    AddFaceTable(MakeTable<C>(scriptName));
}

// What both share: keyed by `K`, over values of `V`.
template <class K, class V>
struct HolderTraits {
    using Key = K;
    static constexpr bool kKeyed = true;
    static constexpr bool kArray = false;
    static constexpr SlotArguments kSlots = kPairSlotsOf<K, V>;
};

template <class K, class V>
struct Traits<CSBetterDic<K, V>> : HolderTraits<K, V> {
    using C = CSBetterDic<K, V>;

    /// `flags`: 1 keeps the key list, 2 the value list. A key that is a script's own object has the script's hash and
    /// equality, and a value its equality where the value list is searched.
    static Ref<C> Made(int flags) {
        Ref<C> made = New<C>((flags & 1) != 0, (flags & 2) != 0);
        if constexpr (std::is_same_v<K, ScriptSlot>) {
            auto comparer = New<SlotComparer>();
            comparer->owner = made.Get();
            made->Dic(New<Dictionary<K, V>>(comparer));
        }
        if constexpr (std::is_same_v<V, ScriptSlot>) {
            auto equality = New<SlotComparer>();
            equality->owner = made.Get();
            made->ValueEquality(equality);
        }
        return made;
    }

    static void AddInner(const char* scriptName) {
        const std::vector<std::string> arguments = FaceArguments(scriptName);
        AddInnerFace<Dictionary<K, V>>(InnerName(arguments, "Engine.Dictionary`2[[{0}],[{1}]]"));
        AddInnerFace<CSBetterList<K>>(InnerName(arguments, "CSBetterList`1[[{0}]]"));
        AddInnerFace<CSBetterList<V>>(InnerName(arguments, "CSBetterList`1[[{1}]]"));
    }

    // A key that the script passes is a new slot; the key list holds the slot stored in the map. The equality is the
    // script's, which may change the map under the walk: the stored key is copied out first, and a change is refused
    // as the map's own look-ups refuse it.
    static K Stored(Object& o, K key) {
        if constexpr (std::is_same_v<K, ScriptSlot>) {
            auto equal = New<SlotComparer>();
            equal->owner = &o;
            const Ref<Dictionary<K, V>> map = As<C>(o).Dic();
            const unsigned version = map->Version();
            for (const auto& entry : *map) {
                const K stored = entry.Key;
                const bool found = equal->AreEqual(stored, key);
                if (map->Version() != version) ThrowCollectionModified();
                if (found) return stored;
            }
        }
        return key;
    }

    static void Fill(FaceTable& table) {
        table.count = [](Object& o) { return As<C>(o).Count(); };
        table.clear = [](Object& o) { As<C>(o).Clear(); };
        table.markSlots = [](Object& o, void (*mark)(void*, int), void* context) {
            auto& dic = As<C>(o);
            MarkAll(*dic.Dic(), mark, context);
            MarkAll(dic.Keys()->buffer->Span(), mark, context);
            MarkAll(dic.Values()->buffer->Span(), mark, context);
        };
    }

    static KeyedTable Keyed() {
        KeyedTable table;
        table.contains = [](Object& o, const void* key) { return As<C>(o).ContainsKey(Element<K>::In(key)); };
        table.remove = [](Object& o, const void* key) {
            const K stored = Stored(o, Element<K>::In(key));
            const bool present = As<C>(o).ContainsKey(stored);
            As<C>(o).Remove(stored);
            return present;
        };
        table.item = [](Object& o, const void* key, void* value) {
            Element<V>::Out(As<C>(o).Item(Element<K>::In(key)), value);
        };
        table.setItem = [](Object& o, const void* key, const void* value) {
            As<C>(o).Item(Element<K>::In(key), Element<V>::In(value));
        };
        table.tryGet = [](Object& o, const void* key, void* value) {
            V found{};
            const bool present = As<C>(o).TryGetValue(Element<K>::In(key), found);
            Element<V>::Out(found, value);
            return present;
        };
        table.containsValue = [](Object& o, const void* value) {
            return As<C>(o).ContainsValue(Element<V>::In(value));
        };
        table.byIndex = [](Object& o, int index, void* key, void* value) {
            Element<K>::Out(As<C>(o).GetKey(index), key);
            Element<V>::Out(As<C>(o).GetValue(index), value);
        };
        table.addOrCover = [](Object& o, const void* key, const void* value, bool cover) {
            As<C>(o).Add(Element<K>::In(key), Element<V>::In(value), cover);
        };
        table.inner = [](Object& o, InnerPart which, MonoClass* face) {
            auto& dic = As<C>(o);
            Object* inner = which == InnerPart::Map    ? dic.Dic().Untyped()
                            : which == InnerPart::Keys ? dic.Keys().Untyped()
                                                       : dic.Values().Untyped();
            return WrapperOf(inner, face);
        };
        return table;
    }
};

template <class K, class V>
struct Traits<MultiDictionary<K, V>> : HolderTraits<K, V> {
    using C = MultiDictionary<K, V>;
    static_assert(!std::is_same_v<K, ScriptSlot>, "The keys are the map's own, and hash by themselves.");

    static Ref<C> Made(int) { return New<C>(); }

    static void AddInner(const char* scriptName) {
        const std::vector<std::string> arguments = FaceArguments(scriptName);
        AddInnerFace<Dictionary<K, Ref<List<V>>>>(
            InnerName(arguments, "Engine.Dictionary`2[[{0}],[Engine.List`1[[{1}]]]]"));
        AddInnerFace<List<V>>(InnerName(arguments, "Engine.List`1[[{1}]]"));
    }

    static void Fill(FaceTable& table) {
        table.count = [](Object& o) { return As<C>(o).Count(); };
        table.clear = [](Object& o) { As<C>(o).Clear(); };
        table.markSlots = [](Object& o, void (*mark)(void*, int), void* context) {
            for (const auto& entry : *As<C>(o).GetDictionary()) {
                if (entry.Value) MarkAll(entry.Value->Span(), mark, context);
            }
        };
    }

    static KeyedTable Keyed() {
        KeyedTable table;
        table.contains = [](Object& o, const void* key) { return As<C>(o).ContainsKey(Element<K>::In(key)); };
        table.remove = [](Object& o, const void* key) { return As<C>(o).Remove(Element<K>::In(key)); };
        table.addPair = [](Object& o, const void* key, const void* value) {
            As<C>(o).Add(Element<K>::In(key), Element<V>::In(value));
        };
        // Only the map is inside.
        table.inner = [](Object& o, InnerPart, MonoClass* face) {
            return WrapperOf(As<C>(o).GetDictionary().Untyped(), face);
        };
        return table;
    }
};

}  // namespace qv::runtime::faces
