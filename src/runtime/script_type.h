#pragma once

#include <string>

#include "base/type.h"

struct _MonoClass;
struct _MonoReflectionType;

namespace qv::runtime {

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
    /// A component adaptor whose script object is made without its constructor running.
    Ref<Object> Create() const override;

    _MonoClass* Class() const { return mClass; }
    /// Whether it derives from `Engine.Component`.
    bool IsComponent() const { return mIsComponent; }

private:
    _MonoClass* mClass;
    std::string mFullName;
    bool mIsComponent = false;
    int mGeneration;
};

}  // namespace qv::runtime
