#include "tools/mkdemo/pictures.h"
namespace mkdemo {
void MakeStoryPictures(const PictureSink&, Thumbnails&) {}
}
