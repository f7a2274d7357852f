/*
 * Writes the text and wait pictures before a derived fixture adds its own.
 */
#include "mode_program.h"

#include "screen_pictures.h"

namespace modetest {

ModeProgram::ModeProgram() {
  directory_.Write("SYSTEM/TEXT.PSD", test::TextPicture());
  directory_.Write("SYSTEM/WAIT.PSD", test::WaitPicture());
}

}  // namespace modetest
