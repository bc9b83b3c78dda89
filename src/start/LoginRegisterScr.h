#pragma once
// The login and registration form that the dispatcher installs. Completed later with the start screens.
#include "core/ScreenBase.h"

class LoginRegisterScr : public ScreenBase {};
