#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/disposable.h"
#include "base/object.h"
#include "runtime/marshal.h"
#include "runtime/script_handle.h"
#include "runtime/script_type.h"
#include "runtime/script_values.h"

// The native side of a script class that derives from a bound class that scripts may extend: an adaptor derived from
// that class forwards its virtual operations to the script's methods of the same name and parameter count.
namespace qv::runtime {

/// A virtual operation that a script class may take over, by name and parameter count.
struct Overridable {
    const char* name;
    int parameterCount;
    /// Where overloads share the name and count: the script method's parameter types as the runtime describes them
    /// ("int,object[]"). Null for an operation that its name and count tell apart.
    const char* parameters = nullptr;
};

/// The adaptor of a bound class, made for a script class that derives from it.
struct AdaptorInfo {
    /// As scripts spell it.
    const char* boundClass;
    const char* adaptorName;
    /// The native counterpart of `script`, an object of `type` that the script made with `new`; for a component, whose
    /// script object the host makes without a constructor, `script` is null.
    Ref<Object> (*make)(const ScriptType& type, _MonoObject* script);
};

/// For the generated code, before `main`. The table must outlive the process.
void AddAdaptors(std::span<const AdaptorInfo> adaptors);
/// In the order in which they were added.
std::vector<const AdaptorInfo*> Adaptors();

/// Marks a script's call of a virtual operation through its binding, which is how `base.Operation()` arrives: the
/// adaptor that it reaches runs the native operation, since the script's own method has had its turn.
class NativeTurn {
public:
    explicit NativeTurn(const Object& target) : mOuter(std::exchange(tTarget, &target)) {}
    ~NativeTurn() { tTarget = mOuter; }
    NativeTurn(const NativeTurn&) = delete;
    NativeTurn& operator=(const NativeTurn&) = delete;

    /// Whether this call on `target` is the binding's; only its first entry into an adaptor is.
    static bool Take(const Object& target) {
        if (tTarget != &target) return false;
        tTarget = nullptr;
        return true;
    }

private:
    static inline thread_local const Object* tTarget = nullptr;
    const Object* mOuter;
};

/// What an adaptor keeps of its script object: the object itself, made without its constructor, and the script
/// method of each overridable operation, looked up once. The object lives as long as the adaptor's component.
class ScriptOverrides {
public:
    /// A call of the script's method, or nothing (false) when the class has none or that very method is running, so
    /// that the script reaches the native operation through `base`. The running mark goes on every way out.
    class Call {
    public:
        Call() = default;
        Call(Call&& other) noexcept : mScript(other.mScript), mMethod(other.mMethod), mRunning(other.mRunning) {
            other.mRunning = nullptr;
        }
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;
        ~Call() {
            if (mRunning) *mRunning = false;
        }

        explicit operator bool() const { return mRunning != nullptr; }

        template <class R, class... Args>
        R Run(const Args&... arguments) {
            std::array<void*, sizeof...(Args) + 1> slots{ToScriptArgument<Args>(arguments)...};
            // A native callback reaches the script's method as a delegate of its parameter's type.
            if constexpr ((CallbackOf<Args>::kIs || ...)) DelegateArguments(mMethod, slots.data());
            MonoObject* result = Invoke(mMethod, mScript, slots.data());
            if constexpr (!std::is_void_v<R>) return FromScriptResult<R>(result);
        }

    private:
        friend class ScriptOverrides;
        Call(MonoObject* script, MonoMethod* method, bool* running)
            : mScript(script), mMethod(method), mRunning(running) {}

        static void DelegateArguments(MonoMethod* method, void** arguments);

        MonoObject* mScript = nullptr;
        MonoMethod* mMethod = nullptr;
        bool* mRunning = nullptr;
    };

    /// Makes the script object of `type` and binds it to `native`, the adaptor of a component, which keeps it until
    /// the component is destroyed.
    ScriptOverrides(Object& native, const ScriptType& type, std::span<const Overridable> table);
    /// Binds `script`, which a script made with `new`, to `native` as its wrapper. The script object lives while
    /// scripts reach it or native code holds `native`, and no longer.
    ScriptOverrides(Object& native, const ScriptType& type, std::span<const Overridable> table, _MonoObject* script);

    Call Begin(int index);
    /// Raised by an operation that the native class leaves to its subclasses, when the script class lacks it.
    [[noreturn]] void ThrowMissing(int index) const;

    const ScriptType& GetScriptType() const { return *mType; }
    /// Null once the component is destroyed or its domain has stopped.
    MonoObject* ScriptObject() const;
    /// Lets the script object go: when the component is destroyed.
    void Reset() { mScript.Reset(); }

private:
    // The running mark is the adaptor's own: a script method that calls the same operation on another object of its
    // class reaches that object's script method, not its native operation.
    struct Entry {
        bool running = false;
    };

    const Object& mNative;
    Ref<const ScriptType> mType;
    std::span<const Overridable> mTable;
    std::vector<Entry> mEntries;
    // The class's method of each operation, null where it has none; empty until the first call.
    std::span<MonoMethod* const> mMethods;
    // A component's script object; an object that a script made is reached through its wrapper link instead.
    ScriptHandle mScript;
    bool mAdopted = false;
};

/// Lets the collector judge an adopted script object by its native object's count: kept while native code holds the
/// native object beside the wrapper's own count, collectable once only scripts could reach it. From the start of the
/// process; `DropAdopted` forgets every adopted object, before a domain unloads.
void WatchAdoptedObjects();
void DropAdopted();

}  // namespace qv::runtime
