#pragma once

#include <string>

#include "base/callback.h"
#include "base/script.h"

namespace qv::engine {

/// Hands a URL to the desktop, which opens it with the program that the user chose for its kind.
class QV_SCRIPT UrlOpener {
public:
    UrlOpener() = delete;

    /// The URL goes to the opener as one argument, with no shell between.
    static void OpenURL(const std::string& url);
    /// A local file, as an encoded file URL.
    static void OpenFile(const std::string& path);
    /// "file://" and the absolute path, each part escaped.
    static std::string FileUrl(const std::string& path);

    /// Takes the URLs in place of the desktop while it is set, as a test or a headless run needs.
    QV_NATIVE static inline Callback<void(const std::string&)> redirect;
};

/// The system clipboard: the window's, or one of this process while there is no window.
class QV_SCRIPT Clipboard {
public:
    Clipboard() = delete;

    QV_PROPERTY static std::string text();
    QV_PROPERTY static void text(const std::string& value);
};

}  // namespace qv::engine
