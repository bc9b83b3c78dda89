#include "media/Image.h"

int32_t Image::getWidth() const { return rawWidth; }
