// The game scene fixture is shared with the gameplay tests; each test binary compiles its own copy.
#include "gameplay/GameSceneFixture.cpp"  // NOLINT(bugprone-suspicious-include)
