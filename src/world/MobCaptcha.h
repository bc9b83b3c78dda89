#pragma once
// The little creature that carries the server's captcha picture: while a captcha is open it
// floats beside the own character with the picture and the typed answer above it; it darts onto
// the character when the server says so and bursts and flies off toward the map's origin when
// the captcha is solved. There is one; all its state is class-level, in screen pixels.
#include <cstdint>
#include <memory>

class DrawContext;
class Image;

class MobCaptcha {
public:
    // Three 40 x 40 frames stacked vertically.
    inline static std::shared_ptr<Image> bubbleImage;
    inline static int32_t targetY = 0, y = 0, yFraction = 0;
    inline static int32_t targetX = 0, x = 0, xFraction = 0;
    inline static bool burstPending = false;
    inline static int32_t jumpTicks = 0, frameTicks = 0, frame = 0;
    inline static int32_t facing = 1;
    inline static bool jumping = false;

    static void loadImage();
    // The game screen calls it every frame with the own character's map position.
    static void paint(DrawContext& g, int32_t charX, int32_t charY);
    // One axis of the easing: a quarter of the remaining distance, sixteenths carried.
    static void ease(int32_t& position, int32_t& fraction, int32_t target);
    static void resetState();
};
