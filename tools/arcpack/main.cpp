// arcpack OUTPUT FILE...: packs the files into an ".arc" archive, each under its
// bare upper-case file name.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

#include "tools/arcpack/archive_writer.h"

namespace {

std::vector<unsigned char> ReadWholeFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(std::string("cannot read ") + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  // OUTPUT alone is accepted and gives an archive with no members.
  if (argc < 2) {
    std::fprintf(stderr, "usage: arcpack OUTPUT FILE...\n");
    return 2;
  }
  try {
    std::vector<arcpack::Member> members;
    std::set<std::string> names;
    for (int i = 2; i < argc; ++i) {
      std::string name = arcpack::MemberNameFor(argv[i]);
      // The names are compared as they will be stored, so a/x.txt and b/X.TXT clash: both become
      // X.TXT.
      if (!names.insert(name).second) throw std::runtime_error("two files are named " + name);
      members.push_back({std::move(name), ReadWholeFile(argv[i])});
    }
    // The output is opened only after every input is read and the archive is built, so an
    // unreadable file leaves an earlier OUTPUT as it was.
    const std::vector<unsigned char> archive = arcpack::BuildArchive(members);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
    // Flushing here brings out a write error while it can still be reported; it also catches a
    // file that did not open.
    if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "arcpack: %s\n", error.what());
    return 1;
  }
  return 0;
}
