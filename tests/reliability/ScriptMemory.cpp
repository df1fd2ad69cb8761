// The headless runner keeps a script of 16 MiB, the most it takes, in less
// than 256 MB, whatever its lines are. For each kind of line, a script of
// 16 MiB of them runs in mygame; its first line is an expectation that
// fails, so the run ends as soon as the whole script is parsed and held. The
// kernel's count of the run's peak resident memory must stay under the bound.
//
//   script_memory MYGAME WORK_DIR
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr size_t kScriptBytes = 16u << 20;
constexpr long kBoundBytes = 256'000'000;

// Three letters from a counter: as many different node names as fit.
std::string distinctName(size_t i) {
    std::string name;
    for (int k = 0; k < 3; ++k, i /= 52) name += "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"[i % 52];
    return name;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s MYGAME WORK_DIR\n", argv[0]);
        return 2;
    }
    const std::string mygame = argv[1];
    const fs::path work = argv[2];
    fs::remove_all(work);
    fs::create_directories(work);

    const struct Case {
        const char* what;
        std::function<std::string(size_t)> line;
    } cases[] = {
        {"dump", [](size_t) { return std::string("dump\n"); }},
        {"wait 0", [](size_t) { return std::string("wait 0\n"); }},
        {"tap 1 2", [](size_t) { return std::string("tap 1 2\n"); }},
        {"tap NAME, one name", [](size_t) { return std::string("tap a\n"); }},
        {"tap NAME, every name another", [](size_t i) { return "tap " + distinctName(i) + "\n"; }},
        {"drag", [](size_t) { return std::string("drag 1 2 3 4 5\n"); }},
        {"shot with a caption", [](size_t i) { return "shot " + distinctName(i) + " #" + distinctName(i) + "\n"; }},
    };
    int failures = 0;
    for (const Case& c : cases) {
        const fs::path script = work / "big.script";
        size_t lines = 0;
        {
            std::string text = "expect scene NoSuchScene\n";
            for (std::string line = c.line(0); text.size() + line.size() <= kScriptBytes; line = c.line(++lines))
                text += line;
            std::ofstream(script, std::ios::binary | std::ios::trunc) << text;
        }
        const std::string scriptArg = script.string(), shots = (work / "shots").string(),
                          errors = (work / "stderr").string();
        std::vector<const char*> args = {mygame.c_str(), "--headless", "--script", scriptArg.c_str(),
                                         "--shots",      shots.c_str(), nullptr};
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        const int spawned =
            posix_spawn(&pid, mygame.c_str(), &files, nullptr, const_cast<char* const*>(args.data()), environ);
        posix_spawn_file_actions_destroy(&files);
        if (spawned != 0) {
            std::fprintf(stderr, "script_memory: cannot run %s\n", mygame.c_str());
            return 2;
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        const long peak = usage.ru_maxrss * 1024L;
        std::ifstream err(errors);
        const std::string said((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
        const bool held = WIFEXITED(status) && WEXITSTATUS(status) == 1 &&
                          said.find("expect scene NoSuchScene") != std::string::npos;
        const bool within = peak < kBoundBytes;
        std::printf("script_memory: %-30s %8zu commands, peak %6.1f MB, %5.1f bytes a command%s\n", c.what, lines + 1,
                    static_cast<double>(peak) / 1e6, static_cast<double>(peak) / static_cast<double>(lines + 1),
                    within ? "" : "  over the bound");
        if (!held) {
            std::fprintf(stderr, "script_memory: %s: the run did not stop at its first line: %s\n", c.what,
                         said.c_str());
            ++failures;
        }
        if (!within) ++failures;
    }
    fs::remove_all(work);
    return failures == 0 ? 0 : 1;
}
