/*
 * Decodes WAV bytes in memory by walking the file's chunks; ReadWav only loads the file and adds
 * its name to any error. The format chunk has to come before the data chunk, and decoding ends at
 * the first data chunk, so whatever follows it is ignored. The byte helpers check no bounds: each
 * caller makes sure of the size first.
 */
#include "engine/audio/WavFile.h"

#include <fstream>
#include <iterator>

namespace engine {

namespace {

// Little-endian whatever the host: 44 AC 00 00 gives 0xAC44 = 44100. The top byte is widened to
// unsigned before the shift, so it cannot land in an int's sign bit.
uint32_t U32(std::span<const uint8_t> b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t U16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
bool Tag(std::span<const uint8_t> b, size_t at, const char* tag) {
  return b[at] == tag[0] && b[at + 1] == tag[1] && b[at + 2] == tag[2] && b[at + 3] == tag[3];
}

}  // namespace

std::optional<PcmSamples> DecodeWav(std::span<const uint8_t> bytes, std::string& error) {
  if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE"))
    return error = "not a RIFF WAVE file", std::nullopt;
  PcmSamples pcm;
  bool haveFormat = false;
  // Chunks are walked rather than assumed at fixed offsets: writers may add others (LIST, fact).
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint32_t size = U32(bytes, at + 4);
    const size_t body = at + 8;
    // The loop condition guarantees body <= bytes.size(), so the subtraction cannot wrap, whereas
    // body + size could where size_t is 32 bits.
    if (size > bytes.size() - body) return error = "a chunk runs past the end of the file", std::nullopt;
    if (Tag(bytes, at, "fmt ")) {
      if (size < 16) return error = "the format chunk is too short", std::nullopt;
      const uint16_t encoding = U16(bytes, body);
      pcm.channels = U16(bytes, body + 2);
      // A rate too large for int turns negative here and is refused below.
      pcm.sampleRate = static_cast<int>(U32(bytes, body + 4));
      const uint16_t bits = U16(bytes, body + 14);
      if (encoding != 1 || bits != 16 || pcm.channels < 1 || pcm.sampleRate <= 0)
        return error = "expected 16-bit PCM", std::nullopt;
      haveFormat = true;
    } else if (Tag(bytes, at, "data")) {
      if (!haveFormat) return error = "the data chunk comes before the format chunk", std::nullopt;
      // An odd last byte is dropped: size 5 gives 2 samples.
      pcm.samples.resize(size / 2);
      for (size_t i = 0; i < pcm.samples.size(); ++i) pcm.samples[i] = static_cast<int16_t>(U16(bytes, body + 2 * i));
      return pcm;
    }
    // A chunk of size 5 is followed by one padding byte, so the next starts 8 + 5 + 1 = 14 bytes
    // after this one.
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  return error = "no data chunk", std::nullopt;
}

std::optional<PcmSamples> ReadWav(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return error = "cannot read " + file.string(), std::nullopt;
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto pcm = DecodeWav(bytes, error);
  if (!pcm) error = file.string() + ": " + error;
  return pcm;
}

}  // namespace engine
