// mkdemo DATA_DIRECTORY [SCREEN_DIRECTORY]: writes the demo title's data — the
// profile, the picture archive and the loose sound folders — into the data
// directory; with a second directory it also writes pictures of the main
// screens composed from the generated PSDs.
// mkdemo --icons DIRECTORY SIDE...: writes the program's desktop icons, square,
// SIDE pixels each, as SIDE.png into the directory.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/arcpack/archive_writer.h"
#include "tools/mkdemo/icons.h"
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
  const bool icons = argc >= 2 && std::string(argv[1]) == "--icons";
  if (argc < 2 || (!icons && argc > 3) || (icons && argc < 4)) {
    std::fprintf(stderr, "usage: mkdemo DATA_DIRECTORY [SCREEN_DIRECTORY]\n       mkdemo --icons DIRECTORY SIDE...\n");
    return 2;
  }
  try {
    if (icons) {
      std::vector<int> sides;
      for (int i = 3; i < argc; ++i) {
        const std::string text = argv[i];
        int side = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
        if (error != std::errc() || end != text.data() + text.size()) throw std::runtime_error("not an icon side: " + text);
        sides.push_back(side);
      }
      fs::create_directories(argv[2]);
      mkdemo::WriteIcons(argv[2], sides);
      return 0;
    }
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
