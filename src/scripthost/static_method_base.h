/*
 * Turns runs of fixed arity into calls of one bound script method: each passes its argument count
 * to `Invoke`, which writes that many values into the handle's argument array and runs the method
 * with it.
 */
#pragma once

#include <vector>

#include "runtime/script_method.h"
#include "scripthost/i_static_method.h"

namespace qv {

/// What both kinds of handle share: the bound method and its argument array.
class StaticMethodBase : public IStaticMethod {
public:
    void Run() override { Invoke(0, {}, {}); }
    void Run(const Value& a) override { Invoke(1, a, {}); }
    void Run(const Value& a, const Value& b) override { Invoke(2, a, b); }
    bool BoolRun() override { return Invoke(0, {}, {}).As<bool>(); }
    bool BoolRun(const Value& a) override { return Invoke(1, a, {}).As<bool>(); }
    bool BoolRun(const Value& a, const Value& b) override { return Invoke(2, a, b).As<bool>(); }
    int IntRun() override { return Invoke(0, {}, {}).As<int>(); }

protected:
    explicit StaticMethodBase(runtime::ScriptMethod method, int parameterCount);

private:
    // Raises the index error before any slot is written when `count` exceeds the array, as when a
    // handle of one parameter is run with two arguments.
    Value Invoke(int count, const Value& a, const Value& b);

    runtime::ScriptMethod mMethod;
    std::vector<Value> mParam;
};

}  // namespace qv
