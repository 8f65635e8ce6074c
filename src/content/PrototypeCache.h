#pragma once
// Moved to platform/scene/, where the interface builders can use it too.

#include "platform/scene/PrototypeCache.h"
