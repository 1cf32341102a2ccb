#pragma once
// An engine table whose entries record their calls, for driving the launcher's parts in-process.
#include <string>
#include <vector>

// Resets the launcher state and installs the recording engine (and no GUI library).
void installRecordingEngine();
// The calls recorded since the last install or take, as "name args" lines; each complete
// key-release pass folded into "releaseAllKeys".
std::vector<std::string> takeEngineCalls();
