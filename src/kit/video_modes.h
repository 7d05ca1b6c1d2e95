// The kit's own video state, for its power-on.
#pragma once

void ResetVideoModes();
