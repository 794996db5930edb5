#include "programRun.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>

extern char** environ;

std::string freshDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "numberplace-e2e-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
    return pattern + "/";
}

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

namespace {

bool isSetBy(const std::string& variable, const std::vector<std::string>& settings) {
    for (const std::string& setting : settings)
        if (variable.rfind(setting.substr(0, setting.find('=') + 1), 0) == 0) return true;
    return false;
}

// This process's environment without a display (a headless run must not need one), with `extra`
// in place of what it sets.
std::vector<char*> environment(std::vector<std::string>& extra) {
    std::vector<char*> env;
    for (char** variable = environ; *variable; ++variable) {
        if (!isSetBy(*variable, {"DISPLAY=", "WAYLAND_DISPLAY="}) && !isSetBy(*variable, extra))
            env.push_back(*variable);
    }
    for (std::string& variable : extra) env.push_back(variable.data());
    env.push_back(nullptr);
    return env;
}

}  // namespace

ProgramRun runNumberplace(const std::vector<std::string>& args, const std::string& input, const std::string& workDir,
                          std::vector<std::string> extraEnvironment) {
    std::string inPath = workDir + "stdin.txt", outPath = workDir + "stdout.txt", errPath = workDir + "stderr.txt";
    std::ofstream(inPath, std::ios::binary) << input;

    // Standard input, output and error are files, so no pipe can fill up and stall the run.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&files, workDir.c_str());

    std::vector<std::string> words = {NP_NUMBERPLACE_PROGRAM};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    ProgramRun run;
    pid_t pid = 0;
    std::vector<char*> env = environment(extraEnvironment);
    int error = posix_spawn(&pid, NP_NUMBERPLACE_PROGRAM, &files, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&files);
    if (error != 0) throw std::runtime_error("cannot start " NP_NUMBERPLACE_PROGRAM);
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = readFile(outPath);
    run.err = readFile(errPath);
    return run;
}
