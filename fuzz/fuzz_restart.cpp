// The restart reader and writer: a file of any length up to a little past the
// layout, its bytes taken from the input. A short file is a clean stop; a
// complete one read and written back gives the same bytes, the extra ones
// after the layout included.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "system/errors.h"
#include "system/restart.h"

namespace {
std::string dir;
std::vector<unsigned char> bytes, back;

std::vector<unsigned char>& slurp(const std::string& path, std::vector<unsigned char>& out) {
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) std::abort();
    unsigned char buf[1 << 16];
    ssize_t r;
    while ((r = ::read(fd, buf, sizeof buf)) > 0) out.insert(out.end(), buf, buf + r);
    ::close(fd);
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char tmpl[] = "/dev/shm/fuzz-restart-XXXXXX";
    if (!::mkdtemp(tmpl)) std::abort();
    dir = tmpl;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    // The length: the first four bytes, up to 64 KiB past the layout; mostly
    // near the layout's length, where the arrays end.
    std::uint32_t v;
    std::memcpy(&v, data, 4);
    const std::size_t span = quor::restart_bytes + 65536;
    std::size_t len = v % span;
    if (v & 0x80000000u) len = quor::restart_bytes - 512 + (v % 1024);
    data += 4;
    size -= 4;
    bytes.resize(len);
    for (std::size_t i = 0; i < len; ++i) bytes[i] = size ? data[i % size] : static_cast<unsigned char>(i);
    const std::string path = dir + "/restart.rlx";
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), len) != static_cast<ssize_t>(len)) std::abort();
        ::close(fd);
    }
    const bool whole = (v & 1u) != 0;
    try {
        quor::readrestart(path, whole);
    } catch (const quor::FatalError& e) {
        if (len >= quor::restart_bytes || e.kind() != quor::ErrorKind::EndOfFile) std::abort();
        return 0;
    }
    if (len < quor::restart_bytes) std::abort();
    quor::writerestart(path);
    if (slurp(path, back) != bytes) std::abort();
    return 0;
}
