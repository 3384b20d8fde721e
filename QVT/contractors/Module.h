// The contractors, their contracts and rates, and the lists of them that are printed.
#pragma once

void installContractors();
