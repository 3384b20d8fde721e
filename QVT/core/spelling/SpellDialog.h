// Spell Check: goes through a memo's mistakes, one at a time.
#pragma once

#include "lib/forms/Fields.h"

/// Checks the selection, or else the whole text. The memo's row is put into edit first.
void checkSpelling(forms::Memo& memo);

/// Adds a word, or with a replacement an auto-correction, to the user's dictionary; throws if it cannot be stored.
void addToDictionary(const QString& word, const QString& replacement = {});
