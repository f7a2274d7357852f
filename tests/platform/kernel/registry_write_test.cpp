// Registry writes: keys created, values set and deleted in the registry file,
// which is replaced whole and never left worse than it was.
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32/kernel/registry_file.h"
#include "support/temp_directory.h"

namespace {

constexpr const char* kPreferences = "Software\\Orvane";

// The explicit length keeps zero bytes, which a plain C string would end at.
std::string Bytes(const void* data, std::size_t size) { return std::string(static_cast<const char*>(data), size); }

// The four bytes of the number as they lie in memory, the form in which the registry calls take
// and return a REG_DWORD.
std::string Dword(DWORD number) { return Bytes(&number, sizeof number); }

// Helpers for tests that change the registry through the API and then look at the file itself.
// Install and Contents go around the registry code, so the bytes can be compared exactly, while
// Create and Query go through it.
class RegistryWriteTest : public ::testing::Test {
 protected:
  std::string File() const { return dir.Host("config/orvane/registry"); }
  // Opened in binary so that line endings and damaged bytes come back unchanged. A missing file
  // gives an empty string.
  std::string Contents() const {
    std::ifstream in(File(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void Install(std::string_view text) const { dir.Write("config/orvane/registry", text); }

  // Opens the key below HKEY_CURRENT_USER with full access, or creates it if it is missing. The
  // caller closes the handle. A failure is recorded but does not stop the test, and the handle may
  // then be null.
  HKEY Create(const char* subKey = kPreferences, DWORD* disposition = nullptr) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                              &key, disposition),
              ERROR_SUCCESS);
    return key;
  }

  struct Read {
    LONG result;
    DWORD type;
    std::string data;
  };
  // Asks twice: the first call, without a buffer, finds the size, and the second fetches the data.
  // A failure in the first comes back as its error with type 0 and no data, so callers can compare
  // result or data directly.
  static Read Query(HKEY key, const char* name) {
    DWORD type = 0, size = 0;
    LONG result = RegQueryValueExA(key, name, nullptr, &type, nullptr, &size);
    if (result != ERROR_SUCCESS) return {result, 0, {}};
    std::string data(size, '\0');
    result = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
    data.resize(size);
    return {result, type, data};
  }

  test::TempDirectory dir;
  // Placed after dir, whose path it needs. The folder config is not made here, so in tests without
  // Install the registry code has to create it.
  test::EnvironmentGuard config{"XDG_CONFIG_HOME", dir.Host("config")};
};

// Every kind of value the file holds reads back as it was written, also through a
// key opened afresh.
struct ValueCase {
  const char* label;
  const char* name;  // null: the default value
  DWORD type;
  // These differ for a string passed without its terminator: "Orvane" is written as 6 bytes and
  // read back as 7.
  std::string written;
  std::string read;  // what a query answers
};

class RegistryValueKinds : public RegistryWriteTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(RegistryValueKinds, ReadBackExactly) {
  const ValueCase& c = GetParam();
  HKEY key = Create();
  ASSERT_EQ(RegSetValueExA(key, c.name, 0, c.type, reinterpret_cast<const BYTE*>(c.written.data()),
                           static_cast<DWORD>(c.written.size())),
            ERROR_SUCCESS);
  RegCloseKey(key);
  // The key is closed and opened again in other case and for reading alone, so the value has to be
  // found without the handle that wrote it.
  HKEY reopened = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\orvane", 0, KEY_READ, &reopened), ERROR_SUCCESS);
  const Read read = Query(reopened, c.name);
  EXPECT_EQ(read.result, ERROR_SUCCESS);
  EXPECT_EQ(read.type, c.type);
  EXPECT_EQ(read.data, c.read) << Contents();
  RegCloseKey(reopened);
}

// The cases aim at the escaping in the file. Quotes and backslashes in names and values must
// survive both ways, and in the double-byte case the 0x5c after 0x95 belongs to a character and
// must not be taken for a backslash to escape. Explicit lengths count the terminator: 12
// characters and a zero make 13.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RegistryValueKinds,
    ::testing::Values(
        ValueCase{"DwordZero", "FullScreen", REG_DWORD, Dword(0), Dword(0)},
        ValueCase{"DwordLargest", "WindowWidth", REG_DWORD, Dword(0xFFFFFFFF), Dword(0xFFFFFFFF)},
        ValueCase{"DwordOnTheDefaultValue", nullptr, REG_DWORD, Dword(1280), Dword(1280)},
        ValueCase{"StringWithTerminator", "Name", REG_SZ, std::string("Orvane\0", 7), std::string("Orvane\0", 7)},
        ValueCase{"StringWithoutTerminator", "Name", REG_SZ, "Orvane", std::string("Orvane\0", 7)},
        ValueCase{"EmptyString", "Name", REG_SZ, std::string("\0", 1), std::string("\0", 1)},
        ValueCase{"QuotesAndBackslashes", "Path", REG_SZ, "C:\\say \"hi\"\\", std::string("C:\\say \"hi\"\\\0", 13)},
        // A double-byte character whose trail byte is a backslash, then one whose trail byte is a quote's neighbour.
        ValueCase{"Cp932TrailBackslash", "Title", REG_SZ, "\x95\x5c\x8e\xa6\\", std::string("\x95\x5c\x8e\xa6\\\0", 6)},
        ValueCase{"QuotedName", "say \"x\"\\", REG_DWORD, Dword(7), Dword(7)}),
    [](const auto& info) { return std::string(info.param.label); });

// A call the file cannot honour fails and leaves the file byte for byte as it was.
struct BadCase {
  const char* label;
  DWORD type;
  std::string data;
  // Passes a null pointer while the size still says that there are bytes.
  bool nullData;
  // The rights the key is opened with, not those asked for in the write.
  REGSAM access;
  LONG expected;
};

class RegistryBadWrites : public RegistryWriteTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(RegistryBadWrites, FailAndLeaveTheFileAlone) {
  const BadCase& c = GetParam();
  // The comment line is there to show that a refused write does not even rewrite the file in a
  // tidier form.
  const std::string before = "; kept\n[HKEY_CURRENT_USER\\Software\\Orvane]\n\"Name\"=\"old\"\n";
  Install(before);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kPreferences, 0, c.access, &key), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExA(key, "Name", 0, c.type, c.nullData ? nullptr : reinterpret_cast<const BYTE*>(c.data.data()),
                           static_cast<DWORD>(c.data.size())),
            c.expected);
  EXPECT_EQ(Contents(), before);
  // Asked through the handle that was refused: it stays usable and still sees the old value.
  EXPECT_EQ(Query(key, "Name").data, std::string("old\0", 4));
  RegCloseKey(key);
}

// A REG_DWORD must have exactly four bytes, so three and five are refused. An entry takes one line
// of the file, so a string with a line break or an inner zero is refused as well, and so is one
// that ends in 0x95, the first half of a double-byte character. Binary data is a type the file
// does not store, which has its own error.
INSTANTIATE_TEST_SUITE_P(
    Inputs, RegistryBadWrites,
    ::testing::Values(BadCase{"ShortDword", REG_DWORD, "abc", false, KEY_ALL_ACCESS, ERROR_INVALID_PARAMETER},
                      BadCase{"LongDword", REG_DWORD, "abcde", false, KEY_ALL_ACCESS, ERROR_INVALID_PARAMETER},
                      BadCase{"NullData", REG_SZ, "abc", true, KEY_ALL_ACCESS, ERROR_INVALID_PARAMETER},
                      BadCase{"LineBreak", REG_SZ, "one\ntwo", false, KEY_ALL_ACCESS, ERROR_INVALID_PARAMETER},
                      BadCase{"CarriageReturn", REG_SZ, "one\rtwo", false, KEY_ALL_ACCESS, ERROR_INVALID_PARAMETER},
                      BadCase{"NulInside", REG_SZ, std::string("one\0two", 7), false, KEY_ALL_ACCESS,
                              ERROR_INVALID_PARAMETER},
                      BadCase{"HalfACharacter", REG_SZ, "ab\x95", false, KEY_ALL_ACCESS, ERROR_INVALID_PARAMETER},
                      BadCase{"Binary", REG_BINARY, "ab", false, KEY_ALL_ACCESS, ERROR_NOT_SUPPORTED},
                      BadCase{"KeyOpenedToRead", REG_SZ, "new", false, KEY_READ, ERROR_ACCESS_DENIED}),
    [](const auto& info) { return std::string(info.param.label); });

// Four handles and paths that must be turned away: a closed key used for setting, deleting and
// creating, and two malformed paths under a valid root.
TEST_F(RegistryWriteTest, AStaleOrRootlessHandleWritesNothing) {
  HKEY key = Create();
  RegCloseKey(key);
  const DWORD one = 1;
  EXPECT_EQ(RegSetValueExA(key, "A", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegDeleteValueA(key, "A"), ERROR_INVALID_HANDLE);
  HKEY made = nullptr;
  EXPECT_EQ(RegCreateKeyExA(key, "Sub", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &made, nullptr), ERROR_INVALID_HANDLE);
  // In the path itself these are two backslashes in a row, which leaves an empty component between
  // them.
  EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\\\Orvane", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &made,
                            nullptr),
            ERROR_BAD_PATHNAME);
  // A line break in a key name would split the line that lists the key.
  EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Soft\nware", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &made, nullptr),
            ERROR_BAD_PATHNAME);
  // None of the three failed creations touched the output handle.
  EXPECT_EQ(made, nullptr);
}

TEST_F(RegistryWriteTest, CreatingMakesThePrivateFolderAndFileOnce) {
  DWORD disposition = 0;
  HKEY key = Create(kPreferences, &disposition);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  struct stat status {};
  ASSERT_EQ(stat(dir.Host("config/orvane").c_str(), &status), 0);
  // The mask leaves just the permission bits: the folder is open to its owner alone, and the file
  // below to its owner without execution.
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  ASSERT_EQ(stat(File().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  const std::string once = Contents();
  RegCloseKey(key);

  // Again, and the key above it (which exists because its child is listed): nothing is written.
  key = Create("software\\ORVANE", &disposition);
  // The other spelling finds the key made above, so it is reported as opened and not as new.
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  RegCloseKey(key);
  key = Create("Software", &disposition);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  RegCloseKey(key);
  EXPECT_EQ(Contents(), once);
  // The folder must hold the registry file and nothing else once the writes are done.
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Host("config/orvane"))) ++entries;
  EXPECT_EQ(entries, 1u) << "no temporary file is left";
}

TEST_F(RegistryWriteTest, AKeyOpenedToReadCannotCreateBelowIt) {
  Install("[HKEY_CURRENT_USER\\Software]\n");
  HKEY software = nullptr, made = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &software), ERROR_SUCCESS);
  // The right to create is taken from the parent handle. That was opened with KEY_READ, so asking
  // for full access to the new key does not help.
  EXPECT_EQ(RegCreateKeyExA(software, "Orvane", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &made, nullptr),
            ERROR_ACCESS_DENIED);
  EXPECT_EQ(Contents(), "[HKEY_CURRENT_USER\\Software]\n");
  RegCloseKey(software);
}

// Other lines, other keys and comments stay; a value listed in two listings of its
// key is replaced by one line in the last; a delete removes every line of it.
TEST_F(RegistryWriteTest, EditsKeepEveryOtherLine) {
  Install(
      "Windows Registry Editor Version 5.00\r\n"
      "; the user's note\r\n"
      "\x01\x02 damaged \xff\r\n"
      "[HKEY_CURRENT_USER\\Software\\Orvane]\r\n"
      "\"AutoSpeed\"=dword:00000003\r\n"
      "\"WindowWidth\"=dword:00000500\r\n"
      "\"Strange\"=hex:00,01\r\n"
      "\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\r\n"
      "@=\"C:\\\\other\"\r\n"
      "[hkey_current_user\\software\\orvane]\r\n"
      "\"windowwidth\"=dword:00000640\r\n"
      "\r\n");
  HKEY key = Create();
  const DWORD width = 1920;
  // WindowWidth stands in both listings of the key. The line in the first goes away and the one in
  // the last is rewritten with the caller's spelling; 1920 is 0x780.
  ASSERT_EQ(RegSetValueExA(key, "WindowWidth", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&width), 4), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(key, "autospeed"), ERROR_SUCCESS);
  // The name was removed one line above in other case, so there is nothing left to delete.
  EXPECT_EQ(RegDeleteValueA(key, "AutoSpeed"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteValueA(key, "Strange"), ERROR_FILE_NOT_FOUND) << "a line the reader skips is no value";
  // Untouched lines keep their CRLF endings and their order, even the unreadable one and the hex
  // entry. The rewritten line ends in a plain line feed.
  EXPECT_EQ(Contents(),
            "Windows Registry Editor Version 5.00\r\n"
            "; the user's note\r\n"
            "\x01\x02 damaged \xff\r\n"
            "[HKEY_CURRENT_USER\\Software\\Orvane]\r\n"
            "\"Strange\"=hex:00,01\r\n"
            "\r\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\r\n"
            "@=\"C:\\\\other\"\r\n"
            "[hkey_current_user\\software\\orvane]\r\n"
            "\"WindowWidth\"=dword:00000780\n"
            "\r\n");
  EXPECT_EQ(Query(key, "WindowWidth").data, Dword(1920));
  RegCloseKey(key);
}

// Damage reads as an empty registry; writing keeps the damaged bytes and adds a listing.
TEST_F(RegistryWriteTest, ADamagedFileReadsAsEmptyAndIsNotMadeWorse) {
  // The leading zero byte is added as a separate string because a literal beginning with it would
  // end there. The key line lacks its closing bracket, so it lists nothing, and the text stops
  // without a line break.
  const std::string damaged = std::string(1, '\0') + "\xff\xfe[HKEY_CURRENT_USER\\Software\\Orvane\n\"FullScreen\"=dword:1";
  Install(damaged);
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kPreferences, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  key = Create();
  const DWORD on = 1;
  ASSERT_EQ(RegSetValueExA(key, "FullScreen", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&on), 4), ERROR_SUCCESS);
  // Reading the value back shows that the new listing did not run into the unfinished last line.
  EXPECT_EQ(Query(key, "FullScreen").data, Dword(1));
  // Just the beginning is compared, since the new listing follows the damaged bytes.
  EXPECT_EQ(Contents().substr(0, damaged.size()), damaged);
  RegCloseKey(key);
}

// A file larger than a reader reads, or a folder in the file's place, is not replaced.
TEST_F(RegistryWriteTest, AFileItCannotReadWholeIsLeftAlone) {
  // The listing in front takes the file past one mebibyte, the most that is read.
  const std::string large = "[HKEY_CURRENT_USER\\Software\\Orvane]\n" + std::string(std::size_t{1} << 20, ';');
  Install(large);
  // This succeeds because the listing stands at the front of the file and is found, so nothing has
  // to be written.
  HKEY key = Create();
  const DWORD on = 1;
  // Setting a value replaces the whole file, and the part that was not read would be lost. The
  // call therefore fails and leaves the file as it is.
  EXPECT_EQ(RegSetValueExA(key, "FullScreen", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&on), 4),
            ERROR_FILE_TOO_LARGE);
  EXPECT_EQ(Contents(), large);
  RegCloseKey(key);

  std::filesystem::remove(File());
  // Makes a directory under the file's own name. Creating a key must then fail and must not remove
  // it.
  std::filesystem::create_directories(File());
  HKEY made = nullptr;
  EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kPreferences, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &made, nullptr),
            ERROR_ACCESS_DENIED);
  EXPECT_TRUE(std::filesystem::is_directory(File()));
}

// A temporary file a killed writer left behind is neither read nor in the way.
TEST_F(RegistryWriteTest, ATornTemporaryIsIgnored) {
  Install("[HKEY_CURRENT_USER\\Software\\Orvane]\n\"WindowWidth\"=dword:00000500\n");
  // A sibling of the registry file with a random-looking ending, cut off in the middle of a
  // number.
  dir.Write("config/orvane/registry.Ab12Cd", "[HKEY_CURRENT_USER\\Software\\Orvane]\n\"WindowWidth\"=dword:000");
  HKEY key = Create();
  EXPECT_EQ(Query(key, "WindowWidth").data, Dword(0x500));
  const DWORD height = 960;
  ASSERT_EQ(RegSetValueExA(key, "WindowHeight", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&height), 4),
            ERROR_SUCCESS);
  // Asked again after the write, because a writer that picked up the torn file would have lost or
  // changed the width.
  EXPECT_EQ(Query(key, "WindowWidth").data, Dword(0x500));
  EXPECT_EQ(Query(key, "WindowHeight").data, Dword(960));
  RegCloseKey(key);
}

// Writers in several threads each replace the whole file; none loses another's value.
TEST_F(RegistryWriteTest, ConcurrentWritersLoseNothing) {
  // 6 threads with 25 values make 150 entries. As each write is a read, change and replace of the
  // whole file, two that overlap without a lock would drop an entry.
  constexpr int kThreads = 6, kValues = 25;
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is captured by copy, because the loop goes on changing t while the threads
    // run.
    writers.emplace_back([t] {
      HKEY key = nullptr;
      RegCreateKeyExA(HKEY_CURRENT_USER, kPreferences, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
      for (int v = 0; v < kValues; ++v) {
        // Thread and counter together make the name unique, for example "V5_24" with the number
        // 5024, so no write replaces another's value.
        const std::string name = "V" + std::to_string(t) + "_" + std::to_string(v);
        const DWORD number = static_cast<DWORD>(t * 1000 + v);
        // Results are not checked inside the threads; a write that failed shows up as a missing
        // entry in the final count.
        RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4);
      }
      RegCloseKey(key);
    });
  }
  // The file may be read and counted after the last writer has finished, not before.
  for (std::thread& writer : writers) writer.join();
  // Parses the file text directly, without a registry handle, so the count is of what really
  // reached the disk.
  const auto values = win32::registry::FindKey(Contents(), "HKEY_CURRENT_USER\\Software\\Orvane");
  ASSERT_TRUE(values);
  EXPECT_EQ(values->size(), static_cast<std::size_t>(kThreads * kValues));
}

}  // namespace
