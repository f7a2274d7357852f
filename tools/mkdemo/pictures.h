// The title's pictures, drawn from the recipes in demo/ and handed to a sink
// that encodes them into the archive.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "tools/mkdemo/picture.h"

namespace mkdemo {

// kind directory, name (without ".PSD"), picture
using PictureSink = std::function<void(const std::string& kind, const std::string& name, const Picture&)>;

// Small copies of story layers, keyed by "FILE/LAYER", for the gallery pages.
using Thumbnails = std::map<std::string, Raster>;
inline std::string ThumbnailKey(const std::string& file, const std::string& layer) { return file + "/" + layer; }

// "TEXT", "WAIT", "START", "MENU", "SAVELOAD", "SYSTEM", "SYSTEM1" … "SYSTEM5", "HISTORY", "CALENDAR", "LOGO".
void MakeSystemPictures(const PictureSink& sink);
// Backgrounds, characters, event pictures, "BLACK" and the staff roll; keeps
// thumbnails of every layer the gallery table names.
void MakeStoryPictures(const PictureSink& sink, Thumbnails& thumbnails);
// "CGMENU", "CGMODE", the gallery page pictures, "SOUND", "SOUND1", "SOUND2".
void MakeGalleryPictures(const PictureSink& sink, const Thumbnails& thumbnails);

}  // namespace mkdemo
