// Fixture: the frame reaching the board, which stands on it.
#pragma once

#include "QVT/core/board/Board.h"
