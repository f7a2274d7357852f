// Modules: the built-in table, the setting that makes modules missing, the
// executable's own exports and other shared objects.
#include "platform/win32/kernel/modules.h"

#include <dlfcn.h>

#include <cstring>

#include <gtest/gtest.h>

#include "support/temp_directory.h"
#include "platform/win32/kernel/path.h"

// extern "C" keeps the symbol name unmangled and the default visibility exports it, so that
// GetProcAddress can find it by its plain name in the executable.
extern "C" __attribute__((visibility("default"))) INT_PTR OrvaneTestExport() { return 7; }

namespace {

INT_PTR Answer() { return 42; }

// Shared ground for the module tests: one builtin module, TESTDEV.DLL, with the single export
// Answer. Its load count lives outside the fixture, so a test that loads the module has to free it
// as often, or the count carries over into the next test.
class ModuleTest : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite. The export table is static and so outlives this
  // call.
  static void SetUpTestSuite() {
    static const win32::ModuleExport exports[] = {{"Answer", win32::ExportOf(&Answer)}};
    win32::RegisterBuiltinModule("TESTDEV.DLL", exports);
  }
  // Constructed anew for each test with no value for the variable, so that no module is listed as
  // missing unless a test sets its own list.
  test::EnvironmentGuard noneMissing{"ORVANE_MISSING_MODULES", std::nullopt};
};

// A null module handle stands for the executable. The string is built from the returned length,
// not from the terminator.
std::string ExecutablePath() {
  char buffer[4096];
  const DWORD length = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
  return std::string(buffer, length);
}

TEST_F(ModuleTest, BuiltinModulesAnswerToEveryFormOfTheirName) {
  const HMODULE module = LoadLibraryA("TESTDEV.DLL");
  ASSERT_NE(module, nullptr);
  // Case, the extension, the directory and the kind of slash make no difference: the four
  // spellings give the handle of the first load.
  for (const char* name : {"testdev", "TestDev.dll", "C:\\WINDOWS\\SYSTEM\\TESTDEV.DLL", "system32/testdev"}) {
    const HMODULE same = LoadLibraryA(name);
    EXPECT_EQ(same, module) << name;
    // Balances the load in this round; the first load still keeps the module in use for the
    // lookups below.
    FreeLibrary(same);
  }
  const FARPROC answer = GetProcAddress(module, "Answer");
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  EXPECT_EQ(GetProcAddress(module, "answer"), nullptr);  // export names keep their case
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(ModuleTest, BuiltinModulesAreCountedUntilTheLastFree) {
  const HMODULE first = LoadLibraryA("testdev.dll");
  const HMODULE second = LoadLibraryA("TESTDEV");
  // GetModuleHandleA takes no count of its own, so two frees are enough to balance the two loads
  // above.
  EXPECT_EQ(GetModuleHandleA("TestDev"), first);
  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_EQ(GetModuleHandleA("TestDev"), first);
  EXPECT_TRUE(FreeLibrary(second));
  EXPECT_EQ(GetModuleHandleA("TestDev"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  // After the last free the old handle is stale: it can be neither freed again nor searched for
  // exports.
  EXPECT_FALSE(FreeLibrary(first));
  EXPECT_EQ(GetProcAddress(first, "Answer"), nullptr);
}

TEST_F(ModuleTest, TheSettingMakesBuiltinModulesMissing) {
  // The list is split at commas, blanks around a name are dropped, and case does not matter.
  // Modules that are not listed, such as KERNEL32 below, stay available.
  test::EnvironmentGuard missing{"ORVANE_MISSING_MODULES", "dsound, TESTDEV.DLL"};
  EXPECT_EQ(LoadLibraryA("TESTDEV.DLL"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_NE(GetModuleHandleA("KERNEL32.DLL"), nullptr);
}

TEST_F(ModuleTest, Kernel32IsAlwaysThereWithIsDebuggerPresent) {
  const HMODULE kernel = LoadLibraryA("kernel32.dll");
  ASSERT_NE(kernel, nullptr);
  EXPECT_EQ(GetModuleHandleA("KERNEL32"), kernel);
  // The address handed out must be that of the function linked into this program, not of some
  // wrapper around it.
  EXPECT_EQ(GetProcAddress(kernel, "IsDebuggerPresent"), win32::ExportOf(&IsDebuggerPresent));
  EXPECT_TRUE(FreeLibrary(kernel));
}

// The device components register themselves; a program that links the platform
// finds each one by its name without naming it anywhere.
TEST_F(ModuleTest, DeviceComponentsAreBuiltinWithTheirCreationEntry) {
  const struct {
    const char* module;
    const char* entry;
  } devices[] = {{"DDRAW.DLL", "DirectDrawCreate"},
                 {"DSOUND.DLL", "DirectSoundCreate"},
                 {"WMAUDSDK.DLL", "WMAudioCreateReader"}};
  for (const auto& device : devices) {
    const HMODULE module = LoadLibraryA(device.module);
    ASSERT_NE(module, nullptr) << device.module;
    EXPECT_NE(GetProcAddress(module, device.entry), nullptr) << device.entry;
    EXPECT_TRUE(FreeLibrary(module));
  }
}

TEST_F(ModuleTest, TheExecutableIsFoundByItsPathInAnyCase) {
  const std::string path = ExecutablePath();
  ASSERT_TRUE(path.starts_with("C:\\")) << path;
  std::string shouted = path;
  // The cast to unsigned char is needed because toupper is undefined for negative char values,
  // which bytes from 0x80 up can be.
  for (char& c : shouted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const std::string& name : {path, shouted}) {
    const HMODULE self = LoadLibraryA(name.c_str());
    ASSERT_NE(self, nullptr) << name;
    // Loading the executable by its path gives the same handle as asking for the null module.
    EXPECT_EQ(self, GetModuleHandleA(nullptr));
    const FARPROC exported = GetProcAddress(self, "OrvaneTestExport");
    ASSERT_NE(exported, nullptr);
    EXPECT_EQ(exported(), 7);
    EXPECT_EQ(GetProcAddress(self, "NoSuchExport"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    EXPECT_TRUE(FreeLibrary(self));
  }
}

TEST_F(ModuleTest, OtherSharedObjectsAreOpenedByPath) {
  Dl_info info{};
  // dladdr names the shared object that holds dlerror, one the program is already using, so the
  // test needs no fixed library path. The name is a host path and has to be put into engine form
  // before it is loaded.
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&dlerror), &info), 0);
  const std::string path = win32::EnginePathOf(info.dli_fname);
  const HMODULE library = LoadLibraryA(path.c_str());
  ASSERT_NE(library, nullptr) << path;
  EXPECT_EQ(GetModuleHandleA(path.c_str()), library);
  EXPECT_NE(GetProcAddress(library, "dlerror"), nullptr);
  char buffer[4096];
  EXPECT_EQ(GetModuleFileNameA(library, buffer, sizeof buffer), path.size());
  EXPECT_TRUE(FreeLibrary(library));
}

TEST_F(ModuleTest, MissingOrBrokenFilesAreNoModules) {
  test::TempDirectory dir;
  dir.Write("broken.dll", "not a shared object");
  EXPECT_EQ(LoadLibraryA(dir.Engine("missing.dll").c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  // The file is found despite the different case, but it is no shared object. That is reported as
  // a bad format, where an absent file above counts as a missing module.
  EXPECT_EQ(LoadLibraryA(dir.Engine("BROKEN.DLL").c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_EXE_FORMAT));
}

TEST_F(ModuleTest, ModuleFileNamesAreCutToTheBuffer) {
  const std::string path = ExecutablePath();
  char buffer[8];
  // The filler shows which bytes the call touches.
  std::memset(buffer, 'z', sizeof buffer);
  // A size of 5 leaves room for four characters and a terminator. A cut name answers the full
  // buffer size, 5, rather than 4, and byte 5 keeps its filler.
  EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, 5), 5u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(std::string(buffer, 5), path.substr(0, 4) + '\0');
  EXPECT_EQ(buffer[5], 'z');
  EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, 0), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

}  // namespace
