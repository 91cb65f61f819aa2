/*
 * Builds small WAV files in memory and runs them through engine::DecodeWav. Wav() turns samples
 * and a Layout into a whole RIFF file, its fields appended low byte first by the Put helpers, so a
 * test can change one property of an otherwise valid file. Good input must give back the same
 * samples, rate and duration; input that is cut short, out of order or in an unaccepted format
 * must give a false result and a message.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"

namespace {

void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

struct Layout {
  uint16_t encoding = 1, channels = 1, bits = 16;
  bool extraChunk = false;  // a LIST chunk of odd size before the data
  bool dataFirst = false;
};

std::vector<uint8_t> Wav(const std::vector<int16_t>& samples, Layout l = {}) {
  std::vector<uint8_t> fmt, data, list, body;
  Put16(fmt, l.encoding);
  Put16(fmt, l.channels);
  Put32(fmt, 22050);
  Put32(fmt, 22050 * 2 * l.channels);
  Put16(fmt, static_cast<uint16_t>(2 * l.channels));
  Put16(fmt, l.bits);
  for (int16_t s : samples) Put16(data, static_cast<uint16_t>(s));
  // The size field leaves out the zero byte that pads an odd chunk to an even length. LIST
  // therefore declares 3 bytes but fills 12 with its header, and a reader that skips just 3 misses
  // the next tag.
  auto chunk = [&](const char* tag, const std::vector<uint8_t>& bytes) {
    PutTag(body, tag);
    Put32(body, static_cast<uint32_t>(bytes.size()));
    body.insert(body.end(), bytes.begin(), bytes.end());
    if (bytes.size() % 2) body.push_back(0);
  };
  if (l.dataFirst) chunk("data", data);
  chunk("fmt ", fmt);
  if (l.extraChunk) chunk("LIST", {'a', 'b', 'c'});
  if (!l.dataFirst) chunk("data", data);
  std::vector<uint8_t> file;
  PutTag(file, "RIFF");
  // The RIFF size counts what follows it: 4 bytes for WAVE plus the chunks.
  Put32(file, static_cast<uint32_t>(4 + body.size()));
  PutTag(file, "WAVE");
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

TEST(WavFile, DecodesSixteenBitPcmPastOtherChunks) {
  const std::vector<int16_t> samples{0, 1000, -1000, 32767, -32768, 7};
  std::string error;
  for (bool extra : {false, true}) {
    auto pcm = engine::DecodeWav(Wav(samples, {.extraChunk = extra}), error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->sampleRate, 22050);
    EXPECT_EQ(pcm->channels, 1);
    EXPECT_EQ(pcm->samples, samples);
    EXPECT_DOUBLE_EQ(pcm->seconds(), 6.0 / 22050);
  }
}

TEST(WavFile, RejectsWhatItCannotPlay) {
  std::vector<uint8_t> truncated = Wav({1, 2, 3, 4});
  // Four samples make 8 data bytes; 5 remain while the header still declares 8.
  truncated.resize(truncated.size() - 3);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"not a WAV", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}},
      {"8-bit", Wav({1, 2}, {.bits = 8})},
      {"float", Wav({1, 2}, {.encoding = 3})},
      {"data before format", Wav({1, 2}, {.dataFirst = true})},
      {"cut short", truncated},
      {"empty", {}},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(engine::DecodeWav(c.bytes, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

}  // namespace
