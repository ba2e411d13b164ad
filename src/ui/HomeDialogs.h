#pragma once

// The dialogs that open over the home screen: the tutorial from Help, the name
// panel, the leaderboard list and the promotion picture. The back key closes the
// topmost one that is open before it would quit.
namespace HomeDialogs {

// Closes the topmost open dialog (a typed name is kept); false when none is open.
bool closeTopmost();

}  // namespace HomeDialogs
