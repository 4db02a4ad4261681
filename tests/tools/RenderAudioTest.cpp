// tessaly-cli render-audio run as a program.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "MidiBuilder.h"
#include "WaveBuilder.h"
#include "core/storage/FileIo.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using namespace test;

struct RunResult {
  int exitCode = -1;
  std::string output;
};

// Same as CliTest's helper: standard error merged in, and -1 when the program did not exit
// normally.
RunResult RunCli(const std::string& arguments) {
  std::string command = std::string("\"") + TESSALY_CLI_EXE + "\" " + arguments + " 2>&1";
  RunResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
  int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// The canonical 44-byte header of a 16-bit PCM WAVE file, read field by field.
struct WaveHeader {
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0, dataSize = 0;
};
// Reads n bytes at offset at as a little-endian number, highest byte first: 44 AC 00 00 gives
// 0xAC44 = 44100. No bounds check; ReadHeader checks the size first.
uint32_t Le(const Bytes& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}
// Returns all zeros unless the file holds at least 44 bytes with RIFF at 0, "WAVEfmt " at 8 and
// "data" at 36. The fields are then read at offsets 20, 22, 24, 34 and 40.
WaveHeader ReadHeader(const Bytes& file) {
  WaveHeader h;
  if (file.size() < 44 || std::string(file.begin(), file.begin() + 4) != "RIFF" ||
      std::string(file.begin() + 8, file.begin() + 16) != "WAVEfmt " ||
      std::string(file.begin() + 36, file.begin() + 40) != "data")
    return h;
  h.format = uint16_t(Le(file, 20, 2));
  h.channels = uint16_t(Le(file, 22, 2));
  h.rate = Le(file, 24, 4);
  h.bits = uint16_t(Le(file, 34, 2));
  h.dataSize = Le(file, 40, 4);
  return h;
}
// Assumes 16-bit stereo, 4 bytes per frame: frame 66149, side 1 is at 44 + 264596 + 2 = 264642.
int16_t SampleAt(const Bytes& file, size_t frame, int side) {
  return int16_t(Le(file, 44 + 4 * frame + 2 * side, 2));
}

class RenderAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process ID keeps parallel runs from sharing the folder.
    folder = fs::temp_directory_path() / ("tessaly-render-audio-" + std::to_string(getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    fs::path file = folder / name;
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // it is returned.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return file;
  }
  std::string Q(const fs::path& p) { return "\"" + p.string() + "\""; }

  fs::path folder;
};

TEST_F(RenderAudioTest, AWaveFileIsLoopedToTheRequestedLength) {
  // 2205 mono samples at 22050 Hz last 0.1 s.
  fs::path in = Write("tone.wav", Pcm16File(1, 22050, std::vector<int16_t>(2205, 7000)));
  fs::path out = folder / "out.wav";
  RunResult run = RunCli("render-audio " + Q(in) + " " + Q(out) + " --seconds 1.5");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  Bytes file = ReadWholeFile(out);
  WaveHeader h = ReadHeader(file);
  EXPECT_EQ(h.format, 1);
  EXPECT_EQ(h.channels, 2);
  EXPECT_EQ(h.rate, 44100u);
  EXPECT_EQ(h.bits, 16);
  // 1.5 s at 44100 Hz is 66150 frames of 4 bytes each.
  EXPECT_EQ(h.dataSize, 66150u * 4);
  ASSERT_EQ(file.size(), 44u + h.dataSize);
  // The tenth-of-a-second tone still sounds at the end: it was looped.
  EXPECT_NEAR(SampleAt(file, 66149, 0), 7000, 2);
  EXPECT_NEAR(SampleAt(file, 66149, 1), 7000, 2);
}

TEST_F(RenderAudioTest, AMidiSongIsPlayedThroughTheSynthesizer) {
  // Runs only when the default sound font exists or TESSALY_SOUNDFONT is set.
  if (!fs::exists("/usr/share/sounds/sf2/default-GM.sf2") && !std::getenv("TESSALY_SOUNDFONT"))
    GTEST_SKIP() << "no General MIDI sound font installed";
  // 480 ticks per quarter note. The events are a program change on channel 0 (0xC0), then note 69
  // switched on and off, then the end of the track.
  fs::path in = Write("song.mid", MidiFileBytes(480, {TrackBody({{0, {0xC0, 19}},
                                                                 {480, NoteOn(0, 69, 110)},
                                                                 {480, NoteOff(0, 69)},
                                                                 {480, EndOfTrack()}})}));
  fs::path out = folder / "song.wav";
  RunResult run = RunCli("render-audio " + Q(in) + " " + Q(out) + " --seconds 1");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  Bytes file = ReadWholeFile(out);
  ASSERT_EQ(ReadHeader(file).dataSize, 44100u * 4);
  // The note is sent at 390 ms (see the sequencer's timing); nothing sounds before.
  const size_t noteFrame = 44100 * 385 / 1000;
  int before = 0, after = 0;
  for (size_t frame = 0; frame < 44100; ++frame) {
    // The reference picks which of the two peaks this frame updates.
    int& peak = frame < noteFrame ? before : after;
    peak = std::max(peak, std::abs(int(SampleAt(file, frame, 0))));
  }
  // Only the left channel is checked.
  EXPECT_EQ(before, 0);
  EXPECT_GT(after, 1000);
}

// The text file with a bad --seconds gives 2, not the 1 of unknown content, so the arguments are
// checked before the input is read. In no case may the output file appear.
TEST_F(RenderAudioTest, BadInputFailsWithAMessageAndWritesNothing) {
  fs::path out = folder / "out.wav";
  struct Case {
    const char* name;
    std::string arguments;
    int exitCode;
    const char* message;
  };
  fs::path text = Write("notes.txt", {'h', 'i', '!', '!'});
  fs::path badMidi = Write("bad.mid", {'M', 'T', 'h', 'd', 0, 0, 0, 9});
  // RIFF and WAVE tags with no chunks after them.
  fs::path badWave = Write("bad.wav", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'});
  const Case cases[] = {
      {"missing input", Q(folder / "none.mid") + " " + Q(out), 1, "none.mid"},
      {"unknown content", Q(text) + " " + Q(out), 1, "No player takes this file"},
      {"damaged MIDI", Q(badMidi) + " " + Q(out), 1, "Invalid MIDI File"},
      {"damaged WAVE", Q(badWave) + " " + Q(out), 1, "Invalid wave file"},
      {"zero seconds", Q(text) + " " + Q(out) + " --seconds 0", 2, "usage"},
      {"negative seconds", Q(text) + " " + Q(out) + " --seconds -1", 2, "usage"},
      {"too long", Q(text) + " " + Q(out) + " --seconds 100000", 2, "usage"},
      {"no output", Q(text), 2, "usage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunResult run = RunCli("render-audio " + c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(out));
  }
}

}  // namespace
}  // namespace tessaly
