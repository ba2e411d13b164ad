#pragma once

namespace headless {

// SIGTERM and SIGINT ask the headless game to stop as the window does: the
// handler only raises a flag (it interrupts a blocking read of the next
// command), and the driver runs the quit steps at its next check.
void catchStopSignals();
// True once SIGTERM or SIGINT arrived after catchStopSignals().
bool stopSignalled();

}  // namespace headless
