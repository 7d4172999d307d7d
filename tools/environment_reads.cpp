// Preloaded into a program (LD_PRELOAD) to list the environment variables that the
// program's own code reads: a read counts as the program's own when getenv is called from
// the main executable, or from Qt's qgetenv or qEnvironmentVariable* called from it. Reads
// made by Qt, glibc, fontconfig and the other libraries on their own are left out.
// Each own read is written as one line, the variable's name, to the file named by
// ENVIRONMENT_READS_LOG.
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <cstring>

namespace {

using GetEnv = char* (*)(const char*);

struct Range {
    ElfW(Addr) begin;
    ElfW(Addr) end;
};

// Plain arrays and numbers, set up before any code runs: the constructor below may run before
// this file's dynamic initialisers (it does with GCC 10), which would empty a std::vector.
constexpr int kMaxSegments = 16;
Range mainProgram[kMaxSegments];
int mainProgramSegments = 0;
int logFile = -1;
thread_local bool inside = false;

GetEnv real(const char* symbol)
{
    return reinterpret_cast<GetEnv>(dlsym(RTLD_NEXT, symbol));
}

int collectMainProgram(dl_phdr_info* info, size_t, void*)
{
    // The first object listed is the main executable; its loaded segments are its code.
    for (int i = 0; i < info->dlpi_phnum; ++i)
        if (info->dlpi_phdr[i].p_type == PT_LOAD && mainProgramSegments < kMaxSegments) {
            const ElfW(Addr) begin = info->dlpi_addr + info->dlpi_phdr[i].p_vaddr;
            mainProgram[mainProgramSegments++] = {begin, begin + info->dlpi_phdr[i].p_memsz};
        }
    return 1;
}

bool inMainProgram(void* address)
{
    const auto a = reinterpret_cast<ElfW(Addr)>(address);
    for (int i = 0; i < mainProgramSegments; ++i)
        if (a >= mainProgram[i].begin && a < mainProgram[i].end)
            return true;
    return false;
}

bool isQtEnvironmentReader(void* address)
{
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_sname)
        return false;
    return std::strstr(info.dli_sname, "qgetenv") || std::strstr(info.dli_sname, "qEnvironmentVariable");
}

__attribute__((constructor)) void start()
{
    dl_iterate_phdr(collectMainProgram, nullptr);
    if (const char* path = real("getenv")("ENVIRONMENT_READS_LOG"))
        logFile = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    void* frames[1];
    backtrace(frames, 1);  // loads the unwinder now, not inside the first getenv
}

__attribute__((noinline)) void note(const char* name)
{
    if (inside || logFile < 0 || !name)
        return;
    inside = true;
    void* frames[4];
    const int depth = backtrace(frames, 4);
    // frames[0] is note, [1] the getenv below, [2] its caller, [3] the caller's caller.
    const bool own = (depth > 2 && inMainProgram(frames[2])) ||
                     (depth > 3 && isQtEnvironmentReader(frames[2]) && inMainProgram(frames[3]));
    if (own) {
        const size_t length = std::strlen(name);
        if (write(logFile, name, length) != static_cast<ssize_t>(length) || write(logFile, "\n", 1) != 1)
            logFile = -1;
    }
    inside = false;
}

}  // namespace

extern "C" __attribute__((noinline)) char* getenv(const char* name)
{
    static const GetEnv next = real("getenv");
    note(name);
    return next(name);
}

extern "C" __attribute__((noinline)) char* secure_getenv(const char* name)
{
    static const GetEnv next = real("secure_getenv");
    note(name);
    return next(name);
}
