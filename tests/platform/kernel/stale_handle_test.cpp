// A handle that was closed stays dead, even when a new object of its kind is
// made at once in the memory the old one left: the call fails instead of
// reaching the newer object.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

// Runs one parameterized test over five kinds of Windows handle: an event, a region, a memory
// device context, a menu and an accelerator table. Each row brings callbacks that make, close and
// probe a handle, so the test body needs no knowledge of the API behind it. The body makes and
// closes one object, makes a second at once, then checks that the first value is refused while the
// second still works.
struct HandleKind {
  const char* name;
  std::function<void*()> make;
  std::function<bool(void*)> close;
  std::function<bool(void*)> use;  // true while the handle names a live object
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name for a failing
// row; without it the struct would be dumped as raw bytes.
void PrintTo(const HandleKind& kind, std::ostream* out) { *out << kind.name; }

class StaleHandle : public ::testing::TestWithParam<HandleKind> {};

TEST_P(StaleHandle, FailsAfterItsObjectIsGoneAndIsNeverHandedOutAgain) {
  const HandleKind& kind = GetParam();
  void* old = kind.make();
  ASSERT_NE(old, nullptr);
  ASSERT_TRUE(kind.use(old));
  ASSERT_TRUE(kind.close(old));
  void* newer = kind.make();
  ASSERT_NE(newer, nullptr);
  EXPECT_NE(newer, old);
  EXPECT_FALSE(kind.use(old));
  // Both stale calls come before the newer object is probed, so a second close that reached it
  // would show up in the next check.
  EXPECT_FALSE(kind.close(old)) << "closed twice";
  EXPECT_TRUE(kind.use(newer)) << "the newer object is untouched";
  EXPECT_TRUE(kind.close(newer));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StaleHandle,
    ::testing::Values(
        HandleKind{"Event", [] { return static_cast<void*>(CreateEventA(nullptr, TRUE, FALSE, nullptr)); },
                   [](void* h) { return CloseHandle(h) != 0; }, [](void* h) { return SetEvent(h) != 0; }},
        HandleKind{"Region", [] { return static_cast<void*>(CreateRectRgn(0, 0, 4, 4)); },
                   [](void* h) { return DeleteObject(static_cast<HGDIOBJ>(h)) != 0; },
                   [](void* h) {
                     RECT box;
                     // ERROR is 0 and means failure; even an empty region would answer NULLREGION,
                     // which is 1.
                     return GetRgnBox(static_cast<HRGN>(h), &box) != ERROR;
                   }},
        HandleKind{"MemoryDc", [] { return static_cast<void*>(CreateCompatibleDC(nullptr)); },
                   [](void* h) { return DeleteDC(static_cast<HDC>(h)) != 0; },
                   [](void* h) { return SetBkMode(static_cast<HDC>(h), TRANSPARENT) != 0; }},
        HandleKind{"Menu", [] { return static_cast<void*>(CreateMenu()); },
                   [](void* h) { return DestroyMenu(static_cast<HMENU>(h)) != 0; },
                   [](void* h) { return IsMenu(static_cast<HMENU>(h)) != 0; }},
        HandleKind{"AcceleratorTable",
                   [] {
                     ACCEL entry{FVIRTKEY, VK_F1, 1};
                     return static_cast<void*>(CreateAcceleratorTableA(&entry, 1));
                   },
                   [](void* h) { return DestroyAcceleratorTable(static_cast<HACCEL>(h)) != 0; },
                   [](void* h) {
                     MSG message{};
                     // TranslateAcceleratorA returns 0 both for a bad table and for a message that
                     // matches no entry, and the zeroed message matches none. Only the last error
                     // tells the two apart, so it is cleared before the call.
                     SetLastError(ERROR_SUCCESS);
                     TranslateAcceleratorA(reinterpret_cast<HWND>(1), static_cast<HACCEL>(h), &message);
                     return GetLastError() != ERROR_INVALID_ACCEL_HANDLE;
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
