#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "system/blocks.h"
#include "system/errors.h"
#include "system/restart.h"

using namespace quor;
namespace fs = std::filesystem;

namespace {

class RestartTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("restart_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const char* n) const { return (dir_ / n).string(); }

    fs::path dir_;
};

std::vector<unsigned char> pattern(std::size_t n) {
    // Every byte value, NaN payloads and infinities included.
    std::vector<unsigned char> b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>((i * 131u + (i >> 8)) & 0xFF);
    const std::uint32_t nan_payload = 0x7FA12345u, neg_inf = 0xFF800000u;
    if (n >= 2008) {
        std::memcpy(&b[2000], &nan_payload, 4);
        std::memcpy(&b[2004], &neg_inf, 4);
    }
    return b;
}

void write_file(const std::string& p, const std::vector<unsigned char>& b) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

std::vector<unsigned char> read_file(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST_F(RestartTest, ArraysInFileOrder) {
    const RestartArray* a = restart_arrays();
    const struct {
        const char* name;
        std::size_t offset, bytes;
    } expect[] = {
        {"intgequ", 0, 2000},           {"fconequ", 2000, 316800},     {"hconequ", 318800, 323136},
        {"fprcequ", 641936, 179200},    {"hprcequ", 821136, 182784},   {"aprcequ", 1003920, 179200},
        {"xcnvequ", 1183120, 64},       {"fmsaequ", 1183184, 320000},  {"fmsbequ", 1503184, 20000},
        {"fmacequ", 1523184, 1280000},  {"hmacequ", 2803184, 1305600}, {"hmsaequ", 4108784, 189312},
        {"trintlmarcrudeequ", 4298096, 25200}, {"trintlmarcoalequ", 4323296, 12800},
        {"trmodeconequ", 4336096, 624000}, {"trmileconequ", 4960096, 41600}, {"trtechequ", 5001696, 208000},
        {"trairtechequ", 5209696, 5200}, {"trairregionequ", 5214896, 16000}, {"dslaba", 5230896, 14},
        {"dflaba", 5230910, 52},        {"sflaba", 5230962, 30},       {"sflabu", 5230992, 26},
        {"sflabh", 5231018, 18},        {"rlaba", 5231036, 51},        {"sclab", 5231087, 70},
        {"dslabb", 5231157, 98},        {"dflabb", 5231255, 364},
    };
    std::size_t off = 0;
    for (int i = 0; i < restart_array_count; ++i) {
        EXPECT_STREQ(a[i].name, expect[i].name);
        EXPECT_EQ(off, expect[i].offset) << a[i].name;
        EXPECT_EQ(a[i].bytes, expect[i].bytes) << a[i].name;
        off += a[i].bytes;
    }
    EXPECT_EQ(off, restart_bytes);
}

TEST_F(RestartTest, RoundTripKeepsEveryByteAndTheTail) {
    auto bytes = pattern(restart_bytes + 1000);
    const std::string f = path("r.rlx");
    write_file(f, bytes);
    readrestart(f);
    // Element (r, y, k) of fconequ lies at 2000 + 4 * ((r-1) + 16 (y-2001) + 800 (k-1)).
    std::uint32_t bits;
    std::memcpy(&bits, &sys::fconequ(1, 2001, 1), 4);
    EXPECT_EQ(bits, 0x7FA12345u);
    EXPECT_TRUE(std::isinf(sys::fconequ(2, 2001, 1)));
    float v;
    std::memcpy(&v, &bytes[2000 + 4 * (2 + 16 * 9 + 800 * 38)], 4);
    EXPECT_EQ(std::memcmp(&v, &sys::qmgtr(3, 2010), 4), 0);
    EXPECT_EQ(std::memcmp(sys::rlaba(2).data(), &bytes[5231036 + 3], 3), 0);

    // Overwrite with other content, then write the blocks back: the tail stays.
    write_file(f, pattern(restart_bytes + 1000 + 17));
    auto longer = read_file(f);
    writerestart(f);
    auto back = read_file(f);
    ASSERT_EQ(back.size(), longer.size());
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + restart_bytes, back.begin()));
    EXPECT_TRUE(std::equal(longer.begin() + restart_bytes, longer.end(), back.begin() + restart_bytes));
}

TEST_F(RestartTest, StorageOutsideTheOverlaysIsNotCarried) {
    write_file(path("z.rlx"), std::vector<unsigned char>(restart_bytes, 0));
    sys::qadummy(1, 2026, 17) = 5.0f;
    sys::qhadummy(1, 1980, 18) = 6.0f;
    readrestart(path("z.rlx"));
    EXPECT_EQ(sys::qadummy(1, 2026, 17), 5.0f);
    EXPECT_EQ(sys::qadummy(16, 2025, 17), 0.0f);  // the last element inside the overlay
    EXPECT_EQ(sys::qhadummy(1, 1980, 18), 6.0f);
    sys::qadummy(1, 2026, 17) = 0.0f;
    sys::qhadummy(1, 1980, 18) = 0.0f;
}

TEST_F(RestartTest, ShortFileStopsAtTheLastArray) {
    auto full = pattern(restart_bytes);
    write_file(path("full.rlx"), std::vector<unsigned char>(restart_bytes, 0));
    readrestart(path("full.rlx"));  // everything zero
    full.pop_back();
    const std::string f = path("short.rlx");
    write_file(f, full);
    try {
        readrestart(f);
        FAIL() << "a short file must stop the run";
    } catch (const FatalError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::EndOfFile);
        EXPECT_NE(std::string(e.what()).find(f), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("dflabb"), std::string::npos);
    }
    // The 27 arrays before dflabb have been read; dflabb has not.
    EXPECT_EQ(std::memcmp(sys::sclab.data(), &full[5231087], 70), 0);
    EXPECT_EQ(sys::dflabb.data()[0], 0);
    EXPECT_EQ(read_file(f).size(), restart_bytes - 1);  // the file is left as it was

    // The all-or-nothing form changes nothing.
    write_file(path("full.rlx"), std::vector<unsigned char>(restart_bytes, 0));
    readrestart(path("full.rlx"));
    EXPECT_THROW(readrestart(f, true), FatalError);
    EXPECT_EQ(sys::sclab.data()[0], 0);
}

TEST_F(RestartTest, MissingFileIsCreatedEmpty) {
    const std::string f = path("missing.rlx");
    EXPECT_THROW(readrestart(f), FatalError);
    EXPECT_TRUE(fs::exists(f));
    EXPECT_EQ(fs::file_size(f), 0u);
}

TEST_F(RestartTest, WriteErrorLeavesTheOldFile) {
    // A file-size limit below the layout makes the write fail part way, as a
    // full disk would; the child process carries the limit.
    const std::string f = path("r.rlx");
    write_file(f, pattern(100));
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit lim{1 << 20, 1 << 20};
        ::setrlimit(RLIMIT_FSIZE, &lim);
        try {
            writerestart(f);
        } catch (const FatalError& e) {
            const bool named = std::string(e.what()).find(f) != std::string::npos;
            ::_exit(e.kind() == ErrorKind::Write && named ? 0 : 2);
        }
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no error, 2: not a write error naming the file";
    EXPECT_EQ(read_file(f), pattern(100));
    for (const auto& e : fs::directory_iterator(dir_)) EXPECT_EQ(e.path().filename(), "r.rlx") << "left behind";
}

TEST_F(RestartTest, BlankNameIsAnOpenError) {
    try {
        writerestart("   ");
        FAIL();
    } catch (const FatalError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Open);
    }
}
