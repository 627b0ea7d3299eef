// Every action in one include, for game code that builds sequences of many kinds.
#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/ActionTween.h"
#include "engine/actions/ActionTweenDelegate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/Easing.h"
#include "engine/actions/Flippable.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
