// `CSMisc`: the keys and names of models.
#include <string>

#include "base/numbers.h"
#include "core/cs_misc.h"

namespace qv {
namespace {

/// Appends a decimal field that has room for `limit` values.
std::int64_t WithField(std::int64_t number, int limit, int field) {
    // With a limit of 100, 12 and 3 give 1203. A field outside 0 to `limit` - 1 would spill into
    // the digits before it.
    return WrappingAdd(WrappingMultiply(number, limit), field);
}

// Death has one direction only, so all directions share a key.
int StoredDirection(int motion, int direction) {
    return motion == CSMotion::Dead ? CSDirection::Up : direction;
}

}  // namespace

// Two digits each for motion and direction: model 1001, motion 3, direction 5 give 10010305,
// unless motion 3 is `Dead`.
std::int64_t CSMisc::GetKey(std::int64_t modelID, int motion, int direction) {
    return WithField(GetKey(modelID, motion), 100, StoredDirection(motion, direction));
}

std::int64_t CSMisc::GetKey(std::int64_t modelID, int motion) {
    return WithField(modelID, 100, motion);
}

// Undoes the key of three parts: 10010305 gives 1001, 3 and 5. For `Dead` the direction comes back
// as `Up`, whatever it was.
void CSMisc::SplitKey(std::int64_t key, Out<int> modelID, Out<int> motion, Out<int> direction) {
    modelID = static_cast<int>(key / 10000);
    motion = static_cast<int>(key % 10000 / 100);
    direction = static_cast<int>(key % 100);
}

std::string CSMisc::GetCombineModel(std::int64_t model, int motion) {
    return motion == CSMotion::None ? std::to_string(model) : ModelName(model, motion);
}

std::string CSMisc::GetCombineModel(std::int64_t model, int motion, int direction) {
    if (motion == CSMotion::None && direction == CSDirection::Up) return std::to_string(model);
    return ModelName(model, motion, StoredDirection(motion, direction));
}

std::string CSMisc::ModelName(std::int64_t modelID, int motion) {
    return std::to_string(GetKey(modelID, motion));
}

// The direction takes one digit here, not two as in `GetKey`: 1001, 3 and 5 give "1001035".
// `SplitKey` therefore cannot read such a name.
std::string CSMisc::ModelName(std::int64_t modelID, int motion, int direction) {
    return std::to_string(WithField(GetKey(modelID, motion), 10, direction));
}

}  // namespace qv
