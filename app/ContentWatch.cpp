/*
 * Connects the content folder to ContentReload with a callback that runs the sheet tool as a child
 * process. The tool reads from the last content root and writes below the first, and its outcome
 * comes back as a string that is empty on success.
 */
#include "app/ContentWatch.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/studio/ContentReload.h"

extern char** environ;

namespace app {

namespace {

// Runs the build's sheet tool on the content's sheets, as the build does; returns what it said
// when it fails.
std::string RebuildSheets(const ContentPaths& content) {
    // The argument list below points into these strings, so they must stay alive and unchanged
    // until the spawn.
    std::string tool = content.sheetTool.string(), sheets = (content.roots.back() / "sheets").string(),
                out = (content.roots.front() / "Data").string();
    std::vector<char*> argv = {tool.data(), const_cast<char*>("--encrypt"), sheets.data(), out.data(),
                               nullptr};
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return "the sheet tool cannot be run (no pipe)";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // read reports the end only once no write end is open, so keeping this one would block the
    // loop below forever.
    close(pipeFds[1]);
    std::string said;
    char buffer[4096];
    // Drained before waitpid, since a tool that filled the pipe would otherwise never exit.
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, size_t(n));
    close(pipeFds[0]);
    if (spawned != 0) return "the sheet tool " + tool + " cannot be run";
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
    while (!said.empty() && said.back() == '\n') said.pop_back();
    return said.empty() ? "the sheet tool failed" : said;
}

}  // namespace

void WatchContent(engine::World& world, const ContentPaths& content) {
    if (content.sheetTool.empty())
        throw std::runtime_error(
            "--watch reloads the content of a build tree; this game plays the installed " +
            content.roots.back().string() + ", which it does not rebuild");
    // The lambda holds its own copy of content, as it can run after this call returns.
    world.System<ContentReload>().Watch({content.roots.back(), [content] { return RebuildSheets(content); }});
}

}  // namespace app
