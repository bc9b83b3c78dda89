#pragma once
// Factories of the real backends that runApp installs. Host-internal: the game never calls these.
#include <memory>

struct SDL_Renderer;

namespace host {

class Surface;
class TextService;
class Audio;
class Browser;

// Draws through the given SDL renderer (a window's, or a software renderer over a memory surface).
std::shared_ptr<Surface> makeSdlSurface(SDL_Renderer* renderer);
// SDL2_ttf over the packaged font resources.
std::shared_ptr<TextService> makeTtfText();
// SDL2_mixer; falls back to a null backend when no audio device opens.
std::shared_ptr<Audio> makeMixerAudio();
// xdg-open by posix_spawn with an argument vector, for http/https addresses only.
std::shared_ptr<Browser> makeSystemBrowser();

}  // namespace host
