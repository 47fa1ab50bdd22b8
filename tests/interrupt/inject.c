/* Loaded into a program under test (LD_PRELOAD): counts its calls of the
 * system functions that make, write and replace files and, at a chosen one,
 * sends the program a signal or waits, so that a test can end or slow a run
 * at an exact point.
 *
 *   INJECT_AT=<function>:<n>   act at the n-th call of <function> (one of
 *                              kNames below), before the call
 *   INJECT_SIGNAL=<s>          send signal s to the program there
 *   INJECT_DELAY_MS=<ms>       wait that long there (and at every later call
 *                              of the function when INJECT_EVERY=1)
 *   INJECT_DIR=<path>          put a folder (holding a file "inside") in
 *                              place of the file <path> there
 *   INJECT_LINK=<path>         put a symbolic link to "elsewhere" in place of
 *                              the file <path> there
 *   INJECT_SIGNAL_AT=<function>:<n>
 *                              send INJECT_SIGNAL at the n-th call of
 *                              <function> rather than at INJECT_AT
 *   INJECT_FAIL_AT=renameat2:<n>
 *                              the n-th call of renameat2 fails (EIO)
 *   INJECT_COUNT=<path>        at the normal end, write the number of calls
 *                              of each function to <path>
 *   INJECT_TRACE=<path>        at the normal end, write to <path> the calls
 *                              that start or wait for a file's write-out
 *                              (sync_file_range, fdatasync) and that give a
 *                              file its name (rename, renameat2), one name a
 *                              line, in the order they were made
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

enum {
  kWrite, kPread, kRename, kFtruncate, kOpen, kClose, kRenameat2, kUnlink,
  kFchmod, kFchown, kFsetxattr, kFremovexattr, kFlock, kFallocate, kFdatasync, kSyncFileRange,
  kFunctions
};
static const char* const kNames[kFunctions] = {
    "write", "pread", "rename", "ftruncate", "open", "close", "renameat2", "unlink",
    "fchmod", "fchown", "fsetxattr", "fremovexattr", "flock", "fallocate", "fdatasync",
    "sync_file_range"};
static long calls[kFunctions];

/* The calls that INJECT_TRACE lists, in order (the first kTrace of them). */
enum { kTrace = 1 << 16 };
static unsigned char trace[kTrace];
static long traced;

static int in_trace(int f) {
  return f == kRename || f == kRenameat2 || f == kFdatasync || f == kSyncFileRange;
}

/* Whether `spec` ("<function>:<n>") names the n-th call of function f. */
static int names_call(const char* spec, int f, long n) {
  if (spec == NULL) return 0;
  const size_t len = strlen(kNames[f]);
  return strncmp(spec, kNames[f], len) == 0 && spec[len] == ':' && atol(spec + len + 1) == n;
}

static void replace_by(const char* path, int folder) {
  static int (*real_unlink)(const char*) = NULL;
  if (real_unlink == NULL) {
    void* found = dlsym(RTLD_NEXT, "unlink");
    memcpy(&real_unlink, &found, sizeof found);
  }
  real_unlink(path);
  if (!folder) {
    symlink("elsewhere", path);
    return;
  }
  char inside[4096];
  snprintf(inside, sizeof inside, "%s/inside", path);
  mkdir(path, 0755);
  FILE* file = fopen(inside, "w");
  if (file != NULL) {
    fputs("kept\n", file);
    fclose(file);
  }
}

/* Counts a call of function f and acts where the environment says; returns
 * the errno value the call is to fail with (0: it is made). */
static int at_call(int f) {
  const long n = __atomic_add_fetch(&calls[f], 1, __ATOMIC_SEQ_CST);
  if (in_trace(f)) {
    const long k = __atomic_fetch_add(&traced, 1, __ATOMIC_SEQ_CST);
    if (k < kTrace) trace[k] = (unsigned char)f;
  }
  const char* sig = getenv("INJECT_SIGNAL");
  const char* sig_at = getenv("INJECT_SIGNAL_AT");
  if (sig != NULL && names_call(sig_at, f, n)) kill(getpid(), atoi(sig));
  const int fails = names_call(getenv("INJECT_FAIL_AT"), f, n) ? EIO : 0;
  const char* at = getenv("INJECT_AT");
  if (at == NULL) return fails;
  const size_t len = strlen(kNames[f]);
  if (strncmp(at, kNames[f], len) != 0 || at[len] != ':') return fails;
  const long want = atol(at + len + 1);
  const char* every = getenv("INJECT_EVERY");
  if (n != want && !(every != NULL && every[0] == '1' && n > want)) return fails;
  const char* delay = getenv("INJECT_DELAY_MS");
  if (delay != NULL) {
    const long ms = atol(delay);
    struct timespec t = {ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&t, NULL);
  }
  if (n == want) {
    const char* dir = getenv("INJECT_DIR");
    if (dir != NULL) replace_by(dir, 1);
    const char* link = getenv("INJECT_LINK");
    if (link != NULL) replace_by(link, 0);
  }
  if (sig != NULL && sig_at == NULL && n == want) kill(getpid(), atoi(sig));
  return fails;
}

/* The function of the C library that a wrapper stands for. */
#define NEXT(type, name, args)                 \
  static type(*next) args = NULL;              \
  if (next == NULL) {                          \
    void* found = dlsym(RTLD_NEXT, name);      \
    memcpy(&next, &found, sizeof found);       \
  }

ssize_t write(int fd, const void* p, size_t n) {
  NEXT(ssize_t, "write", (int, const void*, size_t));
  at_call(kWrite);
  return next(fd, p, n);
}

ssize_t pread(int fd, void* p, size_t n, off_t at) {
  NEXT(ssize_t, "pread", (int, void*, size_t, off_t));
  at_call(kPread);
  return next(fd, p, n, at);
}

ssize_t pread64(int fd, void* p, size_t n, off_t at) {
  NEXT(ssize_t, "pread64", (int, void*, size_t, off_t));
  at_call(kPread);
  return next(fd, p, n, at);
}

int rename(const char* from, const char* to) {
  NEXT(int, "rename", (const char*, const char*));
  at_call(kRename);
  return next(from, to);
}

int ftruncate(int fd, off_t n) {
  NEXT(int, "ftruncate", (int, off_t));
  at_call(kFtruncate);
  return next(fd, n);
}

int ftruncate64(int fd, off_t n) {
  NEXT(int, "ftruncate64", (int, off_t));
  at_call(kFtruncate);
  return next(fd, n);
}

/* open and open64: the mode is there only when a file may be made. */
#define OPEN_WRAPPER(fn)                                   \
  int fn(const char* p, int flags, ...) {                  \
    mode_t mode = 0;                                       \
    if (flags & (O_CREAT | O_TMPFILE)) {                   \
      va_list ap;                                          \
      va_start(ap, flags);                                 \
      mode = (mode_t)va_arg(ap, int);                      \
      va_end(ap);                                          \
    }                                                      \
    NEXT(int, #fn, (const char*, int, ...));               \
    at_call(kOpen);                                        \
    return next(p, flags, mode);                           \
  }
OPEN_WRAPPER(open)
OPEN_WRAPPER(open64)

int close(int fd) {
  NEXT(int, "close", (int));
  at_call(kClose);
  return next(fd);
}

int renameat2(int from_dir, const char* from, int to_dir, const char* to, unsigned flags) {
  NEXT(int, "renameat2", (int, const char*, int, const char*, unsigned));
  const int fails = at_call(kRenameat2);
  if (fails != 0) {
    errno = fails;
    return -1;
  }
  return next(from_dir, from, to_dir, to, flags);
}

int unlink(const char* p) {
  NEXT(int, "unlink", (const char*));
  at_call(kUnlink);
  return next(p);
}

int fchmod(int fd, mode_t mode) {
  NEXT(int, "fchmod", (int, mode_t));
  at_call(kFchmod);
  return next(fd, mode);
}

int fchown(int fd, uid_t u, gid_t g) {
  NEXT(int, "fchown", (int, uid_t, gid_t));
  at_call(kFchown);
  return next(fd, u, g);
}

int fsetxattr(int fd, const char* name, const void* v, size_t n, int flags) {
  NEXT(int, "fsetxattr", (int, const char*, const void*, size_t, int));
  at_call(kFsetxattr);
  return next(fd, name, v, n, flags);
}

int fremovexattr(int fd, const char* name) {
  NEXT(int, "fremovexattr", (int, const char*));
  at_call(kFremovexattr);
  return next(fd, name);
}

int flock(int fd, int op) {
  NEXT(int, "flock", (int, int));
  at_call(kFlock);
  return next(fd, op);
}

int fallocate(int fd, int mode, off_t at, off_t n) {
  NEXT(int, "fallocate", (int, int, off_t, off_t));
  at_call(kFallocate);
  return next(fd, mode, at, n);
}

int fallocate64(int fd, int mode, off_t at, off_t n) {
  NEXT(int, "fallocate64", (int, int, off_t, off_t));
  at_call(kFallocate);
  return next(fd, mode, at, n);
}

int fdatasync(int fd) {
  NEXT(int, "fdatasync", (int));
  at_call(kFdatasync);
  return next(fd);
}

int sync_file_range(int fd, off_t at, off_t n, unsigned int flags) {
  NEXT(int, "sync_file_range", (int, off_t, off_t, unsigned int));
  at_call(kSyncFileRange);
  return next(fd, at, n, flags);
}

__attribute__((destructor)) static void report(void) {
  const char* path = getenv("INJECT_COUNT");
  if (path != NULL) {
    FILE* f = fopen(path, "w");
    if (f != NULL) {
      for (int k = 0; k < kFunctions; ++k) fprintf(f, "%s %ld\n", kNames[k], calls[k]);
      fclose(f);
    }
  }
  path = getenv("INJECT_TRACE");
  if (path != NULL) {
    FILE* f = fopen(path, "w");
    if (f != NULL) {
      for (long k = 0; k < traced && k < kTrace; ++k) fprintf(f, "%s\n", kNames[trace[k]]);
      fclose(f);
    }
  }
}
