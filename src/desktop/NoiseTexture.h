#pragma once
#include <vector>

// The pixels of a square RGBA noise picture that tiles seamlessly, for the scene shader's
// surface patterns: red fine value noise (three octaves), green coarse value noise, blue a
// random value per pixel, alpha a blotchy noise for stains and chipped paint. Made at start,
// the same every time.
std::vector<unsigned char> NoisePixels(int size);
