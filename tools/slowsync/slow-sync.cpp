// mirvel-slow-sync: preloaded into a program (LD_PRELOAD), it makes every fsync and fdatasync
// wait SLOW_SYNC_MS milliseconds (default 300) before it syncs, as a disk busy with other
// writers takes that long; tools/exit-time.sh times the game's end so. Nothing else changes.
#include <dlfcn.h>
#include <time.h>

#include <cstdlib>

namespace {

void Wait()
{
    const char* const set = std::getenv("SLOW_SYNC_MS");
    const long milliseconds = set ? std::atol(set) : 300;
    timespec pause{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    while (nanosleep(&pause, &pause) != 0) {
    }
}

template <typename TSync>
TSync Real(const char* name)
{
    return reinterpret_cast<TSync>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fsync(int fd)
{
    static const auto real = Real<int (*)(int)>("fsync");
    Wait();
    return real(fd);
}

extern "C" int fdatasync(int fd)
{
    static const auto real = Real<int (*)(int)>("fdatasync");
    Wait();
    return real(fd);
}
