#pragma once
// The region picker. Completed later with the start screens.
#include "core/ScreenBase.h"

class RegionScreen : public ScreenBase {};
