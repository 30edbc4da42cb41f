/*
 * Hands a path over by copying it into a list of the holder's own before the shared search list is
 * emptied.
 */
#include "scene/paths/cs_path_data.h"

namespace qv {

Ref<NodeList> CSPathData::GetPathNode() {
    mRemainder->Clear();
    if (!mPath) return mRemainder;
    if (mPath->Count() == 1) return nullptr;
    mPath->GetRange(1, mPath->Count(), *mRemainder);
    mPath->Clear();
    return mRemainder;
}

void CSPathData::Clear() {
    if (mPath) mPath->Clear();
}

void CSPathData::Release() {
    if (mPath) mPath->Release();
}

}  // namespace qv
