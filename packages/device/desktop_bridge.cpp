#include "packages/device/desktop_bridge.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/log/log.h"

namespace bl::device {

namespace {

// The program's full path on PATH, or "" when it is not installed. Looked up before forking,
// so the child only has to exec.
std::string findProgram(const std::string& program) {
    if (program.find('/') != std::string::npos) {
        return access(program.c_str(), X_OK) == 0 ? program : "";
    }
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/" + program;
        if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return "";
}

}  // namespace

std::string DesktopBridge::launch(const std::vector<std::string>& argv) {
    if (argv.empty()) return "nothing to start";
    std::string program = findProgram(argv[0]);
    if (program.empty()) return argv[0] + " is not installed";
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // The grandchild reports a failed exec through this pipe; a successful exec closes it.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return std::string("cannot start: ") + std::strerror(errno);

    pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return std::string("cannot start: ") + std::strerror(errno);
    }
    if (child == 0) {
        // A second fork detaches the program: it is reparented, so the game never leaves it a
        // zombie and never waits for it.
        setsid();
        pid_t grandchild = fork();
        if (grandchild == 0) {
            execv(program.c_str(), args.data());
            int error = errno;
            ssize_t ignored = write(report[1], &error, sizeof error);
            (void)ignored;
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    close(report[1]);
    int status = 0;
    waitpid(child, &status, 0);
    int error = 0;
    ssize_t n = read(report[0], &error, sizeof error);
    close(report[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "cannot start " + argv[0];
    if (n == static_cast<ssize_t>(sizeof error)) {
        return "cannot start " + argv[0] + ": " + std::strerror(error);
    }
    return "";
}

std::string DesktopBridge::openWifiSettings() {
    if (!launch_) {
        logInfo("device: would open the Wi-Fi settings");
        return "";
    }
    return launch({"nm-connection-editor"});
}

std::string DesktopBridge::openUrl(const std::string& url) {
    if (!isWebLink(url)) return "not a web link: " + url;
    if (!launch_) {
        logInfo("device: would open ", url);
        return "";
    }
    return launch({"xdg-open", url});
}

}  // namespace bl::device
