#pragma once
// The registry of host services. app/main or a test fixture installs one set; code reaches the
// services through the free accessors below (host::clock(), host::surface(), ...).
#include <memory>

namespace host {

class Clock;
class Loop;
class Input;
class Osk;
class Device;
class Clipboard;
class Browser;
class Surface;
class TextService;
class Audio;
class Http;
class Config;
class Store;
class Logs;
class Resources;
class Scenes;
class Tasks;
class Skeletal;

struct Services {
    std::shared_ptr<Clock> clock;
    std::shared_ptr<Loop> loop;
    std::shared_ptr<Input> input;
    std::shared_ptr<Osk> osk;
    std::shared_ptr<Device> device;
    std::shared_ptr<Clipboard> clipboard;
    std::shared_ptr<Browser> browser;
    std::shared_ptr<Surface> surface;
    std::shared_ptr<TextService> text;
    std::shared_ptr<Audio> audio;
    std::shared_ptr<Http> http;
    std::shared_ptr<Config> config;
    std::shared_ptr<Store> store;
    std::shared_ptr<Logs> logs;
    std::shared_ptr<Resources> resources;
    std::shared_ptr<Scenes> scenes;
    std::shared_ptr<Tasks> tasks;
    std::shared_ptr<Skeletal> skeletal;
};

// The installed set. Services that need no window (clock, config, store, logs, resources, scenes,
// tasks, skeletal, http) are created on first use from the environment when nobody installed one;
// the others throw HostError when missing.
Services& services();
// A copy of the installed set taken under the registry lock (the loop reads it once per step).
Services servicesSnapshot();

// Installs a set for the lifetime of the object and restores the previous one afterwards.
class ScopedServices {
public:
    explicit ScopedServices(Services s);
    ~ScopedServices();
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

private:
    Services previous_;
};

Clock& clock();
Loop& loop();
Input& input();
Osk& osk();
Device& device();
Clipboard& clipboard();
Browser& browser();
Surface& surface();
TextService& text();
Audio& audio();
Http& http();
Config& config();
Store& store();
Logs& logs();
Resources& resources();
Scenes& scenes();
Tasks& tasks();
Skeletal& skeletal();

// True when the service is installed (or can be created on demand).
bool hasSurface();
bool hasAudio();

}  // namespace host
