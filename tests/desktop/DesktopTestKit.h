// What the desktop tests share: a PNG read into RGBA pixels, and a run of the real binary.
#pragma once
#include <stb_image.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

// A screenshot or picture read as RGBA, rows from the top.
struct RgbaImage {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    bool Load(const std::string& file) {
        int n = 0;
        unsigned char* p = stbi_load(file.c_str(), &width, &height, &n, 4);
        if (!p) return false;
        rgba.assign(p, p + static_cast<size_t>(width) * height * 4);
        stbi_image_free(p);
        return true;
    }
    const unsigned char* At(int x, int yFromTop) const {
        return &rgba[(static_cast<size_t>(yFromTop) * width + x) * 4];
    }
};

// Runs a shell command (the game binary with its arguments); what it printed goes to `out`.
// Its exit code, or -1 when it did not exit normally.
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
