#pragma once

#include <string>
#include <vector>

struct _MonoClass;

// What a new domain must know before any script method runs, so that script and native code meet: which bound classes
// script classes may derive from, and the wrapper class of every bound class. The client's start-up registers both
// right after it loads the game's assembly; until then each is made on first use.
namespace qv::runtime {

/// Gives the domain the adaptor of each bound class that scripts may extend, in the order in which the bindings added
/// them, and gives their names in that order. Raises the invalid-data error when the core assembly lacks one of those
/// classes, as one of another build would. Again in the same domain it changes nothing more.
std::vector<std::string> RegisterAdaptors();

struct AdaptorInfo;
/// The adaptor of the bound class in the current domain; null if scripts may not extend it.
const AdaptorInfo* AdaptorOf(_MonoClass* bound);

/// Finds the wrapper class of every bound class in the core assembly, and raises the invalid-data error naming the
/// first that it lacks. Again in the same domain it changes nothing more.
void StartBindings();

}  // namespace qv::runtime
