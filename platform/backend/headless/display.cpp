/*
 * Keeps each surface as a record in memory, so that tests can read what a desktop would have
 * shown. Calls that change a record find it by id under lock_, and most then signal
 * surfacesChanged_, on which AwaitSurface sleeps. A change to an unknown id is ignored.
 */
#include <chrono>
#include <utility>

#include "platform/backend/first_frame_exit.h"
#include "platform/backend/headless/headless.h"

namespace backend::headless {

SurfaceId HeadlessBackend::CreateSurface(const RECT& bounds, const std::string& title) {
  std::lock_guard guard(lock_);
  // Ids count up from 1, as 0 means no surface, and destroying a surface does not give its id
  // back.
  const SurfaceId id = nextSurface_++;
  SurfaceRecord& record = surfaces_[id];
  record.bounds = bounds;
  record.title = title;
  surfacesChanged_.notify_all();
  return id;
}

void HeadlessBackend::DestroySurface(SurfaceId surface) {
  std::lock_guard guard(lock_);
  surfaces_.erase(surface);
  surfacesChanged_.notify_all();
}

void HeadlessBackend::SetSurfaceBounds(SurfaceId surface, const RECT& bounds) {
  std::lock_guard guard(lock_);
  if (auto it = surfaces_.find(surface); it != surfaces_.end()) it->second.bounds = bounds;
  surfacesChanged_.notify_all();
}

void HeadlessBackend::SetSurfaceTitle(SurfaceId surface, const std::string& title) {
  std::lock_guard guard(lock_);
  if (auto it = surfaces_.find(surface); it != surfaces_.end()) it->second.title = title;
  surfacesChanged_.notify_all();
}

void HeadlessBackend::SetSurfaceState(SurfaceId surface, SurfaceState state) {
  std::lock_guard guard(lock_);
  if (auto it = surfaces_.find(surface); it != surfaces_.end()) it->second.state = state;
  surfacesChanged_.notify_all();
}

void HeadlessBackend::RaiseSurface(SurfaceId surface) {
  std::lock_guard guard(lock_);
  if (auto it = surfaces_.find(surface); it != surfaces_.end()) ++it->second.raises;
}

void HeadlessBackend::Present(SurfaceId surface, const std::uint32_t* pixels, int width, int height) {
  std::lock_guard guard(lock_);
  auto it = surfaces_.find(surface);
  // An empty frame is dropped whole: the last picture, its size and the count of presents stay.
  if (it == surfaces_.end() || width <= 0 || height <= 0) return;
  it->second.width = width;
  it->second.height = height;
  it->second.pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  ++it->second.presents;
  surfacesChanged_.notify_all();
  // May end the process when the start-up benchmark is on, so the record is completed first; it
  // runs with lock_ held.
  AfterPresent(pixels, width, height);
}

void HeadlessBackend::SetSurfaceIcon(SurfaceId, const std::uint32_t*, int, int) {}

void HeadlessBackend::SetCursorShape(CursorShape shape) {
  std::lock_guard guard(lock_);
  cursor_ = shape;
}

RECT HeadlessBackend::WorkArea() {
  std::lock_guard guard(lock_);
  return workArea_;
}

SIZE HeadlessBackend::ScreenSize() {
  std::lock_guard guard(lock_);
  return screen_;
}

// Takes lock_ itself, so a mode change must not be made while holding it. From the default screen,
// a switch to 640 x 480 arrives with a work area 452 high: 480 less the strip of 768 - 740 = 28.
void HeadlessBackend::SetScreen(SIZE screen, RECT workArea) {
  std::lock_guard guard(lock_);
  screen_ = screen;
  workArea_ = workArea;
}

std::optional<SurfaceRecord> HeadlessBackend::Surface(SurfaceId surface) {
  std::lock_guard guard(lock_);
  auto it = surfaces_.find(surface);
  if (it == surfaces_.end()) return std::nullopt;
  // A copy, pixels included, which later presents do not alter.
  return it->second;
}

// The predicate is tried before the first sleep, so a surface that already fits is returned at
// once. It runs with lock_ held and must not call methods of this backend that take the lock, or
// it would deadlock.
SurfaceId HeadlessBackend::AwaitSurface(const std::function<bool(const SurfaceRecord&)>& ready,
                                        DWORD milliseconds) {
  std::unique_lock lock(lock_);
  SurfaceId found = 0;
  surfacesChanged_.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] {
    // The map is ordered by id, so the oldest of several fitting surfaces wins.
    for (const auto& [id, record] : surfaces_)
      if (ready(record)) return (found = id) != 0;
    return false;
  });
  return found;
}

CursorShape HeadlessBackend::Cursor() {
  std::lock_guard guard(lock_);
  return cursor_;
}

// The object is never deleted, so its destructor does not run at exit and the sound clock is not
// joined there.
HeadlessBackend& Instance() {
  static HeadlessBackend* instance = new HeadlessBackend;  // outlives the windows of static objects
  return *instance;
}

}  // namespace backend::headless
