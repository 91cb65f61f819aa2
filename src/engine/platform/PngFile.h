#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes RGBA bytes (top row first) as a PNG file. False, with one line in `error`, on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& error);
// Reads a PNG file as RGBA bytes, top row first.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba, std::string& error);

}  // namespace engine
