#pragma once
// The lucky wheel screen. Completed later with the classic screens.
#include "core/ScreenBase.h"

class LuckyWheelScr : public ScreenBase {};
