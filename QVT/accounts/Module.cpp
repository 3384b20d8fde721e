#include "QVT/accounts/Module.h"

#include "QVT/core/Main.h"

void installAccounts() {
    // One line for each part of the module.
}
