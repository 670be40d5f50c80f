// The whole run against the time to move its bytes.
//
//   trn_run_bench TRNMODEL TRN_EXAMPLES [--runs N] [--memdir DIR] [--diskdir DIR] [SCENARIO...]
//
// Scenarios: base, trucks (the example scenarios) and base60 (base with its
// input workbook grown to 60 MB by worksheets no range refers to); default all
// three. Each is run twice over:
//
// - in memory: in a scratch directory on a memory file system (--memdir,
//   default /dev/shm), where the files are in memory and a synchronisation to
//   the disk costs nothing;
// - on the disk: in a scratch directory on the disk (--diskdir, default
//   $TMPDIR or /tmp), where the program's synchronisation of the restart file
//   and its directory costs what the disk makes it cost.
//
// On each, N pairs (default 11, after one pair not counted) of two processes,
// run one after the other, A then B:
//
//   A  trnmodel in the scenario's directory (the restart file put back and
//      the log removed before each run, so each run does the same work);
//   B  "moving its bytes": this program started again, which reads every
//      file the run reads once, each into memory of the file's size that was
//      never touched before (as the run must place what it reads), and writes
//      every file the run leaves once, of the same size (console output
//      included), through one reused 1 MiB buffer, over the files it wrote in
//      the pair before (as the run writes over its old report); on the disk
//      the restart file and its directory are synchronised, as the program
//      does, in memory nothing is.
//
// Each process is timed from its start to its end (wall clock, and its own
// processor time); the ratio A / B is taken pair by pair and the median of
// the ratios printed, with the median times. So are the loading of every
// worksheet of the input workbook (in this process, into the range store) and
// one read of the file, and the program's peak memory (the largest over its
// runs) against its static tables, base60's also against base's.
#include <elf.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "rangereader/zentwk1.h"

namespace fs = std::filesystem;

namespace {

using clock_type = std::chrono::steady_clock;

double ms_since(clock_type::time_point t0) {
    return std::chrono::duration<double, std::milli>(clock_type::now() - t0).count();
}
double tv_ms(const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; }

[[noreturn]] void die(const std::string& m) {
    std::cerr << "trn_run_bench: " << m << "\n";
    std::exit(1);
}

// One finished process: wall and processor time (ms), peak memory (KiB), exit status.
struct Run {
    double wall = 0, cpu = 0;
    long maxrss_kb = 0;
    int status = 0;
};

// Runs argv in dir with standard output to out.
Run spawn(const std::vector<std::string>& argv, const fs::path& dir, const fs::path& out) {
    Run run;
    const auto t0 = clock_type::now();
    const pid_t pid = ::fork();
    if (pid < 0) die("fork failed");
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::dup2(fd, 1) < 0) ::_exit(126);
        std::vector<char*> a;
        for (const auto& s : argv) a.push_back(const_cast<char*>(s.c_str()));
        a.push_back(nullptr);
        ::execv(a[0], a.data());
        ::_exit(127);
    }
    int status = 0;
    rusage ru{};
    if (::wait4(pid, &status, 0, &ru) != pid) die("wait failed");
    run.wall = ms_since(t0);
    run.cpu = tv_ms(ru.ru_utime) + tv_ms(ru.ru_stime);
    run.maxrss_kb = ru.ru_maxrss;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void spit(const fs::path& p, const std::string& s) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(s.data(), static_cast<std::streamsize>(s.size()));
    if (!out) die("cannot write " + p.string());
}

// Bytes of writable memory the program's image asks for (its static tables).
std::size_t static_bytes(const std::string& exe) {
    const std::string img = slurp(exe);
    if (img.size() < sizeof(Elf64_Ehdr)) return 0;
    Elf64_Ehdr eh;
    std::memcpy(&eh, img.data(), sizeof eh);
    std::size_t total = 0;
    for (int i = 0; i < eh.e_phnum; ++i) {
        Elf64_Phdr ph;
        const std::size_t off = eh.e_phoff + static_cast<std::size_t>(i) * eh.e_phentsize;
        if (off + sizeof ph > img.size()) break;
        std::memcpy(&ph, img.data() + off, sizeof ph);
        if (ph.p_type == PT_LOAD && (ph.p_flags & PF_W)) total += ph.p_memsz;
    }
    return total;
}

// ---------------------------------------------------------------------------
// B: moving the bytes (this program started with --move)
// ---------------------------------------------------------------------------

// The file read into memory never touched before (mapped for it, so no
// allocator hands back pages of an earlier read); unmap with its size.
struct Held {
    void* p = nullptr;
    std::size_t n = 0;
};
Held read_file_fresh(const fs::path& p) {
    const int fd = ::open(p.c_str(), O_RDONLY);
    if (fd < 0) die("cannot read " + p.string());
    struct stat st{};
    ::fstat(fd, &st);
    Held h{nullptr, static_cast<std::size_t>(st.st_size)};
    if (h.n == 0) {
        ::close(fd);
        return h;
    }
    h.p = ::mmap(nullptr, h.n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (h.p == MAP_FAILED) die("out of memory");
    char* const buf = static_cast<char*>(h.p);
    std::size_t got = 0;
    while (got < h.n) {
        const ssize_t r = ::read(fd, buf + got, h.n - got);
        if (r <= 0) break;
        got += static_cast<std::size_t>(r);
    }
    ::close(fd);
    return h;
}
void release(const Held& h) {
    if (h.p) ::munmap(h.p, h.n);
}

void sync_path(const fs::path& p, int flags) {
    const int fd = ::open(p.c_str(), flags);
    if (fd < 0 || ::fsync(fd) != 0) die("cannot synchronise " + p.string());
    ::close(fd);
}

// trn_run_bench --move OUTDIR SYNC IN... -- NAME SIZE ...: SYNC is the output
// synchronised with OUTDIR ("-" for none).
int move_bytes(int argc, char** argv) {
    if (argc < 4) die("--move: missing arguments");
    const fs::path outdir = argv[2];
    const std::string sync = argv[3];
    int i = 4;
    std::vector<Held> held;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) held.push_back(read_file_fresh(argv[i]));
    static char chunk[1 << 20];
    std::memset(chunk, 'x', sizeof chunk);
    for (++i; i + 1 < argc; i += 2) {
        const fs::path p = outdir / argv[i];
        std::size_t left = std::strtoull(argv[i + 1], nullptr, 10);
        const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) die("cannot write " + p.string());
        while (left > 0) {
            const ssize_t w = ::write(fd, chunk, std::min(left, sizeof chunk));
            if (w <= 0) die("write failed on " + p.string());
            left -= static_cast<std::size_t>(w);
        }
        if (sync == argv[i] && ::fsync(fd) != 0) die("cannot synchronise " + p.string());
        ::close(fd);
    }
    if (sync != "-") sync_path(outdir, O_RDONLY | O_DIRECTORY);
    for (const Held& h : held) release(h);
    return 0;
}

// ---------------------------------------------------------------------------
// The scenarios
// ---------------------------------------------------------------------------

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Pairs {
    std::vector<double> a_wall, a_cpu, b_wall, b_cpu, ratio, cpu_ratio;
    long peak_kb = 0;
};

// The file system's name, for the report, and whether it keeps its files in memory.
std::string fs_kind(const fs::path& dir, bool& in_memory) {
    struct statfs s{};
    if (::statfs(dir.c_str(), &s) != 0) die("cannot examine " + dir.string());
    in_memory = s.f_type == TMPFS_MAGIC || s.f_type == RAMFS_MAGIC;
    switch (s.f_type) {
        case TMPFS_MAGIC: return "tmpfs";
        case RAMFS_MAGIC: return "ramfs";
        case EXT4_SUPER_MAGIC: return "ext4";
        case XFS_SUPER_MAGIC: return "xfs";
        case BTRFS_SUPER_MAGIC: return "btrfs";
        case OVERLAYFS_SUPER_MAGIC: return "overlay";
        default: return "file system type " + std::to_string(static_cast<unsigned long>(s.f_type));
    }
}

// The workbook grown to about `target` bytes by copies of its own worksheets
// under names no range refers to, placed before its first worksheet (so a
// reader passes them on its way to every sheet it loads).
void grow_workbook(const fs::path& book, std::size_t target) {
    const std::string text = slurp(book);
    const std::size_t first = text.find("<Worksheet ss:Name=\"");
    const std::size_t start = first == std::string::npos ? std::string::npos : text.rfind('\n', first);
    const std::size_t end = text.find("</Workbook>");
    if (first == std::string::npos || end == std::string::npos) die("no worksheets in " + book.string());
    const std::size_t last = text.rfind("</Worksheet>", end);
    const std::size_t stop = text.find('\n', last) + 1;
    const std::string sheets = text.substr(start + 1, stop - start - 1);
    const std::string tag = "<Worksheet ss:Name=\"";
    std::string extra;
    for (int copy = 1; text.size() + extra.size() < target; ++copy) {
        std::string s = sheets;
        for (std::size_t p = s.find(tag); p != std::string::npos; p = s.find(tag, p + 1))
            s.insert(p + tag.size(), "Unused" + std::to_string(copy) + "_");
        extra += s;
    }
    spit(book, text.substr(0, start + 1) + extra + text.substr(start + 1));
}

// The worksheets of the workbook, in file order.
std::vector<std::string> sheet_names(const std::string& text) {
    std::vector<std::string> names;
    const std::string tag = "<Worksheet ss:Name=\"";
    for (std::size_t p = text.find(tag); p != std::string::npos; p = text.find(tag, p + 1)) {
        const std::size_t b = p + tag.size(), e = text.find('"', b);
        if (e == std::string::npos) break;
        names.push_back(text.substr(b, e - b));
    }
    return names;
}

struct Setting {
    std::string model, gen, self;
    int runs = 11;
};

// What a run reads and what it leaves (its console output included), by name and size.
struct Files {
    std::vector<std::string> inputs;
    std::vector<std::pair<std::string, std::size_t>> outputs;
    std::size_t in_bytes = 0, out_bytes = 0;
};

// N pairs of the whole run and the moving of its bytes in dir.
Pairs pairs(const Setting& set, const fs::path& dir, const fs::path& pristine, bool sync, Files& files) {
    const fs::path moved = dir.parent_path() / (dir.filename().string() + ".moved");
    fs::create_directories(moved);
    std::set<std::string> inputs;
    for (const auto& e : fs::directory_iterator(dir)) inputs.insert(e.path().filename().string());
    auto run_model = [&] {
        fs::copy_file(pristine, dir / "restart.rlx", fs::copy_options::overwrite_existing);
        fs::remove(dir / "AllOut.txt");
        const Run r = spawn({set.model}, dir, dir / "console.out");
        if (r.status != 0) die("trnmodel ended with status " + std::to_string(r.status) + " in " + dir.string());
        return r;
    };
    run_model();  // what the run leaves, and a warm-up
    files = {};
    for (const auto& n : inputs) {
        files.inputs.push_back((dir / n).string());
        files.in_bytes += fs::file_size(dir / n);
    }
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string n = e.path().filename().string();
        if (inputs.count(n) && n != "restart.rlx") continue;
        files.outputs.emplace_back(n, fs::file_size(e.path()));
        files.out_bytes += fs::file_size(e.path());
    }
    std::vector<std::string> mover = {set.self, "--move", moved.string(), sync ? "restart.rlx" : "-"};
    mover.insert(mover.end(), files.inputs.begin(), files.inputs.end());
    mover.emplace_back("--");
    for (const auto& [n, size] : files.outputs) {
        mover.push_back(n);
        mover.push_back(std::to_string(size));
    }
    auto run_mover = [&] {
        const Run r = spawn(mover, moved, "/dev/null");
        if (r.status != 0) die("moving the bytes failed in " + moved.string());
        return r;
    };
    run_mover();
    Pairs p;
    for (int i = 0; i < set.runs; ++i) {
        const Run a = run_model();
        const Run b = run_mover();
        p.a_wall.push_back(a.wall);
        p.a_cpu.push_back(a.cpu);
        p.b_wall.push_back(b.wall);
        p.b_cpu.push_back(b.cpu);
        p.ratio.push_back(a.wall / b.wall);
        p.cpu_ratio.push_back(a.cpu / b.cpu);
        p.peak_kb = std::max(p.peak_kb, a.maxrss_kb);
    }
    return p;
}

void print_pairs(const char* what, const Pairs& p) {
    const auto [lo, hi] = std::minmax_element(p.ratio.begin(), p.ratio.end());
    std::printf("    whole run %7.1f ms (cpu %6.1f)   moving its bytes %6.1f ms (cpu %5.1f)   ratio %5.2f (%.2f to %.2f), cpu %5.2f   %s\n",
                median(p.a_wall), median(p.a_cpu), median(p.b_wall), median(p.b_cpu), median(p.ratio), *lo, *hi, median(p.cpu_ratio), what);
}

// The workbook's worksheets loaded as the input loading does, against one
// read of the file into fresh memory, pair by pair in this process.
void workbook_loading(const fs::path& book, int runs) {
    const std::vector<std::string> sheets = sheet_names(slurp(book));
    std::vector<double> load, read, ratio;
    std::fflush(stdout);
    const int saved = ::dup(1);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    for (int i = 0; i <= runs; ++i) {
        auto t0 = clock_type::now();
        release(read_file_fresh(book));
        const double r = ms_since(t0);
        t0 = clock_type::now();
        quor::WorkbookUnit wb(book.string());
        for (const auto& s : sheets)
            if (s.rfind("Unused", 0) != 0) quor::readrngxml(wb, s);
        wb.close();
        std::fflush(stdout);
        const double l = ms_since(t0);
        if (i == 0) continue;  // a warm-up
        read.push_back(r);
        load.push_back(l);
        ratio.push_back(l / r);
    }
    ::dup2(saved, 1);
    ::close(saved);
    ::close(null);
    std::printf("  workbook loading %6.1f ms   one read of it %6.1f ms (%.1f MB, %zu worksheets)   ratio %5.2f\n", median(load), median(read),
                static_cast<double>(fs::file_size(book)) / 1e6, sheets.size(), median(ratio));
}

struct Dirs {
    fs::path mem, disk;
    std::string mem_kind, disk_kind;
};

// Returns the peak memory of the program's runs in memory (KiB).
long scenario(const Setting& set, const std::string& name, const Dirs& dirs, long base_peak_kb) {
    const std::string example = name == "base60" ? "base" : name;
    const fs::path mem = dirs.mem / name, disk = dirs.disk / name;
    fs::create_directories(mem);
    const Run g = spawn({set.gen, mem.string(), example}, dirs.mem, dirs.mem / (name + ".gen.txt"));
    if (g.status != 0) die("the example generator failed for " + name);
    if (name == "base60") grow_workbook(mem / "trninput.xml", 60000000);
    const fs::path pristine = dirs.mem / (name + ".restart.rlx");
    fs::copy_file(mem / "restart.rlx", pristine, fs::copy_options::overwrite_existing);
    fs::create_directories(disk);
    for (const auto& e : fs::directory_iterator(mem)) fs::copy_file(e.path(), disk / e.path().filename(), fs::copy_options::overwrite_existing);
    const fs::path disk_pristine = dirs.disk / (name + ".restart.rlx");
    fs::copy_file(pristine, disk_pristine, fs::copy_options::overwrite_existing);

    Files files;
    const Pairs m = pairs(set, mem, pristine, false, files);
    const Pairs d = pairs(set, disk, disk_pristine, true, files);

    std::printf("scenario %s (%.1f MB read, %.1f MB written; medians of %d pairs, the ratios' range in brackets):\n", name.c_str(),
                static_cast<double>(files.in_bytes) / 1e6, static_cast<double>(files.out_bytes) / 1e6, set.runs);
    print_pairs(("in memory (" + dirs.mem.string() + ", " + dirs.mem_kind + ")").c_str(), m);
    print_pairs(("on the disk (" + dirs.disk.string() + ", " + dirs.disk_kind + ", restart file synchronised)").c_str(), d);
    workbook_loading(mem / "trninput.xml", set.runs);
    const double stat_mib = static_cast<double>(static_bytes(set.model)) / 1048576.0, peak_mib = static_cast<double>(m.peak_kb) / 1024.0;
    std::printf("  peak memory %6.1f MiB   static tables %6.1f MiB   ratio %5.2f", peak_mib, stat_mib, peak_mib / stat_mib);
    if (base_peak_kb > 0) std::printf("   %+.1f MiB against base", static_cast<double>(m.peak_kb - base_peak_kb) / 1024.0);
    std::printf("\n");
    std::fflush(stdout);
    return m.peak_kb;
}

fs::path scratch(const fs::path& under) {
    std::string t = (under / "trn-bench-XXXXXX").string();
    std::vector<char> tv(t.begin(), t.end());
    tv.push_back('\0');
    if (!::mkdtemp(tv.data())) die("cannot make a scratch directory in " + under.string());
    return tv.data();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--move") == 0) return move_bytes(argc, argv);
    // Every large block a fresh mapping, returned at its release: the
    // workbook loads here start from untouched memory, as a new process does.
    ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    if (argc < 3) die("usage: trn_run_bench TRNMODEL TRN_EXAMPLES [--runs N] [--memdir DIR] [--diskdir DIR] [SCENARIO...]");
    Setting set;
    set.model = fs::absolute(argv[1]).string();
    set.gen = fs::absolute(argv[2]).string();
    set.self = fs::read_symlink("/proc/self/exe").string();
    const char* tmp = std::getenv("TMPDIR");
    fs::path memdir = "/dev/shm", diskdir = tmp && *tmp ? tmp : "/tmp";
    std::vector<std::string> scenarios;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc)
            set.runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--memdir" && i + 1 < argc)
            memdir = argv[++i];
        else if (a == "--diskdir" && i + 1 < argc)
            diskdir = argv[++i];
        else if (a == "base" || a == "trucks" || a == "base60")
            scenarios.push_back(a);
        else
            die("unknown argument " + a + " (scenarios: base, trucks, base60)");
    }
    if (scenarios.empty()) scenarios = {"base", "trucks", "base60"};
    Dirs dirs;
    dirs.mem = scratch(memdir);
    dirs.disk = scratch(diskdir);
    bool mem_in_memory = false, disk_in_memory = false;
    dirs.mem_kind = fs_kind(dirs.mem, mem_in_memory);
    dirs.disk_kind = fs_kind(dirs.disk, disk_in_memory);
    if (!mem_in_memory) dirs.mem_kind += ", NOT a memory file system: its synchronisation costs";
    if (disk_in_memory) dirs.disk_kind += ", a memory file system: its synchronisation costs nothing";
    long base_peak = 0;
    for (const auto& s : scenarios) {
        const long peak = scenario(set, s, dirs, s == "base60" ? base_peak : 0);
        if (s == "base") base_peak = peak;
    }
    fs::remove_all(dirs.mem);
    fs::remove_all(dirs.disk);
    return 0;
}
