#include "engine/assets/dependency_manifest.h"

#include <span>
#include <unordered_set>

#include "base/json.h"

namespace qv::engine {

DependencyManifest::Lists DependencyManifest::Parse(std::string_view text) {
    const Ref<Json> json = Json::Parse(text);
    Lists lists;
    for (const auto& [bundleName, direct] : json->Members()) {
        for (const Ref<Json>& name : direct->Items()) lists[bundleName].push_back(name->AsString());
    }
    return lists;
}

Ref<DependencyManifest> DependencyManifest::Copy() const {
    auto copy = New<DependencyManifest>(mDirect);
    copy->Name(Name());
    return copy;
}

std::vector<std::string> DependencyManifest::AllDependencies(const std::string& bundleName) const {
    struct Visit {
        std::string_view name;
        std::span<const std::string> unvisited;
    };
    // A stack of our own, since the file decides how deep the chain goes.
    std::vector<Visit> stack;
    std::unordered_set<std::string_view> seen;
    const auto enter = [&](const std::string& name) {
        if (!seen.insert(name).second) return;
        const auto found = mDirect.find(name);
        stack.push_back({name, found == mDirect.end() ? std::span<const std::string>() : found->second});
    };

    std::vector<std::string> all;
    enter(bundleName);
    while (stack.size() > 1 || !stack.back().unvisited.empty()) {
        Visit& visit = stack.back();
        if (visit.unvisited.empty()) {
            all.emplace_back(visit.name);
            stack.pop_back();
        } else {
            const std::string& next = visit.unvisited.front();
            visit.unvisited = visit.unvisited.subspan(1);
            enter(next);
        }
    }
    return all;
}

}  // namespace qv::engine
