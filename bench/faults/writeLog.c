/* Records every change the game makes to the files of one folder, in order, the way
 * dm-log-writes records a disk, so a power cut can be replayed at any point afterwards.
 *
 *   NP_WRITE_LOG=/tmp/log NP_WRITE_LOG_DIR=/real/path/of/data LD_PRELOAD=writeLog.so numberplace ...
 *
 * Each record is one write(2) on the log (opened O_APPEND, so records from other writers, such
 * as the campaign's own marks, fall in order between them): a header of fixed size, then the
 * path, the second path (rename) and the bytes written. Only descriptors opened on a path in
 * the folder (or the folder itself, for its fsync) are followed. SQLite's -shm is written through
 * a shared mapping, which is not seen here; only its size is, and that is enough, because the
 * first connection to open the database builds the index again from the log. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

enum { OP_OPEN = 1, OP_CLOSE, OP_WRITE, OP_TRUNCATE, OP_SYNC, OP_RENAME, OP_UNLINK };
enum { MAX_FDS = 4096 };

struct record {
    uint32_t op;
    int32_t fd;
    int32_t flags;
    uint32_t path_size;
    uint32_t path2_size;
    uint32_t data_size;
    int64_t offset;
};

static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static int log_fd = -1;
static char folder[PATH_MAX];
static size_t folder_size;
static char followed[MAX_FDS];

/* The wrapped function, looked up once. */
#define NEXT(name)                                        \
    ({                                                    \
        static __typeof__(&name) next_##name;             \
        if (!next_##name)                                 \
            next_##name = (__typeof__(&name))real(#name); \
        next_##name;                                      \
    })

/* The wrapped call's errno, kept across the recording. */
#define KEEPING_ERRNO(statement) \
    do {                         \
        int saved_errno = errno; \
        statement;               \
        errno = saved_errno;     \
    } while (0)

static void* real(const char* name)
{
    void* function = dlsym(RTLD_NEXT, name);
    if (!function) {
        fprintf(stderr, "writeLog: no %s to wrap\n", name);
        abort();
    }
    return function;
}

__attribute__((constructor)) static void start(void)
{
    const char* path = getenv("NP_WRITE_LOG");
    const char* dir = getenv("NP_WRITE_LOG_DIR");
    if (!path || !dir || strlen(dir) >= sizeof folder)
        return;
    strcpy(folder, dir);
    folder_size = strlen(folder);
    log_fd = NEXT(open)(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

/* An absolute path, for a path given relative to a descriptor's folder or the working one. */
static int absolute(int dirfd, const char* path, char* out)
{
    char base[PATH_MAX];
    if (path[0] == '/') {
        base[0] = 0;
    } else if (dirfd == AT_FDCWD) {
        if (!getcwd(base, sizeof base))
            return 0;
    } else {
        char link[64];
        snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
        ssize_t size = readlink(link, base, sizeof base - 1);
        if (size < 0)
            return 0;
        base[size] = 0;
    }
    return snprintf(out, PATH_MAX, "%s%s%s", base, base[0] ? "/" : "", path) < PATH_MAX;
}

static int in_folder(const char* path)
{
    return log_fd >= 0 && strncmp(path, folder, folder_size) == 0 &&
           (path[folder_size] == 0 || path[folder_size] == '/');
}

/* A name in the folder as logged: relative to it ("" for the folder itself); any other stays absolute. */
static const char* logged_name(const char* full)
{
    if (!in_folder(full))
        return full;
    return full + folder_size + (full[folder_size] == '/');
}

static void append(uint32_t op, int fd, int flags, int64_t offset, const char* path, const char* path2,
                   const struct iovec* data, int data_count)
{
    struct record head = {op, fd, flags, path ? strlen(path) : 0, path2 ? strlen(path2) : 0, 0, offset};
    struct iovec parts[3 + 16];
    int count = 0;
    parts[count++] = (struct iovec){&head, sizeof head};
    if (path)
        parts[count++] = (struct iovec){(void*)path, head.path_size};
    if (path2)
        parts[count++] = (struct iovec){(void*)path2, head.path2_size};
    for (int i = 0; i < data_count; ++i) {
        parts[count++] = data[i];
        head.data_size += data[i].iov_len;
    }
    /* One call, so the record lands whole and in order: a regular file takes it whole. */
    NEXT(writev)(log_fd, parts, count);
}

static int is_followed(int fd) { return fd >= 0 && fd < MAX_FDS && followed[fd]; }

/* Follows a descriptor just opened on a path in the folder; the descriptor, errno as it was. */
static int opened(int dirfd, const char* path, int flags, int fd)
{
    char full[PATH_MAX];
    int saved_errno = errno;
    if (fd >= 0 && log_fd >= 0 && absolute(dirfd, path, full) && in_folder(full)) {
        if (fd >= MAX_FDS) {
            fprintf(stderr, "writeLog: descriptor %d, more than it can follow\n", fd);
            abort();
        }
        pthread_mutex_lock(&lock);
        followed[fd] = 1;
        append(OP_OPEN, fd, flags, 0, logged_name(full), NULL, NULL, 0);
        pthread_mutex_unlock(&lock);
    }
    errno = saved_errno;
    return fd;
}

/* What a descriptor wrote, with the offset it wrote at (the position before, for write(2)). */
static void wrote(int fd, int64_t offset, const struct iovec* data, int count, ssize_t written)
{
    if (written <= 0 || !is_followed(fd))
        return;
    struct iovec kept[16];
    int kept_count = 0;
    if (count > 16) {
        fprintf(stderr, "writeLog: a writev of %d parts, more than it can log\n", count);
        abort();
    }
    for (int i = 0; i < count && written > 0; ++i) {
        size_t size = data[i].iov_len < (size_t)written ? data[i].iov_len : (size_t)written;
        kept[kept_count++] = (struct iovec){data[i].iov_base, size};
        written -= size;
    }
    pthread_mutex_lock(&lock);
    append(OP_WRITE, fd, 0, offset, NULL, NULL, kept, kept_count);
    pthread_mutex_unlock(&lock);
}

static void on_descriptor(uint32_t op, int fd, int64_t value)
{
    if (!is_followed(fd))
        return;
    pthread_mutex_lock(&lock);
    if (op == OP_CLOSE)
        followed[fd] = 0;
    append(op, fd, 0, value, NULL, NULL, NULL, 0);
    pthread_mutex_unlock(&lock);
}

static void on_names(uint32_t op, int dirfd, const char* path, int dirfd2, const char* path2)
{
    char full[PATH_MAX], full2[PATH_MAX];
    if (log_fd < 0 || !absolute(dirfd, path, full) || (path2 && !absolute(dirfd2, path2, full2)))
        return;
    if (!in_folder(full) && !(path2 && in_folder(full2)))
        return;
    pthread_mutex_lock(&lock);
    /* A name from outside the folder stays absolute: to the replay, a file that leaves or arrives. */
    append(op, -1, 0, 0, logged_name(full), path2 ? logged_name(full2) : NULL, NULL, 0);
    pthread_mutex_unlock(&lock);
}

/* The mode an open(2) call passes after its flags, when they say it does. */
#define MODE_AFTER(flags)                                                              \
    ({                                                                                 \
        va_list arguments;                                                             \
        va_start(arguments, flags);                                                    \
        mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(arguments, mode_t) : 0; \
        va_end(arguments);                                                             \
        mode;                                                                          \
    })

int open(const char* path, int flags, ...)
{
    return opened(AT_FDCWD, path, flags, NEXT(open)(path, flags, MODE_AFTER(flags)));
}

int open64(const char* path, int flags, ...)
{
    return opened(AT_FDCWD, path, flags, NEXT(open64)(path, flags, MODE_AFTER(flags)));
}

int openat(int dirfd, const char* path, int flags, ...)
{
    return opened(dirfd, path, flags, NEXT(openat)(dirfd, path, flags, MODE_AFTER(flags)));
}

int openat64(int dirfd, const char* path, int flags, ...)
{
    return opened(dirfd, path, flags, NEXT(openat64)(dirfd, path, flags, MODE_AFTER(flags)));
}

int close(int fd)
{
    on_descriptor(OP_CLOSE, fd, 0);
    return NEXT(close)(fd);
}

/* The offset a write(2) wrote at: the position before it, or the end for O_APPEND. */
static off_t position_before(int fd, ssize_t written) { return lseek(fd, 0, SEEK_CUR) - (written > 0 ? written : 0); }

ssize_t write(int fd, const void* data, size_t size)
{
    ssize_t written = NEXT(write)(fd, data, size);
    if (is_followed(fd))
        KEEPING_ERRNO(wrote(fd, position_before(fd, written), &(struct iovec){(void*)data, size}, 1, written));
    return written;
}

ssize_t writev(int fd, const struct iovec* data, int count)
{
    ssize_t written = NEXT(writev)(fd, data, count);
    if (is_followed(fd))
        KEEPING_ERRNO(wrote(fd, position_before(fd, written), data, count, written));
    return written;
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset)
{
    ssize_t written = NEXT(pwrite)(fd, data, size, offset);
    KEEPING_ERRNO(wrote(fd, offset, &(struct iovec){(void*)data, size}, 1, written));
    return written;
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset)
{
    ssize_t written = NEXT(pwrite64)(fd, data, size, offset);
    KEEPING_ERRNO(wrote(fd, offset, &(struct iovec){(void*)data, size}, 1, written));
    return written;
}

int ftruncate(int fd, off_t size)
{
    int result = NEXT(ftruncate)(fd, size);
    if (result == 0)
        KEEPING_ERRNO(on_descriptor(OP_TRUNCATE, fd, size));
    return result;
}

int ftruncate64(int fd, off64_t size)
{
    int result = NEXT(ftruncate64)(fd, size);
    if (result == 0)
        KEEPING_ERRNO(on_descriptor(OP_TRUNCATE, fd, size));
    return result;
}

/* fdatasync counts as fsync: it too makes the data and the size durable, all the replay needs. */
int fsync(int fd)
{
    int result = NEXT(fsync)(fd);
    if (result == 0)
        KEEPING_ERRNO(on_descriptor(OP_SYNC, fd, 0));
    return result;
}

int fdatasync(int fd)
{
    int result = NEXT(fdatasync)(fd);
    if (result == 0)
        KEEPING_ERRNO(on_descriptor(OP_SYNC, fd, 0));
    return result;
}

int rename(const char* from, const char* to)
{
    int result = NEXT(rename)(from, to);
    if (result == 0)
        KEEPING_ERRNO(on_names(OP_RENAME, AT_FDCWD, from, AT_FDCWD, to));
    return result;
}

int renameat(int from_dir, const char* from, int to_dir, const char* to)
{
    int result = NEXT(renameat)(from_dir, from, to_dir, to);
    if (result == 0)
        KEEPING_ERRNO(on_names(OP_RENAME, from_dir, from, to_dir, to));
    return result;
}

int unlink(const char* path)
{
    int result = NEXT(unlink)(path);
    if (result == 0)
        KEEPING_ERRNO(on_names(OP_UNLINK, AT_FDCWD, path, AT_FDCWD, NULL));
    return result;
}

int unlinkat(int dirfd, const char* path, int flags)
{
    int result = NEXT(unlinkat)(dirfd, path, flags);
    if (result == 0 && !(flags & AT_REMOVEDIR))
        KEEPING_ERRNO(on_names(OP_UNLINK, dirfd, path, AT_FDCWD, NULL));
    return result;
}

/* C's remove, as std::remove and std::filesystem::remove call it: the C library's own unlink
 * inside it is not seen. A folder removed is no file of the replay's. */
int remove(const char* path)
{
    struct stat status;
    int was_file = lstat(path, &status) == 0 && !S_ISDIR(status.st_mode);
    int result = NEXT(remove)(path);
    if (result == 0 && was_file)
        KEEPING_ERRNO(on_names(OP_UNLINK, AT_FDCWD, path, AT_FDCWD, NULL));
    return result;
}
