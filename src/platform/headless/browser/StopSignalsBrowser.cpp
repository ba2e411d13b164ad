// The WebAssembly module gets no signals: its host ends it by closing its input.
#include "platform/headless/StopSignals.h"

namespace headless {

void catchStopSignals() {}
bool stopSignalled() { return false; }

}  // namespace headless
