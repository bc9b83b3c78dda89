#pragma once
// The handlers of the image stores: a named image (66), the small-image announcement (-10), one
// small image (-67) and the image-source list (-111, second stage).
class DispatchTable;

class ImageHandlers {
public:
    static void install(DispatchTable& stage1, DispatchTable& stage2);
};
