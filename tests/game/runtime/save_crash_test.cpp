// A save killed at any moment: a process that saves the slots and the system
// data over and over is killed with SIGKILL at random times, and every file is
// then either its old image or its new one, never torn.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/runtime/save_files.h"
#include "support/temp_directory.h"

extern char** environ;

namespace {

constexpr const char* kLoopFolder = "ORVANE_SAVE_LOOP_FOLDER";
constexpr int kKills = 25;

// The two images every save file alternates between: all bytes 0xAA or all 0x55.
template <class Block>
std::unique_ptr<Block> Image(unsigned char fill) {
  auto block = std::make_unique<Block>();
  std::memset(block.get(), fill, sizeof(Block));
  return block;
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What a file holds: "old", "new" or what is wrong with it.
std::string Judge(const std::string& bytes) {
  if (bytes.size() != kGameBlockSize) return "torn: " + std::to_string(bytes.size()) + " bytes";
  for (const unsigned char fill : {0xAA, 0x55})
    if (bytes.find_first_not_of(static_cast<char>(fill)) == std::string::npos) return "whole";
  return "torn: mixed bytes";
}

// The saving process: run by the test below in a process of its own, never on its own.
TEST(SaveCrash, DISABLED_SavesUntilKilled) {
  const char* folder = std::getenv(kLoopFolder);
  if (!folder) GTEST_SKIP() << "run by SaveCrash.EveryFileIsOldOrNewAfterAKill";
  std::filesystem::current_path(folder);
  const auto slots = {Image<StoryState>(0xAA), Image<StoryState>(0x55)};
  const auto systems = {Image<SystemData>(0xAA), Image<SystemData>(0x55)};
  for (unsigned round = 0;; ++round) {
    for (int slot = 0; slot < kSlotCount; ++slot) WriteSlot(*std::data(slots)[(round + slot) % 2], slot);
    WriteSystemData(*std::data(systems)[round % 2]);
  }
}

// The file a path names now: a replacement is a new file.
ino_t Identity(const std::filesystem::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

pid_t StartSaving(const std::string& folder) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe");
  const std::string filter = "--gtest_filter=SaveCrash.DISABLED_SavesUntilKilled";
  const std::string disabled = "--gtest_also_run_disabled_tests";
  const std::string variable = std::string(kLoopFolder) + "=" + folder;
  std::vector<char*> arguments{const_cast<char*>(self.c_str()), const_cast<char*>(filter.c_str()),
                               const_cast<char*>(disabled.c_str()), nullptr};
  std::vector<char*> environment{const_cast<char*>(variable.c_str())};
  for (char** entry = environ; *entry; ++entry) environment.push_back(*entry);
  environment.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, self.c_str(), nullptr, nullptr, arguments.data(), environment.data()) != 0) return -1;
  return child;
}

TEST(SaveCrash, EveryFileIsOldOrNewAfterAKill) {
  test::TempDirectory folder;
  std::vector<std::filesystem::path> files;
  for (const std::string& name : SaveFileNames()) {
    files.push_back(std::filesystem::path(folder.Host()) / name);
    folder.Write(name, std::string(kGameBlockSize, static_cast<char>(0xAA)));
  }
  std::mt19937 random(20261215);
  std::uniform_int_distribution<int> moment(0, 30);
  for (int kill = 0; kill < kKills; ++kill) {
    const auto before = Identity(files.front());
    const pid_t child = StartSaving(folder.Host());
    ASSERT_GT(child, 0);
    // The saves are under way once the system data has been replaced; the kill comes some time after.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Identity(files.front()) == before && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the saving process was still saving when killed";
    for (const std::filesystem::path& file : files)
      ASSERT_EQ(Judge(ReadAll(file)), "whole") << file.filename() << " after kill " << kill;
  }
}

}  // namespace
