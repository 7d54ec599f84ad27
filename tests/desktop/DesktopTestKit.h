// What the desktop tests share: a PNG read into RGBA pixels, and runs of the real binary.
#pragma once
#include <stb_image.h>

#include <string>
#include <vector>

#include "../RunProgram.h"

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
