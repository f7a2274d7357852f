/*
 * Renders music, effects and the test voice to numbered WAV files, then has one ffmpeg run turn
 * them into WMA. MakeSounds first collects a list of jobs, each holding a function that produces
 * the sound and the two paths it goes to. The jobs are rendered through ForEachOnTwoThreads, and
 * encoding comes last because it reads the WAV files. A failed write or a failed ffmpeg run ends
 * in an exception.
 */
#include "tools/mkdemo/sounds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "demo/music.h"
#include "tools/mkdemo/music.h"
#include "tools/mkdemo/parallel.h"
#include "tools/mkdemo/sound_effects.h"

namespace fs = std::filesystem;

namespace mkdemo {
namespace {

// Low byte first, as WAV requires: 0x01020304 is stored as 04 03 02 01.
void PutU32(std::vector<char>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}
void PutU16(std::vector<char>& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v));
  out.push_back(static_cast<char>(v >> 8));
}

void WriteWav(const Stereo& s, const fs::path& path) {
  std::vector<char> b;
  // A frame is two channels of 16 bits, hence 4 bytes.
  const std::uint32_t bytes = static_cast<std::uint32_t>(s.Frames() * 4);
  b.reserve(44 + bytes);
  for (char c : std::string("RIFF")) b.push_back(c);
  // The RIFF size leaves out its own 8-byte chunk header: 44 header bytes - 8 = 36.
  PutU32(b, 36 + bytes);
  for (char c : std::string("WAVEfmt ")) b.push_back(c);
  PutU32(b, 16);
  PutU16(b, 1);
  PutU16(b, 2);
  PutU32(b, kSampleRate);
  PutU32(b, kSampleRate * 4);
  PutU16(b, 4);
  PutU16(b, 16);
  for (char c : std::string("data")) b.push_back(c);
  PutU32(b, bytes);
  // Clamping keeps an overshoot from wrapping round to the opposite sign; 1.0 becomes 32767 and
  // -1.0 becomes -32767.
  auto sample = [&](float v) { PutU16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767)))); };
  for (std::size_t i = 0; i < s.Frames(); ++i) {
    sample(s.L(i));
    sample(s.R(i));
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(b.data(), static_cast<std::streamsize>(b.size()));
  // A failed open or write leaves the stream in an error state, so this one check catches both.
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

struct Job {
  std::function<Stereo()> play;
  fs::path target;
  fs::path wav;
};

// WMA version 2 through one run of the ffmpeg program for all files, without
// time stamps or version strings, so that the same sound gives the same file.
void EncodeWma(const std::vector<Job>& jobs) {
  std::string command = std::string(MKDEMO_FFMPEG) + " -nostdin -y -loglevel error";
  // Inputs are listed in job order, so ffmpeg's input number i below belongs to jobs[i].
  for (const Job& job : jobs) command += " -i " + Quoted(job.wav);
  for (std::size_t i = 0; i < jobs.size(); ++i)
    command += " -map " + std::to_string(i) + ":a -map_metadata -1 -fflags +bitexact -flags:a +bitexact -c:a wmav2 -b:a 128k " +
               Quoted(jobs[i].target);
  if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg could not encode the sounds");
}

}  // namespace

void MakeSounds(const std::string& dataDirectory, const std::string& scratch) {
  const fs::path root = dataDirectory;
  const fs::path voice = root / "VOICE" / demo::kTestVoiceCharacter / demo::kTestVoiceFolder;
  for (const fs::path& folder : {root / "BGM", root / "SE", voice}) fs::create_directories(folder);
  std::vector<Job> jobs;
  auto add = [&](std::function<Stereo()> play, const fs::path& target) {
    // The list's size before the push names the file, giving each job its own WAV: 0.wav, 1.wav
    // and so on.
    jobs.push_back({std::move(play), target, fs::path(scratch) / (std::to_string(jobs.size()) + ".wav")});
  };
  for (const demo::MusicTrack& track : demo::kMusic)
    add([&track] { return PlayMusic(track); }, root / "BGM" / (std::string(track.file) + ".WMA"));
  // `i` is captured by value because the job runs after this loop has ended.
  for (int i = 0; i < demo::kSoundEffectCount; ++i)
    add([i] { return PlayEffect(i); }, root / "SE" / (std::string(demo::kSoundEffects[i].file) + ".WMA"));
  add([] { return PlayTestVoice(); }, voice / (std::string(demo::kTestVoiceFile) + ".WMA"));
  ForEachOnTwoThreads(jobs.size(), [&](std::size_t j) { WriteWav(jobs[j].play(), jobs[j].wav); });
  EncodeWma(jobs);
}

}  // namespace mkdemo
