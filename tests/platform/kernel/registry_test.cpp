// Registry reads over the registry file.
#include "platform/win32/kernel/registry_file.h"

#include <cstring>

#include <gtest/gtest.h>

#include "support/temp_directory.h"

namespace {

// The path below a root key. The root itself is passed apart, as a handle.
constexpr const char* kAppPaths = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\ORVANE.EXE";

// Points the configuration directory at a temporary one, so the registry calls read what Install
// puts there and not the user's own file.
class RegistryTest : public ::testing::Test {
 protected:
  void Install(std::string_view text) { dir.Write("orvane/registry", text); }
  test::TempDirectory dir;
  // Has to follow dir, because its initializer calls dir.Host() and members are constructed in the
  // order of declaration.
  test::EnvironmentGuard config{"XDG_CONFIG_HOME", dir.Host()};
};

// The file doubles its backslashes and C++ doubles them again, so four here are one in the value.
// Both kinds of line ending occur, and the header and the comment line are passed over. 0x2a is
// 42.
constexpr std::string_view kRegistry =
    "Windows Registry Editor Version 5.00\n"
    "; the installed copy\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\ORVANE.EXE]\r\n"
    "@=\"C:\\\\home\\\\player\\\\orvane\"\n"
    "\"Path\"=\"C:\\\\home\\\\player\"\n"
    "\"Runs\"=dword:0000002a\n";

TEST_F(RegistryTest, ReadsTheDefaultValueWithTheSystemsSizeRules) {
  Install(kRegistry);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "software\\microsoft\\windows\\currentversion\\app paths\\orvane.exe", 0,
                          KEY_READ, &key),
            ERROR_SUCCESS);
  const std::string expected = "C:\\home\\player\\orvane";
  DWORD type = 0, size = 0;
  // Without a data buffer the call reports just the type and the size. The size includes the
  // terminator: 21 characters give 22.
  EXPECT_EQ(RegQueryValueExA(key, nullptr, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(size, expected.size() + 1);

  char buffer[512];
  // The size is both input and output. Five bytes are too few, so the call fails and puts the
  // needed 22 there, which is why it is set again before the next call.
  size = 5;
  // An empty name means the default value, just as the null name above does.
  EXPECT_EQ(RegQueryValueExA(key, "", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, expected.size() + 1);
  size = sizeof buffer;
  EXPECT_EQ(RegQueryValueExA(key, "", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size), ERROR_SUCCESS);
  EXPECT_STREQ(buffer, expected.c_str());
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, NamedValuesAndNumbers) {
  Install(kRegistry);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kAppPaths, 0, KEY_READ, &key), ERROR_SUCCESS);
  char path[64];
  DWORD size = sizeof path;
  EXPECT_EQ(RegQueryValueExA(key, "PATH", nullptr, nullptr, reinterpret_cast<BYTE*>(path), &size), ERROR_SUCCESS);
  EXPECT_STREQ(path, "C:\\home\\player");
  DWORD runs = 0, type = 0;
  // Reset because the previous query left the size of the path string here.
  size = sizeof runs;
  EXPECT_EQ(RegQueryValueExA(key, "runs", nullptr, &type, reinterpret_cast<BYTE*>(&runs), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(runs, 42u);
  EXPECT_EQ(RegQueryValueExA(key, "Missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

TEST_F(RegistryTest, KeysExistWhenListedOrAboveAListedKey) {
  Install(kRegistry);
  HKEY software = nullptr, app = nullptr, missing = nullptr;
  // SOFTWARE has no listing of its own; it exists because a key below it is listed.
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ, &software), ERROR_SUCCESS);
  // The path is taken relative to the opened key, and a trailing backslash is ignored.
  EXPECT_EQ(RegOpenKeyExA(software, "Microsoft\\Windows\\CurrentVersion\\App Paths\\ORVANE.EXE\\", 0, KEY_READ, &app),
            ERROR_SUCCESS);
  EXPECT_EQ(RegOpenKeyExA(software, "Microsoft\\Windows\\CurrentVersion\\App Paths\\OTHER.EXE", 0, KEY_READ, &missing),
            ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(missing, nullptr);
  // The same path under another root is a different key, and the file does not list it.
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kAppPaths, 0, KEY_READ, &missing), ERROR_FILE_NOT_FOUND);
  RegCloseKey(app);
  RegCloseKey(software);
}

TEST_F(RegistryTest, AMissingFileHasNoKeys) {
  HKEY key = nullptr;
  // Nothing was installed, so there is no registry file, which reads like an empty registry.
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kAppPaths, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST(RegistryFileTest, LaterEntriesWinAndBadLinesAreSkipped) {
  // B has an unsupported type, C lacks its closing quote and D has nine hex digits instead of
  // eight, so the three are skipped. The second listing names the same key in other case and adds
  // to the first: "a" replaces A in its place at index 0, which leaves A and E.
  const auto values = win32::registry::FindKey(
      "[HKEY_CURRENT_USER\\Game]\n"
      "\"A\"=\"one\"\n"
      "\"B\"=hex:01,02\n"
      "\"C\"=\"unterminated\n"
      "\"D\"=dword:123456789\n"
      "\"E\"=\"say \\\"hi\\\"\"\n"
      "[hkey_current_user\\GAME]\n"
      "\"a\"=\"two\"\n",
      "HKEY_CURRENT_USER\\game");
  ASSERT_TRUE(values);
  ASSERT_EQ(values->size(), 2u);
  EXPECT_EQ((*values)[0].data, "two");
  EXPECT_EQ((*values)[1].name, "E");
  EXPECT_EQ((*values)[1].data, "say \"hi\"");
}

}  // namespace
