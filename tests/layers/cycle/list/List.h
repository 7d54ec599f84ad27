#pragma once
#include "lock/Lock.h"
