// Purchase orders and the other documents that leave, and the Reports menu.
#pragma once

/// Serves the module's commands and registers its panels and windows with Main. Must not reach the database.
void installDispatch();
