// Clips from samples and from WAV files, and the library that names them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/NullAudioBackend.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Builds small WAV files byte by byte and checks the clips read from them, beside clips made from
// samples or from a bare length. PutLE writes the lowest byte first, so 1000 (0x03E8) in two bytes
// becomes E8 03; it takes at most 4 bytes, as a larger shift of a 32-bit value is undefined.
// WavBytes uses it for the header numbers, the fixture writes the result into a folder of its own,
// and LoadWav reads it back. The last test does the same through the library that keeps clips by
// name.
void PutLE(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
  }
}

// A minimal PCM WAV file: bitsPerSample 8 (unsigned) or 16 (signed).
std::vector<std::uint8_t> WavBytes(int sampleRate, int channels, int bitsPerSample,
                                   const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> out;
  // Bytes in one frame, meaning one sample for every channel: 16-bit mono and 8-bit stereo both
  // give 2.
  const auto blockAlign = static_cast<std::uint32_t>(channels * bitsPerSample / 8);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out the first 8 bytes of the file: 4 for "WAVE", 24 for the format chunk
  // and 8 for the data chunk's header make 36, then the samples.
  PutLE(out, static_cast<std::uint32_t>(36 + data.size()), 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  // Size of the format fields that follow, 2 + 2 + 4 + 4 + 2 + 2 bytes. Adding a field means
  // changing this and the 36 above.
  PutLE(out, 16, 4);
  PutLE(out, 1, 2);
  PutLE(out, static_cast<std::uint32_t>(channels), 2);
  PutLE(out, static_cast<std::uint32_t>(sampleRate), 4);
  PutLE(out, static_cast<std::uint32_t>(sampleRate) * blockAlign, 4);
  PutLE(out, blockAlign, 2);
  PutLE(out, static_cast<std::uint32_t>(bitsPerSample), 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  // No padding follows the data, which RIFF requires after a chunk of odd size, so callers should
  // pass an even number of bytes.
  PutLE(out, static_cast<std::uint32_t>(data.size()), 4);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

class AudioClipFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder, so tests of this fixture do not touch each other's
    // files.
    dir_ = fs::temp_directory_path() /
           ("railguard-audio-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(dir_);
  }
  // Runs after a failed ASSERT too, so the folder does not stay behind.
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    const fs::path path = dir_ / name;
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before its path is returned. Binary mode keeps Windows from turning a byte 10 into two
    // bytes.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  fs::path dir_;
};

TEST(AudioClipTest, AClipFromSamplesLastsItsFramesOverItsRate) {
  const AudioClip mono = AudioClip::FromPcm("mono", 8000, 1, testing::Tone(8000, 1, 0.25));
  EXPECT_TRUE(mono.HasPcm());
  EXPECT_FLOAT_EQ(mono.Length(), 0.25f);
  // 44100 samples in two channels are 22050 frames, so 1 s. Dividing samples by the rate would
  // give 2 s.
  const AudioClip stereo = AudioClip::FromPcm("stereo", 22050, 2, std::vector<std::int16_t>(22050 * 2));
  EXPECT_FLOAT_EQ(stereo.Length(), 1.0f);
  EXPECT_EQ(stereo.Pcm()->FrameCount(), 22050u);

  const AudioClip copy = mono;  // copies share the samples
  EXPECT_EQ(copy.Pcm(), mono.Pcm());

  const AudioClip timing("timing", 1.5f);
  EXPECT_FALSE(timing.HasPcm());
  EXPECT_FLOAT_EQ(timing.Length(), 1.5f);
  // A negative length is raised to zero.
  EXPECT_EQ(AudioClip("negative", -2.0f).Length(), 0.0f);
}

TEST(AudioClipTest, BadSamplesGiveASilentZeroLengthClipAndAMessage) {
  struct Bad {
    int rate;
    int channels;
    std::size_t samples;
  };
  // In turn: no rate, no channels, too many channels, and 3 samples that cannot fill two-channel
  // frames. The 18 samples divide evenly by 9, so that case fails for its channel count alone.
  for (const Bad& bad : {Bad{0, 1, 10}, Bad{8000, 0, 10}, Bad{8000, 9, 18}, Bad{8000, 2, 3}}) {
    // Made anew for each case, so a message from an earlier one cannot satisfy the check.
    testsupport::LogCapture capture;
    const AudioClip clip = AudioClip::FromPcm("broken", bad.rate, bad.channels, std::vector<std::int16_t>(bad.samples));
    EXPECT_FALSE(clip.HasPcm());
    EXPECT_EQ(clip.Length(), 0.0f);
    EXPECT_NE(capture.Text().find("clip 'broken': bad PCM"), std::string::npos);
  }
}

TEST_F(AudioClipFileTest, A16BitWavReadsBackSampleForSample) {
  // Includes both ends of the 16-bit range, where a wrong sign or scale would show.
  const std::vector<std::int16_t> samples = {0, 1000, -1000, 32767, -32768, 12345};
  std::vector<std::uint8_t> data;
  for (std::int16_t s : samples) {
    // The cast keeps the bits of a negative sample: -1000 is 0xFC18 and is written as 18 FC.
    PutLE(data, static_cast<std::uint16_t>(s), 2);
  }
  const fs::path path = Write("tone.wav", WavBytes(6, 1, 16, data));
  std::string error;
  const std::optional<AudioClip> clip = AudioClip::LoadWav("tone", path, &error);
  ASSERT_TRUE(clip.has_value()) << error;
  EXPECT_EQ(clip->Name(), "tone");
  EXPECT_EQ(clip->Pcm()->sampleRate, 6);
  EXPECT_EQ(clip->Pcm()->samples, samples);
  EXPECT_FLOAT_EQ(clip->Length(), 1.0f);
}

TEST_F(AudioClipFileTest, An8BitStereoWavIsWidenedTo16Bits) {
  // Unsigned 8-bit: 128 is silence, 255 near full scale.
  const fs::path path = Write("click.wav", WavBytes(4, 2, 8, {128, 255, 0, 128, 128, 128, 255, 0}));
  // The error pointer may be null when the caller does not want the text.
  const std::optional<AudioClip> clip = AudioClip::LoadWav("click", path, nullptr);
  ASSERT_TRUE(clip.has_value());
  EXPECT_EQ(clip->Pcm()->channels, 2);
  ASSERT_EQ(clip->Pcm()->FrameCount(), 4u);
  EXPECT_FLOAT_EQ(clip->Length(), 1.0f);
  const std::vector<std::int16_t>& s = clip->Pcm()->samples;
  EXPECT_EQ(s[0], 0);
  // Only bounds are checked, which leaves the exact scaling open. Multiplying the distance from
  // 128 by 256, for example, gives 127 x 256 = 32512 and -128 x 256 = -32768.
  EXPECT_GT(s[1], 30000);
  EXPECT_LT(s[2], -30000);
}

TEST_F(AudioClipFileTest, UnreadableFilesAreReportedByPath) {
  // This file exists but has no RIFF header, while the next path does not exist; both errors must
  // contain the path.
  const fs::path garbage = Write("garbage.wav", {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v'});
  const fs::path missing = dir_ / "missing.wav";
  for (const fs::path& path : {garbage, missing}) {
    std::string error;
    EXPECT_FALSE(AudioClip::LoadWav("x", path, &error).has_value());
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
  }
}

TEST_F(AudioClipFileTest, TheLibraryNamesClipsKeepsTheirAddressesAndAddsNothingOnFailure) {
  AudioClipLibrary library;
  const AudioClip& tap = library.Add(AudioClip("Tap", 0.1f));
  EXPECT_EQ(library.Find("Tap"), &tap);
  EXPECT_EQ(library.Find("Nope"), nullptr);

  // Same name: the contents change in place, so held pointers stay good.
  library.Add(AudioClip::FromPcm("Tap", 1000, 1, std::vector<std::int16_t>(500)));
  EXPECT_EQ(library.Find("Tap"), &tap);
  // Read through the reference taken before the second Add: 500 frames at 1000 per second replace
  // the old 0.1 s.
  EXPECT_FLOAT_EQ(tap.Length(), 0.5f);
  EXPECT_EQ(library.Count(), 1u);

  std::string error;
  testsupport::LogCapture capture;
  // A failed load is told twice, in the caller's string and in the log, and leaves no empty entry
  // under the name.
  EXPECT_EQ(library.LoadWav("Win", dir_ / "win.wav", &error), nullptr);
  EXPECT_FALSE(library.Has("Win"));
  EXPECT_NE(error.find("win.wav"), std::string::npos);
  EXPECT_NE(capture.Text().find("win.wav"), std::string::npos);

  // 8 zero bytes are four silent 16-bit frames, 1 s at 4 frames per second.
  std::vector<std::uint8_t> data(8, 0);
  const fs::path lose = Write("lose.wav", WavBytes(4, 1, 16, data));
  const AudioClip* loaded = library.LoadWav("Lose", lose);
  ASSERT_NE(loaded, nullptr);
  EXPECT_FLOAT_EQ(loaded->Length(), 1.0f);

  NullAudioBackend backend;
  library.PrepareAll(backend);  // nothing to convert for the null backend, but it must accept every clip
}

}  // namespace
}  // namespace engine
