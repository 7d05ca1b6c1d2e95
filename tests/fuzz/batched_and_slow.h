// A user session run on the whole editor twice: once batched as its desktop delivered it, and once
// as the same input made slowly, each entry handed over on its own when the editor waits for
// the next. Batched input must end exactly as slow input does.
#pragma once

#include <string>
#include <vector>

#include "user_session.h"

// Empty when both runs end alike; else what differs first, one line.
std::string BatchedEndsUnlikeSlow(const UserSession& session);
// The same for a session given as the batches its desktop delivered.
std::string BatchedEndsUnlikeSlow(const std::vector<std::vector<HeadlessInput>>& batches);
