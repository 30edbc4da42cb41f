#pragma once

#include <unordered_map>
#include <vector>

#include <mono/metadata/class.h>
#include <mono/metadata/reflection.h>

#include "runtime/runtime_state.h"

// The C# classes of the native tables that each name one (a face's, a generic class's). Private to src/runtime.
namespace qv::runtime {

/// Finds the class of each table by its `scriptName` in the core assembly of the running domain, once a domain, and
/// knows it both ways. Its owner holds its own lock around every call.
template <class Table>
class ScriptClasses {
public:
    /// A table added after a domain's classes were found has them found again.
    void Add(const Table& table) {
        mTables.push_back(&table);
        mGeneration = -1;
    }

    /// Finds the classes afresh when a new domain runs; true then, so that the owner can empty its other caches of
    /// the domain too.
    bool Refresh() {
        const int generation = State().generation;
        if (mGeneration == generation) return false;
        mGeneration = generation;
        mClasses.clear();
        mTablesByClass.clear();
        for (const Table* table : mTables) {
            if (!table->scriptName || !*table->scriptName) continue;
            MonoType* type = mono_reflection_type_from_name(const_cast<char*>(table->scriptName), State().coreImage);
            if (!type) continue;
            MonoClass* found = mono_class_from_mono_type(type);
            mClasses.emplace(table, found);
            mTablesByClass.emplace(found, table);
        }
        return true;
    }

    /// Null for a table whose class the domain lacks. Call `Refresh` first.
    MonoClass* ClassOf(const Table& table) const {
        const auto found = mClasses.find(&table);
        return found == mClasses.end() ? nullptr : found->second;
    }

    /// Null for a class of no table. Call `Refresh` first.
    const Table* TableOf(MonoClass* type) const {
        const auto found = mTablesByClass.find(type);
        return found == mTablesByClass.end() ? nullptr : found->second;
    }

private:
    std::vector<const Table*> mTables;
    int mGeneration = -1;
    std::unordered_map<const Table*, MonoClass*> mClasses;
    std::unordered_map<MonoClass*, const Table*> mTablesByClass;
};

}  // namespace qv::runtime
