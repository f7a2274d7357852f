// The pictures the story shows — backgrounds, characters, event pictures — and
// the gallery table that names them, checked against the generated archive.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "demo/cast.h"
#include "demo/events.h"
#include "demo/gallery_table.h"
#include "demo/places.h"
#include "demo_data.h"
#include "picture_checks.h"

namespace demo_test {
namespace {

TEST(DemoStoryPictures, PlacesHaveTheirTimesOfDayAsFullLayers) {
  for (const demo::Place& place : demo::kPlaces) {
    const Psd psd = Archive::Get().Picture(place.file);
    // Day and dusk are required of each place, night only where the place asks for it.
    std::vector<const char*> layers = {demo::kDayLayer, demo::kDuskLayer};
    if (place.night) layers.push_back(demo::kNightLayer);
    for (const char* layer : layers) EXPECT_TRUE(HasStructure(psd, layer, Structure::kFullLayer)) << place.file << " " << layer;
  }
  EXPECT_TRUE(IsFullCanvasLayer(Archive::Get().Picture(demo::kBlack), 0));
  EXPECT_TRUE(HasStructure(Archive::Get().Picture(demo::kStaffRoll), "01", Structure::kFullLayer));
}

// A sprite's corners are transparent and its middle is not: the figure stands
// on nothing, with an outline, over whatever background the plane below shows.
TEST(DemoStoryPictures, CharactersHaveEveryExpressionWithATransparentOutline) {
  for (const demo::Character& c : demo::kCast)
    for (int costume = 1; costume <= c.costumeCount; ++costume) {
      const std::string file = std::string(c.key) + TwoDigits(costume);
      const Psd psd = Archive::Get().Picture(file);
      for (const char* expression : demo::kExpressions) {
        // ASSERT rather than EXPECT, because the index found next is passed on to Layer and
        // OpaquePixels and must belong to an existing layer.
        ASSERT_TRUE(HasStructure(psd, expression, Structure::kLayer)) << file << " " << expression;
        const int index = psd.Find(expression);
        const VRN::PsdLayerInfo layer = psd.Layer(index);
        EXPECT_TRUE(layer.hasTransparency) << file;
        const int opaque = psd.OpaquePixels(index);
        // The figure must fill more than a fifth and less than four fifths of its layer's box: for
        // a layer of 200 x 450, which is 90000 pixels, more than 18000 and fewer than 72000. This
        // catches both a nearly blank sprite and one whose background was left opaque.
        EXPECT_GT(opaque, layer.width * layer.height / 5) << file << " " << expression;
        EXPECT_LT(opaque, layer.width * layer.height * 4 / 5) << file << " " << expression;
        EXPECT_EQ(layer.top + layer.height, 480) << "stands on the stage's lower edge: " << file;
      }
    }
}

TEST(DemoStoryPictures, EventVariantsAreFullLayers) {
  for (const demo::EventPicture& e : demo::kEvents) {
    const Psd psd = Archive::Get().Picture(e.file);
    for (int v = 0; v < e.variantCount; ++v)
      EXPECT_TRUE(HasStructure(psd, e.variants[v].layer, Structure::kFullLayer)) << e.file << " " << e.variants[v].layer;
  }
}

TEST(DemoGallery, TableFillsThePagesOfEachHeroine) {
  int count = 0;
  std::map<std::pair<int, int>, int> perPage;
  // The table ends at the entry whose matchFile is null; that entry is not counted.
  for (const demo::GalleryEntry* e = demo::kGalleryTable; e->matchFile; ++e, ++count) {
    // The heroine indexes kGalleryPages just below, so a value out of range has to stop the test
    // here.
    ASSERT_GE(e->heroine, 0);
    ASSERT_LT(e->heroine, 4);
    EXPECT_LT(e->page, demo::kGalleryPages[e->heroine]) << e->file;
    ++perPage[{e->heroine, e->page}];
  }
  // The literal pins the size of the table itself, while the next line keeps the published
  // constant in step with it. Adding an entry means changing both.
  EXPECT_EQ(count, 118);
  EXPECT_EQ(count, demo::kGalleryEntryCount);
  for (int heroine = 0; heroine < 4; ++heroine)
    for (int page = 0; page < demo::kGalleryPages[heroine]; ++page) {
      // A page without entries is not in the map yet; operator[] then creates it with 0, so a gap
      // fails the check for at least one entry.
      const int entries = perPage[{heroine, page}];
      EXPECT_GE(entries, 1) << heroine << "/" << page;
      EXPECT_LE(entries, 9) << heroine << "/" << page;
    }
}

TEST(DemoGallery, EntriesNameExistingPicturesLayersAndThumbnailButtons) {
  std::set<std::pair<std::string, std::string>> thumbnails;
  for (const demo::GalleryEntry* e = demo::kGalleryTable; e->matchFile; ++e) {
    const std::string what = std::string(e->file) + " " + e->layer;
    const Psd picture = Archive::Get().Picture(e->file);
    // Stops at a missing picture, since the layer lookups below need its bytes.
    ASSERT_FALSE(picture.Bytes().empty()) << what;
    if (*e->layer) {
      EXPECT_NE(picture.Find(e->layer), VRN::PSD_NONE) << what;
    }
    // A null matchLayer means the entry names no layer to match, so there is nothing to look up.
    if (e->matchLayer) {
      EXPECT_NE(picture.Find(e->matchLayer), VRN::PSD_NONE) << what;
    }
    // One side is made a std::string so that the text is compared and not the two pointers.
    EXPECT_EQ(std::string(e->matchFile), e->file) << "shown by its own picture: " << what;
    // Thumbnail buttons: locked, at rest and under the pointer.
    EXPECT_TRUE(HasStructure(Archive::Get().Picture(e->pagePicture), e->thumbnail, Structure::kButton, 3)) << what;
    // The set holds pairs of page picture and button, so the same button name may recur on another
    // page picture but not twice on one.
    EXPECT_TRUE(thumbnails.insert({e->pagePicture, e->thumbnail}).second) << "thumbnail used twice: " << what;
  }
}

}  // namespace
}  // namespace demo_test
