// Fixture: the board on the frame.
#pragma once

#include "QVT/core/Main.h"
