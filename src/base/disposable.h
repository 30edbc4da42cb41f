#pragma once

namespace qv {

/// An object that can be told to let go of what it holds.
///
/// It is not marked for binding, since scripts have the class library's interface of the same name.
class IDisposable {
public:
    virtual void Dispose() = 0;

protected:
    ~IDisposable() = default;
};

}  // namespace qv
