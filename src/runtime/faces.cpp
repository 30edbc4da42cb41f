/*
 * Lets scripts work on native containers through wrapper objects called faces. A script gets the
 * table of function pointers for a container and hands it back with the container to the calls in
 * `kCalls`, which pick the operation, refuse a missing one and turn C++ errors into script errors.
 * One registry, under one mutex, holds the tables and the Mono classes and thunks, which are
 * dropped when a new domain runs. Script objects are stored natively as slots, so comparing them
 * calls into the script, and their face must live as long as native code uses the container.
 */
#include "runtime/faces.h"

#include <deque>
#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>
#include <mono/metadata/class.h>
#include <mono/metadata/reflection.h>

#include "base/scope_exit.h"
#include "runtime/internal_calls.h"
#include "runtime/keyed_faces.h"
#include "runtime/script_classes.h"
#include "runtime/script_runtime_detail.h"

namespace qv::runtime {
namespace {

// What a script's face passes for each of its type arguments when the C++ instantiation is not one that native code
// names: the argument's System.TypeCode, or these.
constexpr int kAnyObject = 1;
// Lies beyond the last `System.TypeCode`, which is 18 for a string, so it cannot be taken for one.
// The 1 above is that enumeration's own number for an object.
constexpr int kScriptObject = 100;

// The script's `Engine.Faces.Kind` has the same numbers.
enum class Kind { List, Array, CSBetterList, CSBetterQueue, Set, Dictionary, Map, CSBetterDic, MultiDictionary };

// The tables by type and the fallbacks stay for the life of the process. Everything that comes
// from Mono belongs to one domain and must be read only after `Refresh`, or after the generation
// check in the case of `held`.
struct Registry {
    std::mutex mutex;
    // Keyed by the address of the `type_info`, so a lookup has to bring the same address that the
    // table was registered with.
    std::unordered_map<const std::type_info*, const FaceTable*> byType;
    // The instantiations that serve faces which scripts make with no native counterpart, by kind and representation.
    std::map<std::tuple<int, int, int>, const FaceTable*> fallbacks;

    // Per domain: the face class of each table, and the classes of array elements.
    ScriptClasses<FaceTable> classes;
    // By reflection name, filled by `ArrayElementClass`.
    std::unordered_map<std::string, MonoClass*> elements;

    // The faces of script-made containers that native code holds: a strong handle on each.
    int heldGeneration = -1;
    // The bare pointer stays valid while its entry stands: the strong handle keeps the face alive,
    // and the face has a count on the container.
    std::unordered_map<Object*, std::uint32_t> held;

    // The class `Engine.Face`, against which `ElementWrapper` tests the class that a keyed call
    // expects.
    MonoClass* faceClass = nullptr;
    // These four are filled on first use by `SlotThunk` and set back to null by `Refresh`, since a
    // thunk of a stopped domain must not be called.
    MonoMethod* slotsEqual = nullptr;
    MonoMethod* slotHash = nullptr;
    void* slotsEqualThunk = nullptr;
    void* slotHashThunk = nullptr;
};

// Made on first use, because tables are registered during static initialisation, in whatever order
// the units run. It is never destroyed, so static destructors that still reach it at exit find it
// whole.
Registry& Faces() {
    static auto& registry = *new Registry;
    return registry;
}

// The per-domain caches, emptied when a new domain runs. The caller holds the mutex.
void Refresh(Registry& registry) {
    // A false answer means that the domain is the same and the caches still hold. The `held`
    // handles are not touched here, as they follow a generation number of their own.
    if (!registry.classes.Refresh()) return;
    registry.elements.clear();
    registry.faceClass = mono_class_from_name(State().coreImage, "Engine", "Face");
    registry.slotsEqual = registry.slotHash = nullptr;
    registry.slotsEqualThunk = registry.slotHashThunk = nullptr;
}

// The pointer comes from the script, which got it from `CallTable`. The cast checks nothing, so no
// other pointer may be passed.
const FaceTable& Need(const void* table) {
    if (!table) throw NotSupportedError("The collection has no native operations.");
    return *static_cast<const FaceTable*>(table);
}

// Gives the function back once it is known not to be null, so that a call can be written in one
// expression. A null entry in a table is how a container says that it lacks an operation.
template <class Function>
Function Operation(Function function) {
    if (!function) throw NotSupportedError("The collection does not support this operation.");
    return function;
}

// An operation of one of the concept tables, which the container may lack as a whole.
template <class Table, class Function>
Function Operation(const Table* table, Function Table::*operation) {
    if (!table) throw NotSupportedError("The collection does not support this operation.");
    return Operation(table->*operation);
}

// A face with no native object behind it gives the script a null reference error here, before any
// operation could follow the pointer.
Object& Container(Object* native) {
    if (!native) ThrowNullReference();
    return *native;
}

// The fallback instantiations: what a face made by a script holds when native code names no such container.

template <class T>
constexpr int CodeOf() {
    // The plain numbers are those of `System.TypeCode`: `std::int32_t` gives 9 and `std::string`
    // 18. A type outside the list gives 0.
    if constexpr (std::is_same_v<T, bool>) return 3;
    if constexpr (std::is_same_v<T, char16_t>) return 4;
    if constexpr (std::is_same_v<T, std::int8_t>) return 5;
    if constexpr (std::is_same_v<T, std::uint8_t>) return 6;
    if constexpr (std::is_same_v<T, std::int16_t>) return 7;
    if constexpr (std::is_same_v<T, std::uint16_t>) return 8;
    if constexpr (std::is_same_v<T, std::int32_t>) return 9;
    if constexpr (std::is_same_v<T, std::uint32_t>) return 10;
    if constexpr (std::is_same_v<T, std::int64_t>) return 11;
    if constexpr (std::is_same_v<T, std::uint64_t>) return 12;
    if constexpr (std::is_same_v<T, float>) return 13;
    if constexpr (std::is_same_v<T, double>) return 14;
    if constexpr (std::is_same_v<T, std::string>) return 18;
    if constexpr (std::is_same_v<T, Value>) return kAnyObject;
    if constexpr (std::is_same_v<T, ScriptSlot>) return kScriptObject;
    return 0;
}

// A script object has no name in the core assembly: its face is never made afresh, so it needs none.
template <class T>
std::string ReflectionName() {
    switch (CodeOf<T>()) {
        case 3: return "System.Boolean";
        case 4: return "System.Char";
        case 5: return "System.SByte";
        case 6: return "System.Byte";
        case 7: return "System.Int16";
        case 8: return "System.UInt16";
        case 9: return "System.Int32";
        case 10: return "System.UInt32";
        case 11: return "System.Int64";
        case 12: return "System.UInt64";
        case 13: return "System.Single";
        case 14: return "System.Double";
        case 18: return "System.String";
        case kAnyObject: return "System.Object";
        default: return "";
    }
}

// Registers one instantiation both by its C++ type and by its representation. A dictionary from
// `std::int32_t` to `std::string` gets the name
// "Engine.Dictionary`2[[System.Int32],[System.String]]" and the key (5, 9, 18), where 5 is its
// place in `Kind`.
template <class C, class... Args>
void AddFallback(Kind kind, const char* face) {
    std::string name = fmt::format("{}`{}[", face, sizeof...(Args));
    bool named = true;
    const char* separator = "";
    for (const std::string& argument : {ReflectionName<Args>()...}) {
        // One argument without a name, which is a script object, leaves the whole table unnamed,
        // since a name with an empty pair of brackets would denote no type.
        named = named && !argument.empty();
        name += fmt::format("{}[{}]", separator, argument);
        separator = ",";
    }
    name += "]";
    // `KeepName` makes the text outlive this function, whose local string ends with it.
    const FaceTable& table = faces::MakeTable<C>(named ? KeepName(name) : "");
    AddFaceTable(table);
    // The added 0 stands in for the second argument of a kind that has one: a list of
    // `std::int32_t` is filed under (0, 9, 0). `CallCreate` has to be given the same 0.
    const int codes[] = {CodeOf<Args>()..., 0};
    Faces().fallbacks.emplace(std::make_tuple(static_cast<int>(kind), codes[0], sizeof...(Args) > 1 ? codes[1] : 0),
                              &table);
}

template <class T>
void AddSequences() {
    AddFallback<List<T>, T>(Kind::List, "Engine.List");
    AddFallback<Array<T>, T>(Kind::Array, "Engine.Array");
    AddFallback<CSBetterList<T>, T>(Kind::CSBetterList, "CSBetterList");
    AddFallback<CSBetterQueue<T>, T>(Kind::CSBetterQueue, "CSBetterQueue");
}

template <class K, class V>
void AddKeyed() {
    AddFallback<Dictionary<K, V>, K, V>(Kind::Dictionary, "Engine.Dictionary");
    AddFallback<Map<K, V>, K, V>(Kind::Map, "Map");
}

template <class K, class V>
void AddHolder() {
    AddFallback<CSBetterDic<K, V>, K, V>(Kind::CSBetterDic, "CSBetterDic");
    // A map of lists hashes its keys by themselves, so a script's own object is no key of one.
    if constexpr (!std::is_same_v<K, ScriptSlot>) {
        AddFallback<MultiDictionary<K, V>, K, V>(Kind::MultiDictionary, "MultiDictionary");
    }
}

template <class K>
void AddHolders() {
    AddHolder<K, std::int32_t>();
    AddHolder<K, std::int64_t>();
    AddHolder<K, float>();
    AddHolder<K, double>();
    AddHolder<K, bool>();
    AddHolder<K, std::string>();
    AddHolder<K, Value>();
    AddHolder<K, ScriptSlot>();
}

// For a key type this makes a set and, for each of eight value types, a dictionary, a map, a
// `CSBetterDic` and a `MultiDictionary`: 33 tables. For `ScriptSlot` it is 25, as the eight
// `MultiDictionary` tables fall away.
template <class K>
void AddKeyedBy() {
    AddHolders<K>();
    AddFallback<Set<K>, K>(Kind::Set, "Engine.Set");
    AddKeyed<K, std::int32_t>();
    AddKeyed<K, std::int64_t>();
    AddKeyed<K, float>();
    AddKeyed<K, double>();
    AddKeyed<K, bool>();
    AddKeyed<K, std::string>();
    AddKeyed<K, Value>();
    AddKeyed<K, ScriptSlot>();
}

// A type added here needs its number in `CodeOf` and its name in `ReflectionName`. Two types
// without a number would share the key 0, and the second would be lost, because `emplace` keeps
// the first.
void AddFallbacks() {
    AddSequences<bool>();
    AddSequences<char16_t>();
    AddSequences<std::int8_t>();
    AddSequences<std::uint8_t>();
    AddSequences<std::int16_t>();
    AddSequences<std::uint16_t>();
    AddSequences<std::int32_t>();
    AddSequences<std::uint32_t>();
    AddSequences<std::int64_t>();
    AddSequences<std::uint64_t>();
    AddSequences<float>();
    AddSequences<double>();
    AddSequences<std::string>();
    AddSequences<Value>();
    AddSequences<ScriptSlot>();
    AddKeyedBy<std::int32_t>();
    AddKeyedBy<std::int64_t>();
    AddKeyedBy<std::string>();
    AddKeyedBy<ScriptSlot>();
    AddKeyedBy<std::uint32_t>();
    // A map also takes keys of floats, to objects, and of characters, to characters.
    AddFallback<Map<float, std::string>, float, std::string>(Kind::Map, "Map");
    AddFallback<Map<float, Value>, float, Value>(Kind::Map, "Map");
    AddFallback<Map<float, ScriptSlot>, float, ScriptSlot>(Kind::Map, "Map");
    AddFallback<Map<char16_t, char16_t>, char16_t, char16_t>(Kind::Map, "Map");
}

// The internal calls. Each catches, so that no error unwinds through the script's frames.

template <class Function>
auto Guarded(const Function& function) noexcept -> decltype(function()) {
    try {
        return function();
    } catch (...) {
        // Takes no argument, so it has to run inside the handler, where the current exception is
        // still at hand.
        RaiseInScript();
        // The caller then gets null, 0 or false, which stands for no result, since the error is
        // what the script is to see.
        if constexpr (!std::is_void_v<decltype(function())>) return {};
    }
}

// The address is opaque to the script, which passes it as the first argument of the other calls
// and so spares them this lookup by type.
const void* CallTable(Object* native) {
    return Guarded([&]() -> const void* {
        const FaceTable* table = FaceTableOf(Container(native));
        if (!table) throw NotSupportedError("The object is not a collection that scripts can reach.");
        return table;
    });
}

Object* CallCreate(MonoReflectionType* face, int kind, int first, int second, int length) {
    return Guarded([&]() -> Object* {
        Registry& registry = Faces();
        const FaceTable* table = nullptr;
        {
            const std::lock_guard lock(registry.mutex);
            Refresh(registry);
            // The exact face class goes first, so an instantiation that native code names is
            // preferred. Otherwise the numbers decide: a list of script objects, for instance, is
            // looked up as (0, 100, 0).
            table = registry.classes.TableOf(mono_class_from_mono_type(mono_reflection_type_get_type(face)));
            if (!table) {
                const auto fallback = registry.fallbacks.find(std::make_tuple(kind, first, second));
                if (fallback != registry.fallbacks.end()) table = fallback->second;
            }
        }
        // Reached with the mutex released. It is not recursive, so a `create` that came back to
        // the registry under the lock would block for good.
        if (!table) throw NotSupportedError("No native collection holds elements of these types.");
        return table->create(length);
    });
}

// What every container has.

int CallSlots(const void* table) {
    return Guarded([&] { return static_cast<int>(Need(table).slots); });
}
int CallCount(const void* table, Object* native) {
    return Guarded([&] { return Operation(Need(table).count)(Container(native)); });
}
void CallClear(const void* table, Object* native) {
    Guarded([&] { Operation(Need(table).clear)(Container(native)); });
}
Object* CallWalk(const void* table, Object* native) {
    return Guarded([&] { return Operation(Need(table).walk)(Container(native)); });
}
MonoBoolean CallMoveNext(Object* walk) {
    // A walk carries its own operations and needs no table. The cast is unchecked, so the object
    // must be one that `CallWalk` gave out.
    return Guarded([&] { return static_cast<MonoBoolean>(static_cast<FaceWalk&>(Container(walk)).MoveNext()); });
}
void CallCurrent(Object* walk, void* item) {
    // The second place is for the value of a pair and is null here; `PairCall::Current` passes
    // both.
    Guarded([&] { static_cast<FaceWalk&>(Container(walk)).Current(item, nullptr); });
}
void CallMarkSlots(const void* table, Object* native, MonoArray* marks) {
    Guarded([&] {
        // The table takes a plain function pointer, which cannot capture, so the array and its
        // length travel through the `void*`.
        struct Context {
            MonoArray* marks;
            std::size_t length;
        } context{marks, mono_array_length(marks)};
        Operation(Need(table).markSlots)(
            Container(native),
            [](void* place, int slot) {
                auto& into = *static_cast<Context*>(place);
                // A slot that does not fit is passed over: with four marks, slots 0 to 3 are
                // marked and slot 4 is ignored.
                if (InRange(slot, into.length)) mono_array_set(into.marks, MonoBoolean, slot, 1);
            },
            &context);
    });
}

// Sequences.

void CallGet(const void* table, Object* native, int index, void* item) {
    // In this group `item` is the address of one element in the form that the table's element type
    // reads and writes. A container that is no sequence has no such table at all, and one that
    // lacks a single operation has a null entry; both end in the same error.
    Guarded([&] { Operation(Need(table).sequence, &SequenceTable::get)(Container(native), index, item); });
}
void CallSet(const void* table, Object* native, int index, const void* item) {
    Guarded([&] { Operation(Need(table).sequence, &SequenceTable::set)(Container(native), index, item); });
}
void CallAdd(const void* table, Object* native, const void* item) {
    Guarded([&] { Operation(Need(table).sequence, &SequenceTable::add)(Container(native), item); });
}
void CallInsert(const void* table, Object* native, int index, const void* item) {
    Guarded([&] { Operation(Need(table).sequence, &SequenceTable::insert)(Container(native), index, item); });
}
void CallRemoveAt(const void* table, Object* native, int index) {
    Guarded([&] { Operation(Need(table).sequence, &SequenceTable::removeAt)(Container(native), index); });
}
int CallIndexOf(const void* table, Object* native, const void* item) {
    return Guarded([&] { return Operation(Need(table).sequence, &SequenceTable::indexOf)(Container(native), item); });
}
void CallReverse(const void* table, Object* native) {
    Guarded([&] { Operation(Need(table).sequence, &SequenceTable::reverse)(Container(native)); });
}
void CallSort(const void* table, Object* native, MonoObject* comparison) {
    Guarded([&] { Operation(Need(table).sequence, &SequenceTable::sort)(Container(native), comparison); });
}

// The lists that keep their storage.

MonoBoolean CallTake(const void* table, Object* native, void* item) {
    return Guarded([&] {
        return static_cast<MonoBoolean>(Operation(Need(table).storage, &StorageTable::take)(Container(native), item));
    });
}
void CallSpare(const void* table, Object* native, void* item) {
    Guarded([&] { Operation(Need(table).storage, &StorageTable::spare)(Container(native), item); });
}
void CallRelease(const void* table, Object* native) {
    Guarded([&] { Operation(Need(table).storage, &StorageTable::release)(Container(native)); });
}
void CallRemoveRange(const void* table, Object* native, int start) {
    Guarded([&] { Operation(Need(table).storage, &StorageTable::removeRange)(Container(native), start); });
}
int CallField(const void* table, Object* native, StorageField which) {
    return Guarded([&] { return Operation(Need(table).storage, &StorageTable::field)(Container(native), which); });
}
void CallSetField(const void* table, Object* native, StorageField which, int value) {
    Guarded([&] { Operation(Need(table).storage, &StorageTable::setField)(Container(native), which, value); });
}
MonoObject* CallBuffer(const void* table, Object* native, MonoReflectionType* face) {
    return Guarded([&] {
        // The reflection type names the face class for the object that comes back, because the
        // native side alone may not know which one the script expects. `CallInner` does the same.
        return Operation(Need(table).storage, &StorageTable::buffer)(
            Container(native), mono_class_from_mono_type(mono_reflection_type_get_type(face)));
    });
}
void CallSetBuffer(const void* table, Object* native, Object* list) {
    Guarded([&] { Operation(Need(table).storage, &StorageTable::setBuffer)(Container(native), list); });
}

// Sets and keyed collections by their keys; the calls with a key and a value are `CallPair`'s.

MonoBoolean CallContains(const void* table, Object* native, const void* key) {
    return Guarded([&] {
        return static_cast<MonoBoolean>(Operation(Need(table).keyed, &KeyedTable::contains)(Container(native), key));
    });
}
MonoBoolean CallRemove(const void* table, Object* native, const void* key) {
    return Guarded([&] {
        return static_cast<MonoBoolean>(Operation(Need(table).keyed, &KeyedTable::remove)(Container(native), key));
    });
}
MonoBoolean CallAddNew(const void* table, Object* native, const void* item) {
    return Guarded([&] {
        return static_cast<MonoBoolean>(Operation(Need(table).keyed, &KeyedTable::addNew)(Container(native), item));
    });
}
MonoObject* CallInner(const void* table, Object* native, InnerPart which, MonoReflectionType* face) {
    return Guarded([&] {
        return Operation(Need(table).keyed, &KeyedTable::inner)(
            Container(native), which, mono_class_from_mono_type(mono_reflection_type_get_type(face)));
    });
}

// The map's cursor.

void CallBegin(const void* table, Object* native) {
    // The position is reached through the map itself, with no walk object, so two loops over one
    // map move the same cursor. `CallNext` advances it, and `PairCall::Cursor` reads the entry.
    Guarded([&] { Operation(Need(table).cursor, &CursorTable::begin)(Container(native)); });
}
MonoBoolean CallNext(const void* table, Object* native) {
    return Guarded(
        [&] { return static_cast<MonoBoolean>(Operation(Need(table).cursor, &CursorTable::next)(Container(native))); });
}

// One call for every operation with a key and a value, so that a face picks the element forms once for all of them.
// The script's `Engine.PairCall` has the same numbers; `index` is the position, the cursor's part or the cover.
enum class PairCall : int {
    // Counted from 0, so `TryGet` is 3 and `AddOrCover` 9. A new operation has to take the same
    // place in the script's enumeration, or the numbers after it would select the wrong ones.
    Item,
    SetItem,
    AddPair,
    TryGet,
    ContainsValue,
    Current,
    Cursor,
    ByIndex,
    ValueIndex,
    AddOrCover
};

// The face class that the keyed call in progress expects of a value that is a container, if the value's type is one.
thread_local MonoClass* tValueFace = nullptr;

int CallPair(const void* table, Object* native, PairCall operation, int index, void* key, void* value,
             MonoReflectionType* valueFace) {
    // Keyed calls can nest, since hashing or comparing a slot runs script code that may use
    // another collection. The outer call's class is put back on leaving, also after an error, so
    // that `ElementWrapper` does not see the inner one's.
    MonoClass* const outer = tValueFace;
    tValueFace = valueFace ? mono_class_from_mono_type(mono_reflection_type_get_type(valueFace)) : nullptr;
    const ScopeExit restore([&] { tValueFace = outer; });
    return Guarded([&]() -> int {
        const FaceTable& faces = Need(table);
        Object& container = Container(native);
        const KeyedTable* keyed = faces.keyed;
        // One integer serves every result: 1 or 0 for a yes or no, the index for `ValueIndex`, and
        // 0 for the operations that give nothing or write to `key` and `value`.
        switch (operation) {
            case PairCall::Item: Operation(keyed, &KeyedTable::item)(container, key, value); return 0;
            case PairCall::SetItem: Operation(keyed, &KeyedTable::setItem)(container, key, value); return 0;
            case PairCall::AddPair: Operation(keyed, &KeyedTable::addPair)(container, key, value); return 0;
            case PairCall::TryGet: return Operation(keyed, &KeyedTable::tryGet)(container, key, value) ? 1 : 0;
            case PairCall::ContainsValue: return Operation(keyed, &KeyedTable::containsValue)(container, value) ? 1 : 0;
            // Here the object is a walk, not the container, but a table is still required, because
            // `Need` has run above.
            case PairCall::Current: static_cast<FaceWalk&>(container).Current(key, value); return 0;
            case PairCall::Cursor:
                Operation(faces.cursor, &CursorTable::entry)(container, static_cast<CursorPart>(index), key, value);
                return 0;
            case PairCall::ByIndex: Operation(keyed, &KeyedTable::byIndex)(container, index, key, value); return 0;
            case PairCall::ValueIndex: return Operation(faces.cursor, &CursorTable::valueIndex)(container, value);
            case PairCall::AddOrCover:
                Operation(keyed, &KeyedTable::addOrCover)(container, key, value, index != 0);
                return 0;
            // Reached for a number that the enumeration does not have.
            default: throw NotSupportedError("The collection does not support this operation.");
        }
    });
}

template <class Function>
InternalCall Call(const char* name, Function* function) {
    // The cast drops the signature, so nothing checks that the script's declaration has the same
    // parameters; a change to one of these functions has to be made on both sides.
    return {name, reinterpret_cast<const void*>(function)};
}

// Calls that take the address of an element belong to the generic classes `Calls`, with one type
// argument or two; the others belong to the plain `Faces`. Each name must match the script's
// declaration exactly.
const InternalCall kCalls[] = {
    Call("Engine.Faces::Table", &CallTable),
    Call("Engine.Faces::Create", &CallCreate),
    Call("Engine.Faces::Slots", &CallSlots),
    Call("Engine.Faces::Count", &CallCount),
    Call("Engine.Faces::Clear", &CallClear),
    Call("Engine.Faces::Walk", &CallWalk),
    Call("Engine.Faces::MoveNext", &CallMoveNext),
    Call("Engine.Faces::MarkSlots", &CallMarkSlots),
    Call("Engine.Faces::RemoveAt", &CallRemoveAt),
    Call("Engine.Faces::Reverse", &CallReverse),
    Call("Engine.Faces::Sort", &CallSort),
    Call("Engine.Faces::Release", &CallRelease),
    Call("Engine.Faces::RemoveRange", &CallRemoveRange),
    Call("Engine.Faces::Field", &CallField),
    Call("Engine.Faces::SetField", &CallSetField),
    Call("Engine.Faces::Buffer", &CallBuffer),
    Call("Engine.Faces::SetBuffer", &CallSetBuffer),
    Call("Engine.Faces::Inner", &CallInner),
    Call("Engine.Faces::Begin", &CallBegin),
    Call("Engine.Faces::Next", &CallNext),
    Call("Engine.Calls`1::Current", &CallCurrent),
    Call("Engine.Calls`1::Get", &CallGet),
    Call("Engine.Calls`1::Set", &CallSet),
    Call("Engine.Calls`1::Add", &CallAdd),
    Call("Engine.Calls`1::Insert", &CallInsert),
    Call("Engine.Calls`1::IndexOf", &CallIndexOf),
    Call("Engine.Calls`1::Take", &CallTake),
    Call("Engine.Calls`1::Spare", &CallSpare),
    Call("Engine.Calls`1::Contains", &CallContains),
    Call("Engine.Calls`1::Remove", &CallRemove),
    Call("Engine.Calls`1::AddNew", &CallAddNew),
    Call("Engine.Calls`2::Pair", &CallPair),
};

// Runs during static initialisation and must stay below `kCalls`, which is initialised in order of
// definition and is read here.
[[maybe_unused]] const bool kAdded = (AddFallbacks(), AddInternalCalls(kCalls), true);

// The face of a script-made container, which holds the script's objects; null once it is gone.
MonoObject* FaceOf(const Object& container) {
    // A link of 0 means that there is no face, and a null target that it has been collected. Both
    // raise, since the slots' objects cannot be reached without it.
    const std::uint32_t link = detail::ObjectAccess::ScriptLink(container);
    MonoObject* face = link ? mono_gchandle_get_target(link) : nullptr;
    if (!face) throw InvalidOperationError("The collection's script objects are gone.");
    return face;
}

// `method` and `thunk` refer to the registry's own fields. `Refresh` therefore empties them for a
// new domain before the test below, and what is found is kept for later calls.
void* SlotThunk(MonoMethod*& method, void*& thunk, const char* name, int parameters) {
    Registry& registry = Faces();
    const std::lock_guard lock(registry.mutex);
    Refresh(registry);
    if (!thunk) {
        MonoClass* faces = mono_class_from_name(State().coreImage, "Engine", "Faces");
        method = faces ? mono_class_get_method_from_name(faces, name, parameters) : nullptr;
        if (!method) throw InvalidDataError(fmt::format("The core assembly has no Engine.Faces.{}.", name));
        thunk = mono_method_get_unmanaged_thunk(method);
    }
    return thunk;
}

}  // namespace

MonoClass* ArrayElementClass(const char* reflectionName) {
    Registry& registry = Faces();
    const std::lock_guard lock(registry.mutex);
    Refresh(registry);
    const auto found = registry.elements.find(reflectionName);
    if (found != registry.elements.end()) return found->second;
    MonoType* type = mono_reflection_type_from_name(const_cast<char*>(reflectionName), State().coreImage);
    // A name that is not found is not cached, so each further request looks it up and raises
    // again.
    if (!type) throw InvalidOperationError(fmt::format("Scripts have no type {}.", reflectionName));
    MonoClass* element = mono_class_from_mono_type(type);
    registry.elements.emplace(reflectionName, element);
    return element;
}

Object* ElementObject(MonoObject* wrapper, bool (*isT)(Object&)) {
    if (!wrapper) return nullptr;
    // Tested before `NativeOf`, which is meant for wrappers of native objects and not for a
    // script's other objects.
    if (!mono_class_is_subclass_of(mono_object_get_class(wrapper), State().nativeObjectClass, false)) {
        ThrowInvalidCast();
    }
    Object* object = NativeOf(wrapper);
    // A wrapper with no native object gives null and not a cast error; `isT` is asked only about
    // an object that exists.
    if (object && !isT(*object)) ThrowInvalidCast();
    return object;
}

MonoObject* ElementWrapper(Object* object) {
    // Holds for a container that has no wrapper yet and whose type has no face class of its own,
    // as happens with a value made from an unnamed fallback. The expected class of the keyed call
    // in progress then decides. The two lookups lock the mutex themselves, so they have to come
    // before the lock below.
    if (object && tValueFace && detail::ObjectAccess::ScriptLink(*object) == 0 && FaceTableOf(*object) &&
        !FaceClassOf(*object)) {
        Registry& registry = Faces();
        MonoClass* face = nullptr;
        {
            const std::lock_guard lock(registry.mutex);
            Refresh(registry);
            face = registry.faceClass;
        }
        // A value declared as something other than a face, such as a plain object, goes on to the
        // ordinary wrapper.
        if (face && mono_class_is_subclass_of(tValueFace, face, false)) return WrapperOf(object, tValueFace);
    }
    return WrapperOf(object);
}

// "Engine.Dictionary`2[[System.Int32],[System.String]]" gives "System.Int32" and "System.String".
// A null name, or one without brackets, gives an empty list.
std::vector<std::string> FaceArguments(const char* scriptName) {
    std::vector<std::string> arguments;
    const std::string_view name = scriptName ? scriptName : "";
    const std::size_t open = name.find('[');
    if (open == std::string_view::npos) return arguments;
    // "[[A],[B]]": the arguments are the groups one level in.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t at = open; at < name.size(); ++at) {
        if (name[at] == '[') {
            // Deeper brackets only change the count, so a generic argument stays whole:
            // "[[Engine.List`1[[System.Int32]]]]" gives the one argument
            // "Engine.List`1[[System.Int32]]".
            if (++depth == 2) start = at + 1;
        } else if (name[at] == ']') {
            if (depth-- == 2) arguments.emplace_back(name.substr(start, at - start));
        }
    }
    return arguments;
}

const char* KeepName(std::string name) {
    static auto& names = *new std::deque<std::string>;
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    // A deque does not move its elements when it grows at the end, so the pointers given out
    // earlier stay valid. In a vector, a short string kept inside its object would move with it.
    return names.emplace_back(std::move(name)).c_str();
}

Value Element<Value>::In(const void* place) {
    // The place holds a reference to the script object, not the object itself, hence the pointer
    // to a pointer.
    return FromScriptObject(*static_cast<MonoObject* const*>(place));
}

void Element<Value>::Out(const Value& value, void* place) {
    StoreReference(place, ToScriptObject(value));
}

bool faces::SlotComparer::AreEqual(const ScriptSlot& a, const ScriptSlot& b) const {
    // The same slot is equal to itself, and a null slot to no other, without a call into the
    // script. Only two different slots that both hold something are compared there.
    if (a.index == b.index) return true;
    if (a.IsNull() || b.IsNull()) return false;
    Registry& registry = Faces();
    // The 3 counts the face and the two indexes. The mutex is free again when the thunk runs, so
    // the script's comparison may itself use collections.
    void* thunk = SlotThunk(registry.slotsEqual, registry.slotsEqualThunk, "SlotsEqual", 3);
    return CallThunk<MonoBoolean>(thunk, FaceOf(*owner), a.index, b.index) != 0;
}

int faces::SlotComparer::HashOf(const ScriptSlot& value) const {
    // Equal slots must have equal hashes; a null slot has no script object to ask, so it gets a
    // fixed one.
    if (value.IsNull()) return 0;
    Registry& registry = Faces();
    void* thunk = SlotThunk(registry.slotHash, registry.slotHashThunk, "SlotHash", 2);
    return CallThunk<int>(thunk, FaceOf(*owner), value.index);
}

bool AddFaceTable(const FaceTable& table) {
    Registry& registry = Faces();
    const std::lock_guard lock(registry.mutex);
    // The first table of a type stays, and a later one is left out of both maps. There is no
    // `Refresh` here, as this runs during static initialisation, before there is a domain. The
    // result is true in either case, which suits the initialiser of a static flag.
    if (registry.byType.emplace(table.native, &table).second) {
        registry.classes.Add(table);
    }
    return true;
}

const FaceTable* FaceTableOf(const Object& object) {
    Registry& registry = Faces();
    const std::lock_guard lock(registry.mutex);
    // `typeid` on the reference gives the object's actual type, so a container is found even when
    // it is passed as a plain `Object`.
    const auto found = registry.byType.find(&typeid(object));
    return found == registry.byType.end() ? nullptr : found->second;
}

MonoClass* FaceClassOf(const Object& object) {
    Registry& registry = Faces();
    const std::lock_guard lock(registry.mutex);
    const auto table = registry.byType.find(&typeid(object));
    // Null stands for a type without a table as well as for one whose table has no face class in
    // this domain.
    if (table == registry.byType.end()) return nullptr;
    Refresh(registry);
    return registry.classes.ClassOf(*table->second);
}

void HoldFaceForNative(Object& container) {
    const FaceTable* table = FaceTableOf(container);
    // Without script slots the container holds everything itself and its face may be collected and
    // made again. With them the face holds the elements, and losing it would leave indexes that
    // lead nowhere.
    if (!table || table->slots == SlotArguments::None) return;
    Registry& registry = Faces();
    const std::lock_guard lock(registry.mutex);
    if (registry.heldGeneration != State().generation) {
        // Handles of an earlier domain are dropped without being freed, since they ended with it.
        registry.held.clear();
        registry.heldGeneration = State().generation;
    }
    // One handle per container: a second would be made before `emplace` refused it, and nothing
    // would ever free it.
    if (registry.held.contains(&container)) return;
    registry.held.emplace(&container, mono_gchandle_new(FaceOf(container), false));
}

void ReleaseUnheldFaces() {
    Registry& registry = Faces();
    // Gathered under the lock and freed after it, so that no call into Mono's handle functions is
    // made while the registry is locked.
    std::vector<std::uint32_t> released;
    {
        const std::lock_guard lock(registry.mutex);
        if (registry.heldGeneration != State().generation) {
            // Those of a stopped domain went with it.
            registry.held.clear();
            return;
        }
        for (auto held = registry.held.begin(); held != registry.held.end();) {
            // The face's own count is the last.
            if (detail::ObjectAccess::Count(*held->first) <= 1) {
                released.push_back(held->second);
                held = registry.held.erase(held);
            } else {
                ++held;
            }
        }
    }
    // From here on the collector may take the face, and the container can go with its last count.
    for (const std::uint32_t handle : released) mono_gchandle_free(handle);
}

}  // namespace qv::runtime
