#include "tools/mkdemo/pictures.h"
namespace mkdemo {
void MakeGalleryPictures(const PictureSink&, const Thumbnails&) {}
}
