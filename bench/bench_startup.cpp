// Start-up to the first focus as whole processes: the program with the example data against a
// bare Qt program with as many plain widgets. Wall time and peak resident memory of each run.
#include "figures.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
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

Outcome runProgram(const char *program)
{
    char *const argv[] = { const_cast<char *>(program), nullptr };
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0)
        return { false, 0, 0 };
    int status = 0;
    rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid)
        return { false, 0, 0 };
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return { WIFEXITED(status) && WEXITSTATUS(status) == 0, elapsed.count(),
             double(usage.ru_maxrss) * 1024 };
}

void BM_start(benchmark::State &state, const char *program)
{
    for (auto _ : state) {
        const Outcome outcome = runProgram(program);
        if (!outcome.ok) {
            state.SkipWithError("the program failed");
            break;
        }
        state.SetIterationTime(outcome.seconds);
        state.counters["peak_rss"] = outcome.peakBytes;
    }
}
BENCHMARK_CAPTURE(BM_start, skyframe, STARTUP_SKYFRAME)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_start, bare, STARTUP_BARE)
    ->Iterations(1)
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
        },
        31, 0);
}
