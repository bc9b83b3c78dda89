#include "core/DisplayScaler.h"

#include "host/Device.h"
#include "host/Services.h"

DisplayScaler& DisplayScaler::getInstance() {
    static DisplayScaler scaler;
    return scaler;
}

int32_t DisplayScaler::screenWidth() const {
    return host::services().device ? int32_t(host::services().device->screenSizePx().x) : 0;
}

int32_t DisplayScaler::screenHeight() const {
    return host::services().device ? int32_t(host::services().device->screenSizePx().y) : 0;
}
