// Member lookup in ".arc" archives, including archives that lie about their lengths.
#include "engine/files/archive_file.h"

#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "support/temp_directory.h"
#include "tools/arcpack/archive_writer.h"

namespace VRN {
namespace {

using Bytes = std::vector<unsigned char>;

// Takes a std::string so that zero bytes survive when the caller gives a length; a bare literal
// would end at its first zero.
Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Stores the value low byte first on any host: 0x7FFFFFFF becomes FF FF FF 7F. The vector must
// already reach at + 3, since operator[] neither checks nor grows it.
void PutU32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

class ArchiveFileTest : public ::testing::Test {
 protected:
  // Maps the bytes as an archive; the object stays open for the test.
  CArchiveFile& Open(const Bytes& bytes) {
    // Each call overwrites the same file and reopens the same object, so a test that calls Open
    // several times must not keep member pointers from an earlier call.
    dir_.Write("DATA.ARC", bytes);
    EXPECT_NE(archive_.Open(dir_.Host("DATA.ARC").c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL),
              nullptr);
    return archive_;
  }
  static std::string MemberText(const CArchiveFile& archive, const char* name) {
    DWORD size = 0;
    const void* data = archive.GetMember(name, &size);
    return data ? std::string(static_cast<const char*>(data), size) : "<none>";
  }

  // Declared before archive_, so it is destroyed after it: the directory outlives the object that
  // has a file in it open.
  test::TempDirectory dir_;
  CArchiveFile archive_;
};

// The two BG01.PSD entries differ in content to show which one a lookup picks, and EMPTY.BMP has a
// size of zero.
const std::vector<arcpack::Member> kMembers = {
    {"MENU.PSD", Text("menu bytes")},
    {"BG01.PSD", Text("first")},
    {"BG01.PSD", Text("second")},
    {"EMPTY.BMP", {}},
};

TEST_F(ArchiveFileTest, FindsMembersWithoutRegardToCaseAndTheFirstOfTwins) {
  CArchiveFile& archive = Open(arcpack::BuildArchive(kMembers));
  EXPECT_EQ(MemberText(archive, "MENU.PSD"), "menu bytes");
  EXPECT_EQ(MemberText(archive, "menu.psd"), "menu bytes");
  EXPECT_EQ(MemberText(archive, "Bg01.Psd"), "first");
  EXPECT_EQ(MemberText(archive, "MENU.PS"), "<none>");
  EXPECT_EQ(MemberText(archive, "MENU.PSDX"), "<none>");
  EXPECT_EQ(archive.GetMember("NOPE.PSD"), nullptr);
  // Starts at 99 so that the 0 checked below must have been written by the lookup. The nonzero
  // result means "found": offset 0 is the archive's own tag and serves as the answer for a missing
  // member.
  DWORD size = 99;
  EXPECT_NE(archive.FindMember("EMPTY.BMP", &size), 0u);
  EXPECT_EQ(size, 0u);
  // FindMember gives the offset from the start of the mapping and GetMember the address, so the
  // two must differ by exactly the base.
  const auto* base = static_cast<const unsigned char*>(archive.GetData());
  EXPECT_EQ(static_cast<const unsigned char*>(archive.GetMember("MENU.PSD")) - base,
            static_cast<std::ptrdiff_t>(archive.FindMember("MENU.PSD")));
}

TEST_F(ArchiveFileTest, HeaderBodyIsSkippedByItsLength) {
  // Header with an 8-byte body, one entry for "A.PSD", then the data chunk.
  Bytes bytes = Text(std::string("ARC \0\0\0\0", 8));
  // The fixed header takes 16 bytes, with the length of its body at byte 8. A body of 8 puts the
  // first entry at 24, where a reader that assumed 16 would miss it.
  bytes.resize(16 + 8, 0);
  PutU32(bytes, 8, 8);
  const std::size_t entry = bytes.size();
  bytes.resize(entry + 40, 0);
  std::memcpy(&bytes[entry], "DIR ", 4);
  // An entry has 40 fixed bytes, then its name. The length at +12 covers the name with its zero
  // padding, here 8 bytes.
  PutU32(bytes, entry + 12, 8);
  const Bytes name = {'A', '.', 'P', 'S', 'D', 0, 0, 0};
  bytes.insert(bytes.end(), name.begin(), name.end());
  const Bytes data = Text(std::string("DAT \0\0\0\0moved", 13));
  PutU32(bytes, entry + 32, 5);
  // The offset counts from the start of the file and points past the 8-byte DAT tag. At this
  // moment the size is 24 + 40 + 8 = 72, so the offset is 80 and the five bytes end at 85, the end
  // of the file. Inserting the data before this line would spoil the sum.
  PutU32(bytes, entry + 36, static_cast<std::uint32_t>(bytes.size() + 8));
  bytes.insert(bytes.end(), data.begin(), data.end());
  EXPECT_EQ(MemberText(Open(bytes), "A.PSD"), "moved");
}

TEST_F(ArchiveFileTest, ForeignFilesAndEmptyDirectoriesHoldNothing) {
  Bytes notArchive = arcpack::BuildArchive(kMembers);
  notArchive[4] = 1;  // the tag's zero bytes are part of it
  EXPECT_EQ(Open(notArchive).GetMember("MENU.PSD"), nullptr);
  EXPECT_EQ(Open(arcpack::BuildArchive({})).GetMember("MENU.PSD"), nullptr);
  EXPECT_EQ(Open(Text("ARC")).GetMember("MENU.PSD"), nullptr);
}

// The fixture's archive is used without Open, so there is no mapping to search.
TEST_F(ArchiveFileTest, ClosedArchiveFindsNothing) {
  EXPECT_EQ(archive_.GetMember("MENU.PSD"), nullptr);
  EXPECT_EQ(archive_.FindMember("MENU.PSD"), 0u);
}

// Each mutation makes the first entry lie; the lookup must stay inside the mapping.
TEST_F(ArchiveFileTest, LyingLengthsAndOffsetsAreNotFound) {
  const Bytes good = arcpack::BuildArchive({{"A.PSD", Text("alpha")}, {"B.PSD", Text("beta")}});
  // The first entry follows a 16-byte header without a body. From this, a body length of size - 17
  // puts the directory at size - 1, the last byte, and a cut at 16 + 44 leaves the 40 fixed bytes
  // and four bytes of the name. The bad entry lengths are tried with B.PSD, since the walk needs
  // the first length to reach the second entry.
  constexpr std::size_t kFirst = 16;
  struct Case {
    const char* what;
    std::function<void(Bytes&)> mutate;
    const char* lookup;
  } cases[] = {
      {"header body beyond the file", [](Bytes& b) { PutU32(b, 8, 0xFFFFFFF0u); }, "A.PSD"},
      {"header body to the last byte", [&](Bytes& b) { PutU32(b, 8, static_cast<std::uint32_t>(b.size() - 17)); },
       "A.PSD"},
      {"entry length beyond the file", [](Bytes& b) { PutU32(b, kFirst + 12, 0xFFFFFFF0u); }, "B.PSD"},
      {"entry length wrapping", [](Bytes& b) { PutU32(b, kFirst + 12, 0xFFFFFFFFu); }, "B.PSD"},
      {"member offset beyond the file", [](Bytes& b) { PutU32(b, kFirst + 36, 0xFFFFFF00u); }, "A.PSD"},
      {"member size beyond the file", [](Bytes& b) { PutU32(b, kFirst + 32, 0x7FFFFFFFu); }, "A.PSD"},
      {"member at offset zero", [](Bytes& b) { PutU32(b, kFirst + 36, 0); }, "A.PSD"},
      {"cut inside the directory", [](Bytes& b) { b.resize(kFirst + 44); }, "A.PSD"},
      {"name without its terminator at the end", [](Bytes& b) {
         b.resize(kFirst + 45);
         b[kFirst + 40] = 'A';
       }, "A"},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh copy, so the damage of one does not carry over to the next.
    Bytes bytes = good;
    c.mutate(bytes);
    CArchiveFile& archive = Open(bytes);
    DWORD size = 0;
    EXPECT_EQ(archive.GetMember(c.lookup, &size), nullptr) << c.what;
  }
}

}  // namespace
}  // namespace VRN
