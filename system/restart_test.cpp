#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

    // Cut inside a large array: the arrays before it are read, it keeps its old values.
    write_file(path("full.rlx"), std::vector<unsigned char>(restart_bytes, 0));
    readrestart(path("full.rlx"));
    write_file(f, std::vector<unsigned char>(full.begin(), full.begin() + 2000000));
    try {
        readrestart(f);
        FAIL() << "a short file must stop the run";
    } catch (const FatalError& e) {
        EXPECT_NE(std::string(e.what()).find("restart array fmacequ is incomplete"), std::string::npos) << e.what();
    }
    EXPECT_EQ(std::memcmp(&sys::fmsbequ(2001, 1), &full[1503184], 20000), 0);
    EXPECT_EQ(sys::fmacequ(1, 2001, 1), 0.0f);
    EXPECT_EQ(sys::fmacequ(16, 2050, 400), 0.0f);

    // The all-or-nothing form changes nothing.
    write_file(path("full.rlx"), std::vector<unsigned char>(restart_bytes, 0));
    readrestart(path("full.rlx"));
    EXPECT_THROW(readrestart(f, true), FatalError);
    EXPECT_EQ(sys::sclab.data()[0], 0);
}

TEST_F(RestartTest, MissingFileIsNamedAndNotCreated) {
    const std::string f = path("missing.rlx");
    try {
        readrestart(f);
        FAIL() << "read";
    } catch (const FatalError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Missing);
        EXPECT_EQ(std::string(e.what()), "cannot open file '" + f + "': there is no such file");
    }
    EXPECT_FALSE(fs::exists(f));
}

TEST_F(RestartTest, WriteErrorLeavesTheOldFile) {
    // A file-size limit below the layout makes the write fail part way, as a
    // full disk would; the child process carries the limit. With a second hard
    // link the file is written in place, but its copy fails first.
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "two hard links" : "one link");
        const std::string f = path("r.rlx");
        write_file(f, pattern(100));
        if (linked) fs::create_hard_link(f, path("r2.rlx"));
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
        for (const auto& e : fs::directory_iterator(dir_))
            EXPECT_TRUE(e.path().filename() == "r.rlx" || (linked && e.path().filename() == "r2.rlx")) << "left behind: " << e.path();
        fs::remove(path("r2.rlx"));
    }
}

TEST_F(RestartTest, BlankNameIsAnOpenError) {
    try {
        writerestart("   ");
        FAIL();
    } catch (const FatalError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Open);
    }
}

// ---- Where the bytes go: links, protections, other kinds of file -----------

namespace {

constexpr uid_t nobody = 65534;

// Runs f in a child process as a user other than root (nobody when the tests
// run as root, so that permissions apply); the child's exit code is f's result.
template <class F>
int as_other_user(F f) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) ::_exit(90);
        int code = 91;
        try {
            code = f();
        } catch (const FatalError& e) {
            code = 100 + static_cast<int>(e.kind());
        }
        ::_exit(code);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -2;
    return WEXITSTATUS(status);
}
int open_error_code() { return 100 + static_cast<int>(ErrorKind::Open); }

// The layout the blocks hold now.
std::vector<unsigned char> layout_now() {
    std::vector<unsigned char> b;
    const RestartArray* a = restart_arrays();
    for (int i = 0; i < restart_array_count; ++i) {
        const auto* p = static_cast<const unsigned char*>(a[i].data);
        b.insert(b.end(), p, p + a[i].bytes);
    }
    return b;
}

void give_to_nobody(const std::string& p) {
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(p.c_str(), nobody, nobody), 0);
    }
}

}  // namespace

// The restart name is a symbolic link (relative, in a chain): the file it
// names receives the run's bytes, its tail kept; the links stay links.
TEST_F(RestartTest, WriteThroughSymbolicLinks) {
    fs::create_directories(dir_ / "data");
    const std::string real = path("data/real.rlx");
    write_file(real, pattern(restart_bytes + 10));
    readrestart(real);
    write_file(real, std::vector<unsigned char>(restart_bytes + 10, 7));
    fs::create_symlink("data/real.rlx", dir_ / "link1");
    fs::create_symlink("link1", dir_ / "link2");
    writerestart(path("link2"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "link2"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "link1"));
    auto got = read_file(real);
    auto want = pattern(restart_bytes);
    want.insert(want.end(), 10, 7);
    EXPECT_TRUE(got == want);
    for (const auto& e : fs::directory_iterator(dir_ / "data")) EXPECT_EQ(e.path().filename(), "real.rlx") << "left behind";

    // A dangling link: the file it names is created, as an open creates it.
    fs::create_symlink("data/new.rlx", dir_ / "dangling");
    writerestart(path("dangling"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "dangling"));
    EXPECT_TRUE(read_file(path("data/new.rlx")) == pattern(restart_bytes));
}

// A file with two hard links is written in place: both names see the bytes,
// the inode, mode and owner stay.
TEST_F(RestartTest, WriteToAFileWithTwoHardLinks) {
    const std::string a = path("a.rlx"), b = path("b.rlx");
    write_file(a, pattern(restart_bytes));
    readrestart(a);
    write_file(a, std::vector<unsigned char>(restart_bytes + 5, 1));
    fs::create_hard_link(a, b);
    ::chmod(a.c_str(), 0640);
    give_to_nobody(a);
    struct stat before{};
    ::stat(a.c_str(), &before);
    writerestart(b);
    struct stat after{};
    ::stat(a.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    auto want = pattern(restart_bytes);
    want.insert(want.end(), 5, 1);
    EXPECT_TRUE(read_file(a) == want);
    EXPECT_TRUE(read_file(b) == want);
    for (const auto& e : fs::directory_iterator(dir_))
        EXPECT_TRUE(e.path().filename() == "a.rlx" || e.path().filename() == "b.rlx") << "left behind: " << e.path();
}

// The rename keeps the mode, the set-user-ID, set-group-ID and sticky bits
// included, and, where permitted, the owner and group. The group may execute:
// a change of owner after the mode would clear both set-ID bits.
TEST_F(RestartTest, ReplacementCarriesModeAndOwner) {
    const std::string f = path("m.rlx");
    write_file(f, pattern(restart_bytes));
    readrestart(f);
    give_to_nobody(f);
    ASSERT_EQ(::chmod(f.c_str(), 07754), 0);
    struct stat before{};
    ::stat(f.c_str(), &before);
    ASSERT_EQ(before.st_mode & 07777, 07754u);
    writerestart(f);
    struct stat after{};
    ::stat(f.c_str(), &after);
    EXPECT_NE(after.st_ino, before.st_ino);  // replaced, not written in place
    EXPECT_EQ(after.st_mode & 07777, 07754u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_TRUE(read_file(f) == pattern(restart_bytes));
}

// A user other than root: its own file is replaced with every bit of its mode.
// Where the file's group is not one of the user's, the replacement could not
// carry the group, so the file is written in place: inode, owner, group and
// permissions stay (the system itself clears the set-ID bits when such a user
// writes a file).
TEST_F(RestartTest, ReplacementByAnotherUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give the files to another user and group";
    fs::create_directories(dir_ / "own");
    give_to_nobody((dir_ / "own").string());
    struct Case {
        const char* name;
        gid_t group;
        bool replaced;
    };
    const Case cases[] = {{"own/g.rlx", nobody, true}, {"own/r.rlx", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string f = path(c.name);
        write_file(f, pattern(restart_bytes));
        ASSERT_EQ(::chown(f.c_str(), nobody, c.group), 0);
        ASSERT_EQ(::chmod(f.c_str(), 07754), 0);
        struct stat before{};
        ::stat(f.c_str(), &before);
        const int code = as_other_user([&] {
            readrestart(f);
            std::memset(restart_arrays()[1].data, 0x3C, restart_arrays()[1].bytes);
            writerestart(f);
            return read_file(f) == layout_now() ? 0 : 1;
        });
        EXPECT_EQ(code, 0) << "1: wrong bytes; 10x: an error of kind x";
        struct stat after{};
        ::stat(f.c_str(), &after);
        EXPECT_EQ(after.st_ino != before.st_ino, c.replaced);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_mode & (c.replaced ? 07777u : 01777u), c.replaced ? 07754u : 01754u);
    }
}

// A writable file in a directory the user may not write: written in place.
TEST_F(RestartTest, WriteInADirectoryThatTakesNoNewFile) {
    fs::create_directories(dir_ / "ro");
    const std::string f = path("ro/r.rlx");
    write_file(f, pattern(restart_bytes + 3));
    give_to_nobody(f);
    ASSERT_EQ(::chmod((dir_ / "ro").c_str(), 0555), 0);
    const int code = as_other_user([&] {
        readrestart(f);
        std::vector<unsigned char> zero(restart_bytes, 0);
        // Change the blocks: the write must put them in the file.
        std::memset(restart_arrays()[0].data, 0x5A, restart_arrays()[0].bytes);
        writerestart(f);
        auto got = read_file(f);
        auto want = layout_now();
        want.insert(want.end(), 3, pattern(restart_bytes + 3)[restart_bytes]);
        for (int i = 0; i < 3; ++i) want[restart_bytes + i] = pattern(restart_bytes + 3)[restart_bytes + i];
        return got == want ? 0 : 1;
    });
    ::chmod((dir_ / "ro").c_str(), 0755);
    EXPECT_EQ(code, 0) << "1: wrong bytes; 10x: an error of kind x";
}

// A file the user may not write stops the read with an open error, before any
// work; the write refuses it the same way and leaves it as it was.
TEST_F(RestartTest, WriteProtectedFileIsAnOpenError) {
    const std::string f = path("p.rlx");
    write_file(f, pattern(restart_bytes));
    give_to_nobody(f);
    ::chmod(f.c_str(), 0444);
    EXPECT_EQ(as_other_user([&] {
                  readrestart(f);
                  return 0;
              }),
              open_error_code());
    EXPECT_EQ(as_other_user([&] {
                  writerestart(f);
                  return 0;
              }),
              open_error_code());
    EXPECT_TRUE(read_file(f) == pattern(restart_bytes));
}

// A named pipe, or a directory, is refused at once with an open error naming it.
TEST_F(RestartTest, OnlyRegularFilesAreOpened) {
    const std::string fifo = path("pipe.rlx");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    for (auto* routine : {+[](const std::string& p) { readrestart(p); }, +[](const std::string& p) { writerestart(p); }}) {
        try {
            routine(fifo);
            ADD_FAILURE() << "a pipe was accepted";
        } catch (const FatalError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Open);
            EXPECT_NE(std::string(e.what()).find(fifo), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << e.what();
        }
        try {
            routine(dir_.string());
            ADD_FAILURE() << "a directory was accepted";
        } catch (const FatalError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Open);
        }
    }
}

// ---- Interrupted writes ----------------------------------------------------

namespace {

// Where a child process kills itself during its write.
RestartWriteStep kill_step;
int kill_array;

void kill_at(RestartWriteStep step, int array) {
    if (step == kill_step && array == kill_array) ::kill(::getpid(), SIGKILL);
}

// Writes the blocks to f in a child process killed at (step, array); true when
// it was killed.
bool killed_writing(const std::string& f, RestartWriteStep step, int array) {
    kill_step = step;
    kill_array = array;
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        restart_write_hook = kill_at;
        try {
            writerestart(f);
        } catch (const FatalError&) {
        }
        ::_exit(0);
    }
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// A later run in a child process: f read and written back. Its console output,
// or "exit N" when the run did not end normally.
std::string next_run(const std::string& f, const std::string& console) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return "no fork";
    if (pid == 0) {
        const int out = ::open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || ::dup2(out, 1) < 0) ::_exit(3);
        int code = 0;
        try {
            readrestart(f);
            writerestart(f);
        } catch (const FatalError&) {
            code = 4;
        }
        std::fflush(stdout);
        ::_exit(code);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "exit " + std::to_string(status);
    std::ifstream in(console);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The bytes of the file order up to the end of array i.
std::size_t end_of_array(int i) {
    std::size_t n = 0;
    for (int k = 0; k <= i; ++k) n += restart_arrays()[k].bytes;
    return n;
}

std::vector<std::string> names_in(const fs::path& dir) {
    std::vector<std::string> n;
    for (const auto& e : fs::directory_iterator(dir)) n.push_back(e.path().filename().string());
    std::sort(n.begin(), n.end());
    return n;
}

std::vector<unsigned char> other_pattern(std::size_t n) {
    std::vector<unsigned char> b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>((i * 7u + 3u + (i >> 12)) & 0xFF);
    return b;
}

// Loads the blocks with bytes other than pattern's (read from a file in dir
// that is removed again) and returns them.
std::vector<unsigned char> load_new_blocks(const fs::path& dir) {
    auto fresh = other_pattern(restart_bytes);
    const std::string src = (dir / "src.rlx").string();
    write_file(src, fresh);
    readrestart(src);
    fs::remove(src);
    return fresh;
}

}  // namespace

// A file with a second hard link, its write killed before, during and after
// the copy into it: the file holds its old or its new bytes, or the complete
// new bytes lie beside it in a copy, which the next run writes into the file
// before it reads it; a copy cut short (the file not yet touched) is removed.
TEST_F(RestartTest, KilledInPlaceWriteLeavesAWayBack) {
    const std::size_t tail = 7;
    const auto fresh = load_new_blocks(dir_);
    const auto old = pattern(restart_bytes + tail);
    auto fresh_with_tail = fresh;
    fresh_with_tail.insert(fresh_with_tail.end(), old.end() - tail, old.end());

    enum class Copy { none, cut_short, complete };
    const struct {
        const char* what;
        RestartWriteStep step;
        int array;
        std::size_t new_bytes;  // of the file's first bytes
        Copy copy;
    } cases[] = {
        {"copy part written", RestartWriteStep::copy_array, 9, 0, Copy::cut_short},
        {"copy durable, file untouched", RestartWriteStep::copy_synced, -1, 0, Copy::complete},
        {"first array copied in", RestartWriteStep::target_array, 0, 2000, Copy::complete},
        {"15 arrays copied in", RestartWriteStep::target_array, 14, 4960096, Copy::complete},
        {"file durable, copy not yet removed", RestartWriteStep::target_synced, -1, restart_bytes, Copy::complete},
    };
    const std::string a = path("a.rlx"), b = path("b.rlx"), console = (dir_.parent_path() / ("console_" + std::to_string(::getpid()))).string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        write_file(a, old);
        fs::create_hard_link(a, b);
        ASSERT_TRUE(killed_writing(a, c.step, c.array));

        std::vector<unsigned char> want(fresh.begin(), fresh.begin() + static_cast<std::ptrdiff_t>(c.new_bytes));
        want.insert(want.end(), old.begin() + static_cast<std::ptrdiff_t>(c.new_bytes), old.end());
        const auto got = read_file(a);
        EXPECT_TRUE(got == want) << "the file is not what the kill left";
        EXPECT_TRUE(c.new_bytes == 0 ? got == old : c.new_bytes == restart_bytes ? got == fresh_with_tail : (got != old && got != fresh_with_tail));

        auto names = names_in(dir_);
        std::string copy;
        for (const auto& n : names)
            if (n != "a.rlx" && n != "b.rlx") copy = n;
        ASSERT_EQ(names.size(), 3u) << "one copy beside the two links";
        EXPECT_EQ(copy.rfind(".a.rlx.restart-copy-", 0), 0u) << copy;
        EXPECT_EQ(copy.size(), std::string(".a.rlx.restart-copy-").size() + 6);
        const auto copied = read_file(path(copy.c_str()));
        if (c.copy == Copy::cut_short) {
            EXPECT_EQ(copied.size(), end_of_array(9));
        } else {
            EXPECT_TRUE(copied == fresh);
        }

        // The next run reads the file and writes back what it read.
        const std::string said = next_run(a, console);
        const std::string copy_path = (dir_ / copy).string();
        if (c.copy == Copy::complete) {
            EXPECT_EQ(said, "Restart file " + a + ": " + copy_path +
                                ", the complete copy of an interrupted write, is written into it and removed\n");
            EXPECT_TRUE(read_file(a) == fresh_with_tail) << "the run read the copy's bytes, the tail stays";
        } else {
            EXPECT_EQ(said, "");
            EXPECT_TRUE(read_file(a) == old) << "the file was not touched yet";
        }
        EXPECT_EQ(names_in(dir_), (std::vector<std::string>{"a.rlx", "b.rlx"})) << "the copy is removed";
        EXPECT_EQ(fs::hard_link_count(a), 2u);
        EXPECT_TRUE(read_file(b) == read_file(a)) << "the links share the file";
    }
    fs::remove(console);
}

// Copies beside the file before it is read. Of several complete copies the
// newest is the last interrupted write's: it is written into the file and
// all are removed. Two equally new copies that differ, or a copy its writer
// still holds (the file may be half written), stop the read with the file
// and the copies as they were.
TEST_F(RestartTest, CopiesBesideTheFileBeforeItIsRead) {
    const std::size_t tail = 5;
    const auto old = pattern(restart_bytes + tail);
    auto older = other_pattern(restart_bytes), newest = other_pattern(restart_bytes);
    older[3000] ^= 0x5A;
    newest[4000000] ^= 0xA5;
    std::vector<unsigned char> newest_with_tail = newest;
    newest_with_tail.insert(newest_with_tail.end(), old.end() - tail, old.end());
    const std::string f = path("r.rlx");
    const std::string c1 = path(".r.rlx.restart-copy-Old111"), c2 = path(".r.rlx.restart-copy-New222");
    auto age = [](const std::string& p, long sec) {
        const struct timespec t[2] = {{sec, 0}, {sec, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), t, 0), 0);
    };
    enum class Then { recovered, refused };
    const struct {
        const char* what;
        bool same_time, same_bytes, second_held, second_cut_short;
        Then then;
        const char* said;  // besides the file's and the copy's names; or part of the error
    } cases[] = {
        {"two copies: the newer is written in", false, false, false, false, Then::recovered,
         ", the complete copy of an interrupted write, is written into it and removed, with 1 older copy\n"},
        {"two equal copies of one time", true, true, false, false, Then::recovered,
         ", the complete copy of an interrupted write, is written into it and removed, with 1 older copy\n"},
        {"two different copies of one time", true, false, false, false, Then::refused, "are equally new and differ"},
        {"a copy its writer holds", false, false, true, false, Then::refused, "is in use"},
        {"a copy cut short beside a complete one", false, false, false, true, Then::recovered,
         ", the complete copy of an interrupted write, is written into it and removed\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        write_file(f, old);
        write_file(c1, c.second_cut_short ? newest : older);
        write_file(c2, c.second_cut_short ? std::vector<unsigned char>(4096, 1) : c.same_bytes ? older : newest);
        age(c1, c.same_time ? 2000000000 : 1900000000);
        age(c2, 2000000000);
        const int held = c.second_held ? ::open(c2.c_str(), O_RDONLY) : -1;
        if (c.second_held) {
            ASSERT_EQ(::flock(held, LOCK_EX), 0);
        }
        std::fill_n(static_cast<unsigned char*>(restart_arrays()[0].data), 2000, 0);

        testing::internal::CaptureStdout();
        std::string error;
        try {
            readrestart(f);
        } catch (const FatalError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Open);
            error = e.what();
        }
        const std::string said = testing::internal::GetCapturedStdout();
        if (held >= 0) ::close(held);
        const auto& expected = c.same_bytes ? older : newest;
        auto expected_file = expected;
        expected_file.insert(expected_file.end(), old.end() - tail, old.end());
        switch (c.then) {
            case Then::recovered: {
                // Of two equal copies either may be named.
                const std::string taken = c.second_cut_short || (c.same_bytes && said.find(c1) != std::string::npos) ? c1 : c2;
                EXPECT_EQ(error, "");
                EXPECT_EQ(said, "Restart file " + f + ": " + taken + c.said);
                EXPECT_TRUE(layout_now() == expected) << "the blocks hold the newest copy";
                EXPECT_TRUE(read_file(f) == expected_file) << "the copy is in the file, the tail stays";
                EXPECT_EQ(names_in(dir_), std::vector<std::string>{"r.rlx"});
                break;
            }
            case Then::refused:
                EXPECT_NE(error.find(f), std::string::npos) << error;
                EXPECT_NE(error.find(c2), std::string::npos) << error;
                EXPECT_NE(error.find(c.said), std::string::npos) << error;
                EXPECT_EQ(said, "");
                EXPECT_TRUE(read_file(f) == old);
                EXPECT_EQ(names_in(dir_).size(), 3u) << "both copies stay";
                EXPECT_TRUE(std::all_of(static_cast<unsigned char*>(restart_arrays()[0].data),
                                        static_cast<unsigned char*>(restart_arrays()[0].data) + 2000,
                                        [](unsigned char x) { return x == 0; }))
                    << "nothing was read";
                break;
        }
    }
}

// A write replaces every byte a complete copy of an earlier interrupted write
// would put back (a script may write without reading first): once the file is
// durable the copy is removed, so that no later read takes it for the last
// write's.
TEST_F(RestartTest, WriteRemovesTheCopiesItSupersedes) {
    const auto fresh = load_new_blocks(dir_);
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "written in place" : "replaced");
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const std::string f = path("r.rlx"), copy = path(".r.rlx.restart-copy-Earlyy");
        write_file(f, pattern(restart_bytes));
        if (linked) fs::create_hard_link(f, path("r2.rlx"));
        write_file(copy, pattern(restart_bytes));
        testing::internal::CaptureStdout();
        writerestart(f);
        const std::string said = testing::internal::GetCapturedStdout();
        EXPECT_EQ(said, "Restart file " + f + ": " + copy +
                            ", the copy of an earlier interrupted write, is superseded by this write and removed\n");
        EXPECT_FALSE(fs::exists(copy));
        EXPECT_TRUE(read_file(f) == fresh);
    }
}

// Leftovers of an ordinary write (its temporary file, the file renamed over it)
// that was killed are removed by the next write of a file beside them; files of
// similar names, links, directories, a temporary file still locked by its
// writer and the copies of another file are kept.
TEST_F(RestartTest, NextWriteRemovesLeftoverTemporaryFiles) {
    const auto fresh = load_new_blocks(dir_);
    const std::string f = path("r.rlx");
    const auto old = pattern(restart_bytes + 3);
    write_file(f, old);
    ASSERT_TRUE(killed_writing(f, RestartWriteStep::temp_array, 10));
    EXPECT_TRUE(read_file(f) == old);
    auto names = names_in(dir_);
    ASSERT_EQ(names.size(), 2u);
    const std::string left = names[0];  // '.' sorts before 'r'
    EXPECT_EQ(left.rfind(".restart-", 0), 0u);
    EXPECT_EQ(left.size(), 15u);
    EXPECT_EQ(fs::file_size(dir_ / left), end_of_array(10));

    // The user's files, some of a name close to the pattern.
    const std::vector<std::string> kept_files = {
        ".restart-abc12", ".restart-abc1234", "restart-abc123", ".restart-ab_123", ".Restart-abc123", ".restart-abc12\n",
        "x.restart-abc123", ".other.rlx.restart-copy-abc123", ".r.rlx.restart-copy-abc1234", ".r.rlx.restart-copy-Live12",
        ".restart-Lock12", "user.txt"};
    for (std::size_t i = 0; i < kept_files.size(); ++i)
        write_file(path(kept_files[i].c_str()), std::vector<unsigned char>(10 + i, static_cast<unsigned char>(i)));
    write_file(path(".r.rlx.restart-copy-Live12"), fresh);  // complete, its writer still at work
    fs::create_symlink("user.txt", dir_ / ".restart-Sym123");
    fs::create_directory(dir_ / ".restart-Dir123");
    write_file(path(".r.rlx.restart-copy-Cut123"), std::vector<unsigned char>(100, 9));  // a copy cut short
    write_file(path(".r.rlx.restart-copy-Big123"), std::vector<unsigned char>(restart_bytes + 1, 8));  // not a copy
    // A writer at work holds its files locked (flock locks of two opens conflict
    // within one process as well).
    const int live = ::open(path(".restart-Lock12").c_str(), O_RDONLY);
    const int live_copy = ::open(path(".r.rlx.restart-copy-Live12").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    ASSERT_EQ(::flock(live_copy, LOCK_EX), 0);

    testing::internal::CaptureStdout();
    writerestart(f);
    const std::string said = testing::internal::GetCapturedStdout();
    ::close(live);
    ::close(live_copy);
    EXPECT_EQ(said, "") << "a copy its writer holds is not named";
    auto want_f = fresh;
    want_f.insert(want_f.end(), old.end() - 3, old.end());
    EXPECT_TRUE(read_file(f) == want_f);

    std::vector<std::string> want_names = kept_files;
    want_names.insert(want_names.end(), {".restart-Sym123", ".restart-Dir123", ".r.rlx.restart-copy-Big123", "r.rlx"});
    std::sort(want_names.begin(), want_names.end());
    EXPECT_EQ(names_in(dir_), want_names) << "the leftover temporary file and the copy cut short go, nothing else";
    for (std::size_t i = 0; i < kept_files.size(); ++i)
        if (kept_files[i] != ".r.rlx.restart-copy-Live12") {
            EXPECT_TRUE(read_file(path(kept_files[i].c_str())) == std::vector<unsigned char>(10 + i, static_cast<unsigned char>(i)))
                << kept_files[i];
        }
    EXPECT_TRUE(fs::is_symlink(dir_ / ".restart-Sym123"));
}

// A failure while the file is written in place (after its copy) names the
// copy in the error, and the copy stays with the complete new bytes.
TEST_F(RestartTest, FailureInPlaceKeepsTheCopy) {
    const auto fresh = load_new_blocks(dir_);
    const std::string a = path("a.rlx");
    write_file(a, pattern(restart_bytes));
    fs::create_hard_link(a, path("b.rlx"));
    const std::string err = path("../err_") + std::to_string(::getpid());
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The disk "fills" once the copy is durable: the file takes 1 MiB more.
        std::signal(SIGXFSZ, SIG_IGN);
        restart_write_hook = +[](RestartWriteStep step, int) {
            const rlimit lim{1 << 20, 1 << 20};
            if (step == RestartWriteStep::copy_synced) ::setrlimit(RLIMIT_FSIZE, &lim);
        };
        try {
            writerestart(a);
        } catch (const FatalError& e) {
            std::ofstream(err) << e.what();
            ::_exit(e.kind() == ErrorKind::Write ? 0 : 2);
        }
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no error, 2: not a write error";
    std::string copy;
    for (const auto& n : names_in(dir_))
        if (n.rfind(".a.rlx.restart-copy-", 0) == 0) copy = (dir_ / n).string();
    ASSERT_FALSE(copy.empty());
    EXPECT_TRUE(read_file(copy) == fresh);
    std::ifstream in(err);
    const std::string what((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(what.find(a), std::string::npos) << what;
    EXPECT_NE(what.find(copy), std::string::npos) << what;
    fs::remove(err);
    const auto got = read_file(a);
    EXPECT_TRUE(std::equal(fresh.begin(), fresh.begin() + (1 << 20), got.begin())) << "the first MiB is new";
}
