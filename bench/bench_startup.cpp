// Start-up to the first focus as whole processes: the program with the example data against a
// bare Qt program with as many plain widgets; and the program with a 100 MB camera file, of
// cameras as they come, of nothing but line breaks, or of one camera whose name is the whole file
// (chosen at start, so drawn in the closed list at the first paint). Wall time and peak resident
// memory of each run.
#include "figures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

namespace {

namespace fs = std::filesystem;

// A working folder with the example data files and an empty settings folder, for the whole run.
class Folder {
public:
    Folder()
    {
        std::string pattern = (fs::temp_directory_path() / "skyframe-startup-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
        for (const char *name : { "sensordata.txt", "objdata.txt", "optidata.txt" })
            fs::copy_file(fs::path(SKYFRAME_DATA_DIR) / name, m_path / name);
        fs::create_directory(m_path / "config");
        fs::create_directory(m_path / "runtime");
        fs::permissions(m_path / "runtime", fs::perms::owner_all);
        setenv("XDG_CONFIG_HOME", (m_path / "config").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (m_path / "runtime").c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // On X, a Qt program without a session bus would autolaunch a dbus-daemon that outlives
        // it, in every run.
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        fs::current_path(m_path);
    }
    ~Folder() { fs::remove_all(m_path); }
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;

private:
    fs::path m_path;
};

struct Outcome {
    bool ok;
    double seconds;
    double peakBytes;
};

// Where and how a program starts: its working folder (the run's by default) and the address
// space it may take.
struct Launch {
    fs::path folder = {};
    rlim_t addressSpace = RLIM_INFINITY;
};

Outcome runProgram(const char *program, const Launch &launch = {})
{
    char *const argv[] = { const_cast<char *>(program), nullptr };
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!launch.folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, launch.folder.c_str());
    // The program inherits the limit; this process, far below it, gets its own back at once.
    rlimit previous {};
    getrlimit(RLIMIT_AS, &previous);
    const rlimit limited { std::min(launch.addressSpace, previous.rlim_max), previous.rlim_max };
    setrlimit(RLIMIT_AS, &limited);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    setrlimit(RLIMIT_AS, &previous);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return { false, 0, 0 };
    int status = 0;
    rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid)
        return { false, 0, 0 };
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return { WIFEXITED(status) && WEXITSTATUS(status) == 0, elapsed.count(),
             double(usage.ru_maxrss) * 1024 };
}

void measureStart(benchmark::State &state, const char *program, const Launch &launch)
{
    for (auto _ : state) {
        const Outcome outcome = runProgram(program, launch);
        if (!outcome.ok) {
            state.SkipWithError("the program failed");
            break;
        }
        state.SetIterationTime(outcome.seconds);
        state.counters["peak_rss"] = outcome.peakBytes;
    }
}

void BM_start(benchmark::State &state, const char *program)
{
    measureStart(state, program, {});
}
BENCHMARK_CAPTURE(BM_start, skyframe, STARTUP_SKYFRAME)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_start, bare, STARTUP_BARE)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

constexpr std::size_t largeFileBytes = 100'000'000;
enum class LargeFile { Cameras, LineBreaks, OneName };

// A working folder whose camera file holds largeFileBytes: about 2.3 million cameras of 44 bytes
// as they come ("Sky camera 0001234", counts, pixel sizes), line breaks alone, or one line of
// names ("Sky camera 0001234 Sky camera 0001235 ..."); the other two files the examples'. Made
// once, at its first use.
fs::path largeFolder(LargeFile kind)
{
    const char *const names[] = { "cameras", "breaks", "name" };
    const fs::path folder = fs::current_path() / names[int(kind)];
    if (fs::exists(folder))
        return folder;
    fs::create_directory(folder);
    // Written a block at a time: a spawned program's peak memory counts this process's peak as
    // well (the child starts in this address space, and exec keeps its peak), so this process
    // stays small.
    constexpr std::size_t blockBytes = 1 << 20;
    std::ofstream out(folder / "sensordata.txt", std::ios::binary);
    std::string block;
    long i = 0;
    for (std::size_t left = largeFileBytes; left > 0; left -= block.size()) {
        block.clear();
        if (kind == LargeFile::LineBreaks)
            block.assign(blockBytes, '\r');
        while (block.size() < blockBytes) {
            char record[64];
            if (kind == LargeFile::OneName)
                std::snprintf(record, sizeof record, "Sky camera %07ld ", i);
            else
                std::snprintf(record, sizeof record,
                              "Sky camera %07ld\r\n%ld\r\n%ld\r\n%ld.%02ld\r\n%ld.%02ld\r\n", i,
                              1000 + i % 9000, 1000 + i % 7000, 2 + i % 8, i % 100, 2 + i % 8,
                              i % 100);
            block += record;
            ++i;
        }
        block.resize(std::min(block.size(), left));
        out.write(block.data(), std::streamsize(block.size()));
    }
    out.close();
    for (const char *name : { "objdata.txt", "optidata.txt" })
        fs::copy_file(fs::path(SKYFRAME_DATA_DIR) / name, folder / name);
    return folder;
}

// The line breaks within 4 GB of address space: a line must cost a few bytes, not a string.
void BM_startLarge(benchmark::State &state, LargeFile kind)
{
    const rlim_t addressSpace = kind == LargeFile::LineBreaks ? rlim_t(4) << 30 : RLIM_INFINITY;
    measureStart(state, STARTUP_SKYFRAME, { largeFolder(kind), addressSpace });
}
BENCHMARK_CAPTURE(BM_startLarge, cameras, LargeFile::Cameras)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_startLarge, lineBreaks, LargeFile::LineBreaks)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_startLarge, oneName, LargeFile::OneName)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const Folder folder;
    // The first runs fill the font and library caches; they are not measured.
    runProgram(STARTUP_SKYFRAME);
    runProgram(STARTUP_BARE);
    using skyframe::bench::Figure;
    return skyframe::bench::runBenchmarks(
        argc, argv,
        {
            Figure { "start-up wall / bare Qt", "BM_start/skyframe", "BM_start/bare", 1.25 },
            Figure { "start-up peak memory / bare Qt", "BM_start/skyframe", "BM_start/bare", 1.1, 1,
                     "peak_rss" },
            Figure { "start-up with 100 MB of cameras, peak memory / file size",
                     "BM_startLarge/cameras", "", 5, 1, "peak_rss", double(largeFileBytes) },
            Figure { "start-up with 100 MB of line breaks in 4 GB, wall / 1 s",
                     "BM_startLarge/lineBreaks", "", 5, 1, "", 1 },
            Figure { "start-up with a chosen 100 MB camera name, wall / 1 s",
                     "BM_startLarge/oneName", "", 5, 1, "", 1 },
            Figure { "start-up with a chosen 100 MB camera name, peak memory / file size",
                     "BM_startLarge/oneName", "", 5, 1, "peak_rss", double(largeFileBytes) },
        },
        31, 0);
}
