#pragma once
#include "host/Engine.h"
