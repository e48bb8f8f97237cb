/*
 * Looks for the sanitizer runtimes' start functions in the running process.
 */
#include "Sanitizer.h"

#include <dlfcn.h>

bool RunsUnderSanitizer()
{
    return dlsym(RTLD_DEFAULT, "__asan_init") != nullptr || dlsym(RTLD_DEFAULT, "__tsan_init") != nullptr;
}
