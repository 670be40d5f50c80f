#include "system/restart.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "system/blocks.h"
#include "system/errors.h"
#include "system/io.h"
#include "system/text.h"

namespace quor {

namespace {

using layout::BlockId;

RestartArray overlay(BlockId b) {
    const auto& d = layout::block(b);
    return {d.overlay.data(), sys::block_storage(b), d.overlay_bytes};
}

RestartArray label(const char* name) {
    return {name, sys::module_storage(name), layout::member(name).bytes()};
}

// The file order: the 19 overlays in block order, then the label arrays.
const RestartArray* build_arrays() {
    static RestartArray a[restart_array_count];
    int n = 0;
    for (std::size_t b = 0; b < layout::blocks.size(); ++b)
        if (!layout::blocks[b].overlay.empty()) a[n++] = overlay(static_cast<BlockId>(b));
    for (const char* l : {"dslaba", "dflaba", "sflaba", "sflabu", "sflabh"}) a[n++] = label(l);
    a[n++] = {"rlaba", sys::block_storage(BlockId::rlabablk), layout::block(BlockId::rlabablk).storage_bytes()};
    for (const char* l : {"sclab", "dslabb", "dflabb"}) a[n++] = label(l);
    return a;
}

constexpr std::size_t layout_bytes() {
    std::size_t t = 0;
    for (const auto& b : layout::blocks) t += b.overlay.empty() ? b.storage_bytes() : b.overlay_bytes;
    for (const auto& m : layout::members)
        if (m.block == -1) t += m.bytes();
    return t;
}
static_assert(layout_bytes() == restart_bytes, "the blocks and label arrays must make up the restart file");

std::string errno_text() { return std::strerror(errno); }

void recover_from_copy(int fd, const std::string& name);

}  // namespace

const RestartArray* restart_arrays() {
    static const RestartArray* a = build_arrays();
    return a;
}

void readrestart(std::string_view restartfile, bool all_or_nothing) {
    const std::string name(trim_right(restartfile));
    const RestartArray* a = restart_arrays();
    BinaryStream in(name);
    recover_from_copy(in.descriptor(), name);
    // Each array that the file's size says it holds whole is read straight
    // into its storage. Any other goes through a buffer and is copied once it
    // is read in full, so an array the file ends in is left as it was; with
    // all_or_nothing every array goes through the buffer, copied once the file
    // is read whole, so a short file changes nothing.
    struct stat st{};
    const std::size_t size = ::fstat(in.descriptor(), &st) == 0 ? static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)) : 0;
    std::vector<unsigned char> staged(all_or_nothing ? restart_bytes : 0);
    std::size_t off = 0;
    int i = 0;
    try {
        for (; i < restart_array_count; off += a[i].bytes, ++i) {
            if (all_or_nothing) {
                in.read(staged.data() + off, a[i].bytes);
            } else if (off + a[i].bytes <= size) {
                in.read(a[i].data, a[i].bytes);
            } else {
                staged.resize(a[i].bytes);
                in.read(staged.data(), a[i].bytes);
                std::memcpy(a[i].data, staged.data(), a[i].bytes);
            }
        }
    } catch (const FatalError& e) {
        if (e.kind() != ErrorKind::EndOfFile) throw;
        throw FatalError(ErrorKind::EndOfFile, name,
                         "end of file reading '" + name + "': restart array " + a[i].name + " is incomplete (the file is shorter than " +
                             std::to_string(restart_bytes) + " bytes)");
    }
    in.close();
    off = 0;
    for (i = 0; all_or_nothing && i < restart_array_count; ++i) {
        std::memcpy(a[i].data, staged.data() + off, a[i].bytes);
        off += a[i].bytes;
    }
}

void (*restart_write_hook)(RestartWriteStep, int) = nullptr;

namespace {

void at(RestartWriteStep step, int array = -1) {
    if (restart_write_hook) restart_write_hook(step, array);
}

// Writes all of [p, p+n) at offset off of fd (or at its position when off < 0).
bool put_all(int fd, const void* p, std::size_t n, off_t off) {
    const char* c = static_cast<const char*>(p);
    while (n > 0) {
        const ssize_t w = off < 0 ? ::write(fd, c, n) : ::pwrite(fd, c, n, off);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        c += w;
        n -= static_cast<std::size_t>(w);
        if (off >= 0) off += w;
    }
    return true;
}

bool put_layout(int fd, off_t off, RestartWriteStep step) {
    const RestartArray* a = restart_arrays();
    for (int i = 0; i < restart_array_count; ++i) {
        if (!put_all(fd, a[i].data, a[i].bytes, off)) return false;
        if (off >= 0) off += static_cast<off_t>(a[i].bytes);
        at(step, i);
    }
    return true;
}

// The path of the file the descriptor has open, symbolic links resolved; empty
// when it cannot be told for sure (then the file is written in place).
std::string real_path(int fd, const struct stat& st) {
    char buf[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), buf, sizeof buf - 1);
    if (n <= 0 || buf[0] != '/') return {};
    const std::string p(buf, static_cast<std::size_t>(n));
    struct stat again{};
    if (::stat(p.c_str(), &again) != 0 || again.st_dev != st.st_dev || again.st_ino != st.st_ino) return {};
    return p;
}

// A new or renamed name reaches the disk with its directory. Only an
// input/output error counts: some file systems cannot synchronise a directory.
bool sync_dir(const std::string& dir) {
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return true;
    const bool bad = ::fsync(dfd) != 0 && errno == EIO;
    ::close(dfd);
    return !bad;
}

// ---- The files a write makes beside the restart file ----------------------
//
// The ordinary write's temporary file is ".restart-" and six letters or digits;
// the copy an in-place write makes first is "." + the restart file's own name +
// ".restart-copy-" and six. The writing process holds an advisory lock (flock)
// on either while it lives, so one that can be locked was left by a run that
// was killed or failed.

constexpr std::string_view temp_prefix = ".restart-";
constexpr std::string_view copy_infix = ".restart-copy-";
constexpr std::string_view unique_tail = "XXXXXX";  // mkostemp's letters and digits

bool is_unique_tail(std::string_view s) {
    if (s.size() != unique_tail.size()) return false;
    for (const char c : s)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

bool is_temp_name(std::string_view n) {
    return n.size() == temp_prefix.size() + unique_tail.size() && n.starts_with(temp_prefix) &&
           is_unique_tail(n.substr(temp_prefix.size()));
}

bool is_copy_name(std::string_view n, std::string_view base) {
    return n.size() == 1 + base.size() + copy_infix.size() + unique_tail.size() && n[0] == '.' &&
           n.substr(1, base.size()) == base && n.substr(1 + base.size(), copy_infix.size()) == copy_infix &&
           is_unique_tail(n.substr(n.size() - unique_tail.size()));
}

// Creates a file from the template (its last six characters made unique) and
// locks it. A run tidying the directory may remove the new file before the lock
// is taken; then another is made. Where the file system has no such locks the
// file is used unlocked (and nothing there can lock it to remove it).
int make_locked(std::string& path, const std::string& tmpl) {
    for (int tries = 0; tries < 100; ++tries) {
        path = tmpl;
        const int fd = ::mkostemp(path.data(), O_CLOEXEC);
        if (fd < 0) return -1;
        int r;
        do r = ::flock(fd, LOCK_EX);
        while (r != 0 && errno == EINTR);
        struct stat st{};
        if (r != 0 || (::fstat(fd, &st) == 0 && st.st_nlink > 0)) return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// The copies of interrupted in-place writes of one file found beside it, each
// held open and locked (so no other run takes it meanwhile) until this goes.
struct Beside {
    struct Copy {
        std::string path;
        int fd;
        struct timespec mtime;
    };
    std::vector<Copy> complete;  // of exactly the layout's size, no process at work on them
    std::string in_use;          // a copy its writer still holds locked, when there is one
    Beside() = default;
    Beside(const Beside&) = delete;
    Beside& operator=(const Beside&) = delete;
    ~Beside() {
        for (const Copy& c : complete) ::close(c.fd);
    }
    // Removes the complete copies, then makes their removal durable.
    void remove_complete(const std::string& dir) {
        for (const Copy& c : complete) ::unlink(c.path.c_str());
        sync_dir(dir);
    }
};

// Looks at the files of the write's own patterns beside the restart file. A
// copy of this file that no process holds locked is kept (locked) in the
// result when it is complete and removed when it is cut short (the file itself
// was not touched yet); one that is locked is an in-place write at work. With
// temps, every temporary file of the ordinary write that no process holds is
// removed. Nothing else is touched: not a file of another name, a link, or
// anything but a regular file.
void look_beside(Beside& out, const std::string& dir, std::string_view base, bool temps) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    const int dfd = ::dirfd(d);
    while (const dirent* e = ::readdir(d)) {
        const std::string_view n = e->d_name;
        const bool copy = is_copy_name(n, base);
        if (!copy && !(temps && is_temp_name(n))) continue;
        struct stat st{}, open_st{};
        if (::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        const int fd = ::openat(dfd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        if (::fstat(fd, &open_st) != 0 || open_st.st_dev != st.st_dev || open_st.st_ino != st.st_ino) {
            ::close(fd);
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // Held by its writer; where the file system has no such locks
            // nothing can be told, and the file is left alone.
            if (copy && errno == EWOULDBLOCK && out.in_use.empty()) out.in_use = dir + std::string(n);
            ::close(fd);
            continue;
        }
        // Locked: still the file of that name (not removed and made again meanwhile)?
        if (::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || st.st_dev != open_st.st_dev ||
            st.st_ino != open_st.st_ino) {
            ::close(fd);
            continue;
        }
        const auto size = static_cast<std::size_t>(open_st.st_size);
        if (copy && size == restart_bytes) {
            out.complete.push_back({dir + std::string(n), fd, open_st.st_mtim});
            continue;
        }
        if (!copy || size < restart_bytes) ::unlinkat(dfd, e->d_name, 0);
        ::close(fd);
    }
    ::closedir(d);
}

// All n bytes at offset off of fd, or false.
bool get_all(int fd, void* p, std::size_t n, off_t off) {
    char* c = static_cast<char*>(p);
    while (n > 0) {
        const ssize_t r = ::pread(fd, c, n, off);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        c += r;
        n -= static_cast<std::size_t>(r);
        off += r;
    }
    return true;
}

bool later(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

// Before the file is read: a complete copy that an interrupted in-place write
// left beside it holds the bytes that write was putting into the file, which
// may now be part old and part new. The copy is written into the file (in
// place, so the file keeps its links), made durable, and removed with the
// older copies; then the file is read whole. Of several copies the newest is
// the last write's; two equally new ones that differ cannot be told apart and
// stop the run, as does a copy whose writer is still at work (the file may be
// half written), leaving the file and the complete copies as they are.
void recover_from_copy(int fd, const std::string& name) {
    struct stat st{};
    if (::fstat(fd, &st) != 0) return;
    const std::string real = real_path(fd, st);
    if (real.empty()) return;
    const std::string dir = real.substr(0, real.rfind('/') + 1);
    Beside b;
    look_beside(b, dir, real.substr(dir.size()), false);
    if (!b.in_use.empty())
        open_error(name, "another process is writing it in place (its copy " + b.in_use +
                             " is in use), so it may be half written; run again once that write has ended");
    if (b.complete.empty()) return;
    std::sort(b.complete.begin(), b.complete.end(),
              [](const Beside::Copy& x, const Beside::Copy& y) { return later(x.mtime, y.mtime); });
    const Beside::Copy& newest = b.complete.front();
    std::vector<unsigned char> bytes(restart_bytes);
    if (!get_all(newest.fd, bytes.data(), restart_bytes, 0)) read_error(newest.path, errno_text());
    if (b.complete.size() > 1 && !later(newest.mtime, b.complete[1].mtime)) {
        std::vector<unsigned char> other(restart_bytes);
        if (!get_all(b.complete[1].fd, other.data(), restart_bytes, 0)) read_error(b.complete[1].path, errno_text());
        if (other != bytes)
            open_error(name, "the copies " + newest.path + " and " + b.complete[1].path +
                                 " of interrupted writes are equally new and differ; put the right one in place of "
                                 "the file and remove both");
    }
    if (!put_all(fd, bytes.data(), restart_bytes, 0) || ::fsync(fd) != 0)
        write_error(name, errno_text() + "; " + newest.path + " still holds the complete bytes of an interrupted write");
    b.remove_complete(dir);
    std::string line = "Restart file " + name + ": " + newest.path +
                       ", the complete copy of an interrupted write, is written into it and removed";
    if (b.complete.size() == 2) line += ", with 1 older copy";
    if (b.complete.size() > 2) line += ", with " + std::to_string(b.complete.size() - 1) + " older copies";
    console_line(line);
}

// The layout into the file from its first byte. A copy of the new bytes goes
// beside it and to the disk first, so wherever the write stops (killed, or a
// failure) the file holds its old bytes or its new ones, or the complete copy
// lies beside it. Where no copy can be made (a directory that takes no new
// file, a name too long to build the copy's from, a path that cannot be told)
// the file is written straight away.
void write_in_place(int fd, const struct stat& st, const std::string& name, const std::string& dir,
                    const std::string& base) {
    std::string copy;
    const int cfd = dir.empty() ? -1 : make_locked(copy, dir + "." + base + std::string(copy_infix) + std::string(unique_tail));
    auto stop = [&](std::string why) {
        ::close(fd);
        if (cfd >= 0) ::close(cfd);
        write_error(name, why);
    };
    if (cfd >= 0) {
        // Should the copy be left, it is the file owner's, as far as we may give it.
        [[maybe_unused]] const int owned = ::fchown(cfd, st.st_uid, st.st_gid);
        [[maybe_unused]] const int moded = ::fchmod(cfd, st.st_mode & 0777);
        if (!put_layout(cfd, -1, RestartWriteStep::copy_array) || ::fsync(cfd) != 0) {
            const std::string why = errno_text();
            ::unlink(copy.c_str());
            stop(why);
        }
        if (!sync_dir(dir)) {
            ::unlink(copy.c_str());
            stop("the directory could not be synchronised");
        }
        at(RestartWriteStep::copy_synced);
    }
    if (!put_layout(fd, 0, RestartWriteStep::target_array) || ::fsync(fd) != 0)
        stop(errno_text() + (cfd >= 0 ? "; " + copy + " holds a complete copy of the new bytes" : std::string()));
    at(RestartWriteStep::target_synced);
    if (cfd >= 0) {
        ::unlink(copy.c_str());
        ::close(cfd);
    }
    if (::close(fd) != 0) write_error(name, errno_text());
}

// The new bytes go to a temporary file beside the real file (a symbolic link
// resolved) that carries the old file's mode, owner and bytes after the
// layout, and is renamed over it: a failure then leaves the old file whole.
// Where that would break the file's identity (other hard links, an owner we
// cannot give) or the directory takes no new file, the layout is written in
// place from the first byte, as a plain open and write does, behind a copy
// (write_in_place).
void write_replacing(int fd, const struct stat& st, const std::string& name, const std::string& real,
                     const std::string& dir, const std::string& base) {
    std::string tmp;
    const int tfd = make_locked(tmp, dir + std::string(temp_prefix) + std::string(unique_tail));
    if (tfd < 0) return write_in_place(fd, st, name, dir, base);  // e.g. a directory the user may not write
    // The file is removed before it is closed: the lock marks it as in use.
    auto drop = [&] {
        ::unlink(tmp.c_str());
        ::close(tfd);
    };
    struct stat tst{};
    if (::fstat(tfd, &tst) != 0 || ((tst.st_uid != st.st_uid || tst.st_gid != st.st_gid) && ::fchown(tfd, st.st_uid, st.st_gid) != 0)) {
        drop();
        return write_in_place(fd, st, name, dir, base);
    }
    auto fail = [&](const std::string& why) {
        drop();
        ::close(fd);
        write_error(name, why);
    };
    if (!put_layout(tfd, -1, RestartWriteStep::temp_array)) fail(errno_text());
    // The old file's bytes after the layout are kept.
    if (static_cast<std::size_t>(st.st_size) > restart_bytes) {
        std::vector<char> buf(1 << 16);
        off_t off = static_cast<off_t>(restart_bytes);
        for (;;) {
            const ssize_t r = ::pread(fd, buf.data(), buf.size(), off);
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) {
                const std::string why = errno_text();
                drop();
                ::close(fd);
                read_error(name, why);
            }
            if (r == 0) break;
            if (!put_all(tfd, buf.data(), static_cast<std::size_t>(r), -1)) fail(errno_text());
            off += r;
        }
    }
    if (::fchmod(tfd, st.st_mode & 07777) != 0) fail(errno_text());
    if (::fsync(tfd) != 0) fail(errno_text());
    ::close(fd);
    // Renamed while still open and locked, so no other run takes it for a
    // leftover; after the synchronisation its closing can lose nothing.
    if (::rename(tmp.c_str(), real.c_str()) != 0) {
        const std::string why = errno_text();
        drop();
        write_error(name, why);
    }
    ::close(tfd);
    // The rename itself reaches the disk with the directory.
    if (!sync_dir(dir)) write_error(name, "the directory could not be synchronised");
}

}  // namespace

// The file is opened as the reader opens it (for reading and writing, so a file
// the user may not write stops here). Complete copies of earlier interrupted
// in-place writes found beside it (a script may write without reading first)
// hold bytes this write replaces: once the file is durable they are removed,
// so that no later read takes them for the last write's.
void writerestart(std::string_view restartfile) {
    const std::string name(trim_right(restartfile));
    if (name.empty()) open_error(name, "blank file name");
    const int fd = open_regular(name, false);
    struct stat st{};
    if (::fstat(fd, &st) != 0) {
        const std::string why = errno_text();
        ::close(fd);
        open_error(name, why);
    }
    const std::string real = real_path(fd, st);
    const std::string dir = real.substr(0, real.rfind('/') + 1);
    const std::string base = real.substr(dir.size());
    Beside earlier;
    if (!real.empty()) look_beside(earlier, dir, base, true);
    if (real.empty() || st.st_nlink != 1)
        write_in_place(fd, st, name, dir, base);
    else
        write_replacing(fd, st, name, real, dir, base);
    if (earlier.complete.empty()) return;
    earlier.remove_complete(dir);
    for (const Beside::Copy& c : earlier.complete)
        console_line("Restart file " + name + ": " + c.path +
                     ", the copy of an earlier interrupted write, is superseded by this write and removed");
}

}  // namespace quor
