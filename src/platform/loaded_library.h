#pragma once

#include <dlfcn.h>

#include <string>

/// A shared library opened at its first use rather than with the program, and its functions looked up by name. Its own
/// libraries stay out of the program's scope, where every later look-up would pass them. It is never closed: threads
/// of its own and static objects may still call into it at the end.
class LoadedLibrary {
public:
    explicit LoadedLibrary(const char* file);

    /// Points `function` at the library's function `name`; a name that it lacks is kept for `failure`.
    template <typename Function>
    void find(Function& function, const char* name) {
        function = mHandle ? reinterpret_cast<Function>(dlsym(mHandle, name)) : nullptr;
        if (!function && mFailure.empty()) mFailure = std::string("has no ") + name;
    }
    /// Why the library cannot be used, to follow its name ("cannot be opened: …", "has no …"); empty when it can.
    const std::string& failure() const { return mFailure; }

private:
    void* mHandle;
    std::string mFailure;
};
