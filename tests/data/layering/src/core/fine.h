// Points down only: no fault.
#pragma once
#include "platform/log.h"
