#pragma once
// Moved to services/, where the folders below the interface can use it too.

#include "services/RewardedVideoFor.h"
