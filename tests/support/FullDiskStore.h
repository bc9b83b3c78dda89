#pragma once
// A store with a fixed amount of room: a write that does not fit fails as on a full disk, and
// installing it for a scope makes every storage write of that scope go through it.
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "host/Config.h"
#include "host/Services.h"
#include "host/Store.h"
#include "host/Types.h"

namespace test {

class FullDiskStore final : public host::Store {
public:
    FullDiskStore(std::filesystem::path root, size_t room) : host::Store(std::move(root)), room_(room) {}
    void write(std::string_view key, std::span<const uint8_t> bytes) override {
        if (bytes.size() > room_)
            throw host::HostError("store: cannot write " + std::string(key) + ": No space left on device");
        room_ -= bytes.size();
        host::Store::write(key, bytes);
    }

private:
    size_t room_;
};

// The current services with a full disk over the same storage folder, for the object's lifetime.
class ScopedFullDisk {
public:
    explicit ScopedFullDisk(size_t room) : scope_(withStore(room)) {}

private:
    static host::Services withStore(size_t room) {
        host::Services s = host::servicesSnapshot();
        s.store = std::make_shared<FullDiskStore>(host::config().dataRoot(), room);
        return s;
    }
    host::ScopedServices scope_;
};

}  // namespace test
