#pragma once
#include "list/List.h"
