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

void writerestart(std::string_view restartfile) {
    const std::string name(trim_right(restartfile));
    if (name.empty()) open_error(name, "blank file name");
    const RestartArray* a = restart_arrays();

    // The old file's bytes after the layout are kept, and so is its mode.
    std::vector<char> tail;
    mode_t mode = 0666;
    bool existed = false;
    struct stat st{};
    if (::stat(name.c_str(), &st) == 0) {
        existed = true;
        mode = st.st_mode & 07777;
        if (static_cast<std::size_t>(st.st_size) > restart_bytes) {
            std::unique_ptr<std::FILE, int (*)(std::FILE*)> old(std::fopen(name.c_str(), "rb"), std::fclose);
            if (!old) open_error(name, errno_text());
            if (std::fseek(old.get(), static_cast<long>(restart_bytes), SEEK_SET) != 0) open_error(name, errno_text());
            tail.resize(static_cast<std::size_t>(st.st_size) - restart_bytes);
            if (std::fread(tail.data(), 1, tail.size(), old.get()) != tail.size()) read_error(name);
        }
    }

    const auto slash = name.rfind('/');
    std::string tmpl = (slash == std::string::npos ? std::string() : name.substr(0, slash + 1)) + ".restart-XXXXXX";
    std::vector<char> path(tmpl.begin(), tmpl.end());
    path.push_back('\0');
    const int fd = ::mkstemp(path.data());
    if (fd < 0) open_error(name, "cannot create a temporary file beside it: " + errno_text());
    const std::string tmp(path.data());
    auto fail = [&](const std::string& why) {
        ::close(fd);
        ::unlink(tmp.c_str());
        write_error(name, why);
    };
    auto put = [&](const void* p, std::size_t n) {
        const char* c = static_cast<const char*>(p);
        while (n > 0) {
            const ssize_t w = ::write(fd, c, n);
            if (w < 0) {
                if (errno == EINTR) continue;
                fail(errno_text());
            }
            c += w;
            n -= static_cast<std::size_t>(w);
        }
    };
    for (int i = 0; i < restart_array_count; ++i) put(a[i].data, a[i].bytes);
    if (!tail.empty()) put(tail.data(), tail.size());
    if (::fchmod(fd, existed ? mode : (0666 & ~[] { mode_t m = ::umask(0); ::umask(m); return m; }())) != 0) fail(errno_text());
    if (::fsync(fd) != 0) fail(errno_text());
    if (::close(fd) != 0) {
        ::unlink(tmp.c_str());
        write_error(name, errno_text());
    }
    if (::rename(tmp.c_str(), name.c_str()) != 0) {
        const std::string why = errno_text();
        ::unlink(tmp.c_str());
        write_error(name, why);
    }
}

}  // namespace quor
