#pragma once
// Everything game code needs from the scene engine, in one include.

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Event.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Log.h"
#include "platform/scene/Random.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
