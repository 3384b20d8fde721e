// Spelling as it is typed: mistakes are underlined in the memo that has the focus, common slips are put right, and the
// right button offers corrections. All of it only while the setting UseLiveSpellCheck is on.
#pragma once

#include "lib/forms/Fields.h"
#include "lib/platform/spelling/SpellChecker.h"

class QMenu;

/// The session's.
platform::SpellChecker& spellChecker();

/// From now on every memo that asks for spell checking gets it.
void installSpelling();

/// For a memo with a menu of its own: puts the corrections of the word at the caret on top whenever it opens.
void offerCorrections(QMenu* menu, forms::Memo& memo);

/// A cursor that selects the word, in a text that begins at `offset` of the memo.
QTextCursor selectionOf(const forms::Memo& memo, const platform::Misspelling& mistake, int offset = 0);
/// Removes the selected word together with the blanks before it.
void removeRepeatedWord(QTextCursor word);
