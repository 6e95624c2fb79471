// Loaded into the archiver with LD_PRELOAD by its tests, to make the
// conditions of a real machine that a test cannot wait for: a slow disk,
// a slow network file system, calls that fail, a thread that changes the
// umask at an unlucky moment. QZM_SHIM holds a comma-separated choice of:
//
//   slow-write=US     each fwrite() to a file (not standard output or
//                     error) takes US microseconds longer, as on a slow disk
//   slow-close=US     each fclose() takes US microseconds longer (a network
//                     file system)
//   busy-write=US     each fwrite() to a file spends US microseconds more on
//                     the processor, as when other threads hold the cores:
//                     slow, but not waiting for any disk
//   count-writes=PATH at exit, writes to PATH how many fwrite() calls to a
//                     file were made on a thread other than the main one,
//                     and the most bytes one such call wrote
//   fail-fchmod       fchmod() fails with EIO
//   fail-futimens     futimens() fails with EIO
//   fail-large-alloc  aligned_alloc() finds no memory
//   umask-window      umask(0) while other threads run returns only once
//                     another thread has made a file or folder (at most 2 s):
//                     the moment in which the mask is 0 made as long as it
//                     can get
//
// Everything else is passed on to the C library unchanged.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

long slowWrite, slowClose, busyWrite;
char writersPath[256];
unsigned long writesOffMain; // fwrite() calls to files on other threads than the main one
unsigned long largestWrite;  // the most bytes one fwrite() to a file wrote
int failFchmod, failFutimens, failLargeAlloc, umaskWindow;

pthread_mutex_t made_lock = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t made_cond = PTHREAD_COND_INITIALIZER;
unsigned long made; // files and folders made so far

long Number(const char* word, const char* name) {
    const std::size_t n = std::strlen(name);
    return strncmp(word, name, n) == 0 && word[n] == '=' ? atol(word + n + 1) : -1;
}

__attribute__((constructor)) void ReadChoice() {
    const char* choice = getenv("QZM_SHIM");
    if (!choice)
        return;
    char copy[256];
    snprintf(copy, sizeof copy, "%s", choice);
    char* save = nullptr;
    for (char* word = strtok_r(copy, ",", &save); word; word = strtok_r(nullptr, ",", &save)) {
        long n;
        if ((n = Number(word, "slow-write")) >= 0)
            slowWrite = n;
        else if ((n = Number(word, "slow-close")) >= 0)
            slowClose = n;
        else if ((n = Number(word, "busy-write")) >= 0)
            busyWrite = n;
        else if (strncmp(word, "count-writes=", 13) == 0)
            snprintf(writersPath, sizeof writersPath, "%s", word + 13);
        else if (strcmp(word, "fail-fchmod") == 0)
            failFchmod = 1;
        else if (strcmp(word, "fail-futimens") == 0)
            failFutimens = 1;
        else if (strcmp(word, "fail-large-alloc") == 0)
            failLargeAlloc = 1;
        else if (strcmp(word, "umask-window") == 0)
            umaskWindow = 1;
    }
}

void Pause(long microseconds) {
    if (microseconds <= 0)
        return;
    timespec t{microseconds / 1000000, (microseconds % 1000000) * 1000};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

// Keeps the processor busy for that long, without ever waiting.
void Spin(long microseconds) {
    if (microseconds <= 0)
        return;
    timespec from{}, now{};
    clock_gettime(CLOCK_MONOTONIC, &from);
    do
        clock_gettime(CLOCK_MONOTONIC, &now);
    while ((now.tv_sec - from.tv_sec) * 1000000L + (now.tv_nsec - from.tv_nsec) / 1000 < microseconds);
}

__attribute__((destructor)) void CountWrites() {
    if (writersPath[0] == '\0')
        return;
    if (FILE* f = fopen(writersPath, "w")) {
        fprintf(f, "%lu %lu\n", __atomic_load_n(&writesOffMain, __ATOMIC_RELAXED),
                __atomic_load_n(&largestWrite, __ATOMIC_RELAXED));
        fclose(f);
    }
}

void Made(void) {
    pthread_mutex_lock(&made_lock);
    ++made;
    pthread_cond_broadcast(&made_cond);
    pthread_mutex_unlock(&made_lock);
}

// The process's threads, as the kernel counts them.
int Threads(void) {
    const int fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 1;
    char text[4096];
    const ssize_t got = read(fd, text, sizeof text - 1);
    close(fd);
    if (got <= 0)
        return 1;
    text[got] = '\0';
    const char* at = strstr(text, "\nThreads:");
    return at ? atoi(at + 9) : 1;
}

// The C library's own function of that name.
template <class F>
F* Real(F*, const char* name) {
    return reinterpret_cast<F*>(dlsym(RTLD_NEXT, name));
}
#define REAL(name) Real(&name, #name)

} // namespace

extern "C" {

bool IsConsole(FILE* f) { return f == stdout || f == stderr; }

size_t fwrite(const void* data, size_t size, size_t count, FILE* f) {
    if (!IsConsole(f)) {
        Pause(slowWrite);
        Spin(busyWrite);
        if (gettid() != getpid())
            __atomic_add_fetch(&writesOffMain, 1, __ATOMIC_RELAXED);
        const unsigned long bytes = size * count;
        unsigned long had = __atomic_load_n(&largestWrite, __ATOMIC_RELAXED);
        while (bytes > had &&
               !__atomic_compare_exchange_n(&largestWrite, &had, bytes, true, __ATOMIC_RELAXED, __ATOMIC_RELAXED)) {
        }
    }
    return REAL(fwrite)(data, size, count, f);
}

int fclose(FILE* f) {
    if (!IsConsole(f))
        Pause(slowClose);
    return REAL(fclose)(f);
}

FILE* fopen(const char* path, const char* mode) {
    FILE* f = REAL(fopen)(path, mode);
    if (f && (strchr(mode, 'w') || strchr(mode, 'x') || strchr(mode, 'a')))
        Made();
    return f;
}

int mkdir(const char* path, mode_t mode) noexcept {
    const int rc = REAL(mkdir)(path, mode);
    if (rc == 0)
        Made();
    return rc;
}

int fchmod(int fd, mode_t mode) noexcept {
    if (failFchmod) {
        errno = EIO;
        return -1;
    }
    return REAL(fchmod)(fd, mode);
}

int futimens(int fd, const struct timespec times[2]) noexcept {
    if (failFutimens) {
        errno = EIO;
        return -1;
    }
    return REAL(futimens)(fd, times);
}

void* aligned_alloc(size_t alignment, size_t size) noexcept {
    if (failLargeAlloc)
        return nullptr;
    return REAL(aligned_alloc)(alignment, size);
}

mode_t umask(mode_t mask) noexcept {
    const mode_t before = REAL(umask)(mask);
    if (!umaskWindow || mask != 0 || Threads() < 2)
        return before;
    pthread_mutex_lock(&made_lock);
    const unsigned long seen = made;
    struct timespec until;
    clock_gettime(CLOCK_REALTIME, &until);
    until.tv_sec += 2;
    while (made == seen && pthread_cond_timedwait(&made_cond, &made_lock, &until) == 0) {
    }
    pthread_mutex_unlock(&made_lock);
    return before;
}

} // extern "C"
