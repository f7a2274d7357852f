// The peer of the program's start-up: an empty SDL2 program that opens a
// 640 × 480 window with SDL's default renderer, as the desktop backend does,
// presents one frame and ends. With the argument "picture" the frame is a
// 640 × 480 picture sent through a streaming texture, as the backend sends its
// frames, so that the cost of that path shows apart from the program's own.
// With "stop" it stops itself (SIGSTOP) after the present, so that a benchmark
// can read its memory with the window up.
#include <SDL.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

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
  bool picture = false, stop = false;
  for (int i = 1; i < argc; ++i) {
    picture = picture || std::strcmp(argv[i], "picture") == 0;
    stop = stop || std::strcmp(argv[i], "stop") == 0;
  }
  // Not black, like the program's first stage frame.
  SDL_SetRenderDrawColor(renderer, 32, 32, 64, 255);
  SDL_RenderClear(renderer);
  if (picture) {
    static std::vector<Uint32> pixels(640 * 480, 0x202040);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 640, 480);
    SDL_RenderSetLogicalSize(renderer, 640, 480);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), 640 * 4);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  }
  SDL_RenderPresent(renderer);
  if (stop) raise(SIGSTOP);
  std::_Exit(0);  // no teardown, as the program's end point has none
}
