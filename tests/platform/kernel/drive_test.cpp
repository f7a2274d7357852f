// Drives and volumes: the setting, the mount table and the two queries.
#include "platform/win32/kernel/drives.h"

#include <gtest/gtest.h>

#include "support/temp_directory.h"

namespace {

// Checks how drives arise from a setting string and from mounted media, and what the Win32 calls
// then say about them. The first tests hand their input straight to ParseDriveSetting,
// ParseMounts, DecodeLabel and AssignLetters. The VolumeTest ones put a setting into the
// environment and go through GetDriveTypeA, GetVolumeInformationA and GetFileAttributesA. A
// setting is a list of entries split by semicolons, each a letter, an equals sign and an absolute
// root, with an optional type and label after colons.
struct SettingCase {
  const char* setting;
  const char* letters;  // of the drives parsed, in order
};

TEST(DriveSettingTest, ParsesEntriesAndSkipsBadOnes) {
  // Lower-case letters come out as capitals and empty entries are passed over. An entry for C, a
  // relative root, an unknown type or a name that is not one single letter gives no drive, and a
  // repeated letter gives one drive.
  const SettingCase cases[] = {
      {"Q=/disc:cdrom:LABEL", "Q"},         {"q=/disc;r=/stick:removable", "QR"},
      {"C=/elsewhere", ""},                 {"Q=relative", ""},
      {"Q=/disc:floppy", ""},               {"Q=/a;Q=/b", "Q"},
      {";;Q=/a;;", "Q"},                    {"1=/a;QQ=/b;=/c;Q", ""},
  };
  for (const SettingCase& c : cases) {
    std::string letters;
    for (const win32::Drive& drive : win32::ParseDriveSetting(c.setting)) letters += drive.letter;
    EXPECT_EQ(letters, c.letters) << c.setting;
  }
}

TEST(DriveSettingTest, TypesDefaultToCdromAndLabelsMayHoldColons) {
  // The label is everything after the second colon, which is why the last entry keeps "A:B" whole.
  const auto drives = win32::ParseDriveSetting("Q=/a;R=/b:removable;S=/c:fixed:A:B");
  ASSERT_EQ(drives.size(), 3u);
  EXPECT_EQ(drives[0].root, "/a");
  EXPECT_EQ(drives[0].type, static_cast<UINT>(DRIVE_CDROM));
  EXPECT_EQ(drives[0].fileSystem, "CDFS");
  EXPECT_EQ(drives[1].type, static_cast<UINT>(DRIVE_REMOVABLE));
  EXPECT_EQ(drives[2].type, static_cast<UINT>(DRIVE_FIXED));
  EXPECT_EQ(drives[2].label, "A:B");
}

TEST(MountTableTest, ReadsFieldsAndDecodesEscapes) {
  // Fields are split at spaces, so a space within a mount point is written as the octal escape
  // \040. The line with one field and the empty line are dropped, which leaves two mounts.
  const auto mounts = win32::ParseMounts(
      "/dev/sda1 / ext4 rw 0 0\n"
      "/dev/sr0 /media/user/MY\\040DISC iso9660 ro,nosuid 0 0\n"
      "broken-line\n"
      "\n");
  ASSERT_EQ(mounts.size(), 2u);
  EXPECT_EQ(mounts[1].device, "/dev/sr0");
  EXPECT_EQ(mounts[1].mountPoint, "/media/user/MY DISC");
  EXPECT_EQ(mounts[1].fileSystemType, "iso9660");
  // Labels use hexadecimal escapes instead; the cut-off one at the end stays as written.
  EXPECT_EQ(win32::DecodeLabel("MY\\x20DISC\\x2"), "MY DISC\\x2");
}

TEST(DriveTableTest, MediaTakeTheFreeLettersFromDInMountOrder) {
  // There are more media than letters. From C to Z there are 24 letters, of which C and the three
  // in the setting are taken, so 20 media get one and the last five get none.
  std::vector<win32::Drive> media(25);
  for (std::size_t i = 0; i < media.size(); ++i) media[i].root = "/media/" + std::to_string(i);
  const auto drives = win32::AssignLetters(win32::ParseDriveSetting("E=/e;D=/d;G=/g"), media);
  std::string letters;
  for (const win32::Drive& drive : drives) letters += drive.letter;
  // C comes first, then the setting's drives in their written order, then the media from F on,
  // skipping G.
  EXPECT_EQ(letters, "CEDGFHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(drives[3].root, "/g");
  EXPECT_EQ(drives[4].root, "/media/0");
}

class VolumeTest : public ::testing::Test {
 protected:
  void SetUp() override { dir.Write("disc/DATA/Archive.arc", "x"); }
  test::TempDirectory dir;
  // This has to be declared after dir, because its initializer uses dir.Host. SetUp creates a
  // directory for Q alone: R is thus a disc drive without a disc, and F a fixed drive whose root
  // is missing.
  test::EnvironmentGuard drives{"ORVANE_DRIVES", "Q=" + dir.Host("disc") + ":cdrom:ORVANE_DISC;R=" +
                                                     dir.Host("nodisc") + ":cdrom;F=" + dir.Host("gone") + ":fixed"};
};

struct TypeCase {
  const char* root;
  UINT type;
};

TEST_F(VolumeTest, DriveTypesByRoot) {
  // A root may lack its backslash or use a forward slash, but a path below the root is refused. R
  // tells its type even with no disc in it, and a null root stands for the current drive.
  const TypeCase cases[] = {
      {"C:\\", DRIVE_FIXED},  {nullptr, DRIVE_FIXED},     {"Q:\\", DRIVE_CDROM},      {"q:", DRIVE_CDROM},
      {"Q:/", DRIVE_CDROM},   {"R:\\", DRIVE_CDROM},      {"Y:\\", DRIVE_NO_ROOT_DIR}, {"Q:\\DATA", DRIVE_NO_ROOT_DIR},
      {"", DRIVE_NO_ROOT_DIR}, {"?:\\", DRIVE_NO_ROOT_DIR},
  };
  for (const TypeCase& c : cases) EXPECT_EQ(GetDriveTypeA(c.root), c.type) << (c.root ? c.root : "(null)");
}

TEST_F(VolumeTest, VolumeInformationOfADisc) {
  char label[512], fileSystem[512];
  DWORD serial = 0, longest = 0, flags = 0;
  ASSERT_TRUE(GetVolumeInformationA("Q:\\", label, sizeof label, &serial, &longest, &flags, fileSystem,
                                    sizeof fileSystem));
  EXPECT_STREQ(label, "ORVANE_DISC");
  EXPECT_STREQ(fileSystem, "CDFS");
  EXPECT_EQ(longest, 255u);
  EXPECT_TRUE(flags & FILE_READ_ONLY_VOLUME);
  DWORD again = 0;
  // The outputs are optional, so the serial number can be asked for alone; it must be the same for
  // the same disc.
  ASSERT_TRUE(GetVolumeInformationA("q:", nullptr, 0, &again, nullptr, nullptr, nullptr, 0));
  EXPECT_EQ(again, serial);
}

TEST_F(VolumeTest, NoDiscNoDriveAndNoDirectoryFailDifferently) {
  char label[64];
  // The missing root of a disc drive counts as an empty drive, while a missing fixed root gives
  // the same error as a letter without a drive.
  EXPECT_FALSE(GetVolumeInformationA("R:\\", label, sizeof label, nullptr, nullptr, nullptr, nullptr, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_READY));
  EXPECT_FALSE(GetVolumeInformationA("Y:\\", label, sizeof label, nullptr, nullptr, nullptr, nullptr, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_FALSE(GetVolumeInformationA("F:\\", label, sizeof label, nullptr, nullptr, nullptr, nullptr, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(VolumeTest, FilesOnADriveAreFoundWhateverTheirCase) {
  EXPECT_EQ(GetFileAttributesA("Q:\\data\\ARCHIVE.ARC"), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(GetFileAttributesA("Q:\\"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  // With no disc the drive itself is at fault, so the error is not the one for a missing file.
  EXPECT_EQ(GetFileAttributesA("R:\\DATA.ARC"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_READY));
}

}  // namespace
