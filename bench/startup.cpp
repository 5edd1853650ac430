// The game program from launch to exit: cold start to the first frame (headless and windowed), a
// headless screenshot run, and the resident memory each peaks at. Every iteration is a new process,
// so nothing is warm but the disk cache.
//
// SLOWSHOT_BASELINE_BINARY=path/to/other/slowshot runs every case on that program too (named
// ".../baseline"), so a change is measured against what it replaced in one run; add
// --benchmark_repetitions=N --benchmark_enable_random_interleaving=true to mix the two.
// The windowed case needs a display (run under xvfb-run) and is skipped without one.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Run {
    bool ok = false;
    double seconds = 0.0;             ///< launch to exit
    double firstFrameSeconds = -1.0;  ///< launch to the program's "first frame" line; -1 without one
    double peakMegabytes = 0.0;
};

constexpr std::string_view kFirstFrameLine = "slowshot: first frame after";

// Runs `binary args...` with stdout thrown away and stderr read for the first-frame line; the wall
// times and the child's peak resident size.
Run Launch(const std::string& binary, const std::vector<std::string>& args) {
    std::vector<std::string> words{binary};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    Run run;
    int err[2];
    if (::pipe(err) != 0) return run;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&files, err[1], 2);
    posix_spawn_file_actions_addclose(&files, err[0]);
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, binary.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    ::close(err[1]);
    if (spawned != 0) {
        ::close(err[0]);
        return run;
    }
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(err[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<size_t>(n));
        if (run.firstFrameSeconds < 0.0 && text.find(kFirstFrameLine) != std::string::npos)
            run.firstFrameSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    ::close(err[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux gives KiB
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "slowshot-startup-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

enum class Case { HeadlessFirstFrame, WindowedFirstFrame, HeadlessScreenshot1500 };

std::vector<std::string> ArgsFor(Case c, const fs::path& data) {
    std::vector<std::string> args{"--data-dir", data.string(), "--seed", "7", "--verbose"};
    switch (c) {
        case Case::HeadlessFirstFrame:
            args.insert(args.end(), {"--headless", "--frames", "1"});
            break;
        case Case::WindowedFirstFrame:
            args.insert(args.end(), {"--frames", "1"});
            break;
        case Case::HeadlessScreenshot1500:
            args.insert(args.end(),
                        {"--headless", "--frames", "1500", "--screenshot", (data / "last.png").string()});
            break;
    }
    return args;
}

void BM_Program(benchmark::State& state, std::string binary, Case c) {
    if (c == Case::WindowedFirstFrame && !std::getenv("DISPLAY"))
        return state.SkipWithError("no display: run under xvfb-run");
    TempFolder data;
    const auto args = ArgsFor(c, data.path());
    if (!Launch(binary, args).ok)
        return state.SkipWithError("the program failed");  // also fills the data folder
    double peak = 0.0;
    std::vector<double> toExit;
    for (auto _ : state) {
        const Run run = Launch(binary, args);
        if (!run.ok) return state.SkipWithError("the program failed");
        // A first-frame case is timed to the first frame where the program says when that was
        // (teardown left out); a program that does not say, and the screenshot run, to the exit.
        const bool toFirstFrame = c != Case::HeadlessScreenshot1500 && run.firstFrameSeconds >= 0.0;
        state.SetIterationTime(toFirstFrame ? run.firstFrameSeconds : run.seconds);
        toExit.push_back(run.seconds * 1000.0);
        peak = std::max(peak, run.peakMegabytes);
    }
    std::sort(toExit.begin(), toExit.end());
    if (!toExit.empty()) state.counters["to_exit_ms"] = toExit[toExit.size() / 2];
    state.counters["peak_MB"] = peak;
}

void Register(const std::string& label, const std::string& binary) {
    struct Entry {
        const char* name;
        Case c;
        int iterations;  // a slow program's screenshot run takes half a minute
    };
    const Entry cases[] = {
        {"HeadlessFirstFrame", Case::HeadlessFirstFrame, 5},
        {"WindowedFirstFrame", Case::WindowedFirstFrame, 5},
        {"HeadlessScreenshot1500", Case::HeadlessScreenshot1500, 1},
    };
    for (const Entry& e : cases)
        benchmark::RegisterBenchmark(("BM_Program/" + std::string(e.name) + "/" + label).c_str(), BM_Program,
                                     binary, e.c)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(e.iterations);
}

const bool registered = [] {
    Register("this", SLOWSHOT_BINARY);
    if (const char* baseline = std::getenv("SLOWSHOT_BASELINE_BINARY")) Register("baseline", baseline);
    return true;
}();

}  // namespace
