// The peer of the program's start-up: an empty SDL2 program that opens a
// 640 × 480 window with SDL's default renderer, as the desktop backend does,
// presents one frame and ends. With the argument "stop" it stops itself
// (SIGSTOP) after the present, so that a benchmark can read its memory with
// the window up.
#include <SDL.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 640, 480, SDL_WINDOW_SHOWN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "window: %s\n", SDL_GetError());
    return 1;
  }
  // Not black, like the program's first stage frame.
  SDL_SetRenderDrawColor(renderer, 32, 32, 64, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  if (argc > 1 && std::strcmp(argv[1], "stop") == 0) raise(SIGSTOP);
  std::_Exit(0);  // no teardown, as the program's end point has none
}
