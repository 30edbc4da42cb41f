/*
 * Hands out ids for property names on first use and keeps the table of global numbers.
 */
#include "engine/render/property_values.h"

#include <map>
#include <string>

namespace qv::engine {

int PropertyId(std::string_view name) {
    static std::map<std::string, int, std::less<>> ids{
        {"_MainTex", kMainTextureId}, {"_MainTexelSize", kMainTexelSizeId}, {"_Time", kTimeId}, {"_Color", kColorId}};
    const auto known = ids.find(name);
    // The next id is the number of names known, so the first new name gets 4.
    return known != ids.end() ? known->second : ids.emplace(name, static_cast<int>(ids.size())).first->second;
}

PropertyTable<Vector4>& GlobalProperties() {
    static PropertyTable<Vector4> globals;
    return globals;
}

}  // namespace qv::engine
