#include "core/Main.h"

#include "base/Rms.h"
#include "media/Image.h"
#include "media/ResourceData.h"

void Main::onFixedTick() {
    Rms::serviceJobs();
    ++tickCount;
    if (tickCount < 10) return;
    // The one-time initialisation and the canvas update are completed later.
    Image::serveRequest();
    ResourceData::serviceOpenJob();
}
