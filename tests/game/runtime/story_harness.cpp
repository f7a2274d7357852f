/*
 * Writes the small story pictures into each test's directory during construction.
 */
#include "game/runtime/story_harness.h"

#include "game/runtime/story_pictures.h"

namespace test {

StoryHarness::StoryHarness() { WriteStoryPictures(directory_); }

}  // namespace test
