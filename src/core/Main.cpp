#include "core/Main.h"

#include "base/Rms.h"
#include "media/ResourceData.h"

void Main::onFixedTick() {
    Rms::serviceJobs();
    ++tickCount;
    if (tickCount < 10) return;
    // The one-time initialisation, the canvas update and the image job are completed later.
    ResourceData::serviceOpenJob();
}
