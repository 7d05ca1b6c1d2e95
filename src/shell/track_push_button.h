// The press-and-release behaviour of the four push buttons: pressed look while held, the action
// only on a release inside the same button, raised look again afterwards.
#pragma once

#include "screen/screen_layout.h"

void TrackPushButton(const PushButton& button, void (*action)());
