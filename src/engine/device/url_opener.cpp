/*
 * Starts xdg-open as a child process for a URL, unless `redirect` takes it, and gives access to
 * the window's clipboard with a string of this process as the fallback. The children's ids stay in
 * `openers` until a later `OpenURL` finds them finished.
 */
#include "engine/device/url_opener.h"

#include <filesystem>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

#include "base/error.h"
#include "engine/driver/engine.h"
#include "engine/net/url.h"
#include "engine/world/log.h"

extern char** environ;

namespace qv::engine {
namespace {

std::vector<pid_t> openers;

// Openers finish on their own; reaping them here keeps them from lingering as zombies.
void ReapFinishedOpeners() {
    // With WNOHANG, 0 means still running, so that entry stays. A finished child gives its pid and
    // an unknown one -1, and both are dropped.
    std::erase_if(openers, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

std::string localClipboard;

Window* CurrentWindow() {
    // `Engine::Current` raises when no engine runs; for the clipboard that is the same as having
    // no window.
    try {
        return Engine::Current().GetWindow();
    } catch (const InvalidOperationError&) {
        return nullptr;
    }
}

}  // namespace

void UrlOpener::OpenURL(const std::string& url) {
    if (redirect) return redirect(url);
    ReapFinishedOpeners();
    char program[] = "xdg-open";
    // The argument array wants mutable characters, hence the copy.
    std::string argument = url;
    char* arguments[] = {program, argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, arguments, environ) != 0) {
        Log::Warning("No program opens URLs here.");
        return;
    }
    openers.push_back(pid);
}

void UrlOpener::OpenFile(const std::string& path) {
    OpenURL(FileUrl(path));
}

std::string UrlOpener::FileUrl(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return "file://" + EscapeUrlPath(error ? path : absolute.generic_string());
}

std::string Clipboard::text() {
    Window* window = CurrentWindow();
    return window && !window->IsHeadless() ? window->Clipboard() : localClipboard;
}

void Clipboard::text(const std::string& value) {
    Window* window = CurrentWindow();
    if (window && !window->IsHeadless()) return window->Clipboard(value);
    localClipboard = value;
}

}  // namespace qv::engine
