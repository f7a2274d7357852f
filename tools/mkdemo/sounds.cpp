#include "tools/mkdemo/sounds.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "demo/music.h"
#include "tools/mkdemo/music.h"
#include "tools/mkdemo/sound_effects.h"

namespace fs = std::filesystem;

namespace mkdemo {
namespace {

void PutU32(std::ofstream& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.put(static_cast<char>(v >> (8 * i)));
}
void PutU16(std::ofstream& out, std::uint16_t v) {
  out.put(static_cast<char>(v));
  out.put(static_cast<char>(v >> 8));
}

void WriteWav(const Stereo& s, const fs::path& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const std::uint32_t bytes = static_cast<std::uint32_t>(s.Frames() * 4);
  out.write("RIFF", 4);
  PutU32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  PutU32(out, 16);
  PutU16(out, 1);
  PutU16(out, 2);
  PutU32(out, kSampleRate);
  PutU32(out, kSampleRate * 4);
  PutU16(out, 4);
  PutU16(out, 16);
  out.write("data", 4);
  PutU32(out, bytes);
  auto sample = [&](float v) { PutU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767)))); };
  for (std::size_t i = 0; i < s.Frames(); ++i) {
    sample(s.L(i));
    sample(s.R(i));
  }
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// WMA version 2 through the ffmpeg program, without time stamps or version
// strings, so that the same sound gives the same file.
void EncodeWma(const fs::path& wav, const fs::path& wma) {
  const std::string command = std::string(MKDEMO_FFMPEG) + " -nostdin -y -loglevel error -i " + Quoted(wav) +
                              " -map_metadata -1 -fflags +bitexact -flags:a +bitexact -c:a wmav2 -b:a 128k " + Quoted(wma);
  if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg failed on " + wav.string());
}

void Encode(const Stereo& s, const fs::path& scratch, const fs::path& target) {
  const fs::path wav = scratch / (target.stem().string() + ".wav");
  WriteWav(s, wav);
  EncodeWma(wav, target);
  fs::remove(wav);
}

}  // namespace

void MakeSounds(const std::string& dataDirectory, const std::string& scratch) {
  const fs::path root = dataDirectory;
  const fs::path voice = root / "VOICE" / demo::kTestVoiceCharacter / demo::kTestVoiceFolder;
  for (const fs::path& folder : {root / "BGM", root / "SE", voice}) fs::create_directories(folder);
  std::vector<std::function<void()>> jobs;
  for (const demo::MusicTrack& track : demo::kMusic)
    jobs.push_back([&] { Encode(PlayMusic(track), scratch, root / "BGM" / (std::string(track.file) + ".WMA")); });
  for (int i = 0; i < demo::kSoundEffectCount; ++i)
    jobs.push_back([&, i] { Encode(PlayEffect(i), scratch, root / "SE" / (std::string(demo::kSoundEffects[i].file) + ".WMA")); });
  jobs.push_back([&] {
    Encode(PlayTestVoice(), scratch, voice / (std::string(demo::kTestVoiceFile) + ".WMA"));
  });
  // Two workers: while one synthesises, the other's encoder runs.
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureLock;
  auto work = [&] {
    for (std::size_t j; (j = next++) < jobs.size();) {
      try {
        jobs[j]();
      } catch (...) {
        std::lock_guard<std::mutex> hold(failureLock);
        failure = std::current_exception();
      }
    }
  };
  std::thread helper(work);
  work();
  helper.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace mkdemo
