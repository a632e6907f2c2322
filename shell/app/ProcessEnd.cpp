#include "ProcessEnd.h"

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

void EndProcess(int status)
{
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    // Ends the process with the sanitizer's exit code when something leaked.
    __lsan_do_leak_check();
#endif
    std::_Exit(status);
}
