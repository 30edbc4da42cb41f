#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "base/callback.h"
#include "base/delegate_marks.h"

namespace qv {

/// The callbacks of a resource or loader, such as `CSEventDelegate<Ref<CSResource>>`.
///
/// Those of `AddFrontCallBack` and `+` run first, the latest first; then those of `AddCallBack`, the earliest first.
template <class T>
class QV_SCRIPT CSEventDelegate final : public Object {
public:
    using OnLoaded QV_DELEGATE = Callback<void(const T& obj)>;

    QV_PROPERTY int Count() const { return static_cast<int>(mCallbacks.size()); }

    /// It runs after all that are there.
    void AddCallBack(const OnLoaded& onLoaded) { mCallbacks.insert(mCallbacks.begin(), onLoaded); }
    /// It runs before all that are there.
    void AddFrontCallBack(const OnLoaded& onLoaded) { mCallbacks.push_back(onLoaded); }

    /// Of several equal ones, removes the one that would run last.
    void RemoveCallBack(const OnLoaded& onLoaded) {
        const auto found = std::find(mCallbacks.begin(), mCallbacks.end(), onLoaded);
        if (found == mCallbacks.end()) return;
        const OnLoaded removed = std::move(*found);  // Its target may go with it, and must find the list in order.
        mCallbacks.erase(found);
    }

    // For the scripts' `+=` and `-=`: both change this list and give it back.
    Ref<CSEventDelegate> operator+(const OnLoaded& onLoaded) {
        AddFrontCallBack(onLoaded);
        return this;
    }
    Ref<CSEventDelegate> operator-(const OnLoaded& onLoaded) {
        RemoveCallBack(onLoaded);
        return this;
    }

    /// Calls those that are there now, whatever they add or remove meanwhile. An error ends the round.
    void CallBack(T obj) const {
        const std::vector<OnLoaded> snapshot = mCallbacks;
        for (auto callback = snapshot.rbegin(); callback != snapshot.rend(); ++callback) callback->InvokeIfSet(obj);
    }

    /// Keeps the storage.
    void Clear() {
        while (!mCallbacks.empty()) {
            const OnLoaded removed = std::move(mCallbacks.back());
            mCallbacks.pop_back();
        }
    }
    /// Gives the storage up too.
    void Release() { std::exchange(mCallbacks, {}); }

private:
    std::vector<OnLoaded> mCallbacks;  // The last runs first.
};

}  // namespace qv
