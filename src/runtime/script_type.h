#pragma once

#include <mutex>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/type.h"

struct _MonoClass;
struct _MonoMethod;
struct _MonoObject;
struct _MonoReflectionType;

namespace qv::runtime {

struct AdaptorInfo;
class ScriptType;

/// What carries a script object as a component: `ComponentAdapter`, and the adaptors of the classes that scripts may
/// derive from.
class ScriptBacked {
public:
    virtual const ScriptType& GetScriptType() const = 0;
    /// Null once the component is destroyed or its domain has stopped.
    virtual _MonoObject* ScriptObject() const = 0;

protected:
    ~ScriptBacked() = default;
};

/// A script class as a `Type`, so that native code can make and find its components. Good while its domain runs.
class ScriptType final : public Type {
public:
    /// The one of the class, in the current domain.
    static Ref<ScriptType> Of(_MonoClass* type);
    /// The type that a script passed: a bound class's native type, or a script class's.
    static const Type& FromScript(_MonoReflectionType* type);
    /// The same, where scripts may pass null: a field that holds a type, or holds none.
    static Ref<const Type> FromScriptOrNull(_MonoReflectionType* type);
    /// The type as scripts name it: the bound class of a native type, or the script class itself. Null for none, for
    /// a native class that scripts do not see, and for a script class of a stopped domain.
    static _MonoReflectionType* ToScript(const Type* type);

    explicit ScriptType(_MonoClass* type);

    std::string FullName() const override { return mFullName; }
    /// Only components of exactly this class: the script's classes do not derive from each other natively.
    bool IsInstance(const Object& object) const override;
    /// For a component class, an adaptor whose script object is made without its constructor running: the adaptor of
    /// the bound class that the script class derives from, if scripts may derive from it. For another class derived
    /// from a bound class, a new script object made by its constructor without parameters, as `new` makes it.
    Ref<Object> Create() const override;
    /// Gives `script`, an object of this class that a script made, its native counterpart: the adaptor of the bound
    /// class that the class derives from. Raises the invalid-operation error if scripts may not derive from it.
    void Adopt(_MonoObject* script) const;
    /// Whether its domain still runs.
    bool IsCurrent() const;
    /// What `find` gives for each of the `count` entries of `table`, asked once per class and table; any thread.
    std::span<_MonoMethod* const> MethodsFor(const void* table, std::size_t count,
                                             _MonoMethod* (*find)(_MonoClass* type, const void* table,
                                                                  std::size_t index)) const;

    _MonoClass* Class() const { return mClass; }
    /// The bound class that it derives from, as scripts spell it; empty if none.
    const std::string& BoundClassName() const { return mBoundClass; }

private:
    _MonoClass* mClass;
    std::string mFullName;
    std::string mBoundClass;
    bool mIsComponent = false;
    // Whether the bound class that it derives from is the component base itself.
    bool mExtendsComponent = false;
    const AdaptorInfo* mAdaptor = nullptr;
    int mGeneration;
    mutable std::mutex mMethodsMutex;
    mutable std::unordered_map<const void*, std::vector<_MonoMethod*>> mMethods;
};

}  // namespace qv::runtime
