// The floor of a process start: the game's shared libraries are loaded and initialised by the
// dynamic loader, then the program ends. Prints nothing unless asked (--versions).
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--versions") == 0) {
    SDL_version sdl;
    SDL_GetVersion(&sdl);
    const SDL_version* mixer = Mix_Linked_Version();
    std::printf("SDL %d.%d.%d, SDL_mixer %d.%d.%d\n", sdl.major, sdl.minor, sdl.patch, mixer->major,
                mixer->minor, mixer->patch);
  }
  return 0;
}
