// Inside the library: what the layout builder knows of an item.
#pragma once

#include "lib/forms/Layout.h"
#include "lib/forms/detail/Caption.h"

namespace forms {

struct Node {
    QWidget* widget = nullptr; ///< null for spare room
    Caption* caption = nullptr;
    /// Its share of the spare room, along a row or column, when that was said.
    std::optional<int> share;
    bool growsAcross = false;
    bool growsDown = false;
    /// Holds other items, and so takes all the width of a column and all the height of a row.
    bool isPanel = false;
    /// Of a row: what comes first in it.
    std::shared_ptr<Item> first;
    /// Room for so many characters; 0 stands for a date in its format.
    std::optional<int> chars;
    int lines = 0;

    /// Gives the widget the size that was asked for, now that its font and buttons are known.
    void fit() const;
};

Node& nodeOf(const Item& item);

} // namespace forms
