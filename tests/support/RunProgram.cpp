/*
 * Starts a child program, waits for it to end and returns its exit code with its output as text.
 * The game runs only prepare arguments and end in runCommand. Output goes through a file in a
 * temporary folder rather than a pipe, so the child can't block on a full pipe while the parent
 * waits.
 */
#include "support/RunProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "support/TestWorld.h"

extern char** environ;

namespace mw::test {

ProgramRun runCommand(const std::string& program, const std::vector<std::string>& args,
                      const EnvChanges& env) {
    ProgramRun r;
    TempDir out;
    const std::string log = (out.path / "output.txt").string();

    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) {
        const std::string var = *e;
        const std::string name = var.substr(0, var.find('='));
        bool changed = false;
        for (auto& [k, v] : env)
            changed = changed || k == name;
        // Changed names are dropped here and added below if they have a value, so a nullopt leaves
        // the variable out.
        if (!changed) vars.push_back(var);
    }
    for (auto& [k, v] : env)
        if (v) vars.push_back(k + "=" + *v);

    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // These pointers reach into the strings of `vars`, so they are taken after its last push_back,
    // which could move them.
    std::vector<char*> envp;
    for (auto& v : vars)
        envp.push_back(v.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The actions run in order: stderr copies the stdout opened just above and shares its file
    // offset, so neither stream overwrites the other.
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, program.c_str(), &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    // posix_spawnp returns the error number itself, and `code` keeps its -1.
    if (spawned != 0) {
        r.output = "cannot start " + program + ": " + std::strerror(spawned);
        return r;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.output = readAll(log);
    return r;
}

ProgramRun runGame(const std::vector<std::string>& args, const EnvChanges& env) {
    return runCommand(MW_BINARY, args, env);
}

ProgramRun runGameHeadless(const std::string& dataDir, const std::vector<std::string>& args,
                           const EnvChanges& env) {
    std::vector<std::string> all{"--headless", "--content", MW_SOURCE_CONTENT_DIR, "--data-dir", dataDir};
    all.insert(all.end(), args.begin(), args.end());
    return runGame(all, env);
}

}  // namespace mw::test
