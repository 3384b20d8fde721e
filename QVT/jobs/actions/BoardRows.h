// The lists of the panel in front, by the names of their data sets.
#pragma once

#include "QVT/core/Main.h"
#include "lib/forms/Grid.h"
#include "lib/forms/Menu.h"

inline db::DataSet* boardList(const QString& name, bool focused = false) {
    if (const TWorkPanel* panel = Main->currentPanel())
        for (QWidget* widget : panel->findChildren<QWidget*>())
            if (auto* grid = dynamic_cast<forms::TzorvGrid*>(widget);
                grid && grid->dataSet() && grid->dataSet()->name() == name && (!focused || forms::hasFocus(grid)))
                return grid->dataSet();
    return nullptr;
}
inline db::DataSet* focusedBoardList(const QString& name) {
    return boardList(name, true);
}
