// The editing menu of a panel's problem and location memos.
#pragma once

#include "lib/forms/Fields.h"

enum class WithSpellCheck { No, Yes };

/// Each command acts on the problem memo when that has the focus, else on the location memo.
void setMemoMenus(forms::Memo* problem, forms::Memo* location, WithSpellCheck spellCheck);
