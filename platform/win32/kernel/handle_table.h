// The table behind one kind of handle. Values are multiples of four from the
// kind's own base, as the system's are, and never reused while the process
// lives, so a stale handle fails instead of reaching a newer object.
#pragma once

#include <windows.h>

#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

namespace win32 {

template <class Handle, class Object>
class HandleTable {
 public:
  explicit HandleTable(UINT_PTR first) : next_(first) {}

  Handle Insert(Object object) {
    std::lock_guard guard(lock_);
    const UINT_PTR value = next_;
    next_ += 4;
    objects_.emplace(value, std::move(object));
    return reinterpret_cast<Handle>(value);
  }

  // Runs `use` with the handle's object under the table's lock; nullptr when
  // the handle names nothing.
  template <class Use>
  decltype(auto) With(Handle handle, Use&& use) {
    std::lock_guard guard(lock_);
    auto it = objects_.find(reinterpret_cast<UINT_PTR>(handle));
    return use(it == objects_.end() ? nullptr : &it->second);
  }

  // The object taken out of the table, to be destroyed outside its lock.
  std::optional<Object> Remove(Handle handle) {
    std::lock_guard guard(lock_);
    auto it = objects_.find(reinterpret_cast<UINT_PTR>(handle));
    if (it == objects_.end()) return std::nullopt;
    std::optional<Object> object(std::move(it->second));
    objects_.erase(it);
    return object;
  }

 private:
  std::mutex lock_;
  std::unordered_map<UINT_PTR, Object> objects_;
  UINT_PTR next_;
};

}  // namespace win32
