/*
 * Keeps one Stage, made on first use and never destroyed.
 */
#include "game/shell/stage.h"

Stage& GetStage() {
  static Stage* const stage = new Stage;
  return *stage;
}
