#pragma once
// Mono 32-bit float WAV files of our sounds, for a designer's ears and for tests.
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace md::sound {

// Writes the samples as one WAV file (IEEE float, mono) at `rate`; false with `error` set
// when the file cannot be written whole.
bool writeWav(const std::filesystem::path& file, std::span<const float> samples, int rate, std::string& error);

// Reads a file writeWav wrote; false (and nothing in `samples`) for anything else.
bool readWav(const std::filesystem::path& file, std::vector<float>& samples, int& rate);

}  // namespace md::sound
