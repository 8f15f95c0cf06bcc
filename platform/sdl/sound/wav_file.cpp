/*
 * Converts between float samples and WAV bytes, building or parsing the whole file in memory. The
 * writer lays out a fixed chunk order, fmt, fact, data, through the little-endian put helpers. The
 * reader walks whatever chunks it meets, skips unknown ones and stops at the first data chunk.
 */
#include "platform/sdl/sound/wav_file.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace md::sound {
namespace {

constexpr std::uint16_t kFloatFormat = 3;  // WAVE_FORMAT_IEEE_FLOAT

void put32(std::string& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put16(std::string& b, std::uint16_t v) {
  b.push_back(static_cast<char>(v & 0xFF));
  b.push_back(static_cast<char>(v >> 8));
}
// Goes from the highest byte down, so bytes 80 BB 00 00 give 0xBB80 = 48000. The cast to unsigned
// char stops a byte of 0x80 or more from being sign-extended over the higher bits.
std::uint32_t get32(const char* p) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  return v;
}

}  // namespace

bool writeWav(const std::filesystem::path& file, std::span<const float> samples, int rate, std::string& error) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(float));
  std::string head;
  head += "RIFF";
  // RIFF size: "WAVE" + fmt (8 + 18) + fact (8 + 4) + data (8 + bytes)
  put32(head, 4 + 26 + 12 + 8 + dataBytes);
  head += "WAVEfmt ";
  // 16 bytes of basic format fields plus the 2-byte extension size written last.
  put32(head, 18);
  put16(head, kFloatFormat);
  put16(head, 1);
  put32(head, static_cast<std::uint32_t>(rate));
  // Bytes per second: one channel of 4-byte samples, so 48000 Hz gives 192000.
  put32(head, static_cast<std::uint32_t>(rate) * 4);
  put16(head, 4);
  put16(head, 32);
  put16(head, 0);  // no extension
  // A float WAV carries its length in frames too.
  head += "fact";
  put32(head, 4);
  put32(head, static_cast<std::uint32_t>(samples.size()));
  head += "data";
  put32(head, dataBytes);
  head.reserve(head.size() + dataBytes);
  // Little-endian floats, as the format wants them.
  for (float v : samples) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    put32(head, bits);
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(head.data(), static_cast<std::streamsize>(head.size()));
  out.close();
  // Tested only after close, which flushes the buffer, so a failed open, write or final flush all
  // end up here.
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

bool readWav(const std::filesystem::path& file, std::vector<float>& samples, int& rate) {
  samples.clear();
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return false;
  bool isFloatMono = false;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const std::uint32_t size = get32(bytes.data() + at + 4);
    const std::size_t body = at + 8;
    // The loop condition keeps body within the file, so this subtraction cannot wrap; adding size
    // to body instead might, where size_t is 32 bits.
    if (size > bytes.size() - body) return false;
    if (id == "fmt " && size >= 16) {
      const char* f = bytes.data() + body;
      isFloatMono = (static_cast<unsigned char>(f[0]) | static_cast<unsigned char>(f[1]) << 8) == kFloatFormat &&
                    (static_cast<unsigned char>(f[2]) | static_cast<unsigned char>(f[3]) << 8) == 1;
      rate = static_cast<int>(get32(f + 4));
    }
    if (id == "data") {
      // The format must be known before the samples are read, so a data chunk ahead of fmt is
      // refused too.
      if (!isFloatMono) return false;
      samples.resize(size / 4);
      for (std::size_t i = 0; i < samples.size(); ++i) {
        const std::uint32_t bits = get32(bytes.data() + body + 4 * i);
        std::memcpy(&samples[i], &bits, sizeof bits);
      }
      return true;
    }
    // Chunks start at even offsets: a 5-byte chunk at 12 is followed by a pad byte, and the next
    // starts at 12 + 8 + 5 + 1 = 26.
    at = body + size + (size & 1);
  }
  return false;
}

}  // namespace md::sound
