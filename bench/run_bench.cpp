// The whole run against the time to move its bytes.
//
//   trn_run_bench TRNMODEL TRN_EXAMPLES [--runs N] [SCENARIO...]
//
// For each scenario (default: base and trucks) the example inputs are written
// into a scratch directory, trnmodel runs there N times (the restart file put
// back before each run, so each run does the same work), and in the same
// process the run's input files are read and files of the sizes of its outputs
// written (the restart file synchronised to the disk, as the program does) N
// times; inputs are read into fresh memory, as a new process reads them. The best times are compared; so are the loading of every worksheet of
// the input workbook and one read of the file, and the program's peak memory
// and its static tables. Whatever the models write is counted: the outputs are
// the files the run leaves and its console output.
#include <elf.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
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
#include <set>
#include <string>
#include <vector>

#include "rangereader/zentwk1.h"
#include "system/io.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using clock_type = std::chrono::steady_clock;

double ms_since(clock_type::time_point t0) {
    return std::chrono::duration<double, std::milli>(clock_type::now() - t0).count();
}

// Processor time of this process so far, in ms (less disturbed by a busy machine than the wall clock).
double cpu_ms() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
double tv_ms(const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; }

[[noreturn]] void die(const std::string& m) {
    std::cerr << "trn_run_bench: " << m << "\n";
    std::exit(1);
}

// Runs argv in dir with standard output to out; returns the exit status and the child's peak memory (KiB).
int spawn(const std::vector<std::string>& argv, const fs::path& dir, const fs::path& out, long& maxrss_kb, double* cpu = nullptr) {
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
    maxrss_kb = ru.ru_maxrss;
    if (cpu) *cpu = tv_ms(ru.ru_utime) + tv_ms(ru.ru_stime);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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

// Reads the file into memory never touched before, as a new process must.
void read_file_raw(const fs::path& p) {
    const int fd = ::open(p.c_str(), O_RDONLY);
    if (fd < 0) die("cannot read " + p.string());
    struct stat st{};
    ::fstat(fd, &st);
    const std::size_t n = static_cast<std::size_t>(st.st_size);
    void* m = n ? ::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) : nullptr;
    if (m == MAP_FAILED) die("out of memory");
    char* buf = static_cast<char*>(m);
    std::size_t got = 0;
    while (got < n) {
        const ssize_t r = ::read(fd, buf + got, n - got);
        if (r <= 0) break;
        got += static_cast<std::size_t>(r);
    }
    ::close(fd);
    if (m) ::munmap(m, n);
}

void write_file_raw(const fs::path& p, const std::vector<char>& buf, bool sync) {
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) die("cannot write " + p.string());
    std::size_t put = 0;
    while (put < buf.size()) {
        const ssize_t w = ::write(fd, buf.data() + put, buf.size() - put);
        if (w <= 0) die("write failed on " + p.string());
        put += static_cast<std::size_t>(w);
    }
    if (sync) ::fsync(fd);
    ::close(fd);
}

struct Files {
    std::vector<fs::path> inputs;
    std::vector<std::pair<fs::path, std::size_t>> outputs;  // name, size
    std::size_t in_bytes = 0, out_bytes = 0;
};

double best(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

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

void scenario(const std::string& model, const std::string& gen, const std::string& name, int runs, const fs::path& root) {
    const fs::path dir = root / name;
    fs::create_directories(dir);
    long rss = 0;
    if (spawn({gen, dir.string(), name}, root, root / (name + ".gen.txt"), rss) != 0) die("the example generator failed for " + name);
    std::set<std::string> inputs;
    for (const auto& e : fs::directory_iterator(dir)) inputs.insert(e.path().filename().string());
    const fs::path pristine = root / (name + ".restart.rlx");
    fs::copy_file(dir / "restart.rlx", pristine, fs::copy_options::overwrite_existing);

    std::vector<double> run_ms, run_cpu;
    long peak_kb = 0;
    for (int i = 0; i < runs; ++i) {
        fs::copy_file(pristine, dir / "restart.rlx", fs::copy_options::overwrite_existing);
        fs::remove(dir / "AllOut.txt");
        const auto t0 = clock_type::now();
        double c = 0;
        const int st = spawn({model}, dir, dir / "console.out", rss, &c);
        run_ms.push_back(ms_since(t0));
        run_cpu.push_back(c);
        if (st != 0) die("trnmodel ended with status " + std::to_string(st) + " in " + dir.string());
        peak_kb = std::max(peak_kb, rss);
    }

    // What the run reads, and what it leaves (its console output included).
    Files f;
    for (const auto& n : inputs) {
        f.inputs.push_back(dir / n);
        f.in_bytes += fs::file_size(dir / n);
    }
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string n = e.path().filename().string();
        if (inputs.count(n) && n != "restart.rlx") continue;
        f.outputs.emplace_back(e.path(), fs::file_size(e.path()));
        f.out_bytes += fs::file_size(e.path());
    }
    const fs::path moved = root / (name + ".moved");
    fs::create_directories(moved);
    std::vector<double> move_ms, move_cpu;
    std::vector<std::vector<char>> out_bufs;
    for (const auto& [p, n] : f.outputs) out_bufs.emplace_back(n, 'x');
    for (int i = 0; i < runs; ++i) {
        const auto t0 = clock_type::now();
        const double c0 = cpu_ms();
        for (const auto& p : f.inputs) read_file_raw(p);
        for (std::size_t k = 0; k < f.outputs.size(); ++k)
            write_file_raw(moved / f.outputs[k].first.filename(), out_bufs[k], f.outputs[k].first.filename() == "restart.rlx");
        move_ms.push_back(ms_since(t0));
        move_cpu.push_back(cpu_ms() - c0);
    }

    // The workbook's worksheets loaded as the input loading does, against one read of the file.
    const fs::path book = dir / "trninput.xml";
    std::vector<double> load_ms, read_ms, load_cpu, read_cpu;
    const std::vector<std::string> sheets = sheet_names(slurp(book));
    std::fflush(stdout);
    const int saved = ::dup(1);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    for (int i = 0; i < runs; ++i) {
        auto t0 = clock_type::now();
        double c0 = cpu_ms();
        read_file_raw(book);
        read_ms.push_back(ms_since(t0));
        read_cpu.push_back(cpu_ms() - c0);
        t0 = clock_type::now();
        c0 = cpu_ms();
        quor::WorkbookUnit wb(book.string());
        for (const auto& s : sheets) quor::readrngxml(wb, s);
        wb.close();
        std::fflush(stdout);
        load_ms.push_back(ms_since(t0));
        load_cpu.push_back(cpu_ms() - c0);
    }
    ::dup2(saved, 1);
    ::close(saved);
    ::close(null);

    const double r = best(run_ms), m = best(move_ms), l = best(load_ms), b = best(read_ms);
    const double stat_mb = static_cast<double>(static_bytes(model)) / 1048576.0, peak_mb = static_cast<double>(peak_kb) / 1024.0;
    const double rc = best(run_cpu), mc = best(move_cpu), lc = best(load_cpu), bc = best(read_cpu);
    std::printf("scenario %s (best of %d; wall clock, then processor time):\n", name.c_str(), runs);
    std::printf("  whole run          %8.1f ms %8.1f cpu   moving its bytes %7.1f ms %7.1f cpu (%.1f MB read, %.1f MB written)   ratio %5.2f, cpu %5.2f\n",
                r, rc, m, mc, static_cast<double>(f.in_bytes) / 1e6, static_cast<double>(f.out_bytes) / 1e6, r / m, rc / mc);
    std::printf("  workbook loading   %8.1f ms %8.1f cpu   reading it once  %7.1f ms %7.1f cpu (%zu worksheets)                  ratio %5.2f, cpu %5.2f\n",
                l, lc, b, bc, sheets.size(), l / b, lc / bc);
    std::printf("  peak memory        %8.1f MB                static tables    %7.1f MB                                                 ratio %5.2f\n", peak_mb,
                stat_mb, peak_mb / stat_mb);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) die("usage: trn_run_bench TRNMODEL TRN_EXAMPLES [--runs N] [SCENARIO...]");
    const std::string model = fs::absolute(argv[1]).string(), gen = fs::absolute(argv[2]).string();
    int runs = 5;
    std::vector<std::string> scenarios;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else
            scenarios.push_back(a);
    }
    if (scenarios.empty()) scenarios = {"base", "trucks"};
    const char* tmp = std::getenv("TMPDIR");
    std::string t = std::string(tmp && *tmp ? tmp : "/tmp") + "/trn-bench-XXXXXX";
    std::vector<char> tv(t.begin(), t.end());
    tv.push_back('\0');
    if (!::mkdtemp(tv.data())) die("cannot make a scratch directory");
    const fs::path root = tv.data();
    for (const auto& s : scenarios) scenario(model, gen, s, runs, root);
    fs::remove_all(root);
    return 0;
}
