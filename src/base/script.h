#pragma once

#include <utility>

// The marks that tell the binding generator what scripts see. They are empty for the compiler.
#ifdef QV_GENERATOR
#define QV_MARK(name) [[clang::annotate("qv::" name)]]
#else
#define QV_MARK(name)
#endif

/// On a class, record or enum: binds it with every public member and nested type.
#define QV_SCRIPT QV_MARK("script")

/// On a class, in place of QV_SCRIPT: scripts may also derive from it and override its virtual operations.
#define QV_EXTENSIBLE QV_MARK("extensible")

/// On a class that scripts do not see, in place of QV_SCRIPT: the type registry lists it with its public fields and
/// its QV_STORED properties, so that templates name it and clones keep it.
#define QV_REGISTERED QV_MARK("registered")

/// On a public member of a bound class: keeps it from the scripts.
#define QV_NATIVE QV_MARK("native")

/// On a getter `T Name()`, and on its setter `void Name(T)` if it has one: scripts see a property.
#define QV_PROPERTY QV_MARK("property")

/// On `T Item(Key)`, and on `void Item(Key, T)` if there is one: scripts see an indexer.
#define QV_INDEXER QV_MARK("indexer")

/// On a method whose first parameter is `const Type&`: scripts pass that type as `Name<T>(...)`, and a result that is
/// an object, or a collection of objects, is typed by T.
#define QV_GENERIC QV_MARK("generic")

/// On a property's getter: templates set it and clones copy it, as they do public fields.
#define QV_STORED QV_MARK("stored")

/// On a public field: run-time state, which templates do not set and clones do not copy.
#define QV_TRANSIENT QV_MARK("transient")

namespace qv {

/// A parameter that the callee writes: `out` to scripts. Native callers just pass their variable.
template <class T>
class Out {
public:
    Out(T& target) : mTarget(target) {}
    Out(const Out&) = default;

    const Out& operator=(T value) const {
        mTarget = std::move(value);
        return *this;
    }
    T& operator*() const { return mTarget; }
    T* operator->() const { return &mTarget; }

private:
    T& mTarget;
};

/// A parameter that the callee reads and may write: `ref` to scripts.
template <class T>
class InOut : public Out<T> {
public:
    using Out<T>::Out;
    using Out<T>::operator=;
};

}  // namespace qv
