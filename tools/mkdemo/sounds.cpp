#include "tools/mkdemo/sounds.h"
namespace mkdemo {
void MakeSounds(const std::string&, const std::string&) {}
}
