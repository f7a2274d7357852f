// mkdemo DATA_DIRECTORY [SCREEN_DIRECTORY]: writes the demo title's data — the
// profile, the picture archive and the loose sound folders — into the data
// directory; with a second directory it also writes pictures of the main
// screens composed from the generated PSDs.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>

#include "tools/arcpack/archive_writer.h"
#include "tools/mkdemo/pictures.h"
#include "tools/mkdemo/profile_file.h"
#include "tools/mkdemo/screens.h"
#include "tools/mkdemo/sounds.h"

namespace fs = std::filesystem;

namespace {

// Written beside the target and renamed over it, so that an interrupted run
// never leaves a file that looks finished.
void WriteFile(const fs::path& path, const void* data, std::size_t size) {
  const fs::path temporary = path.string() + ".part";
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out.flush()) throw std::runtime_error("cannot write " + temporary.string());
  out.close();
  fs::rename(temporary, path);
}

std::vector<arcpack::Member> MakePictures(std::vector<mkdemo::NamedPicture>* keep) {
  std::vector<arcpack::Member> members;
  std::mutex lock;
  const mkdemo::PictureSink sink = [&](const std::string& kind, const std::string& name, const mkdemo::Picture& p) {
    psdwriter::Bytes bytes = p.Encode();
    std::lock_guard<std::mutex> hold(lock);
    members.push_back({arcpack::MemberNameFor(name + ".PSD"), {bytes.begin(), bytes.end()}});
    if (keep && mkdemo::IsScreenPicture(name)) keep->push_back({kind, name, p});
  };
  mkdemo::Thumbnails thumbnails;
  mkdemo::MakeSystemPictures(sink);
  mkdemo::MakeStoryPictures(sink, thumbnails);
  mkdemo::MakeGalleryPictures(sink, thumbnails);
  // Pictures are drawn on two threads: their order in the archive is by name.
  std::sort(members.begin(), members.end(), [](const arcpack::Member& a, const arcpack::Member& b) { return a.name < b.name; });
  return members;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: mkdemo DATA_DIRECTORY [SCREEN_DIRECTORY]\n");
    return 2;
  }
  try {
    const fs::path out = argv[1];
    fs::create_directories(out);
    const fs::path scratch = out / ".mkdemo";
    fs::remove_all(scratch);
    fs::create_directories(scratch);

    auto sounds = std::async(std::launch::async, [&] { mkdemo::MakeSounds(out.string(), scratch.string()); });
    std::vector<mkdemo::NamedPicture> screenPictures;
    const std::vector<arcpack::Member> members = MakePictures(argc == 3 ? &screenPictures : nullptr);
    const std::vector<unsigned char> archive = arcpack::BuildArchive(members);
    WriteFile(out / "orvane.arc", archive.data(), archive.size());
    sounds.get();
    if (argc == 3) mkdemo::WriteScreens(screenPictures, argv[2]);
    fs::remove_all(scratch);
    const std::string profile = mkdemo::ProfileText();
    WriteFile(out / "orvane.ini", profile.data(), profile.size());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "mkdemo: %s\n", error.what());
    return 1;
  }
  return 0;
}
