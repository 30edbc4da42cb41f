#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <mono/metadata/object.h>

#include "base/array.h"
#include "base/date_time.h"
#include "base/dictionary.h"
#include "base/list.h"
#include "base/set.h"
#include "base/value.h"
#include "containers/cs_better_list.h"
#include "containers/cs_better_queue.h"
#include "containers/map.h"
#include "containers/map_views.h"
#include "runtime/marshal.h"
#include "runtime/records.h"
#include "runtime/script_callback.h"

// The native side of the scripts' generic container faces (Engine.List<T>, Map<K,V>, ...). There is one C++ container;
// a face is its wrapper, and every operation crosses through a table of the instantiation's functions. The script
// passes each element by reference to a variable of the element's C# type, which the table reads or writes.
namespace qv::runtime {

/// An element of a container that a script made for its own objects: a slot in the face's array of them. The
/// container holds only the number, so a cycle through it is the collector's to break.
struct ScriptSlot {
    int index = -1;

    bool IsNull() const { return index < 0; }
    bool operator==(const ScriptSlot&) const = default;
    /// Only for walks of the container itself; a key's hash and equality are the script's (`SlotComparer`).
    int GetHashCode() const { return index; }
};

/// How a C++ element is written to, and read from, a script variable of its C# type. A record of numbers has the
/// layout of its C# struct; one with texts or objects is copied field by field through its boxed struct.
template <class T, class = void>
struct Element {
    static constexpr bool kSharesLayout = std::is_trivially_copyable_v<T> && std::is_standard_layout_v<T>;

    static T In(const void* place) {
        T value{};
        if constexpr (kSharesLayout) {
            std::memcpy(&value, place, sizeof(T));
        } else {
            RecordFromPlace(typeid(T), place, &value);
        }
        return value;
    }
    static void Out(const T& value, void* place) {
        if constexpr (kSharesLayout) {
            std::memcpy(place, &value, sizeof(T));
        } else {
            RecordToPlace(typeid(T), &value, place);
        }
    }
};

/// A `System.DateTime`, whose kind the host does not keep: a local or universal time reads as its ticks.
template <>
struct Element<DateTime> {
    static constexpr std::uint64_t kTicks = 0x3FFF'FFFF'FFFF'FFFF;
    static DateTime In(const void* place) {
        std::uint64_t data = 0;
        std::memcpy(&data, place, sizeof(data));
        return DateTime(static_cast<std::int64_t>(data & kTicks));
    }
    static void Out(const DateTime& value, void* place) {
        const auto data = static_cast<std::uint64_t>(value.Ticks());
        std::memcpy(place, &data, sizeof(data));
    }
};

template <>
struct Element<bool> {
    static bool In(const void* place) { return *static_cast<const std::uint8_t*>(place) != 0; }
    static void Out(bool value, void* place) { *static_cast<std::uint8_t*>(place) = value ? 1 : 0; }
};

/// The native object of a wrapper that is to be a `T`; the invalid-cast error for one of another class.
Object* ElementObject(MonoObject* wrapper, bool (*isT)(Object&));
/// The wrapper of an object that an element gives. A container whose face has no name of its own (one over a script's
/// objects) is wrapped as the face class that the keyed call in progress expects of its values.
MonoObject* ElementWrapper(Object* object);

template <>
struct Element<std::string> {
    static std::string In(const void* place) { return FromScript(*static_cast<MonoString* const*>(place)); }
    static void Out(const std::string& value, void* place) {
        StoreReference(place, reinterpret_cast<MonoObject*>(ToScript(value)));
    }
};

template <>
struct Element<std::u16string> {
    static std::u16string In(const void* place) { return FromScript16(*static_cast<MonoString* const*>(place)); }
    static void Out(const std::u16string& value, void* place) {
        StoreReference(place, reinterpret_cast<MonoObject*>(ToScript16(value)));
    }
};

template <>
struct Element<std::optional<std::string>> {
    static std::optional<std::string> In(const void* place) {
        return OptionalFromScript(*static_cast<MonoString* const*>(place));
    }
    static void Out(const std::optional<std::string>& value, void* place) {
        StoreReference(place, reinterpret_cast<MonoObject*>(OptionalToScript(value)));
    }
};

template <>
struct Element<Value> {
    static Value In(const void* place);
    static void Out(const Value& value, void* place);
};

template <class T>
struct Element<Ref<T>> {
    static Ref<T> In(const void* place) {
        Object* object = ElementObject(*static_cast<MonoObject* const*>(place),
                                       [](Object& candidate) { return dynamic_cast<T*>(&candidate) != nullptr; });
        return Ref<T>(dynamic_cast<T*>(object));
    }
    static void Out(const Ref<T>& value, void* place) { StoreReference(place, ElementWrapper(value.Untyped())); }
};

template <>
struct Element<ScriptSlot> {
    static ScriptSlot In(const void* place) { return {*static_cast<const int*>(place)}; }
    static void Out(ScriptSlot value, void* place) { *static_cast<int*>(place) = value.index; }
};

/// A walk of a container, for a script's `foreach`.
class FaceWalk : public Object {
public:
    /// Raises the container's own error if it changed in a way that ends the walk.
    virtual bool MoveNext() = 0;
    virtual void Current(void* item, void* value) = 0;
};

/// Which of a container's type arguments it holds as `ScriptSlot`s: the element or key, the value, or both.
enum class SlotArguments : int { None = 0, First = 1, Second = 2, Both = 3 };

constexpr SlotArguments operator|(SlotArguments a, SlotArguments b) {
    return static_cast<SlotArguments>(static_cast<int>(a) | static_cast<int>(b));
}

/// The integer fields of a list that keeps its storage; a `CSBetterList` has only its size.
enum class StorageField : int { Size = 0, PopIndex = 1, PushIndex = 2 };
/// The half of the entry under a map's cursor that the caller reads.
enum class CursorPart : int { Key = 0, Value = 1 };
/// A container inside a keyed one that holds containers: its map, its key list or its value list.
enum class InnerPart : int { Map = 0, Keys = 1, Values = 2 };

/// Access by position: lists, arrays, and the lists that keep their storage.
struct SequenceTable {
    void (*get)(Object&, int index, void* item) = nullptr;
    void (*set)(Object&, int index, const void* item) = nullptr;
    void (*add)(Object&, const void* item) = nullptr;
    void (*insert)(Object&, int index, const void* item) = nullptr;
    void (*removeAt)(Object&, int index) = nullptr;
    int (*indexOf)(Object&, const void* item) = nullptr;
    void (*reverse)(Object&) = nullptr;
    /// Sorts by a script's comparison, which takes the elements, or for slots their numbers.
    void (*sort)(Object&, MonoObject* comparison) = nullptr;
};

/// What the lists that keep their storage (`CSBetterList`, `CSBetterQueue`) have beyond a sequence: their spares, their
/// integer fields and the storage list itself.
struct StorageTable {
    /// `Pop` and the like: false for none, and the item stays untouched.
    bool (*take)(Object&, void* item) = nullptr;
    void (*spare)(Object&, void* item) = nullptr;
    void (*release)(Object&) = nullptr;
    void (*removeRange)(Object&, int start) = nullptr;
    int (*field)(Object&, StorageField which) = nullptr;
    void (*setField)(Object&, StorageField which, int value) = nullptr;
    /// The storage list's face, of the class `face` if it has none yet.
    MonoObject* (*buffer)(Object&, MonoClass* face) = nullptr;
    void (*setBuffer)(Object&, Object* list) = nullptr;
};

/// Sets, and keyed collections by their keys (some by position too).
struct KeyedTable {
    bool (*contains)(Object&, const void* key) = nullptr;
    bool (*remove)(Object&, const void* key) = nullptr;
    bool (*addNew)(Object&, const void* item) = nullptr;
    void (*item)(Object&, const void* key, void* value) = nullptr;
    void (*setItem)(Object&, const void* key, const void* value) = nullptr;
    void (*addPair)(Object&, const void* key, const void* value) = nullptr;
    /// `CSBetterDic`'s addition, which keeps or replaces the value of a key that is present.
    void (*addOrCover)(Object&, const void* key, const void* value, bool cover) = nullptr;
    bool (*tryGet)(Object&, const void* key, void* value) = nullptr;
    bool (*containsValue)(Object&, const void* value) = nullptr;
    void (*byIndex)(Object&, int index, void* key, void* value) = nullptr;
    /// The face, of the class `face` if it has none yet, of a container inside one that holds containers
    /// (`CSBetterDic`, `MultiDictionary`).
    MonoObject* (*inner)(Object&, InnerPart which, MonoClass* face) = nullptr;
};

/// The map's built-in cursor.
struct CursorTable {
    void (*begin)(Object&) = nullptr;
    bool (*next)(Object&) = nullptr;
    void (*entry)(Object&, CursorPart which, void* key, void* value) = nullptr;
    /// The position of the first equal value, found with the cursor, which stays where the search ended.
    int (*valueIndex)(Object&, const void* value) = nullptr;
};

/// An instantiation's operations: what every container has, and a table for each further concept that it has. Each
/// operation or table that the container lacks is null, which gives scripts the not-supported error.
struct FaceTable {
    /// The face's class, as the runtime's reflection names it.
    const char* scriptName = nullptr;
    const std::type_info* native = nullptr;
    SlotArguments slots = SlotArguments::None;

    /// A new, empty container with the count that the caller adopts; `length` is an array's.
    Object* (*create)(int length) = nullptr;
    int (*count)(Object&) = nullptr;
    void (*clear)(Object&) = nullptr;
    /// A new `FaceWalk`, with the count that the caller adopts.
    Object* (*walk)(Object&) = nullptr;
    /// Calls `mark` with every slot that the container holds, spares too.
    void (*markSlots)(Object&, void (*mark)(void* context, int slot), void* context) = nullptr;

    const SequenceTable* sequence = nullptr;
    const StorageTable* storage = nullptr;
    const KeyedTable* keyed = nullptr;
    const CursorTable* cursor = nullptr;
};

/// For the instantiations' tables, before `main`.
bool AddFaceTable(const FaceTable& table);
/// The table of a container's class; null for an object that is not one.
const FaceTable* FaceTableOf(const Object& object);
/// The face class of a container, in the running domain; null for an object that is not one.
MonoClass* FaceClassOf(const Object& object);
/// A container that a script made for its own objects is rooted while native code holds it.
void HoldFaceForNative(Object& container);
/// Lets go of the faces that native code no longer holds. The main thread, between frames.
void ReleaseUnheldFaces();

/// The reflection names of a face's type arguments, from the face's own ("Map`2[[System.Int32],[X]]"); none for a face
/// without a name.
std::vector<std::string> FaceArguments(const char* scriptName);
/// A name that lives as long as the program, for a table made at run time.
const char* KeepName(std::string name);

namespace faces {

// The C++ type of the scripts' spelling, for each container: what the instantiation's table is made from.

template <class C>
struct Traits;
template <class C>
const FaceTable& MakeTable(const char* scriptName);

template <class T>
inline constexpr bool kIsPair = false;
template <class K, class V>
inline constexpr bool kIsPair<KeyValuePair<K, V>> = true;

// An item of a walk: an element, or a pair whose key and value go to their own variables.
template <class Item>
void ItemOut(const Item& item, void* element, void* value) {
    if constexpr (kIsPair<Item>) {
        Element<std::decay_t<decltype(item.Key)>>::Out(item.Key, element);
        Element<std::decay_t<decltype(item.Value)>>::Out(item.Value, value);
    } else {
        Element<Item>::Out(item, element);
    }
}

template <class Item>
void MarkItem(const Item& item, void (*mark)(void*, int), void* context) {
    if constexpr (kIsPair<Item>) {
        MarkItem(item.Key, mark, context);
        MarkItem(item.Value, mark, context);
    } else if constexpr (std::is_same_v<Item, ScriptSlot>) {
        if (!item.IsNull()) mark(context, item.index);
    }
}

template <class Items>
void MarkAll(const Items& items, void (*mark)(void*, int), void* context) {
    for (const auto& item : items) MarkItem(item, mark, context);
}

// A walk by the container's own iterator, which raises its error once the container has changed, if it does.
template <class C>
class IteratorWalk final : public FaceWalk {
public:
    explicit IteratorWalk(const Ref<C>& container) : mContainer(container), mNext(container->begin()) {}

    bool MoveNext() override {
        if (mStarted && !(mNext == std::default_sentinel)) ++mNext;
        mStarted = true;
        return !(mNext == std::default_sentinel);
    }
    void Current(void* item, void* value) override {
        if (!mStarted || mNext == std::default_sentinel) throw InvalidOperationError("The walk is not on an item.");
        ItemOut(*mNext, item, value);
    }

private:
    Ref<C> mContainer;
    decltype(std::declval<const C&>().begin()) mNext;
    bool mStarted = false;
};

template <class K, class V>
class MapWalk final : public FaceWalk {
public:
    explicit MapWalk(const Ref<Map<K, V>>& map) : mMap(map), mWalk(map->GetEnumerator()) {}

    bool MoveNext() override { return mWalk.MoveNext(); }
    void Current(void* key, void* value) override {
        Element<K>::Out(mWalk.CurrentKey(), key);
        Element<V>::Out(mWalk.CurrentValue(), value);
    }

private:
    Ref<Map<K, V>> mMap;
    typename Map<K, V>::Enumerator mWalk;
};

template <class C>
C& As(Object& object) {
    return static_cast<C&>(object);
}

// A key that is a script's own object: its hash and equality are the script's, through its face.
class SlotComparer final : public EqualityComparer<ScriptSlot> {
public:
    bool AreEqual(const ScriptSlot& a, const ScriptSlot& b) const override;
    int HashOf(const ScriptSlot& value) const override;

    Object* owner = nullptr;
};

template <class C>
Object* Create(int length) {
    if constexpr (requires { Traits<C>::Made(length); }) {
        return Adopted(Traits<C>::Made(length));
    } else if constexpr (Traits<C>::kArray) {
        return Adopted(New<C>(length));
    } else if constexpr (Traits<C>::kKeyed && std::is_same_v<typename Traits<C>::Key, ScriptSlot>) {
        auto comparer = New<SlotComparer>();
        Ref<C> made = New<C>(comparer);
        comparer->owner = made.Get();
        return Adopted(made);
    } else {
        return Adopted(New<C>());
    }
}

// A script's comparison as the one that the container's sort takes: slots compare by the script's objects in them,
// which the face maps their numbers to.
template <class C, class T>
void FillSort(SequenceTable& table) {
    table.sort = [](Object& o, MonoObject* comparison) {
        if (!comparison) ThrowArgumentNull("comparison");
        if constexpr (std::is_same_v<T, ScriptSlot>) {
            const auto compare = ScriptCallback<int(int, int)>(comparison);
            As<C>(o).Sort([&](const ScriptSlot& a, const ScriptSlot& b) { return compare(a.index, b.index); });
        } else {
            As<C>(o).Sort(ScriptCallback<int(const T&, const T&)>(comparison));
        }
    };
}

template <class T>
inline constexpr SlotArguments kSlotsOf = std::is_same_v<T, ScriptSlot> ? SlotArguments::First : SlotArguments::None;
template <class K, class V>
inline constexpr SlotArguments kPairSlotsOf = kSlotsOf<K> | (std::is_same_v<V, ScriptSlot> ? SlotArguments::Second
                                                                                           : SlotArguments::None);

// What most containers share: a count, a clear and a walk.
template <class C, class Walk = IteratorWalk<C>>
void FillCommon(FaceTable& table) {
    table.count = [](Object& o) { return As<C>(o).Count(); };
    table.clear = [](Object& o) { As<C>(o).Clear(); };
    table.walk = [](Object& o) -> Object* { return Adopted(New<Walk>(Ref<C>(&As<C>(o)))); };
}

// Access by position, through the container's indexer.
template <class C, class T>
void FillIndexed(SequenceTable& table) {
    table.get = [](Object& o, int index, void* item) { Element<T>::Out(As<C>(o)[index], item); };
    table.set = [](Object& o, int index, const void* item) {
        T value = Element<T>::In(item);
        std::swap(As<C>(o)[index], value);
    };
}

// What the lists of either kind share beyond access by position.
template <class C, class T>
void FillEditable(SequenceTable& table) {
    table.insert = [](Object& o, int index, const void* item) { As<C>(o).Insert(index, Element<T>::In(item)); };
    table.removeAt = [](Object& o, int index) { As<C>(o).RemoveAt(index); };
    table.indexOf = [](Object& o, const void* item) { return As<C>(o).IndexOf(Element<T>::In(item)); };
    table.reverse = [](Object& o) { As<C>(o).Reverse(); };
    FillSort<C, T>(table);
}

template <class T>
struct Traits<List<T>> {
    using Key = T;
    static constexpr bool kKeyed = false;
    static constexpr bool kArray = false;
    static constexpr SlotArguments kSlots = kSlotsOf<T>;
    using C = List<T>;

    static void Fill(FaceTable& table) {
        FillCommon<C>(table);
        table.markSlots = [](Object& o, void (*mark)(void*, int), void* context) {
            MarkAll(As<C>(o).Span(), mark, context);
        };
    }

    static SequenceTable Sequence() {
        SequenceTable table;
        FillIndexed<C, T>(table);
        table.add = [](Object& o, const void* item) { As<C>(o).Add(Element<T>::In(item)); };
        FillEditable<C, T>(table);
        return table;
    }
};

template <class T>
struct Traits<Array<T>> {
    using Key = T;
    static constexpr bool kKeyed = false;
    static constexpr bool kArray = true;
    static constexpr SlotArguments kSlots = kSlotsOf<T>;
    using C = Array<T>;

    static void Fill(FaceTable& table) {
        table.count = [](Object& o) { return As<C>(o).Length(); };
        table.markSlots = [](Object& o, void (*mark)(void*, int), void* context) { MarkAll(As<C>(o), mark, context); };
    }

    static SequenceTable Sequence() {
        SequenceTable table;
        FillIndexed<C, T>(table);
        return table;
    }
};

// What `CSBetterList` and `CSBetterQueue` share, as a container, a sequence and a storage; `Own` gives each one's
// addition and integer fields. Their spares count as held.
template <class C, class T, class Own>
struct StorageKeepingTraits {
    using Key = T;
    static constexpr bool kKeyed = false;
    static constexpr bool kArray = false;
    static constexpr SlotArguments kSlots = kSlotsOf<T>;

    static void Fill(FaceTable& table) {
        FillCommon<C>(table);
        table.markSlots = [](Object& o, void (*mark)(void*, int), void* context) {
            const Ref<List<T>> storage = As<C>(o).buffer;
            if (!storage.IsEmpty()) MarkAll(storage->Span(), mark, context);
        };
    }

    static SequenceTable Sequence() {
        SequenceTable table;
        table.get = [](Object& o, int index, void* item) { Element<T>::Out(As<C>(o).Item(index), item); };
        table.set = [](Object& o, int index, const void* item) { As<C>(o).Item(index, Element<T>::In(item)); };
        table.add = [](Object& o, const void* item) { Own::Add(As<C>(o), Element<T>::In(item)); };
        FillEditable<C, T>(table);
        return table;
    }

    static StorageTable Storage() {
        StorageTable table;
        table.take = [](Object& o, void* item) {
            if (As<C>(o).Count() <= 0) return false;
            Element<T>::Out(As<C>(o).Pop(), item);
            return true;
        };
        table.spare = [](Object& o, void* item) { Element<T>::Out(As<C>(o).GetUselessData(), item); };
        table.release = [](Object& o) { As<C>(o).Release(); };
        table.removeRange = [](Object& o, int start) { As<C>(o).RemoveRange(start); };
        table.field = [](Object& o, StorageField which) { return Own::Field(As<C>(o), which); };
        table.setField = [](Object& o, StorageField which, int value) { Own::Field(As<C>(o), which) = value; };
        table.buffer = [](Object& o, MonoClass* face) { return WrapperOf(As<C>(o).buffer.Untyped(), face); };
        table.setBuffer = [](Object& o, Object* list) {
            auto* typed = dynamic_cast<List<T>*>(list);
            if (list && !typed) ThrowInvalidCast();
            As<C>(o).buffer = Ref<List<T>>(typed);
        };
        return table;
    }
};

template <class T>
struct Traits<CSBetterList<T>> : StorageKeepingTraits<CSBetterList<T>, T, Traits<CSBetterList<T>>> {
    static void Add(CSBetterList<T>& list, T item) { list.Add(std::move(item)); }
    static int& Field(CSBetterList<T>& list, StorageField) { return list.size; }
};

template <class T>
struct Traits<CSBetterQueue<T>> : StorageKeepingTraits<CSBetterQueue<T>, T, Traits<CSBetterQueue<T>>> {
    static void Add(CSBetterQueue<T>& queue, T item) { queue.Push(std::move(item)); }
    static int& Field(CSBetterQueue<T>& queue, StorageField which) {
        switch (which) {
            case StorageField::PopIndex: return queue.popIndex;
            case StorageField::PushIndex: return queue.pushIndex;
            default: return queue.size;
        }
    }
};

template <class T>
struct Traits<Set<T>> {
    using Key = T;
    static constexpr bool kKeyed = true;
    static constexpr bool kArray = false;
    static constexpr SlotArguments kSlots = kSlotsOf<T>;
    using C = Set<T>;

    static void Fill(FaceTable& table) {
        FillCommon<C>(table);
        table.markSlots = [](Object& o, void (*mark)(void*, int), void* context) { MarkAll(As<C>(o), mark, context); };
    }

    static KeyedTable Keyed() {
        KeyedTable table;
        table.contains = [](Object& o, const void* item) { return As<C>(o).Contains(Element<T>::In(item)); };
        table.remove = [](Object& o, const void* item) { return As<C>(o).Remove(Element<T>::In(item)); };
        table.addNew = [](Object& o, const void* item) { return As<C>(o).Add(Element<T>::In(item)); };
        return table;
    }
};

// The keyed operations that `Dictionary` and `Map` share.
template <class C, class K, class V>
KeyedTable SharedKeyed() {
    KeyedTable table;
    table.contains = [](Object& o, const void* key) { return As<C>(o).ContainsKey(Element<K>::In(key)); };
    table.remove = [](Object& o, const void* key) { return As<C>(o).Remove(Element<K>::In(key)); };
    table.addPair = [](Object& o, const void* key, const void* value) {
        As<C>(o).Add(Element<K>::In(key), Element<V>::In(value));
    };
    table.tryGet = [](Object& o, const void* key, void* value) {
        V found{};
        const bool present = As<C>(o).TryGetValue(Element<K>::In(key), found);
        Element<V>::Out(found, value);
        return present;
    };
    return table;
}

template <class K, class V>
struct Traits<Dictionary<K, V>> {
    using Key = K;
    static constexpr bool kKeyed = true;
    static constexpr bool kArray = false;
    static constexpr SlotArguments kSlots = kPairSlotsOf<K, V>;
    using C = Dictionary<K, V>;

    static void Fill(FaceTable& table) {
        FillCommon<C>(table);
        table.markSlots = [](Object& o, void (*mark)(void*, int), void* context) { MarkAll(As<C>(o), mark, context); };
    }

    static KeyedTable Keyed() {
        KeyedTable table = SharedKeyed<C, K, V>();
        table.item = [](Object& o, const void* key, void* value) {
            Element<V>::Out(As<C>(o)[Element<K>::In(key)], value);
        };
        table.setItem = [](Object& o, const void* key, const void* value) {
            As<C>(o).Set(Element<K>::In(key), Element<V>::In(value));
        };
        return table;
    }
};

template <class K, class V>
struct Traits<Map<K, V>> {
    using Key = K;
    static constexpr bool kKeyed = true;
    static constexpr bool kArray = false;
    static constexpr SlotArguments kSlots = kPairSlotsOf<K, V>;
    using C = Map<K, V>;

    /// A map for `capacity` entries before it first grows; a negative one raises the argument-out-of-range error.
    static Ref<C> Made(int capacity) {
        if constexpr (std::is_same_v<K, ScriptSlot>) {
            auto comparer = New<SlotComparer>();
            Ref<C> made = New<C>(capacity, comparer);
            comparer->owner = made.Get();
            return made;
        } else {
            return New<C>(capacity);
        }
    }

    static void Fill(FaceTable& table) {
        FillCommon<C, MapWalk<K, V>>(table);
        table.markSlots = [](Object& o, void (*mark)(void*, int), void* context) {
            for (auto walk = As<C>(o).GetEnumerator(); walk.MoveNext();) MarkItem(walk.Current(), mark, context);
        };
    }

    static KeyedTable Keyed() {
        KeyedTable table = SharedKeyed<C, K, V>();
        table.item = [](Object& o, const void* key, void* value) {
            Element<V>::Out(As<C>(o).Item(Element<K>::In(key)), value);
        };
        table.setItem = [](Object& o, const void* key, const void* value) {
            As<C>(o).Item(Element<K>::In(key), Element<V>::In(value));
        };
        table.containsValue = [](Object& o, const void* value) {
            return As<C>(o).ContainsValue(Element<V>::In(value));
        };
        table.byIndex = [](Object& o, int index, void* key, void* value) {
            Element<K>::Out(As<C>(o).GetKey(index), key);
            Element<V>::Out(As<C>(o).GetByIndex(index), value);
        };
        return table;
    }

    static CursorTable Cursor() {
        CursorTable table;
        table.begin = [](Object& o) { As<C>(o).Begin(); };
        table.next = [](Object& o) { return As<C>(o).Next(); };
        table.entry = [](Object& o, CursorPart which, void* key, void* value) {
            if (which == CursorPart::Key) {
                Element<K>::Out(As<C>(o).Key(), key);
            } else {
                Element<V>::Out(As<C>(o).Value(), value);
            }
        };
        table.valueIndex = [](Object& o, const void* value) { return As<C>(o).GetIndex(Element<V>::In(value)); };
        return table;
    }
};

// A concept's table, made once by `Make`, which lives as long as the program.
template <auto Make>
const auto* Kept() {
    static const auto table = Make();
    return &table;
}

template <class C>
const FaceTable& MakeTable(const char* scriptName) {
    using Of = Traits<C>;
    static const FaceTable table = [scriptName] {
        FaceTable made;
        made.scriptName = scriptName;
        made.native = &typeid(C);
        made.slots = Of::kSlots;
        made.create = &Create<C>;
        Of::Fill(made);
        if constexpr (requires { Of::Sequence(); }) made.sequence = Kept<&Of::Sequence>();
        if constexpr (requires { Of::Storage(); }) made.storage = Kept<&Of::Storage>();
        if constexpr (requires { Of::Keyed(); }) made.keyed = Kept<&Of::Keyed>();
        if constexpr (requires { Of::Cursor(); }) made.cursor = Kept<&Of::Cursor>();
        return made;
    }();
    // The containers inside are reached through faces of their own.
    if constexpr (requires { Of::AddInner(scriptName); }) {
        static const bool added = (Of::AddInner(table.scriptName), true);
        (void)added;
    }
    return table;
}

}  // namespace faces

/// Adds the table of the instantiation `C`, which scripts see as the face `scriptName`. Every generated file that
/// names `C` adds it, before `main`; the first one counts.
template <class C>
bool AddFace(const char* scriptName) {
    return AddFaceTable(faces::MakeTable<C>(scriptName));
}

/// A container argument: the invalid-cast error for a face of another instantiation, and the argument-null error for
/// null where the parameter is a reference.
template <class C>
Ref<C> FaceArgument(Object* object, const char* argumentName, bool required) {
    if (!object) {
        if (required) ThrowArgumentNull(argumentName);
        return nullptr;
    }
    auto* typed = dynamic_cast<C*>(object);
    if (!typed) ThrowInvalidCast();
    HoldFaceForNative(*typed);
    return Ref<C>(typed);
}

template <class C>
MonoObject* FaceResult(const Ref<C>& container) {
    return WrapperOf(container.Untyped());
}

template <class C>
MonoObject* FaceOfResult(const C& container) {
    return WrapperOf(const_cast<C*>(&container));
}

/// The class of a C# array's elements, by the runtime's reflection name.
MonoClass* ArrayElementClass(const char* reflectionName);

/// A copy of a sequence, as a C# array of its element type.
template <class T>
MonoArray* ArrayResult(std::span<const T> items, const char* elementName) {
    MonoArray* array = mono_array_new(Domain(), ArrayElementClass(elementName), items.size());
    const int size = mono_array_element_size(mono_object_get_class(reinterpret_cast<MonoObject*>(array)));
    for (std::size_t index = 0; index < items.size(); ++index) {
        Element<T>::Out(items[index], mono_array_addr_with_size(array, size, index));
    }
    return array;
}

/// A copy of a C# array; null is empty.
template <class T>
std::vector<T> ArrayArgument(MonoArray* array) {
    std::vector<T> items;
    if (!array) return items;
    const std::size_t length = mono_array_length(array);
    const int size = mono_array_element_size(mono_object_get_class(reinterpret_cast<MonoObject*>(array)));
    items.reserve(length);
    for (std::size_t index = 0; index < length; ++index) {
        items.push_back(Element<T>::In(mono_array_addr_with_size(array, size, index)));
    }
    return items;
}

}  // namespace qv::runtime
