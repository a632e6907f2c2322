// cputime: the processor time that processes have used so far, every thread of each counted,
// those that have ended too, in nanoseconds: one line a process.
//
//   cputime PID...
//
// /proc/PID/schedstat counts the process's first thread alone, and /proc/PID/stat counts in
// clock ticks of 10 ms; the kernel's clock of the whole process counts every nanosecond.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: cputime PID...\n");
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        char* end = nullptr;
        const long pid = std::strtol(argv[i], &end, 10);
        if (*argv[i] == '\0' || *end != '\0' || pid <= 0) {
            std::fprintf(stderr, "cputime: not a process id: %s\n", argv[i]);
            return 2;
        }
        clockid_t clock;
        const int error = clock_getcpuclockid(static_cast<pid_t>(pid), &clock);
        timespec time{};
        if (error != 0 || clock_gettime(clock, &time) != 0) {
            std::fprintf(stderr, "cputime: process %ld: %s\n", pid, std::strerror(error != 0 ? error : errno));
            return 1;
        }
        std::printf("%lld\n", static_cast<long long>(time.tv_sec) * 1000000000LL + time.tv_nsec);
    }
    return 0;
}
