#include "core/GameCanvas.h"

#include "media/Image.h"

std::shared_ptr<Image> GameCanvas::loadImageX4(std::string_view /*path*/) { return nullptr; }

void GameCanvas::endDialog() {}
