#pragma once

#include <string>

#include "base/type.h"

struct _MonoClass;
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

    explicit ScriptType(_MonoClass* type);

    std::string FullName() const override { return mFullName; }
    /// Only components of exactly this class: the script's classes do not derive from each other natively.
    bool IsInstance(const Object& object) const override;
    /// A component adaptor whose script object is made without its constructor running: the adaptor of the bound
    /// class that the script class derives from, if scripts may derive from it.
    Ref<Object> Create() const override;

    _MonoClass* Class() const { return mClass; }
    /// Whether it derives from `Engine.Component`.
    bool IsComponent() const { return mIsComponent; }

private:
    _MonoClass* mClass;
    std::string mFullName;
    bool mIsComponent = false;
    const AdaptorInfo* mAdaptor = nullptr;
    int mGeneration;
};

}  // namespace qv::runtime
