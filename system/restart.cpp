#include "system/restart.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

}  // namespace

const RestartArray* restart_arrays() {
    static const RestartArray* a = build_arrays();
    return a;
}

void readrestart(std::string_view restartfile, bool all_or_nothing) {
    const std::string name(trim_right(restartfile));
    const RestartArray* a = restart_arrays();
    BinaryStream in(name);
    // Read everything first: a short file then changes nothing (all_or_nothing)
    // or just the arrays that were complete.
    std::vector<unsigned char> buf(restart_bytes);
    std::size_t off = 0;
    int complete = 0;
    try {
        for (; complete < restart_array_count; ++complete) {
            in.read(buf.data() + off, a[complete].bytes);
            off += a[complete].bytes;
        }
    } catch (const FatalError& e) {
        if (e.kind() != ErrorKind::EndOfFile) throw;
        if (!all_or_nothing) {
            std::size_t o = 0;
            for (int i = 0; i < complete; ++i) {
                std::memcpy(a[i].data, buf.data() + o, a[i].bytes);
                o += a[i].bytes;
            }
        }
        throw FatalError(ErrorKind::EndOfFile, name,
                         "end of file reading '" + name + "': restart array " + a[complete].name + " is incomplete (the file is shorter than " +
                             std::to_string(restart_bytes) + " bytes)");
    }
    in.close();
    off = 0;
    for (int i = 0; i < restart_array_count; ++i) {
        std::memcpy(a[i].data, buf.data() + off, a[i].bytes);
        off += a[i].bytes;
    }
}

namespace {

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

bool put_layout(int fd, off_t off) {
    const RestartArray* a = restart_arrays();
    for (int i = 0; i < restart_array_count; ++i) {
        if (!put_all(fd, a[i].data, a[i].bytes, off)) return false;
        if (off >= 0) off += static_cast<off_t>(a[i].bytes);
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

}  // namespace

// The file is opened as the reader opens it (for reading and writing, so a file
// the user may not write stops here). The new bytes go to a temporary file
// beside the real file (a symbolic link resolved) that carries the old file's
// mode, owner and bytes after the layout, and is renamed over it: a failure
// then leaves the old file whole. Where that would break the file's identity
// (other hard links, an owner we cannot give) or the directory takes no new
// file, the layout is written in place from the first byte, as a plain open
// and write does.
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
    auto in_place = [&] {
        if (!put_layout(fd, 0) || ::fsync(fd) != 0) {
            const std::string why = errno_text();
            ::close(fd);
            write_error(name, why);
        }
        if (::close(fd) != 0) write_error(name, errno_text());
    };

    const std::string real = st.st_nlink == 1 ? real_path(fd, st) : std::string();
    if (real.empty()) return in_place();
    const std::string dir = real.substr(0, real.rfind('/') + 1);
    std::string tmpl = dir + ".restart-XXXXXX";
    const int tfd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (tfd < 0) return in_place();  // e.g. a directory the user may not write
    const std::string tmp = tmpl;
    auto drop = [&] {
        ::close(tfd);
        ::unlink(tmp.c_str());
    };
    struct stat tst{};
    if (::fstat(tfd, &tst) != 0 || ((tst.st_uid != st.st_uid || tst.st_gid != st.st_gid) && ::fchown(tfd, st.st_uid, st.st_gid) != 0)) {
        drop();
        return in_place();
    }
    auto fail = [&](const std::string& why) {
        drop();
        ::close(fd);
        write_error(name, why);
    };
    if (!put_layout(tfd, -1)) fail(errno_text());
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
    if (::close(tfd) != 0) {
        const std::string why = errno_text();
        ::unlink(tmp.c_str());
        ::close(fd);
        write_error(name, why);
    }
    ::close(fd);
    if (::rename(tmp.c_str(), real.c_str()) != 0) {
        const std::string why = errno_text();
        ::unlink(tmp.c_str());
        write_error(name, why);
    }
    // The rename itself reaches the disk with the directory.
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        const bool bad = ::fsync(dfd) != 0 && errno == EIO;
        ::close(dfd);
        if (bad) write_error(name, "the directory could not be synchronised");
    }
}

}  // namespace quor
