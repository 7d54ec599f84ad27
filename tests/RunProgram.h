// The tests that check the game binary from outside run it through these.
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <string>

// Runs a shell command; what it printed goes to `out`. Its exit code, or -1 when it did not exit
// normally.
inline int RunCommand(const std::string& command, std::string* out = nullptr) {
    FILE* p = popen(command.c_str(), "r");
    if (!p) return -1;
    char buffer[512];
    std::string text;
    while (size_t n = std::fread(buffer, 1, sizeof buffer, p)) text.append(buffer, n);
    const int status = pclose(p);
    if (out) *out = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The game binary with these arguments: what it printed on both streams; its exit code in status.
inline std::string RunBinary(const std::string& args, int& status) {
    std::string out;
    status = RunCommand(std::string(ESCAPEROOM_BINARY) + " " + args + " 2>&1", &out);
    return out;
}
