// Fixture: the report library's header that the modules share, which may include nothing of the project.
#pragma once

#include "lib/report/Report.h"

#include <QString>
