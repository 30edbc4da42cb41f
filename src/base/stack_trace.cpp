/*
 * Records return addresses with `backtrace` and turns them into text later, through the dynamic
 * linker's symbols and the C++ ABI's demangler.
 */
#include "base/stack_trace.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fmt/core.h>

namespace qv {
namespace {

std::string DescribeCall(void* address) {
    Dl_info info{};
    if (!dladdr(address, &info)) return fmt::format("{}", address);
    if (info.dli_sname) return Demangle(info.dli_sname);

    // A function with internal linkage: addr2line resolves this form.
    const std::string_view file = info.dli_fname;
    // Relative to where the file is loaded, so the number does not change with the load address.
    const auto offset = static_cast<char*>(address) - static_cast<char*>(info.dli_fbase);
    return fmt::format("{}+{:#x}", file.substr(file.rfind('/') + 1), offset);
}

}  // namespace

[[gnu::noinline]] StackTrace StackTrace::Capture(int skip) {
    StackTrace trace;
    // The extra one drops the frame of `Capture` itself, which exists for certain only because the
    // function is never inlined.
    trace.mFirst = skip + 1;
    trace.mEnd = backtrace(trace.mAddresses, kMaxDepth);
    return trace;
}

std::string StackTrace::ToString() const {
    std::string text;
    for (int i = mFirst; i < mEnd; ++i) text += "  at " + DescribeCall(mAddresses[i]) + "\n";
    return text;
}

std::string Demangle(const char* name) {
    // The demangler allocates its result with `malloc`, hence `free`; it gives null for a name it
    // cannot read.
    const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(name, nullptr, nullptr, nullptr),
                                                          std::free);
    return readable ? readable.get() : name;
}

}  // namespace qv
