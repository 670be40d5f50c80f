// Helpers of the fuzz targets: the input as a file that the readers open by
// name, and a quiet console.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzzutil {

// The bytes as a file in memory, opened by the readers under /proc/self/fd/N.
class MemFile {
public:
    MemFile(const void* data, std::size_t n) {
        fd_ = ::memfd_create("fuzz", MFD_CLOEXEC);
        if (fd_ < 0) std::abort();
        const char* p = static_cast<const char*>(data);
        while (n > 0) {
            const ssize_t w = ::write(fd_, p, n);
            if (w <= 0) std::abort();
            p += w;
            n -= static_cast<std::size_t>(w);
        }
        ::lseek(fd_, 0, SEEK_SET);
        path_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    ~MemFile() { ::close(fd_); }
    MemFile(const MemFile&) = delete;
    MemFile& operator=(const MemFile&) = delete;
    int fd() const { return fd_; }
    const std::string& path() const { return path_; }

private:
    int fd_ = -1;
    std::string path_;
};

// The readers report on the console; the fuzzer's own output goes to stderr.
inline void quiet_console() {
    if (!std::freopen("/dev/null", "w", stdout)) std::abort();
}

// Splits the input: the first byte picks one of n choices, the rest is the text.
inline std::size_t pick(const std::uint8_t*& data, std::size_t& size, std::size_t n) {
    if (size == 0) return 0;
    const std::size_t k = data[0] % n;
    ++data;
    --size;
    return k;
}

}  // namespace fuzzutil
