using System;
using System.Collections;
using System.Collections.Generic;
using System.Runtime.CompilerServices;

namespace Engine {

/// The host's side of the container faces. Each call takes the instantiation's table and the native container; an
/// element crosses by reference to a variable of its C# type.
internal static class Faces {
    /// The containers that a face made by a script may hold, as the host numbers them.
    internal enum Kind { List, Array, CSBetterList, CSBetterQueue, Set, Dictionary, Map, CSBetterDic, MultiDictionary }

    /// Which of the type arguments the native container holds as slots, as the host's table says.
    [Flags]
    internal enum SlotArguments { None = 0, First = 1, Second = 2, Both = 3 }

    /// The integer fields of a list that keeps its storage.
    internal enum StorageField { Size, PopIndex, PushIndex }
    /// The half of the entry under a map's cursor that the caller reads.
    internal enum CursorPart { Key, Value }
    /// A container inside one that holds containers: its map, its key list or its value list.
    internal enum InnerPart { Map, Keys, Values }

    // What every container has.
    [MethodImpl(MethodImplOptions.InternalCall)] internal static extern IntPtr Table(IntPtr native);
    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern IntPtr Create(Type face, Kind kind, int first, int second, int length);
    [MethodImpl(MethodImplOptions.InternalCall)] internal static extern SlotArguments Slots(IntPtr table);
    [MethodImpl(MethodImplOptions.InternalCall)] internal static extern int Count(IntPtr table, IntPtr native);
    [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void Clear(IntPtr table, IntPtr native);
    [MethodImpl(MethodImplOptions.InternalCall)] internal static extern IntPtr Walk(IntPtr table, IntPtr native);
    [MethodImpl(MethodImplOptions.InternalCall)] internal static extern bool MoveNext(IntPtr walk);
    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern void MarkSlots(IntPtr table, IntPtr native, bool[] marks);

    // Sequences; their element calls are `Calls<T>`'s.
    [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void RemoveAt(IntPtr table, IntPtr native, int index);
    [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void Reverse(IntPtr table, IntPtr native);
    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern void Sort(IntPtr table, IntPtr native, Delegate comparison);

    // The lists that keep their storage.
    [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void Release(IntPtr table, IntPtr native);
    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern void RemoveRange(IntPtr table, IntPtr native, int start);
    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern int Field(IntPtr table, IntPtr native, StorageField which);
    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern void SetField(IntPtr table, IntPtr native, StorageField which, int value);
    [MethodImpl(MethodImplOptions.InternalCall)] internal static extern object Buffer(IntPtr table, IntPtr native, Type face);
    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern void SetBuffer(IntPtr table, IntPtr native, IntPtr list);

    // Keyed collections that hold containers; their calls with a key and a value are `Calls<K, V>.Pair`.
    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern object Inner(IntPtr table, IntPtr native, InnerPart which, Type face);

    // The map's cursor.
    [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void Begin(IntPtr table, IntPtr native);
    [MethodImpl(MethodImplOptions.InternalCall)] internal static extern bool Next(IntPtr table, IntPtr native);

    // How the host holds an element of a type for which no native container exists, beside the numbers, whose codes
    // are their `TypeCode`s.
    internal const int AnyObject = 1, Text = 18, ScriptObject = 100;

    /// How the host holds an element of this type when no native container of it exists: as a number, a text, any
    /// object, or a slot in the face's own array of the script's objects, where a record is kept boxed, so that what
    /// goes in and what comes out are copies, as with any container of values.
    internal static int CodeOf(Type type) {
        if (type == typeof(object)) return AnyObject;
        if (type == typeof(string)) return Text;
        if (type.IsEnum) type = Enum.GetUnderlyingType(type);
        if (type.IsPrimitive) {
            int code = (int)Type.GetTypeCode(type);
            return code >= 3 && code <= 14 ? code : 0;
        }
        return ScriptObject;
    }

    internal static IntPtr Make(Type face, Kind kind, Type first, Type second, int length) {
        return Create(face, kind, CodeOf(first), second == null ? 0 : CodeOf(second), length);
    }

    // For the host: a key's equality and hash, when the key is a script's own object, by the face's own rule.
    static bool SlotsEqual(object face, int first, int second) {
        var owner = (Face)face;
        return owner.KeysEqual(owner.slots.At(first), owner.slots.At(second));
    }

    static int SlotHash(object face, int slot) {
        var owner = (Face)face;
        object item = owner.slots.At(slot);
        return item == null ? 0 : owner.KeyHash(item);
    }
}

/// Whether the items of a script class have no order of their own and stand level in a sort: the class compares for
/// equality or enumerates bytes, and orders neither itself nor objects.
internal static class Level<T> {
    internal static readonly bool Always = Find(typeof(T));

    static bool Find(Type type) {
        if (type.IsValueType || type.IsInterface || type.Assembly == typeof(object).Assembly
            || type.Assembly == typeof(Face).Assembly) {
            return false;
        }
        if (typeof(IComparable<T>).IsAssignableFrom(type) || typeof(IComparable).IsAssignableFrom(type)) return false;
        return typeof(IEquatable<T>).IsAssignableFrom(type) || typeof(IEnumerable<byte>).IsAssignableFrom(type);
    }
}

/// The element calls: `item` is read, written or both.
internal static class Calls<T> {
    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern void Get(IntPtr table, IntPtr native, int index, ref T item);
    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern void Set(IntPtr table, IntPtr native, int index, ref T item);
    [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void Add(IntPtr table, IntPtr native, ref T item);
    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern void Insert(IntPtr table, IntPtr native, int index, ref T item);
    [MethodImpl(MethodImplOptions.InternalCall)] internal static extern int IndexOf(IntPtr table, IntPtr native, ref T item);
    [MethodImpl(MethodImplOptions.InternalCall)] internal static extern bool Take(IntPtr table, IntPtr native, ref T item);
    [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void Spare(IntPtr table, IntPtr native, ref T item);
    [MethodImpl(MethodImplOptions.InternalCall)] internal static extern bool Contains(IntPtr table, IntPtr native, ref T item);
    [MethodImpl(MethodImplOptions.InternalCall)] internal static extern bool Remove(IntPtr table, IntPtr native, ref T item);
    [MethodImpl(MethodImplOptions.InternalCall)] internal static extern bool AddNew(IntPtr table, IntPtr native, ref T item);
    [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void Current(IntPtr walk, ref T item);
}

/// The operations with a key and a value, as the host numbers them.
internal enum PairCall { Item, SetItem, Add, TryGet, ContainsValue, Current, Cursor, ByIndex, ValueIndex, AddOrCover }

/// The calls with a key and a value, one for all, by `operation`. `index` is the position, the cursor's part or the
/// cover.
internal static class Calls<K, V> {
    /// `valueFace`: the face class of a value that is a container, for one that has no face yet.
    [MethodImpl(MethodImplOptions.InternalCall)]
    internal static extern int Pair(IntPtr table, IntPtr native, PairCall operation, int index, ref K key, ref V value,
                                    Type valueFace);
}

/// The type itself if it is a container's face, else null.
internal static class FaceType<T> {
    internal static readonly Type type = typeof(Face).IsAssignableFrom(typeof(T)) ? typeof(T) : null;
}

/// The script's objects in a container that it made for them: the container holds their slot numbers, this holds
/// them, and the face holds this, so a cycle through the container is the collector's to break.
internal sealed class SlotStore {
    // The face whose container holds, directly or through the containers inside it, every slot handed out.
    readonly Face owner;
    object[] items = new object[8];
    int used;
    readonly Stack<int> free = new Stack<int>();
    // The last two slots handed out, which may not have reached the container yet.
    int recent = -1, latest = -1;
    // The faces of containers inside the owner's that share these slots. What they hold counts also once the owner's
    // container has let them go: the list of a removed key, or of a cleared map, that the script kept.
    readonly System.Collections.Generic.List<WeakReference> sharers = new System.Collections.Generic.List<WeakReference>();
    // The count at which the faces that are gone leave the list, so that one made afresh at each read does not grow it.
    int pruneAt = 8;

    internal SlotStore(Face owner) { this.owner = owner; }

    /// Whether it has handed out a slot.
    internal bool Holds { get { return used > 0; } }

    internal void Shared(Face face) {
        if (sharers.Count >= pruneAt) {
            sharers.RemoveAll(sharer => !sharer.IsAlive);
            pruneAt = Math.Max(8, 2 * sharers.Count);
        }
        sharers.Add(new WeakReference(face));
    }

    internal object At(int slot) {
        if (slot < 0) return null;
        if (slot >= used) throw new InvalidOperationException("The collection holds an unknown slot.");
        return items[slot];
    }

    /// The item as its own type; no slot gives the default, which for a record is a value, not null.
    internal T As<T>(int slot) {
        object item = At(slot);
        return item == null ? default(T) : (T)item;
    }

    internal int Put(object item) {
        if (item == null) return -1;
        if (free.Count == 0 && used == items.Length) Reclaim();
        int slot;
        if (free.Count > 0) {
            slot = free.Pop();
        } else {
            if (used == items.Length) System.Array.Resize(ref items, items.Length * 2);
            slot = used++;
        }
        items[slot] = item;
        recent = latest;
        latest = slot;
        return slot;
    }

    // Frees the slots that the container no longer holds.
    void Reclaim() {
        var marks = new bool[used];
        owner.MarkSlots(marks);
        for (int index = sharers.Count - 1; index >= 0; --index) {
            var face = sharers[index].Target as Face;
            if ((object)face != null && face.slots == this) {
                face.MarkSlots(marks);
            } else {
                sharers.RemoveAt(index);
            }
        }
        free.Clear();
        for (int slot = used - 1; slot >= 0; --slot) {
            if (marks[slot] || slot == recent || slot == latest) continue;
            items[slot] = null;
            free.Push(slot);
        }
    }
}

/// The base of the container faces: the wrapper of one native container.
public abstract class Face : NativeObject {
    IntPtr table;
    internal SlotStore slots;
    // Which of the type arguments the native container holds as slots.
    Faces.SlotArguments slotKinds;

    protected internal Face(Unbound unbound) : base(unbound) {}

    internal IntPtr Table {
        get {
            if (table == IntPtr.Zero) Prepare();
            return table;
        }
    }

    void Prepare() {
        IntPtr found = Faces.Table(Self);
        slotKinds = Faces.Slots(found);
        if (slotKinds != Faces.SlotArguments.None && slots == null) slots = new SlotStore(this);
        table = found;
    }

    internal void MarkSlots(bool[] marks) { Faces.MarkSlots(Table, Self, marks); }

    /// The equality of keys that the container holds as slots: the keys' own, unless the face was given a comparer.
    internal virtual bool KeysEqual(object first, object second) { return object.Equals(first, second); }
    internal virtual int KeyHash(object key) { return key.GetHashCode(); }

    internal int Slot(object item) { return slots.Put(item); }

    /// Shares the script's objects with the face of a container that this one holds, such as its storage.
    internal void Share(Face other) {
        if ((object)other != null && slots != null) {
            SlotStore own = other.slots;
            other.Prepare();
            if (other.slots == slots) return;
            // A list that the script filled itself, or that another map of lists holds too, brings its objects along.
            if (own != null && own.Holds) other.MoveSlots(own, slots);
            other.slots = slots;
            slots.Shared(other);
        }
    }

    /// Moves the script's objects that the container holds from one store to another. Only a list of a map of lists
    /// can come from elsewhere; a container inside any other is only ever its owner's.
    internal virtual void MoveSlots(SlotStore from, SlotStore into) {
        throw new InvalidOperationException("The container holds the objects of another.");
    }

    internal void MoveItemSlots(SlotStore from, SlotStore into) {
        IntPtr at = Table;
        int count = Count;
        for (int index = 0; index < count; ++index) {
            int slot = -1;
            Calls<int>.Get(at, Self, index, ref slot);
            int moved = into.Put(from.At(slot));
            Calls<int>.Set(at, Self, index, ref moved);
        }
    }

    /// The face of a container inside this one, which shares its script objects.
    internal F InnerFace<F>(Faces.InnerPart which) where F : Face {
        var inner = (F)Faces.Inner(Table, Self, which, typeof(F));
        Share(inner);
        return inner;
    }

    internal void Bind(IntPtr made) { Host.Bind(this, made); }

    /// The number of items.
    public int Count { get { return Faces.Count(Table, Self); } }

    internal T Get<T>(int index) {
        IntPtr at = Table;
        if (slots == null) {
            T item = default(T);
            Calls<T>.Get(at, Self, index, ref item);
            return item;
        }
        int slot = -1;
        Calls<int>.Get(at, Self, index, ref slot);
        return slots.As<T>(slot);
    }

    internal void Set<T>(int index, T item) {
        IntPtr at = Table;
        if (slots == null) {
            Calls<T>.Set(at, Self, index, ref item);
        } else {
            int slot = Slot(item);
            Calls<int>.Set(at, Self, index, ref slot);
        }
    }

    internal void Append<T>(T item) {
        IntPtr at = Table;
        if (slots == null) {
            Calls<T>.Add(at, Self, ref item);
        } else {
            int slot = Slot(item);
            Calls<int>.Add(at, Self, ref slot);
        }
    }

    internal void InsertAt<T>(int index, T item) {
        IntPtr at = Table;
        if (slots == null) {
            Calls<T>.Insert(at, Self, index, ref item);
        } else {
            int slot = Slot(item);
            Calls<int>.Insert(at, Self, index, ref slot);
        }
    }

    /// The script's own equality decides for its objects. One whose class has no Equals of its own is equal to itself
    /// alone, never to nothing at all: a container could then not find, remove or key what it holds.
    internal int Find<T>(T item) {
        IntPtr at = Table;
        if (slots == null) return Calls<T>.IndexOf(at, Self, ref item);
        var equality = EqualityComparer<T>.Default;
        int count = Count;
        for (int index = 0; index < count; ++index) {
            if (equality.Equals(Get<T>(index), item)) return index;
        }
        return -1;
    }

    internal bool TakeOne<T>(out T item) {
        IntPtr at = Table;
        if (slots == null) {
            item = default(T);
            return Calls<T>.Take(at, Self, ref item);
        }
        int slot = -1;
        bool taken = Calls<int>.Take(at, Self, ref slot);
        item = slots.As<T>(slot);
        return taken;
    }

    internal T SpareOne<T>() {
        IntPtr at = Table;
        if (slots == null) {
            T item = default(T);
            Calls<T>.Spare(at, Self, ref item);
            return item;
        }
        int slot = -1;
        Calls<int>.Spare(at, Self, ref slot);
        return slots.As<T>(slot);
    }

    // Set operations, and keyed ones by key alone.
    internal enum MemberCall { Has, Drop, New }

    internal bool Member<T>(MemberCall operation, T item) {
        IntPtr at = Table;
        if (slots == null || (slotKinds & Faces.SlotArguments.First) == 0) {
            switch (operation) {
            case MemberCall.Has: return Calls<T>.Contains(at, Self, ref item);
            case MemberCall.Drop: return Calls<T>.Remove(at, Self, ref item);
            default: return Calls<T>.AddNew(at, Self, ref item);
            }
        }
        int slot = Slot(item);
        switch (operation) {
        case MemberCall.Has: return Calls<int>.Contains(at, Self, ref slot);
        case MemberCall.Drop: return Calls<int>.Remove(at, Self, ref slot);
        default: return Calls<int>.AddNew(at, Self, ref slot);
        }
    }

    /// A keyed operation, with the key and the value in the forms that the native container holds.
    internal int Pair<K, V>(PairCall operation, int index, ref K key, ref V value, IntPtr native) {
        IntPtr at = Table;
        int result;
        switch (slotKinds) {
        case Faces.SlotArguments.None:
            result = Calls<K, V>.Pair(at, native, operation, index, ref key, ref value, FaceType<V>.type);
            break;
        case Faces.SlotArguments.First: {
            int keySlot = Slot(key);
            result = Calls<int, V>.Pair(at, native, operation, index, ref keySlot, ref value, FaceType<V>.type);
            key = slots.As<K>(keySlot);
            break;
        }
        case Faces.SlotArguments.Second: {
            int valueSlot = Slot(value);
            int answer = Calls<K, int>.Pair(at, native, operation, index, ref key, ref valueSlot, null);
            value = slots.As<V>(valueSlot);
            return answer;
        }
        default: {
            int keySlot = Slot(key), valueSlot = Slot(value);
            int answer = Calls<int, int>.Pair(at, native, operation, index, ref keySlot, ref valueSlot, null);
            key = slots.As<K>(keySlot);
            value = slots.As<V>(valueSlot);
            return answer;
        }
        }
        // A container inside, such as a list of a map of lists, holds this face's script objects.
        if (FaceType<V>.type != null) Share(value as Face);
        return result;
    }

    internal int Pair<K, V>(PairCall operation, int index, ref K key, ref V value) {
        return Pair(operation, index, ref key, ref value, Self);
    }

    // The keyed operations that the keyed faces share. A null text key would reach the host as the empty one, so
    // every key is checked here.

    internal static void CheckKey<K>(K key) {
        if (key == null) throw new ArgumentNullException("key");
    }

    /// Raises the key-not-found error for an absent key.
    internal V ItemOf<K, V>(K key) {
        CheckKey(key);
        V value = default(V);
        Pair(PairCall.Item, 0, ref key, ref value);
        return value;
    }

    internal void SetItemOf<K, V>(K key, V value) {
        CheckKey(key);
        Pair(PairCall.SetItem, 0, ref key, ref value);
    }

    internal void AddPair<K, V>(K key, V value) {
        CheckKey(key);
        Pair(PairCall.Add, 0, ref key, ref value);
    }

    internal bool TryItemOf<K, V>(K key, out V value) {
        CheckKey(key);
        value = default(V);
        return Pair(PairCall.TryGet, 0, ref key, ref value) != 0;
    }

    internal bool HasKey<K>(K key) {
        CheckKey(key);
        return Member(MemberCall.Has, key);
    }

    internal bool DropKey<K>(K key) {
        CheckKey(key);
        return Member(MemberCall.Drop, key);
    }

    /// Whether the values are the script's own objects, which only the script can compare.
    internal bool ScriptValues {
        get { return Table != IntPtr.Zero && (slotKinds & Faces.SlotArguments.Second) != 0; }
    }

    /// By the host's equality; null where the values are the script's own objects.
    internal bool? HostHasValue<K, V>(V value) {
        if (ScriptValues) return null;
        K key = default(K);
        return Pair(PairCall.ContainsValue, 0, ref key, ref value) != 0;
    }

    /// The key and the value at a position; the types' defaults where there is none.
    internal KeyValuePair<K, V> PairAt<K, V>(int index) {
        K key = default(K);
        V value = default(V);
        Pair(PairCall.ByIndex, index, ref key, ref value);
        return new KeyValuePair<K, V>(key, value);
    }

    /// The items' own order; as the class library's lists do, items without one fail the sort as an invalid operation,
    /// except script items that compare for equality or enumerate bytes but have no order: those stand level (0).
    internal static int OwnOrder<T>(T left, T right) {
        if (Level<T>.Always) return 0;
        try {
            return Comparer<T>.Default.Compare(left, right);
        } catch (ArgumentException error) {
            throw new InvalidOperationException("Failed to compare two elements.", error);
        }
    }

    /// The container's own sort, by the script's comparison.
    internal void SortBy<T>(Comparison<T> comparison) {
        IntPtr at = Table;
        if (comparison == null) throw new ArgumentNullException("comparison");
        if (slots == null) {
            Faces.Sort(at, Self, comparison);
        } else {
            Comparison<int> bySlot = (first, second) => comparison(slots.As<T>(first), slots.As<T>(second));
            Faces.Sort(at, Self, bySlot);
        }
    }

    internal NativeWalk StartWalk() {
        var walk = new NativeWalk();
        walk.Bind(Faces.Walk(Table, Self));
        return walk;
    }
}

/// A native walk of a container; the container's own error ends it if the container changes under it.
internal sealed class NativeWalk : NativeObject {
    internal NativeWalk() : base(default(Unbound)) {}
    internal void Bind(IntPtr made) { Host.Bind(this, made); }
    /// The steps taken, by whichever of the records that share this walk.
    internal int steps;
    internal bool MoveNext() {
        ++steps;
        return Faces.MoveNext(Self);
    }
}

/// `foreach` over a sequence face. Over a list that keeps its storage it goes as that list's own cursor: once ended it
/// stays ended, it keeps the last item it yielded, and it cannot be reset.
public struct FaceEnumerator<T> : IEnumerator<T> {
    readonly Face face;
    NativeWalk walk;
    T current;
    readonly bool keepsStorage;
    bool ended;

    internal FaceEnumerator(Face face) {
        this.face = face;
        walk = face.StartWalk();
        current = default(T);
        keepsStorage = face is StorageKeepingFace<T>;
        ended = false;
    }

    public T Current { get { return current; } }
    object IEnumerator.Current { get { return current; } }

    public bool MoveNext() {
        // Once ended, the native walk would go on over items added later, and skip the first of them.
        if (ended) return false;
        if (!walk.MoveNext()) {
            if (keepsStorage) {
                ended = true;
            } else {
                current = default(T);
            }
            return false;
        }
        if (face.slots == null) {
            Calls<T>.Current(walk.Self, ref current);
        } else {
            int slot = -1;
            Calls<int>.Current(walk.Self, ref slot);
            current = face.slots.As<T>(slot);
        }
        return true;
    }

    /// Raises the not-supported error over a list that keeps its storage.
    public void Reset() {
        if (keepsStorage) throw new NotSupportedException();
        walk = face.StartWalk();
    }
    public void Dispose() {}
}

/// A checked, growable list shared with the host by identity. A position outside it raises the
/// argument-out-of-range error; a change during a walk makes the walk's next step raise the invalid-operation error.
public sealed class List<T> : Face, IList<T>, IReadOnlyList<T> {
    internal List(Unbound unbound) : base(unbound) {}
    public List() : base(default(Unbound)) { Bind(Faces.Make(typeof(List<T>), Faces.Kind.List, typeof(T), null, 0)); }
    public List(IEnumerable<T> items) : this() {
        foreach (T item in items) Add(item);
    }

    public T this[int index] { get { return Get<T>(index); } set { Set(index, value); } }
    public bool IsReadOnly { get { return false; } }

    internal override void MoveSlots(SlotStore from, SlotStore into) { MoveItemSlots(from, into); }

    public void Add(T item) { Append(item); }
    public void Insert(int index, T item) { InsertAt(index, item); }
    public void RemoveAt(int index) { Faces.RemoveAt(Table, Self, index); }
    public bool Remove(T item) {
        int index = IndexOf(item);
        if (index >= 0) RemoveAt(index);
        return index >= 0;
    }
    public void Clear() { Faces.Clear(Table, Self); }
    public int IndexOf(T item) { return Find(item); }
    public bool Contains(T item) { return Find(item) >= 0; }
    public void Reverse() { Faces.Reverse(Table, Self); }
    /// Stable; if the comparison raises, the list is as it was.
    public void Sort(Comparison<T> comparison) { SortBy(comparison); }
    /// By the items' own order, as their generic or plain comparable interface gives it.
    public void Sort() { SortBy<T>(OwnOrder<T>); }
    public void CopyTo(T[] array, int arrayIndex) { Copy.To(this, array, arrayIndex); }
    public T[] ToArray() { return Copy.ToArray(this); }

    public FaceEnumerator<T> GetEnumerator() { return new FaceEnumerator<T>(this); }
    IEnumerator<T> IEnumerable<T>.GetEnumerator() { return GetEnumerator(); }
    IEnumerator IEnumerable.GetEnumerator() { return GetEnumerator(); }
}

/// A checked array of fixed length, shared with the host by identity; a byte buffer is one of bytes.
public sealed class Array<T> : Face, IList<T>, IReadOnlyList<T> {
    internal Array(Unbound unbound) : base(unbound) {}
    public Array(int length) : base(default(Unbound)) {
        Bind(Faces.Make(typeof(Array<T>), Faces.Kind.Array, typeof(T), null, length));
    }

    public int Length { get { return Count; } }
    public T this[int index] { get { return Get<T>(index); } set { Set(index, value); } }
    public bool IsReadOnly { get { return false; } }

    public int IndexOf(T item) {
        var equality = EqualityComparer<T>.Default;
        int length = Length;
        for (int index = 0; index < length; ++index) {
            if (equality.Equals(this[index], item)) return index;
        }
        return -1;
    }
    public bool Contains(T item) { return IndexOf(item) >= 0; }
    public void CopyTo(T[] array, int arrayIndex) { Copy.To(this, array, arrayIndex); }
    public T[] ToArray() { return Copy.ToArray(this); }

    void ICollection<T>.Add(T item) { throw new NotSupportedException("An array has a fixed length."); }
    void ICollection<T>.Clear() { throw new NotSupportedException("An array has a fixed length."); }
    bool ICollection<T>.Remove(T item) { throw new NotSupportedException("An array has a fixed length."); }
    void IList<T>.Insert(int index, T item) { throw new NotSupportedException("An array has a fixed length."); }
    void IList<T>.RemoveAt(int index) { throw new NotSupportedException("An array has a fixed length."); }

    public IEnumerator<T> GetEnumerator() {
        int length = Length;
        for (int index = 0; index < length; ++index) yield return this[index];
    }
    IEnumerator IEnumerable.GetEnumerator() { return GetEnumerator(); }
}

/// A hash set shared with the host by identity, walked in slot order.
public sealed class Set<T> : Face, ISet<T>, IReadOnlyCollection<T> {
    internal Set(Unbound unbound) : base(unbound) {}
    public Set() : base(default(Unbound)) { Bind(Faces.Make(typeof(Set<T>), Faces.Kind.Set, typeof(T), null, 0)); }

    public bool IsReadOnly { get { return false; } }

    /// False if it was there already.
    public bool Add(T item) { return Member(MemberCall.New, item); }
    void ICollection<T>.Add(T item) { Add(item); }
    public bool Contains(T item) { return Member(MemberCall.Has, item); }
    public bool Remove(T item) { return Member(MemberCall.Drop, item); }
    public void Clear() { Faces.Clear(Table, Self); }
    public void CopyTo(T[] array, int arrayIndex) { Copy.To(this, array, arrayIndex); }

    public void UnionWith(IEnumerable<T> other) {
        foreach (T item in Copy.ToArray(other)) Add(item);
    }
    public void ExceptWith(IEnumerable<T> other) {
        foreach (T item in Copy.ToArray(other)) Remove(item);
    }
    public void IntersectWith(IEnumerable<T> other) {
        var keep = new System.Collections.Generic.HashSet<T>(other);
        foreach (T item in Copy.ToArray(this)) {
            if (!keep.Contains(item)) Remove(item);
        }
    }
    public void SymmetricExceptWith(IEnumerable<T> other) {
        foreach (T item in new System.Collections.Generic.HashSet<T>(other)) {
            if (!Remove(item)) Add(item);
        }
    }
    public bool IsSubsetOf(IEnumerable<T> other) { return Plain().IsSubsetOf(other); }
    public bool IsSupersetOf(IEnumerable<T> other) { return Plain().IsSupersetOf(other); }
    public bool IsProperSubsetOf(IEnumerable<T> other) { return Plain().IsProperSubsetOf(other); }
    public bool IsProperSupersetOf(IEnumerable<T> other) { return Plain().IsProperSupersetOf(other); }
    public bool Overlaps(IEnumerable<T> other) {
        foreach (T item in other) {
            if (Contains(item)) return true;
        }
        return false;
    }
    public bool SetEquals(IEnumerable<T> other) { return Plain().SetEquals(other); }

    System.Collections.Generic.HashSet<T> Plain() { return new System.Collections.Generic.HashSet<T>(this); }

    public FaceEnumerator<T> GetEnumerator() { return new FaceEnumerator<T>(this); }
    IEnumerator<T> IEnumerable<T>.GetEnumerator() { return GetEnumerator(); }
    IEnumerator IEnumerable.GetEnumerator() { return GetEnumerator(); }
}

/// What keyed faces share: the standard dictionary operations over the native container.
public abstract class KeyedFace<K, V> : Face, IDictionary<K, V>, IReadOnlyDictionary<K, V> {
    protected internal KeyedFace(Unbound unbound) : base(unbound) {}

    public bool IsReadOnly { get { return false; } }

    /// Whether a walk goes as a map's own: one that has ended still gives the last pair it found, one that has been
    /// disposed refuses every step, and the untyped `Current` raises off an entry.
    internal virtual bool WalksAsMap { get { return false; } }

    /// Raises the key-not-found error for an absent key; setting adds or replaces.
    public V this[K key] { get { return ItemOf<K, V>(key); } set { SetItemOf(key, value); } }

    /// Raises the argument error if the key is present.
    public void Add(K key, V value) { AddPair(key, value); }
    public bool TryGetValue(K key, out V value) { return TryItemOf(key, out value); }
    public bool ContainsKey(K key) { return HasKey(key); }
    public bool Remove(K key) { return DropKey(key); }
    public void Clear() { Faces.Clear(Table, Self); }

    /// A live view: it counts, searches and walks the keys that are there at each call.
    public KeyCollection Keys { get { return new KeyCollection(this); } }
    /// A live view of the values.
    public ValueCollection Values { get { return new ValueCollection(this); } }
    ICollection<K> IDictionary<K, V>.Keys { get { return Keys; } }
    ICollection<V> IDictionary<K, V>.Values { get { return Values; } }
    IEnumerable<K> IReadOnlyDictionary<K, V>.Keys { get { return Keys; } }
    IEnumerable<V> IReadOnlyDictionary<K, V>.Values { get { return Values; } }

    /// `foreach` over a keyed face: `Map.Enumerator` and `Engine.Dictionary.Enumerator` to scripts. A map's is a value
    /// as the map's own walk is: a copy taken in mid-walk walks on from there by itself.
    public struct Enumerator : IEnumerator<KeyValuePair<K, V>> {
        readonly KeyedFace<K, V> face;
        NativeWalk walk;
        // The steps that this record has taken on `walk`.
        int steps;
        KeyValuePair<K, V> current;

        internal Enumerator(KeyedFace<K, V> face) {
            this.face = face;
            walk = face.StartWalk();
            steps = 0;
            current = default(KeyValuePair<K, V>);
        }

        /// The last pair found; it never raises.
        public KeyValuePair<K, V> Current { get { return current; } }
        /// A map's raises, as its `CurrentKey` does: the object-disposed error, the invalid-operation error "out of
        /// sync" once the map has changed, and "Current is not valid" before the first step, after `Reset` and past
        /// the end.
        object IEnumerator.Current {
            get {
                VerifyCurrent();
                return current;
            }
        }

        public bool MoveNext() {
            NativeWalk on = Walk();
            ++steps;
            if (!on.MoveNext()) {
                if (!face.WalksAsMap) current = default(KeyValuePair<K, V>);
                return false;
            }
            K key = default(K);
            V value = default(V);
            face.Pair(PairCall.Current, 0, ref key, ref value, on.Self);
            current = new KeyValuePair<K, V>(key, value);
            return true;
        }

        /// Raises the container's error if it has changed since the walk began; `Current` stays until the next step.
        public void Reset() {
            // A step of the old walk checks the change; its item, if any, is not taken.
            Walk().MoveNext();
            walk = face.StartWalk();
            steps = 0;
        }
        /// A map's walk refuses every further step, with the object-disposed error; `Current` stays.
        public void Dispose() {
            if (walk != null && face.WalksAsMap) walk = null;
        }

        // This record's walk, unless it has been disposed (or the record was never made).
        NativeWalk Walk() {
            if (walk == null) throw new ObjectDisposedException(null);
            if (walk.steps == steps || !face.WalksAsMap) return walk;
            // A copy of this record has stepped the walk that they share. A step of it checks the change, as one of
            // this record's would, and this record goes on from its own place on a walk of its own.
            walk.MoveNext();
            NativeWalk own = face.StartWalk();
            for (int step = 0; step < steps; ++step) own.MoveNext();
            walk = own;
            return own;
        }

        /// For a map, the checks of its walk's current entry, made by the walk itself.
        internal void VerifyCurrent() {
            NativeWalk on = Walk();
            if (!face.WalksAsMap) return;
            K key = default(K);
            V value = default(V);
            face.Pair(PairCall.Current, 0, ref key, ref value, on.Self);
        }
    }

    /// What the two views share: they hold nothing of their own, and refuse every change.
    public abstract class View<T> : ICollection<T>, IReadOnlyCollection<T> {
        internal readonly KeyedFace<K, V> map;

        internal View(KeyedFace<K, V> map) {
            if ((object)map == null) throw new ArgumentNullException("mapContainer");
            this.map = map;
        }

        public int Count { get { return map.Count; } }
        public bool IsReadOnly { get { return true; } }
        public abstract bool Contains(T item);
        public void Add(T item) { throw new NotSupportedException("this is a read-only collection"); }
        public void Clear() { throw new NotSupportedException("this is a read-only collection"); }
        public bool Remove(T item) { throw new NotSupportedException("this is a read-only collection"); }

        public void CopyTo(T[] array, int index) {
            Copy.CheckRoom(array, index, Count);
            foreach (T item in this) array[index++] = item;
        }

        internal abstract T Of(KeyValuePair<K, V> pair);

        public Enumerator GetEnumerator() { return new Enumerator(this); }
        IEnumerator<T> IEnumerable<T>.GetEnumerator() { return GetEnumerator(); }
        IEnumerator IEnumerable.GetEnumerator() { return GetEnumerator(); }

        /// A walk of a view (`KeyCollection.Enumerator`, `ValueCollection.Enumerator`), which the map's own error
        /// ends once the map has changed under it.
        public struct Enumerator : IEnumerator<T> {
            readonly View<T> view;
            KeyedFace<K, V>.Enumerator walk;
            T current;

            internal Enumerator(View<T> view) {
                this.view = view;
                walk = view.map.GetEnumerator();
                current = default(T);
            }

            /// The last element found; it never raises.
            public T Current { get { return current; } }
            /// A map's raises as its own walk's untyped `Current` does.
            object IEnumerator.Current {
                get {
                    walk.VerifyCurrent();
                    return current;
                }
            }

            public bool MoveNext() {
                if (!walk.MoveNext()) return false;
                current = view.Of(walk.Current);
                return true;
            }

            public void Reset() { walk.Reset(); }
            /// A map's walk then refuses every further step, as the map's own does.
            public void Dispose() { walk.Dispose(); }
        }
    }

    public sealed class KeyCollection : View<K> {
        internal KeyCollection(KeyedFace<K, V> map) : base(map) {}
        public override bool Contains(K key) { return map.ContainsKey(key); }
        internal override K Of(KeyValuePair<K, V> pair) { return pair.Key; }
    }

    /// Searches by the values' default equality.
    public sealed class ValueCollection : View<V> {
        internal ValueCollection(KeyedFace<K, V> map) : base(map) {}
        public override bool Contains(V value) {
            // A map's own test, so that the view answers as its map does.
            bool? host = map is global::Map<K, V> ? map.HostHasValue<K, V>(value) : null;
            if (host.HasValue) return host.Value;
            var equality = EqualityComparer<V>.Default;
            foreach (V item in this) {
                if (equality.Equals(item, value)) return true;
            }
            return false;
        }
        internal override V Of(KeyValuePair<K, V> pair) { return pair.Value; }
    }

    void ICollection<KeyValuePair<K, V>>.Add(KeyValuePair<K, V> pair) { Add(pair.Key, pair.Value); }
    /// By the given value's own equality, with the stored value as its operand.
    bool ICollection<KeyValuePair<K, V>>.Contains(KeyValuePair<K, V> pair) {
        V value;
        return TryGetValue(pair.Key, out value) && EqualityComparer<V>.Default.Equals(pair.Value, value);
    }
    bool ICollection<KeyValuePair<K, V>>.Remove(KeyValuePair<K, V> pair) {
        return ((ICollection<KeyValuePair<K, V>>)this).Contains(pair) && Remove(pair.Key);
    }
    public void CopyTo(KeyValuePair<K, V>[] array, int arrayIndex) { Copy.To(this, array, arrayIndex); }

    public Enumerator GetEnumerator() { return new Enumerator(this); }
    IEnumerator<KeyValuePair<K, V>> IEnumerable<KeyValuePair<K, V>>.GetEnumerator() { return GetEnumerator(); }
    IEnumerator IEnumerable.GetEnumerator() { return GetEnumerator(); }
}

/// A checked hash map shared with the host by identity, walked in slot order. A null key raises the argument-null
/// error; reading an absent key raises the key-not-found error.
public sealed class Dictionary<K, V> : KeyedFace<K, V> {
    internal Dictionary(Unbound unbound) : base(unbound) {}
    public Dictionary() : base(default(Unbound)) {
        Bind(Faces.Make(typeof(Dictionary<K, V>), Faces.Kind.Dictionary, typeof(K), typeof(V), 0));
    }
}

/// What the client's lists that keep their storage share: `size` items in a storage that outlives them. A queue counts
/// positions from its oldest item.
public abstract class StorageKeepingFace<T> : Face, IReadOnlyList<T> {
    protected internal StorageKeepingFace(Unbound unbound) : base(unbound) {}

    /// Positive when `left` belongs after `right`.
    public delegate int CompareFunc(T left, T right);
    /// A match test with one more argument, which the caller of the search supplies.
    public delegate bool CompareFunc_2(T t, object obj);

    /// The number of items; the storage may hold more, as spares.
    public int size {
        get { return Faces.Field(Table, Self, Faces.StorageField.Size); }
        set { Faces.SetField(Table, Self, Faces.StorageField.Size, value); }
    }

    /// The items, and beyond them the spares.
    public List<T> buffer {
        get {
            var storage = (List<T>)Faces.Buffer(Table, Self, typeof(List<T>));
            Share(storage);
            return storage;
        }
        set {
            Faces.SetBuffer(Table, Self, Of(value));
            // Its objects join this list's, which is where the list reads them.
            Share(value);
        }
    }

    /// Bounded by the storage, not by `size`; a queue counts from its oldest item.
    public T this[int index] { get { return Get<T>(index); } set { Set(index, value); } }

    /// Takes the last item of a list, the oldest of a queue; the default value if there is none.
    public T Pop() {
        T item;
        TakeOne(out item);
        return item;
    }
    /// The items stay stored, as spares.
    public void Clear() { Faces.Clear(Table, Self); }
    /// Drops the items and the spares.
    public void Release() { Faces.Release(Table, Self); }
    public bool Contains(T item) { return Find(item) >= 0; }
    /// The position of the first equal item, or -1.
    public int IndexOf(T item) { return Find(item); }

    /// A position outside the items appends (a queue pushes).
    public void Insert(int index, T item) { InsertAt(index, item); }
    /// Inserts the items one by one at `index`, last first; so where that appends, they arrive reversed. Null inserts
    /// nothing.
    public void Insert(int index, global::CSBetterList<T> list) {
        if ((object)list == null) return;
        if ((object)list == this) {
            var copy = new global::CSBetterList<T>();
            copy.AddRange(list);
            list = copy;
        }
        for (int left = list.size; left > 0; --left) Insert(index, list[left - 1]);
    }
    /// A position outside the items changes nothing.
    public void RemoveAt(int index) { Faces.RemoveAt(Table, Self, index); }
    /// Removes the first equal item; false if there is none.
    public bool Remove(T item) {
        int index = IndexOf(item);
        RemoveAt(index);
        return index >= 0;
    }
    /// Turns the items from `startIndex` on into spares; all of them if it is negative.
    public void RemoveRange(int startIndex) { Faces.RemoveRange(Table, Self, startIndex); }
    public void Reverse() { Faces.Reverse(Table, Self); }
    /// A stable exchange of neighbours, the left one first: a comparison need not tell "before" from "equal".
    /// An absent comparer is not looked for up front: it fails with the null-reference error when first called, and a
    /// list of one item never calls it.
    public void Sort(CompareFunc comparer) { SortBy<T>((first, second) => comparer(first, second)); }
    /// By the items' own order, as their generic or plain comparable interface gives it.
    public void Sort() { SortBy<T>(OwnOrder<T>); }

    /// The spare that the next addition would overwrite; the default value if there is none.
    public T GetUselessData() { return SpareOne<T>(); }
    /// The spare after that one; the default value if there is none.
    public T PoolItem() {
        int next = size + 1;
        return next >= 0 && next < buffer.Count ? this[next] : default(T);
    }

    /// The first item that matches, in position order; the default value if none does.
    public T Find(Predicate<T> match) {
        for (int index = 0; index < size; ++index) {
            T item = this[index];
            if (match(item)) return item;
        }
        return default(T);
    }
    public T Find(CompareFunc_2 match, object obj) {
        for (int index = 0; index < size; ++index) {
            T item = this[index];
            if (match(item, obj)) return item;
        }
        return default(T);
    }

    /// Refills `list` with the items that match, in position order; its storage stays.
    public void FindAll(Predicate<T> match, global::CSBetterList<T> list) {
        list.Clear();
        for (int index = 0; index < size; ++index) {
            T item = this[index];
            if (match(item)) list.Add(item);
        }
    }
    public void FindAll(CompareFunc_2 match, object obj, global::CSBetterList<T> list) {
        list.Clear();
        for (int index = 0; index < size; ++index) {
            T item = this[index];
            if (match(item, obj)) list.Add(item);
        }
    }

    /// Refills `list` with as much of the range as lies within the items, and returns it.
    public global::CSBetterList<T> GetRange(int startIndex, int count, global::CSBetterList<T> list) {
        list.Clear();
        long stop = (long)startIndex + count;
        for (int index = Math.Max(startIndex, 0); index < stop && index < size; ++index) list.Add(this[index]);
        return list;
    }

    /// Counts the source once, so that it may be this one. An absent source fails with the null-reference error, as
    /// the list's other required arguments do.
    internal void AppendAll(IReadOnlyList<T> items) {
        int count = items.Count;
        for (int index = 0; index < count; ++index) Append(items[index]);
    }

    public FaceEnumerator<T> GetEnumerator() { return new FaceEnumerator<T>(this); }
    IEnumerator<T> IEnumerable<T>.GetEnumerator() { return GetEnumerator(); }
    IEnumerator IEnumerable.GetEnumerator() { return GetEnumerator(); }
}

/// Copies out of faces, for the standard interfaces.
internal static class Copy {
    // Item by item: the list's constructor would call the face's own CopyTo, which comes back here.
    internal static T[] ToArray<T>(IEnumerable<T> items) {
        var copied = new System.Collections.Generic.List<T>();
        foreach (T item in items) copied.Add(item);
        return copied.ToArray();
    }

    internal static void To<T>(IEnumerable<T> items, T[] array, int arrayIndex) {
        if (array == null) throw new ArgumentNullException("array");
        T[] copied = ToArray(items);
        if (arrayIndex < 0 || arrayIndex > array.Length - copied.Length) throw new ArgumentOutOfRangeException("arrayIndex");
        copied.CopyTo(array, arrayIndex);
    }

    /// The checks before a copy of `count` items into `array` from `index`.
    internal static void CheckRoom(System.Array array, int index, int count) {
        if (array == null) throw new ArgumentNullException("array");
        if (index < 0) throw new ArgumentOutOfRangeException("index");
        if (index > array.Length) throw new ArgumentException("index larger than largest valid index of array");
        if (array.Length - index < count) throw new ArgumentException("Destination array cannot hold the requested elements!");
    }
}

}

/// The client's list that keeps its storage, and the objects in it, when it is emptied.
public sealed class CSBetterList<T> : Engine.StorageKeepingFace<T>, IList<T> {
    internal CSBetterList(Engine.Unbound unbound) : base(unbound) {}
    public CSBetterList() : base(default(Engine.Unbound)) {
        Bind(Engine.Faces.Make(typeof(CSBetterList<T>), Engine.Faces.Kind.CSBetterList, typeof(T), null, 0));
    }

    public bool IsReadOnly { get { return false; } }

    /// Overwrites the first spare if there is one.
    public void Add(T item) { Append(item); }
    /// Adds the items of `list` in order; a list added to itself doubles.
    public void AddRange(CSBetterList<T> list) { AppendAll(list); }
    public void AddRange(Engine.List<T> list) { AppendAll(list); }
    public void CopyTo(T[] array, int arrayIndex) { Engine.Copy.To(this, array, arrayIndex); }
}

/// The client's first-in first-out ring that keeps its storage.
public sealed class CSBetterQueue<T> : Engine.StorageKeepingFace<T> {
    internal CSBetterQueue(Engine.Unbound unbound) : base(unbound) {}
    public CSBetterQueue() : base(default(Engine.Unbound)) {
        Bind(Engine.Faces.Make(typeof(CSBetterQueue<T>), Engine.Faces.Kind.CSBetterQueue, typeof(T), null, 0));
    }

    /// The slot of the oldest item.
    public int popIndex {
        get { return Engine.Faces.Field(Table, Self, Engine.Faces.StorageField.PopIndex); }
        set { Engine.Faces.SetField(Table, Self, Engine.Faces.StorageField.PopIndex, value); }
    }
    /// The slot of the newest item.
    public int pushIndex {
        get { return Engine.Faces.Field(Table, Self, Engine.Faces.StorageField.PushIndex); }
        set { Engine.Faces.SetField(Table, Self, Engine.Faces.StorageField.PushIndex, value); }
    }

    public void Push(T item) { Append(item); }
    /// Pushes the items of `list` in order.
    public void PushRange(CSBetterList<T> list) { AppendAll(list); }
    public void PushRange(Engine.List<T> list) { AppendAll(list); }
}

/// The client's chained hash map with a built-in cursor and access by position. Every walk is in slot order; a
/// `foreach` raises the invalid-operation error "out of sync" once the map has changed under it.
public sealed class Map<K, V> : Engine.KeyedFace<K, V> {
    internal Map(Engine.Unbound unbound) : base(unbound) {}
    public Map() : this(10) {}
    /// Holds `capacity` entries before it first grows; a negative one raises the argument-out-of-range error
    /// "capacity".
    public Map(int capacity) : base(default(Engine.Unbound)) {
        Bind(Engine.Faces.Make(typeof(Map<K, V>), Engine.Faces.Kind.Map, typeof(K), typeof(V), capacity));
    }
    /// A copy of any dictionary, in the order in which it hands out its pairs (a map's: its slot order, without the
    /// free slots). The source's comparer is not taken over.
    public Map(IDictionary<K, V> mapContainer) : this(mapContainer, null) {}
    /// The same, with keys told apart by `comparer`, or by their default equality where it is null.
    public Map(IDictionary<K, V> mapContainer, IEqualityComparer<K> comparer) : this(CountOf(mapContainer), comparer) {
        foreach (KeyValuePair<K, V> pair in mapContainer) Add(pair.Key, pair.Value);
    }
    /// Pairs each key with the value at its position; lists of unequal counts store nothing and raise the error
    /// "Key of the number not equal to value of the number".
    public Map(IList<K> keyList, IList<V> valList) : this(CountOf(keyList, valList)) {
        for (int index = 0; index < keyList.Count; ++index) Add(keyList[index], valList[index]);
    }

    /// Keys are told apart, and hashed, by `comparer`; a null one stands for the keys' default equality. The map then
    /// keeps its keys as the script's own, so that each look-up can ask the comparer.
    public Map(IEqualityComparer<K> comparer) : this(10, comparer) {}
    /// Raises the argument-out-of-range error "capacity" for a negative capacity.
    public Map(int capacity, IEqualityComparer<K> comparer) : base(default(Engine.Unbound)) {
        if (comparer == null) {
            Bind(Engine.Faces.Make(typeof(Map<K, V>), Engine.Faces.Kind.Map, typeof(K), typeof(V), capacity));
            return;
        }
        keyComparer = comparer;
        // Made by its representation, slots for the keys, even where a native map of these types exists.
        Bind(Engine.Faces.Create(typeof(Engine.Face), Engine.Faces.Kind.Map, Engine.Faces.ScriptObject, Engine.Faces.CodeOf(typeof(V)), capacity));
    }

    readonly IEqualityComparer<K> keyComparer;

    internal override bool KeysEqual(object first, object second) {
        if (keyComparer == null) return base.KeysEqual(first, second);
        return keyComparer.Equals(AsKey(first), AsKey(second));
    }
    internal override int KeyHash(object key) {
        return keyComparer == null ? base.KeyHash(key) : keyComparer.GetHashCode(AsKey(key));
    }
    static K AsKey(object key) { return key == null ? default(K) : (K)key; }

    static int CountOf(IDictionary<K, V> mapContainer) {
        if (mapContainer == null) throw new ArgumentNullException("mapContainer");
        return mapContainer.Count;
    }

    static int CountOf(IList<K> keyList, IList<V> valList) {
        if (keyList == null) throw new ArgumentNullException("keyList");
        if (valList == null) throw new ArgumentNullException("valList");
        if (keyList.Count != valList.Count) throw new Exception("Key of the number not equal to value of the number");
        return keyList.Count;
    }

    internal override bool WalksAsMap { get { return true; } }

    /// By the values' default equality.
    public bool ContainsValue(V value) { return HostHasValue<K, V>(value) ?? Values.Contains(value); }

    /// The cursor: `Begin`, then `Key` and `Value` after each `Next` that gives true.
    public void Begin() { Engine.Faces.Begin(Table, Self); }
    public bool Next() { return Engine.Faces.Next(Table, Self); }
    public K Key { get { return AtCursor(Engine.Faces.CursorPart.Key).Key; } }
    public V Value { get { return AtCursor(Engine.Faces.CursorPart.Value).Value; } }

    // The entry under the cursor; `part` names the one of the two that the caller reads.
    KeyValuePair<K, V> AtCursor(Engine.Faces.CursorPart part) {
        K key = default(K);
        V value = default(V);
        Pair(Engine.PairCall.Cursor, (int)part, ref key, ref value);
        return new KeyValuePair<K, V>(key, value);
    }

    /// The type's default if there is no such position.
    public V GetByIndex(int index) { return PairAt<K, V>(index).Value; }
    public K GetKey(int index) { return PairAt<K, V>(index).Key; }
    /// The position of the first equal value, or -1. It walks with the cursor, which it leaves on the value found, or
    /// on the last entry.
    public int GetIndex(V value) {
        if (ScriptValues) {
            var equality = EqualityComparer<V>.Default;
            Begin();
            for (int index = 0; Next(); ++index) {
                if (equality.Equals(Value, value)) return index;
                if (index + 1 >= Count) break;
            }
            return -1;
        }
        K key = default(K);
        return Pair(Engine.PairCall.ValueIndex, 0, ref key, ref value);
    }
}

/// The client's hash map that can keep a list of its keys and one of its values beside it, in the order of addition,
/// to be read by position. A null key raises the argument-null error "key". The value list is searched by equality,
/// so where entries hold equal values, a change to one of them acts on the first of their positions.
public sealed class CSBetterDic<K, V> : Engine.Face {
    internal CSBetterDic(Engine.Unbound unbound) : base(unbound) {}
    /// Keeps neither list.
    public CSBetterDic() : this(false, false) {}
    public CSBetterDic(bool isHasKey, bool isHasValue) : base(default(Engine.Unbound)) {
        int lists = (isHasKey ? 1 : 0) | (isHasValue ? 2 : 0);
        Bind(Engine.Faces.Make(typeof(CSBetterDic<K, V>), Engine.Faces.Kind.CSBetterDic, typeof(K), typeof(V), lists));
    }

    /// The entries themselves. The lists do not follow changes made there.
    public Engine.Dictionary<K, V> Dic { get { return InnerFace<Engine.Dictionary<K, V>>(Engine.Faces.InnerPart.Map); } }
    /// The lists themselves; one that is not kept stays empty.
    public CSBetterList<K> Keys { get { return InnerFace<CSBetterList<K>>(Engine.Faces.InnerPart.Keys); } }
    public CSBetterList<V> Values { get { return InnerFace<CSBetterList<V>>(Engine.Faces.InnerPart.Values); } }

    /// Reading an absent key raises the key-not-found error. Storing moves the value to the end of the value list and
    /// leaves the key list alone; an absent key is added, unless the value list is kept: then it raises the
    /// key-not-found error.
    public V this[K i] { get { return ItemOf<K, V>(i); } set { SetItemOf(i, value); } }

    /// For an absent key, `value` becomes its type's default.
    public bool TryGetValue(K key, out V value) { return TryItemOf(key, out value); }
    public bool ContainsKey(K key) { return HasKey(key); }
    /// By the values' default equality, over the map: it answers whether or not the value list is kept.
    public bool ContainsValue(V value) { return HostHasValue<K, V>(value) ?? Dic.Values.Contains(value); }

    /// The type's default if there is no such position, or the list is not kept.
    public K GetKey(int index) { return PairAt<K, V>(index).Key; }
    public V GetValue(int index) { return PairAt<K, V>(index).Value; }

    /// A key that is present keeps its value, unless `isCovery` is set: then the new value takes the old one's place.
    public void Add(K key, V value, bool isCovery) {
        CheckKey(key);
        Pair(Engine.PairCall.AddOrCover, isCovery ? 1 : 0, ref key, ref value);
    }
    /// An absent key changes nothing.
    public void Remove(K key) { DropKey(key); }
    /// The lists keep their storage, and the objects in it.
    public void Clear() { Engine.Faces.Clear(Table, Self); }

    // The searches are the value list's, and so find nothing unless it is kept.

    public V Find(Predicate<V> match) { return Values.Find(match); }
    public V Find(CSBetterList<V>.CompareFunc_2 match, object obj) { return Values.Find(match, obj); }
    public void FindAll(Predicate<V> match, CSBetterList<V> list) { Values.FindAll(match, list); }
    public void FindAll(CSBetterList<V>.CompareFunc_2 match, object obj, CSBetterList<V> list) {
        Values.FindAll(match, obj, list);
    }
    public CSBetterList<V> GetRange(int startIndex, int count, CSBetterList<V> list) {
        return Values.GetRange(startIndex, count, list);
    }
}

/// The client's map of each key to a list of values, which walks its keys in the order in which they got their first.
/// The lists are its own: a removed key's list is emptied and serves the next new key.
public sealed class MultiDictionary<K, V> : Engine.Face {
    internal MultiDictionary(Engine.Unbound unbound) : base(unbound) {}
    public MultiDictionary() : base(default(Engine.Unbound)) {
        Bind(Engine.Faces.Make(typeof(MultiDictionary<K, V>), Engine.Faces.Kind.MultiDictionary, typeof(K), typeof(V), 0));
    }

    /// Appends `v` to the key's list, which it makes for a new key.
    public void Add(K k, V v) { AddPair(k, v); }
    /// The entries themselves. A key that is added or removed there is not added to or removed from the walk.
    public Engine.Dictionary<K, Engine.List<V>> GetDictionary() {
        return InnerFace<Engine.Dictionary<K, Engine.List<V>>>(Engine.Faces.InnerPart.Map);
    }
    /// The key's list itself; null for an absent key.
    public Engine.List<V> this[K k] {
        get {
            Engine.List<V> list;
            GetDictionary().TryGetValue(k, out list);
            return list;
        }
    }
    public bool ContainsKey(K k) { return HasKey(k); }
    /// Removes the key with all its values.
    public bool Remove(K k) { return DropKey(k); }
    /// Drops the lists, recycled ones too.
    public void Clear() { Engine.Faces.Clear(Table, Self); }
}
