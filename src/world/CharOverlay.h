#pragma once
// The small animated companion floating beside a character: frames of one small image, eased
// toward a point 40 pixels above the character's feet on the side away from where it faces.
#include <cstdint>
#include <vector>

class DrawContext;

class CharOverlay {
public:
    CharOverlay();

    int16_t imageId = 0;
    // 1 faces right, -1 faces left (mirrored).
    int32_t facing = 0;
    int32_t frame = 0;
    int32_t targetY = 0, y = 0, yFraction = 0;
    int32_t targetX = 0, x = 0, xFraction = 0;
    // Below 1: the default look (32 x 32 frames with a bob).
    int32_t frameCount = -1;
    int32_t frameWidth = 0, frameHeight = 0;
    std::vector<int32_t> sequence = {0, 1, 2, 1};
    int32_t sequenceIndex = 0;

    // Ignored when frameCount is below 1.
    void setFrames(int32_t count, std::vector<int32_t> frames, int32_t width, int32_t height);
    // A quarter of the remaining distance per axis, the sixteenths carried; then, every third tick,
    // the next frame of the sequence.
    void update();
    void paint(DrawContext& g) const;
    // Map effect 60 where the overlay was.
    void vanish() const;

private:
    static void ease(int32_t& pos, int32_t& fraction, int32_t target) {
        if (pos == target) return;
        const int32_t a = fraction + 4 * (target - pos);
        pos += a >> 4;
        fraction = a & 15;
    }
};
