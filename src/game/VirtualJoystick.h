#pragma once
// The on-screen analog stick of touch screens. It floats: a press inside its zone in the lower left
// places the base there, and the finger's direction from that point becomes held direction keys in
// the canvas's key arrays, exactly as if the arrow keys were held. The game screen owns one and
// uses it only while its stick setting is on. Main thread, once per tick.
#include <cstdint>
#include <memory>

class DrawContext;
class Image;

#include <string>

class DrawContext;

class VirtualJoystick {
public:
    // Sized for the canvas as it stands: the size class and the classic zone.
    VirtualJoystick();

    int32_t baseX = 0, baseY = 0;
    int32_t knobX = 0, knobY = 0;
    // The last knob position that lay inside the base square.
    int32_t lastKnobX = 0, lastKnobY = 0;
    int32_t radius = 28;
    int32_t distance = 0;
    int32_t pressX = 0, pressY = 0;
    int32_t dx = 0, dy = 0;
    int32_t distanceSquared = 0;
    int32_t angle = 0;
    // The area in which a press starts the stick (inclusive).
    int32_t zoneLeft = 0, zoneTop = 0, zoneRight = 0, zoneBottom = 0;
    // A press inside the zone is being followed.
    bool active = false;
    // The stick took a press since the game screen last asked (new interface only).
    bool touched = false;
    // The classic zone, restored when the new interface is left.
    int32_t savedLeft = 0, savedTop = 0, savedRight = 0, savedBottom = 0;
    bool newUiZone = false;
    // Screen-size class by width: below 300, 300 to 380, above 380; exactly one is true.
    bool small = false, medium = false, large = false;

    // The pointer of this tick as held direction keys.
    void update();
    // Refreshes the zone; true while the stick is on and follows a press.
    bool isEngaged();
    // Refreshes the zone; whether this pointer event belongs to the stick (kept from map taps).
    bool isPointerOnStick();
    void paint(DrawContext& g);
    void paintWith(DrawContext& g, const std::shared_ptr<Image>& baseImage, const std::shared_ptr<Image>& knobImage);
    // The new interface's stick from its two named images.
    void paintNew(DrawContext& g, const std::string& base, const std::string& knob);
    // The classic interface lets go of every held key, the new one of the four direction keys.
    void releaseDirections();
    // False when the last pointer samples moved more than threshold on both axes.
    bool isSteady(int32_t threshold);

private:
    // The new interface's stick images, by the names they were looked up under.
    bool newImagesLoaded = false;
    std::string newBaseName, newKnobName;
    std::shared_ptr<Image> newBaseImage, newKnobImage;
    void refreshZone();
    bool inZone(int32_t x, int32_t y) const;
    void holdSector();
};
