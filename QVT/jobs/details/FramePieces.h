// What the customer and contractor frames are both made of.
#pragma once

#include "lib/forms/Grid.h"
#include "lib/forms/Layout.h"

/// A grid whose rows can be added, changed and deleted; `what` names a row in the question before a delete.
forms::TzorvGrid* editableGrid(db::DataSet& dataSet, const QString& what);

// The fields of an address row. Where there is no such row yet, typing into them makes it.
forms::Item addressGroup(const QString& title, db::DataSet& address);
forms::Item phonesGroup(const QString& title, db::DataSet& address);
