/*
 * Opens a library by name and, on failure, keeps the loader's reason.
 */
#include "platform/loaded_library.h"

LoadedLibrary::LoadedLibrary(const char* file) : mHandle(dlopen(file, RTLD_NOW | RTLD_LOCAL)) {
    if (!mHandle) mFailure = std::string("cannot be opened: ") + dlerror();
}
