#include "scripthost/static_method_base.h"

namespace qv {

StaticMethodBase::StaticMethodBase(runtime::ScriptMethod method, int parameterCount)
    : mMethod(method), mParam(static_cast<std::size_t>(parameterCount)) {}

Value StaticMethodBase::Invoke(int count, const Value& a, const Value& b) {
    if (count > static_cast<int>(mParam.size())) ThrowIndexOutOfRange();
    if (count >= 1) mParam[0] = a;
    if (count >= 2) mParam[1] = b;
    // An empty method runs nothing and gives nothing, which only the typed variants refuse.
    return mMethod.Invoke(mParam);
}

}  // namespace qv
